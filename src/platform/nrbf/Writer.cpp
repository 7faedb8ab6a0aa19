/*
 * Serialises a node graph into binary records appended to a string. GraphWriter::Run writes the
 * header, queues the root and then writes one record per queued node; writing a node queues the
 * nodes it refers to, so the records come out breadth-first. One counter hands out ids to nodes,
 * the library and strings as they are needed, which makes the order of calls part of the output.
 * Class descriptions and string texts are written once and referred to by id after that. What the
 * graph has to satisfy is checked with assert only.
 */
#include "platform/nrbf/Writer.hpp"

#include "platform/nrbf/Records.hpp"

#include <cassert>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::nrbf {

namespace {

void PutByte(std::string& out, std::uint8_t b) {
    out.push_back(static_cast<char>(b));
}

// Lowest byte first whatever the host's order: 513 gives 01 02 00 00 and -1 gives FF FF FF FF.
void PutInt(std::string& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    const char bytes[4] = {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
                           static_cast<char>(u >> 24)};
    out.append(bytes, 4);
}

void PutString(std::string& out, std::string_view text) {
    WriteLengthPrefix(static_cast<std::uint32_t>(text.size()), out);
    out.append(text);
}

// The name a class member's type info carries: the class, or "Class[]" for an array of it.
void PutClassTypeName(std::string& out, const MemberInfo& m, const Schema& schema) {
    const std::string& name = schema.Classes[static_cast<std::size_t>(m.Class)].Name;
    if (m.Type == MemberType::Array) {
        // The prefix has to cover the suffix too: for a name of 4 bytes it is 6.
        WriteLengthPrefix(static_cast<std::uint32_t>(name.size() + 2), out);
        out.append(name);
        out.append("[]");
    } else {
        PutString(out, name);
    }
}

// Serves for one Run, as ids, queue and string table aren't reset. The graph must stay alive and
// unchanged meanwhile, because `strings` holds views into its texts.
class GraphWriter {
  public:
    GraphWriter(const Graph& g, const Schema& s, std::string& o)
        : graph(g), schema(s), out(o), idOf(g.Nodes.size(), 0), firstOfClass(s.Classes.size(), 0) {}

    void Run() {
        assert(graph.Root < graph.Nodes.size());
        PutByte(out, record::Header);
        // The root's id, written before the root has one. It is right because the Enqueue below is
        // the first to take from `nextId`, which starts at 1.
        PutInt(out, 1);
        PutInt(out, -1);
        PutInt(out, 1);
        PutInt(out, 0);
        Enqueue(graph.Root);
        // Writing a node may append to the queue and move its storage, so the loop uses an index
        // and copies the entry.
        for (std::size_t next = 0; next < queue.size(); ++next) {
            const std::uint32_t index = queue[next];
            const Node& node = graph.Nodes[index];
            if (node.IsArray)
                WriteArray(node, idOf[index]);
            else
                WriteObject(node, idOf[index]);
        }
        PutByte(out, record::MessageEnd);
    }

  private:
    // Gives a node its id when it is referred to, before its record is written, so that the
    // reference can carry it. It also forgets the last string: the same text after an object
    // reference is a new lookup and costs an id in WriteStringValue.
    std::int32_t Enqueue(std::uint32_t index) {
        assert(index < graph.Nodes.size() && idOf[index] == 0 && "a node is referred to once");
        idOf[index] = nextId++;
        queue.push_back(index);
        lastString = nullptr;
        return idOf[index];
    }

    // Writes a whole record, so it has to be called before the type byte of the record that needs
    // it. The id is taken only then: the root has 1 and the library 2.
    void NeedLibrary() {
        if (libraryId != 0) return;
        libraryId = nextId++;
        PutByte(out, record::Library);
        PutInt(out, libraryId);
        PutString(out, schema.Library);
    }

    void WriteObject(const Node& node, std::int32_t id) {
        const ClassInfo& info = schema.Classes[static_cast<std::size_t>(node.Class)];
        assert(node.Values.size() == info.Members.size());
        std::int32_t& first = firstOfClass[static_cast<std::size_t>(node.Class)];
        // A class already described needs only two ids: object 7 of a class first written as
        // object 1 gives type byte 01, then 7, then 1, then its values. The earlier full record
        // has already seen to the library.
        if (first != 0) {
            PutByte(out, record::ClassWithId);
            PutInt(out, id);
            PutInt(out, first);
        } else {
            first = id;
            NeedLibrary();
            PutByte(out, record::ClassWithMembersAndTypes);
            PutInt(out, id);
            PutString(out, info.Name);
            PutInt(out, static_cast<std::int32_t>(info.Members.size()));
            // Names, type bytes and extra info take separate passes because ReadClassInfo expects
            // them in columns, not member by member.
            for (const MemberInfo& m : info.Members)
                PutString(out, m.Name);
            for (const MemberInfo& m : info.Members)
                PutByte(out, record::TypeByteOf(m.Type));
            for (const MemberInfo& m : info.Members) {
                switch (m.Type) {
                case MemberType::Boolean:
                    PutByte(out, record::PrimitiveBoolean);
                    break;
                case MemberType::Int32:
                    PutByte(out, record::PrimitiveInt32);
                    break;
                case MemberType::String:
                    break;
                case MemberType::Object:
                case MemberType::Array:
                    PutClassTypeName(out, m, schema);
                    PutInt(out, libraryId);
                    break;
                }
            }
            PutInt(out, libraryId);
        }
        for (std::size_t i = 0; i < info.Members.size(); ++i)
            WriteMember(info.Members[i], node.Values[i]);
    }

    // An object or array is only referred to here; its record follows when Run reaches it, so deep
    // graphs cause no recursion.
    void WriteMember(const MemberInfo& m, const Value& v) {
        switch (m.Type) {
        case MemberType::Boolean:
            assert(v.Type == Value::Kind::Boolean);
            // Any non-zero value becomes 1, since the reader refuses a boolean other than 0 or 1.
            PutByte(out, v.Int != 0 ? 1 : 0);
            return;
        case MemberType::Int32:
            assert(v.Type == Value::Kind::Int32);
            PutInt(out, v.Int);
            return;
        case MemberType::String:
            if (v.Type == Value::Kind::Null) {
                PutByte(out, record::ObjectNull);
                return;
            }
            assert(v.Type == Value::Kind::String);
            WriteStringValue(v.Text);
            return;
        case MemberType::Object:
        case MemberType::Array:
            if (v.Type == Value::Kind::Null) {
                PutByte(out, record::ObjectNull);
                return;
            }
            assert(v.Type == Value::Kind::Node);
            assert(graph.Nodes[static_cast<std::size_t>(v.Int)].Class == m.Class);
            assert(graph.Nodes[static_cast<std::size_t>(v.Int)].IsArray == (m.Type == MemberType::Array));
            PutByte(out, record::MemberReference);
            PutInt(out, Enqueue(static_cast<std::uint32_t>(v.Int)));
            return;
        }
    }

    // Measured on the reference writer: a string that is the very one it looked up last is
    // referred to at no cost, while looking up any other string it has written before spends
    // an id that no record then carries.
    void WriteStringValue(const std::string& text) {
        if (lastString && *lastString == text) {
            PutByte(out, record::MemberReference);
            PutInt(out, lastStringId);
            return;
        }
        // Stores `nextId` if the text is new, and that is the id its record gets below. Say A is
        // new and takes 5: A again at once refers to 5 for free, B takes 6, and A once more refers
        // to 5 but uses up 7, so the next id is 8.
        auto [it, fresh] = strings.try_emplace(std::string_view(text), nextId);
        // Points at the map's own key, which stays in place when the table rehashes.
        lastString = &it->first;
        lastStringId = it->second;
        if (!fresh) {
            ++nextId;
            PutByte(out, record::MemberReference);
            PutInt(out, it->second);
            return;
        }
        PutByte(out, record::ObjectString);
        PutInt(out, nextId++);
        PutString(out, text);
    }

    void WriteArray(const Node& node, std::int32_t id) {
        NeedLibrary();
        PutByte(out, record::Array);
        PutInt(out, id);
        PutByte(out, record::ArraySingle);
        PutInt(out, 1);
        PutInt(out, static_cast<std::int32_t>(node.Values.size()));
        PutByte(out, record::TypeClass);
        PutString(out, schema.Classes[static_cast<std::size_t>(node.Class)].Name);
        PutInt(out, libraryId);
        std::size_t i = 0;
        while (i < node.Values.size()) {
            const Value& item = node.Values[i];
            if (item.Type == Value::Kind::Node) {
                assert(graph.Nodes[static_cast<std::size_t>(item.Int)].Class == node.Class);
                assert(!graph.Nodes[static_cast<std::size_t>(item.Int)].IsArray);
                PutByte(out, record::MemberReference);
                PutInt(out, Enqueue(static_cast<std::uint32_t>(item.Int)));
                ++i;
                continue;
            }
            assert(item.Type == Value::Kind::Null);
            // Measures the whole run of nulls before choosing a form: one is 0A, 3 are 0D 03, and
            // 300 take the four-byte count because a byte ends at 255.
            std::size_t run = 1;
            while (i + run < node.Values.size() && node.Values[i + run].Type == Value::Kind::Null)
                ++run;
            if (run == 1) {
                PutByte(out, record::ObjectNull);
            } else if (run < 256) {
                PutByte(out, record::NullRunShort);
                PutByte(out, static_cast<std::uint8_t>(run));
            } else {
                PutByte(out, record::NullRunLong);
                PutInt(out, static_cast<std::int32_t>(run));
            }
            i += run;
        }
    }

    const Graph& graph;
    const Schema& schema;
    std::string& out;
    std::vector<std::int32_t> idOf;         // by node; 0 until first referred to
    std::vector<std::int32_t> firstOfClass; // id of each class's class record; 0 before it
    std::vector<std::uint32_t> queue;
    std::unordered_map<std::string_view, std::int32_t> strings; // text -> its string record
    const std::string_view* lastString = nullptr;               // the string looked up last
    std::int32_t lastStringId = 0;
    std::int32_t nextId = 1;
    std::int32_t libraryId = 0;
};

} // namespace

// Seven bits per byte, lowest group first, with 0x80 set on each byte but the last. For 300 the
// first byte is 0x2C | 0x80 = 0xAC, then 300 >> 7 leaves 2, giving AC 02. Zero skips the loop and
// is a single 00.
void WriteLengthPrefix(std::uint32_t length, std::string& out) {
    while (length >= 0x80) {
        PutByte(out, static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    PutByte(out, static_cast<std::uint8_t>(length));
}

// Appends to `out` without clearing it, so earlier content stays in front.
void Write(const Graph& graph, const Schema& schema, std::string& out) {
    GraphWriter(graph, schema, out).Run();
}

std::string Write(const Graph& graph, const Schema& schema) {
    std::string out;
    // Only saves early reallocations; longer output still grows the string.
    out.reserve(2048);
    Write(graph, schema, out);
    return out;
}

} // namespace platform::nrbf
