#pragma once
// Writes a graph in the binary object-graph format, byte for byte as the reference
// formatter writes the same objects:
//  - the header (root id 1), then records breadth first: an object gets the next id when a
//    member first refers to it and is written in the order of those first references;
//  - the library record (its own id) just before the first record that needs it;
//  - a class's first object as a class record with member names and types, later objects
//    of that class as class-with-id records pointing at it;
//  - strings inline as string records where their member is; a string equal to one written
//    before is a reference to that record (the reference writer shares one string object,
//    and equal texts are what our records share, such as a literal name in every slot), with
//    the reference writer's ids for such references (Writer.cpp);
//  - arrays of a class with their items as references, consecutive nulls as null runs;
//  - the message end.
// The graph must fit its schema (member kinds and classes, a tree from the root); a graph
// that does not is a programming error, checked by assertions.

#include "platform/nrbf/Graph.hpp"

#include <string>

namespace platform::nrbf {

// Appends the encoded graph to `out`.
void Write(const Graph& graph, const Schema& schema, std::string& out);
std::string Write(const Graph& graph, const Schema& schema);

// The length prefix of a string: its byte count, 7 bits a byte, low group first (1 to 5 bytes).
void WriteLengthPrefix(std::uint32_t length, std::string& out);

} // namespace platform::nrbf
