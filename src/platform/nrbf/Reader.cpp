/*
 * Decodes a byte string of typed records into a flat list of nodes, checking it against a schema
 * as it goes. Parser::Run reads the header, then one top-level record per loop turn, and each
 * handler moves the shared cursor `pos` past what it took. Objects and arrays become nodes at
 * once, while references are queued, since a target may come later in the input. Only at the end
 * record does Resolve fill those slots in and prove that the nodes form one tree under the root.
 * Helpers store a message and offset and return false, which their callers pass straight up.
 */
#include "platform/nrbf/Reader.hpp"

#include "platform/nrbf/Records.hpp"

#include <cstdio>
#include <unordered_map>
#include <vector>

namespace platform::nrbf {

namespace {

// Member and class names are short; a longer one is not one of ours.
constexpr std::size_t MaxNameBytes = 1024;

// The buffer holds four characters and the terminator with room to spare: 10 gives "0x0A".
std::string Hex(std::uint8_t b) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}

std::string Quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// Decodes each sequence to a code point instead of only matching bit patterns, because overlong
// forms, surrogates and values past 0x10FFFF can be told only by their value. Empty text passes.
bool IsUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra;
        std::uint32_t cp;
        // The lead byte's high bits give the number of continuation bytes, the rest of it the top
        // bits of the code point. A stray continuation byte (10xxxxxx) or a lead of 0xF8 and above
        // matches no case and fails.
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // `i` is below the size here, so the subtraction can't wrap. With 2 bytes left and a
        // 3-byte lead, `extra` is 2 and 2 <= 2 fails the text before a byte past the end is read.
        if (s.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Smallest code point that needs this many extra bytes; `extra` is 1 to 3, so the first
        // slot only pads the index. The bytes C0 80 decode to 0, below 0x80, and are rejected as
        // overlong.
        static constexpr std::uint32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Libraries, nodes and strings share one id space, so a lookup has to check the kind before it
// uses the index.
enum class EntryKind : std::uint8_t { Library, Node, String };

// Index points into graph.Nodes for a node and into `strings` for a string; library entries hold
// 0, which nothing reads.
struct Entry {
    EntryKind Kind;
    std::uint32_t Index; // node, string, or class index
};

// A reference read from the file, resolved once every record is in.
struct PendingRef {
    // An index, not a pointer, because graph.Nodes grows while records are still being read and a
    // pointer into it could dangle.
    std::uint32_t Node;
    std::uint32_t Slot; // value index in the node
    std::int32_t Target;
    std::size_t Offset;
    MemberType Expect; // String, Object or Array
    // Index into schema.Classes: the target's class, or its item class when an array is expected.
    // Not looked at for a string.
    int Class;
};

// Holds the state of one read. Run resets nothing but graph.Nodes, so a parser serves for a single
// call; the input, schema, limits, graph and error must outlive it.
class Parser {
  public:
    Parser(std::string_view b, const Schema& s, const Limits& l, Graph& g, ReadError& e)
        : bytes(b), schema(s), limits(l), graph(g), error(e) {}

    // Each turn starts exactly on a type byte, which holds because a handler that succeeds has
    // consumed its whole record. `at` keeps the position of that byte for error offsets.
    bool Run() {
        graph.Nodes.clear();
        if (!ReadHeader()) return false;
        for (;;) {
            if (pos >= bytes.size()) return Fail("the data ends before the message end", pos);
            const std::size_t at = pos;
            const std::uint8_t type = Byte();
            bool ok;
            switch (type) {
            case record::Library:
                ok = ReadLibrary();
                break;
            case record::ClassWithMembersAndTypes:
                ok = ReadClass(true, at);
                break;
            case record::ClassWithId:
                ok = ReadClass(false, at);
                break;
            case record::Array:
                ok = ReadArray(at);
                break;
            case record::ObjectString:
                ok = ReadStringRecord(nullptr);
                break;
            case record::MessageEnd:
                // The end record has to be the last byte. References are resolved only now, when
                // `ids` holds each id the input defines.
                if (pos != bytes.size())
                    return Fail(std::to_string(bytes.size() - pos) + " bytes after the message end", pos);
                return Resolve();
            // These bytes have a meaning only as a member or item, where ReadMember or ReadArray
            // consumes them; at this level no object or array is open to take one.
            case record::MemberReference:
            case record::ObjectNull:
            case record::NullRunShort:
            case record::NullRunLong:
                return Fail("record type " + Hex(type) + " outside an object or array", at);
            default:
                return Fail("unknown record type " + Hex(type), at);
            }
            if (!ok) return false;
        }
    }

  private:
    // Always returns false, so a check can report and leave in one step with `return Fail(...)`.
    bool Fail(std::string message, std::size_t offset) {
        error.Message = std::move(message);
        error.Offset = offset;
        return false;
    }

    // Compares by subtraction because `pos + n` could overflow. The difference can't wrap as long
    // as `pos` is moved only after a check of the bytes left.
    bool Need(std::size_t n, const char* what) {
        if (bytes.size() - pos >= n) return true;
        return Fail(std::string("the data ends inside ") + what, pos);
    }

    // Callers check Need first.
    std::uint8_t Byte() { return static_cast<std::uint8_t>(bytes[pos++]); }
    // Assembles the bytes lowest first whatever the host's order: 01 02 00 00 is 513. The work is
    // done unsigned, so FF FF FF FF can fill the top bit and then turn into -1.
    std::int32_t Int() {
        std::uint32_t u = 0;
        for (int k = 0; k < 4; ++k)
            u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[pos + k])) << (8 * k);
        pos += 4;
        return static_cast<std::int32_t>(u);
    }

    bool ReadByte(std::uint8_t& out, const char* what) {
        if (!Need(1, what)) return false;
        out = Byte();
        return true;
    }
    bool ReadInt(std::int32_t& out, const char* what) {
        if (!Need(4, what)) return false;
        out = Int();
        return true;
    }

    // Reads a length prefix of 7 bits per byte, lowest group first, then that many bytes of UTF-8.
    // The prefix AC 02 gives 0x2C + (2 << 7) = 300. `out` is assigned only after the length, the
    // bytes left and the encoding have been checked, so a huge declared length allocates nothing.
    bool ReadText(std::string& out, std::size_t maxBytes, const char* what) {
        const std::size_t at = pos;
        std::uint32_t length = 0;
        for (int k = 0;; ++k) {
            std::uint8_t b;
            if (!ReadByte(b, what)) return false;
            // The fifth byte has room for bits 28 to 30 only. Refusing the rest keeps the length
            // within 31 bits and, because 0x80 is among the refused bits, ends the loop after five
            // bytes at most.
            if (k == 4 && (b & 0xF8) != 0) return Fail(std::string("bad length prefix of ") + what, at);
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * k);
            if ((b & 0x80) == 0) break;
        }
        if (length > maxBytes)
            return Fail(std::string(what) + " of " + std::to_string(length) + " bytes is longer than " +
                            std::to_string(maxBytes),
                        at);
        if (!Need(length, what)) return false;
        const std::string_view text = bytes.substr(pos, length);
        if (!IsUtf8(text)) return Fail(std::string(what) + " is not UTF-8 text", pos);
        out.assign(text);
        pos += length;
        return true;
    }

    // `try_emplace` leaves an existing entry alone, and its false result is what reveals a
    // duplicate. Gaps between ids are fine, and the writer does leave some: only sign and
    // uniqueness are checked.
    bool NewId(std::int32_t id, std::size_t at, EntryKind kind, std::uint32_t index) {
        if (id <= 0) return Fail("id " + std::to_string(id) + " is not positive", at);
        if (!ids.try_emplace(id, Entry{kind, index}).second)
            return Fail("id " + std::to_string(id) + " is used twice", at);
        return true;
    }

    // The object, array and string handlers call this first, so the cap is hit before the record
    // adds to the tables.
    bool CountRecord(std::size_t at) {
        if (++records > limits.MaxRecords)
            return Fail("more than " + std::to_string(limits.MaxRecords) + " records", at);
        return true;
    }

    // `n` is already bounded when it gets here, by the schema's member count or by MaxArrayLength,
    // so the sum passes the limit by one batch at most before the read stops.
    bool CountValues(std::size_t n, std::size_t at) {
        values += n;
        if (values > limits.MaxValues)
            return Fail("more than " + std::to_string(limits.MaxValues) + " members and items", at);
        return true;
    }

    // The type byte is at offset 0, then come four integers at 1, 5, 9 and 13: root id, header id,
    // major and minor version. The literal offsets in the errors below follow from this. The
    // header id is read only to step over it.
    bool ReadHeader() {
        std::uint8_t type;
        std::int32_t root, headerId, major, minor;
        if (!ReadByte(type, "the header")) return false;
        if (type != record::Header)
            return Fail("not a serialization header (record type " + Hex(type) + ")", 0);
        if (!ReadInt(root, "the header") || !ReadInt(headerId, "the header") ||
            !ReadInt(major, "the header") || !ReadInt(minor, "the header"))
            return false;
        if (major != 1 || minor != 0)
            return Fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
                            ", expected 1.0",
                        9);
        if (root <= 0) return Fail("root id " + std::to_string(root) + " is not positive", 1);
        // Only remembered here: the root's record hasn't been read yet, so Resolve looks it up.
        rootId = root;
        return true;
    }

    // The type byte is already consumed, so `at` is the position of the id. Several library
    // records may carry the expected name, provided their ids differ.
    bool ReadLibrary() {
        const std::size_t at = pos;
        std::int32_t id;
        std::string name;
        if (!ReadInt(id, "a library record")) return false;
        const std::size_t nameAt = pos;
        if (!ReadText(name, MaxNameBytes, "a library name")) return false;
        if (name != schema.Library)
            return Fail("foreign library " + Quoted(name) + ", expected " + Quoted(schema.Library), nameAt);
        return NewId(id, at, EntryKind::Library, 0);
    }

    // Looks in `ids` as filled so far, so a library record has to come before the first class or
    // array that names it. Callers pass `pos`, which is copied before the id is read and so marks
    // the id itself.
    bool KnownLibrary(std::size_t at) {
        std::int32_t id;
        if (!ReadInt(id, "a library id")) return false;
        auto it = ids.find(id);
        if (it == ids.end() || it->second.Kind != EntryKind::Library)
            return Fail("library id " + std::to_string(id) + " names no library record", at);
        return true;
    }

    // Reads an object in either form: with its class description inline (`withMembers`), or with
    // the id of an earlier object that had one. `at` is the type byte, so the object's own id lies
    // at `at + 1`.
    bool ReadClass(bool withMembers, std::size_t at) {
        if (!CountRecord(at)) return false;
        std::int32_t id;
        if (!ReadInt(id, "a class record")) return false;
        int cls = -1;
        if (withMembers) {
            if (!ReadClassInfo(cls)) return false;
        } else {
            const std::size_t metaAt = pos;
            std::int32_t meta;
            if (!ReadInt(meta, "a class record")) return false;
            // Only objects with an inline description are in `classRecords`, so the id of a
            // short-form object is refused here although it is a valid node id.
            auto it = classRecords.find(meta);
            if (it == classRecords.end())
                return Fail("class-with-id record refers to id " + std::to_string(meta) +
                                ", which is no class record",
                            metaAt);
            cls = it->second;
        }
        // The index the node is about to get. It goes into `ids` before the push, so nothing in
        // between may add a node.
        const auto nodeIndex = static_cast<std::uint32_t>(graph.Nodes.size());
        if (!NewId(id, at + 1, EntryKind::Node, nodeIndex)) return false;
        if (withMembers) classRecords.emplace(id, cls);
        nodeOffsets.push_back(at);
        graph.Nodes.push_back(Node{cls, false, {}, at});
        const ClassInfo& info = schema.Classes[static_cast<std::size_t>(cls)];
        if (!CountValues(info.Members.size(), at)) return false;
        graph.Nodes.back().Values.reserve(info.Members.size());
        // Each successful ReadMember appends exactly one value, so value i belongs to member i.
        for (const MemberInfo& m : info.Members)
            if (!ReadMember(nodeIndex, info, m)) return false;
        return true;
    }

    // The class name, member names, types and extra type info, and the library id.
    bool ReadClassInfo(int& cls) {
        std::size_t at = pos;
        std::string name;
        if (!ReadText(name, MaxNameBytes, "a class name")) return false;
        // `cls` has to come in as -1: it changes only on a match, and a negative value below means
        // the schema has no such class.
        for (std::size_t c = 0; c < schema.Classes.size(); ++c)
            if (schema.Classes[c].Name == name) cls = static_cast<int>(c);
        if (cls < 0) return Fail("unknown class " + Quoted(name), at);
        const ClassInfo& info = schema.Classes[static_cast<std::size_t>(cls)];
        at = pos;
        std::int32_t count;
        if (!ReadInt(count, "a class record")) return false;
        // Equal counts let the loops below walk the schema's members and take one entry from the
        // input for each.
        if (count < 0 || static_cast<std::size_t>(count) != info.Members.size())
            return Fail("class " + Quoted(name) + " has " + std::to_string(count) + " members, expected " +
                            std::to_string(info.Members.size()),
                        at);
        std::string member;
        for (const MemberInfo& m : info.Members) {
            at = pos;
            if (!ReadText(member, MaxNameBytes, "a member name")) return false;
            if (member != m.Name)
                return Fail("class " + Quoted(name) + " has member " + Quoted(member) + " where " +
                                Quoted(m.Name) + " is expected",
                            at);
        }
        // The description is stored in columns: the names, then the type bytes, then the extra
        // info. For members of type Boolean, String and Object the type bytes are 0, 1 and 4, and
        // the extra info is a primitive byte, nothing, and a class name with a library id.
        for (const MemberInfo& m : info.Members) {
            at = pos;
            std::uint8_t type;
            if (!ReadByte(type, "member types")) return false;
            const std::uint8_t expected = record::TypeByteOf(m.Type);
            if (type != expected)
                return Fail("member " + Quoted(m.Name) + " of " + Quoted(name) + " has type " +
                                std::to_string(type) + ", expected " + std::to_string(expected),
                            at);
        }
        for (const MemberInfo& m : info.Members) {
            at = pos;
            switch (m.Type) {
            case MemberType::String:
                break;
            case MemberType::Boolean:
            case MemberType::Int32: {
                std::uint8_t prim;
                if (!ReadByte(prim, "member types")) return false;
                const std::uint8_t expected =
                    m.Type == MemberType::Boolean ? record::PrimitiveBoolean : record::PrimitiveInt32;
                if (prim != expected)
                    return Fail("member " + Quoted(m.Name) + " of " + Quoted(name) + " has primitive type " +
                                    std::to_string(prim) + ", expected " + std::to_string(expected),
                                at);
                break;
            }
            case MemberType::Object:
            case MemberType::Array: {
                std::string typeName;
                if (!ReadText(typeName, MaxNameBytes, "a member's class name")) return false;
                // Objects and arrays share one type byte, so the "[]" suffix on the class name is
                // what tells them apart.
                std::string expected = schema.Classes[static_cast<std::size_t>(m.Class)].Name;
                if (m.Type == MemberType::Array) expected += "[]";
                if (typeName != expected)
                    return Fail("member " + Quoted(m.Name) + " of " + Quoted(name) + " has class " +
                                    Quoted(typeName) + ", expected " + Quoted(expected),
                                at);
                if (!KnownLibrary(pos)) return false;
                break;
            }
            }
        }
        // The class's own library id closes the description; the first member value follows it.
        return KnownLibrary(pos);
    }

    // Booleans and integers lie bare in the input, because the class description has already fixed
    // their type. The other kinds start with a record type byte.
    bool ReadMember(std::uint32_t nodeIndex, const ClassInfo& info, const MemberInfo& m) {
        const std::size_t at = pos;
        std::vector<Value>& out = graph.Nodes[nodeIndex].Values;
        switch (m.Type) {
        case MemberType::Boolean: {
            std::uint8_t b;
            if (!ReadByte(b, "an object's members")) return false;
            if (b > 1)
                return Fail("member " + Quoted(m.Name) + " of " + Quoted(info.Name) + " holds " +
                                std::to_string(b) + ", not a boolean (0 or 1)",
                            at);
            out.push_back(Value::Bool(b == 1));
            return true;
        }
        case MemberType::Int32: {
            std::int32_t i;
            if (!ReadInt(i, "an object's members")) return false;
            out.push_back(Value::Int32(i));
            return true;
        }
        case MemberType::String:
        case MemberType::Object:
        case MemberType::Array:
            break;
        }
        std::uint8_t type;
        if (!ReadByte(type, "an object's members")) return false;
        if (type == record::ObjectNull) {
            out.push_back(Value::Null());
            return true;
        }
        if (type == record::MemberReference) return ReadRef(nodeIndex, m.Type, m.Class, at);
        // A string may be written in place, but an object or array member has to be null or a
        // reference to a top-level record. Reading a member therefore never leads to reading
        // another object.
        if (type == record::ObjectString && m.Type == MemberType::String) {
            std::string text;
            if (!ReadStringRecord(&text)) return false;
            graph.Nodes[nodeIndex].Values.push_back(Value::Str(std::move(text)));
            return true;
        }
        return Fail("member " + Quoted(m.Name) + " of " + Quoted(info.Name) + " holds record type " +
                        Hex(type) +
                        (m.Type == MemberType::String ? ", expected a string, a reference or null"
                                                      : ", expected a reference or null"),
                    at);
    }

    // Leaves a null as placeholder and queues the target for Resolve. The slot is the size before
    // the push: with two values already there, it is 2. `at` is the reference's type byte,
    // reported if the target proves wrong.
    bool ReadRef(std::uint32_t nodeIndex, MemberType expect, int cls, std::size_t at) {
        std::int32_t target;
        if (!ReadInt(target, "a reference")) return false;
        std::vector<Value>& out = graph.Nodes[nodeIndex].Values;
        refs.push_back(
            PendingRef{nodeIndex, static_cast<std::uint32_t>(out.size()), target, at, expect, cls});
        out.push_back(Value::Null());
        return true;
    }

    // A string record after its type byte; `text` receives the string (null: a top-level one).
    bool ReadStringRecord(std::string* text) {
        // Both callers have just consumed the type byte, so it lies one back.
        const std::size_t at = pos - 1;
        if (!CountRecord(at)) return false;
        std::int32_t id;
        std::string s;
        if (!ReadInt(id, "a string record") || !ReadText(s, limits.MaxStringBytes, "a string")) return false;
        if (!NewId(id, at + 1, EntryKind::String, static_cast<std::uint32_t>(strings.size()))) return false;
        // Copied, not moved, as `s` may still go to the caller below, and later references take
        // their text from this table.
        strings.push_back(s);
        if (text) *text = std::move(s);
        return true;
    }

    // An array node carries the class of its items and has the array flag set. Items are queued as
    // MemberType::Object, so an array can't be an item of another array.
    bool ReadArray(std::size_t at) {
        if (!CountRecord(at)) return false;
        std::int32_t id, rank, length;
        std::uint8_t kind, type;
        if (!ReadInt(id, "an array record") || !ReadByte(kind, "an array record")) return false;
        if (kind != record::ArraySingle)
            return Fail("array kind " + std::to_string(kind) + " is not supported (only single arrays)",
                        pos - 1);
        if (!ReadInt(rank, "an array record")) return false;
        if (rank != 1) return Fail("array of rank " + std::to_string(rank) + ", expected 1", pos - 4);
        if (!ReadInt(length, "an array record")) return false;
        if (length < 0 || static_cast<std::size_t>(length) > limits.MaxArrayLength)
            return Fail("array length " + std::to_string(length) + " is outside 0.." +
                            std::to_string(limits.MaxArrayLength),
                        pos - 4);
        if (!ReadByte(type, "an array record")) return false;
        if (type != record::TypeClass)
            return Fail("array of item type " + std::to_string(type) + ", expected a class (4)", pos - 1);
        const std::size_t nameAt = pos;
        std::string name;
        if (!ReadText(name, MaxNameBytes, "an array's class name")) return false;
        int cls = -1;
        for (std::size_t c = 0; c < schema.Classes.size(); ++c)
            if (schema.Classes[c].Name == name) cls = static_cast<int>(c);
        if (cls < 0) return Fail("array of unknown class " + Quoted(name), nameAt);
        if (!KnownLibrary(pos)) return false;
        const auto nodeIndex = static_cast<std::uint32_t>(graph.Nodes.size());
        if (!NewId(id, at + 1, EntryKind::Node, nodeIndex)) return false;
        if (!CountValues(static_cast<std::size_t>(length), at)) return false;
        nodeOffsets.push_back(at);
        graph.Nodes.push_back(Node{cls, true, {}, at});
        const auto total = static_cast<std::size_t>(length);
        // Counts items, not records, since a null run covers several. For length 5, a reference, a
        // run of 3 and a reference take it through 1, 4 and 5.
        std::size_t filled = 0;
        while (filled < total) {
            const std::size_t itemAt = pos;
            std::uint8_t item;
            if (!ReadByte(item, "an array's items")) return false;
            std::size_t run = 0;
            if (item == record::MemberReference) {
                if (!ReadRef(nodeIndex, MemberType::Object, cls, itemAt)) return false;
                ++filled;
                continue;
            }
            if (item == record::ObjectNull) {
                run = 1;
            } else if (item == record::NullRunShort) {
                std::uint8_t n;
                if (!ReadByte(n, "a null run")) return false;
                run = n;
            } else if (item == record::NullRunLong) {
                std::int32_t n;
                if (!ReadInt(n, "a null run")) return false;
                // A negative count becomes 0, which the check below refuses along with a real
                // zero.
                run = n < 0 ? 0 : static_cast<std::size_t>(n);
            } else {
                return Fail("array item of record type " + Hex(item) + ", expected a reference or null",
                            itemAt);
            }
            // A zero run would make no progress, and one past `total` would give the node more
            // values than the declared length. `filled` is below `total` here, so the subtraction
            // can't wrap.
            if (run == 0 || run > total - filled)
                return Fail("null run of " + std::to_string(run) + " where " +
                                std::to_string(total - filled) + " items are left",
                            itemAt);
            // Appends default-constructed values, which have to mean null for this to work. The
            // check above keeps the growth within the declared length and so within
            // MaxArrayLength.
            graph.Nodes[nodeIndex].Values.resize(graph.Nodes[nodeIndex].Values.size() + run);
            filled += run;
        }
        return true;
    }

    // Runs once, after the last record: it fills the queued slots while marking referred nodes,
    // then checks the root, then walks down from it. The order matters, because the walk ends and
    // visits no node twice only once the first two steps have ruled out a second path to a node.
    bool Resolve() {
        const std::size_t n = graph.Nodes.size();
        std::vector<std::uint8_t> referred(n, 0);
        for (const PendingRef& r : refs) {
            auto it = ids.find(r.Target);
            if (it == ids.end())
                return Fail("reference to id " + std::to_string(r.Target) + ", which no record has",
                            r.Offset);
            const Entry& e = it->second;
            Value& slot = graph.Nodes[r.Node].Values[r.Slot];
            // Strings are copied out of the table and skip the referrer count below, so one string
            // record may serve many slots.
            if (r.Expect == MemberType::String) {
                if (e.Kind != EntryKind::String)
                    return Fail("reference to id " + std::to_string(r.Target) + " where a string is expected",
                                r.Offset);
                slot = Value::Str(strings[e.Index]);
                continue;
            }
            const std::string& want = schema.Classes[static_cast<std::size_t>(r.Class)].Name;
            const bool wantArray = r.Expect == MemberType::Array;
            // The kind is tested first, because only a node's Index may be used on graph.Nodes; a
            // library or string id stops there. An array's Class is that of its items, so the flag
            // has to match too.
            if (e.Kind != EntryKind::Node || graph.Nodes[e.Index].Class != r.Class ||
                graph.Nodes[e.Index].IsArray != wantArray)
                return Fail(
                    "reference to id " + std::to_string(r.Target) + " where " +
                        (wantArray ? "an array of " + Quoted(want) : "a " + Quoted(want) + " object") +
                        " is expected",
                    r.Offset);
            // The post-increment yields 0 for the first reference, which passes, and 1 for the
            // second, which ends the read, so the byte counter can't overflow.
            if (referred[e.Index]++)
                return Fail("id " + std::to_string(r.Target) + " is referred to twice (shared or cyclic)",
                            r.Offset);
            slot = Value::Ref(e.Index);
        }
        auto root = ids.find(rootId);
        if (root == ids.end() || root->second.Kind != EntryKind::Node)
            return Fail("the root id " + std::to_string(rootId) + " names no object", 1);
        const std::uint32_t rootNode = root->second.Index;
        const std::string& rootName = schema.Classes[static_cast<std::size_t>(schema.RootClass)].Name;
        if (graph.Nodes[rootNode].IsArray || graph.Nodes[rootNode].Class != schema.RootClass)
            return Fail("the root is not a " + Quoted(rootName) + " object", nodeOffsets[rootNode]);
        if (referred[rootNode])
            return Fail("the root is referred to by another object (a cycle)", nodeOffsets[rootNode]);
        // Every node has one referrer at most and the root none, so the walk from the root is a
        // tree walk; a node it misses sits on a cycle of its own or is a stray.
        std::vector<std::uint32_t> depth(n, 0);
        std::vector<std::uint32_t> queue;
        queue.reserve(n);
        queue.push_back(rootNode);
        depth[rootNode] = 1;
        // The queue grows inside the loop, so it is walked by index. The root has depth 1 and its
        // children 2; with MaxDepth 64 a node at depth 65 fails.
        for (std::size_t next = 0; next < queue.size(); ++next) {
            const std::uint32_t at = queue[next];
            if (depth[at] > limits.MaxDepth)
                return Fail("the graph is deeper than " + std::to_string(limits.MaxDepth) + " levels",
                            nodeOffsets[at]);
            for (const Value& v : graph.Nodes[at].Values)
                if (v.Type == Value::Kind::Node) {
                    depth[static_cast<std::size_t>(v.Int)] = depth[at] + 1;
                    queue.push_back(static_cast<std::uint32_t>(v.Int));
                }
        }
        // Nodes the walk missed still have depth 0, and the first of them in input order gives the
        // offset.
        if (queue.size() != n) {
            for (std::size_t i = 0; i < n; ++i)
                if (depth[i] == 0)
                    return Fail("an object outside the graph (on a reference cycle or a stray)",
                                nodeOffsets[i]);
        }
        // Assigned last, so a failed read leaves Root as it was.
        graph.Root = rootNode;
        return true;
    }

    std::string_view bytes;
    const Schema& schema;
    const Limits& limits;
    Graph& graph;
    ReadError& error;
    // Next unread byte; at most bytes.size().
    std::size_t pos = 0;
    std::int32_t rootId = 0;
    std::size_t records = 0;
    std::size_t values = 0;
    std::unordered_map<std::int32_t, Entry> ids;
    std::unordered_map<std::int32_t, int> classRecords; // class record id -> class
    std::vector<std::string> strings;
    // Where each node's record starts, parallel to graph.Nodes: a push to one goes with a push to
    // the other.
    std::vector<std::size_t> nodeOffsets;
    // In input order, so the first bad reference in the input is the one reported.
    std::vector<PendingRef> refs;
};

} // namespace

// The parser lives for this one call, so no ids or counters carry over from one read to the next.
bool Read(std::string_view bytes, const Schema& schema, Graph& graph, ReadError& error,
          const Limits& limits) {
    return Parser(bytes, schema, limits, graph, error).Run();
}

} // namespace platform::nrbf
