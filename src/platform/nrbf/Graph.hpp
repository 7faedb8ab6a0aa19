#pragma once
// The binary object-graph format [MS-NRBF]: what a graph and the classes it may hold look
// like to the codec (Writer.hpp, Reader.hpp).
//
// The codec never builds a type the file names. A caller describes the classes it accepts
// (a Schema: the library's name, and for each class its name and its members in order), and
// the codec reads and writes graphs of those classes only. A graph is a flat table of nodes,
// each an object of a schema class or an array of one; members that hold an object or an
// array hold the index of its node, so no pointer ever follows the file's structure.
//
// Member kinds are the ones our records use: Boolean and Int32 primitives, strings, and
// objects or single-dimension arrays of schema classes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::nrbf {

enum class MemberType : std::uint8_t {
    Boolean,
    Int32,
    String,
    Object, // an object of schema class `Class`
    Array,  // a one-dimensional array whose items are objects of schema class `Class`
};

struct MemberInfo {
    std::string Name;
    MemberType Type = MemberType::Int32;
    int Class = -1; // index into Schema::Classes for Object and Array; -1 otherwise
};

struct ClassInfo {
    std::string Name;
    std::vector<MemberInfo> Members; // in declaration order, which is the order written
};

struct Schema {
    std::string Library; // the library record's text, e.g. "Model, Version=1.0.0.0, ..."
    std::vector<ClassInfo> Classes;
    int RootClass = 0; // the class the graph's root must have
};

struct Value {
    enum class Kind : std::uint8_t { Null, Boolean, Int32, String, Node };
    Kind Type = Kind::Null;
    std::int32_t Int = 0; // Boolean (0 or 1), Int32, or the node index for Node
    std::string Text;     // String

    static Value Null() { return {}; }
    static Value Bool(bool b) { return {Kind::Boolean, b ? 1 : 0, {}}; }
    static Value Int32(std::int32_t i) { return {Kind::Int32, i, {}}; }
    static Value Str(std::string s) { return {Kind::String, 0, std::move(s)}; }
    static Value Ref(std::uint32_t node) { return {Kind::Node, static_cast<std::int32_t>(node), {}}; }
};

struct Node {
    int Class = 0;             // the object's class, or an array's item class
    bool IsArray = false;      // an array's Values are its items (Null or Node)
    std::vector<Value> Values; // an object's members in schema order
    std::size_t Offset = 0;    // where its record starts in the bytes read (reading only)
};

// A tree of nodes: every node but the root is referred to by exactly one member or item.
struct Graph {
    std::vector<Node> Nodes;
    std::uint32_t Root = 0;
};

} // namespace platform::nrbf
