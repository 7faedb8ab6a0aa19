// The object-graph codec on small schemas of its own: the measured one-object file, length
// prefixes, null runs, shared strings, and the reader's refusals that the game's record
// cannot provoke (its classes do not nest in themselves).

#include "platform/nrbf/Reader.hpp"
#include "platform/nrbf/Writer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace platform::nrbf;

namespace {

// Checks the codec at both ends: graphs built by hand are written and compared with known hex, and
// bytes are read back into graphs or must be refused with a given message. Two schemas serve all
// the tests, a flat one for the measured file and a nesting one for arrays, shared strings and
// depth. Nodes refer to each other by index in the graph, while the bytes use ids of their own, so
// the two numberings must be kept apart when a test is changed.
std::string FromHex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// The loop variable is unsigned so that bytes from 80 up give an index of 0 to 15; a negative char
// would index before the digits. Output is lower case, as the expected strings are.
std::string ToHex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// Written into the file as it stands: its 64 characters follow the length byte 40 in the measured
// bytes, so changing one breaks that test.
const char* Library = "SaveModel, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

Schema LevelSchema() {
    return Schema{Library,
                  {{"LevelData", {{"LevelSceneName", MemberType::String}, {"Unlock", MemberType::Boolean}}}},
                  0};
}

// A shelf of boxes; a box may hold another box, so graphs can nest without end.
Schema ShelfSchema() {
    // The 1 on Boxes and on Inner is the position of Box in this class list, the same number that
    // the nodes carry first. Reordering the classes means changing the nodes too.
    return Schema{
        "Shelf, Version=1.0.0.0",
        {{"Shelf", {{"Boxes", MemberType::Array, 1}}},
         {"Box",
          {{"Label", MemberType::String}, {"Count", MemberType::Int32}, {"Inner", MemberType::Object, 1}}}},
        0};
}

// Values are matched to members by position, so they must stay in the schema's order: label,
// count, inner box.
Node Box(const std::string& label, int count, Value inner = Value::Null()) {
    return Node{1, false, {Value::Str(label), Value::Int32(count), std::move(inner)}};
}

} // namespace

TEST(Nrbf, OneLevelIsTheMeasuredFile) {
    const std::string measured =
        "0001000000ffffffff01000000000000000c0200000040536176654d6f64656c2c2056657273696f6e3d302e302e302e302c"
        "2043756c"
        "747572653d6e65757472616c2c205075626c69634b6579546f6b656e3d6e756c6c0501000000094c6576656c446174610200"
        "00000e4c"
        "6576656c5363656e654e616d6506556e6c6f636b010001020000000603000000064c6576656c31010b";
    Graph g;
    g.Nodes.push_back(Node{0, false, {Value::Str("Level1"), Value::Bool(true)}});
    const std::string bytes = Write(g, LevelSchema());
    EXPECT_EQ(bytes.size(), 149u);
    EXPECT_EQ(ToHex(bytes), measured);

    // The reading half starts from the measured text rather than from the bytes just written, so a
    // mistake shared by writer and reader cannot hide.
    Graph back;
    ReadError error;
    ASSERT_TRUE(Read(FromHex(measured), LevelSchema(), back, error))
        << error.Message << " at " << error.Offset;
    ASSERT_EQ(back.Nodes.size(), 1u);
    EXPECT_EQ(back.Nodes[back.Root].Values[0].Text, "Level1");
    // A boolean comes back in Int, with true as 1.
    EXPECT_EQ(back.Nodes[back.Root].Values[1].Int, 1);
}

TEST(Nrbf, LengthPrefixesCarrySevenBitsAByteLowGroupFirst) {
    const struct {
        std::uint32_t Length;
        const char* Hex;
    } cases[] = {{0, "00"},
                 {127, "7f"},
                 {128, "8001"},
                 {200, "c801"},
                 {16383, "ff7f"},
                 {16384, "808001"},
                 {0x7fffffff, "ffffffff07"}};
    // The high bit of a byte says that another follows. 200 is 1 * 128 + 72, so the first byte is
    // 72 with the high bit set, c8, and the second is 01. The largest length has 31 bits: four
    // full groups of seven and three bits left over, the final 07.
    for (const auto& c : cases) {
        std::string out;
        WriteLengthPrefix(c.Length, out);
        EXPECT_EQ(ToHex(out), c.Hex) << c.Length;
    }
}

TEST(Nrbf, NullItemsAreWrittenAsRunsAndReadBack) {
    // Items: a box, then `nulls` nulls, then a box.
    const struct {
        std::size_t Nulls;
        // One null is a record by itself, 2 to 255 take a one-byte count, and from 256 the count
        // takes four bytes, low byte first: 70000 is 0x11170, hence 70110100.
        const char* Run; // the bytes between the two references
    } cases[] = {{1, "0a"}, {2, "0d02"}, {255, "0dff"}, {256, "0e00010000"}, {70000, "0e70110100"}};
    for (const auto& c : cases) {
        Graph g;
        g.Nodes.push_back(Node{0, false, {Value::Ref(1)}});
        Node shelf{1, true, {Value::Ref(2)}};
        // The nulls come from resize, which relies on a default Value being null. They fill
        // positions 1 to Nulls, after the first reference.
        shelf.Values.resize(1 + c.Nulls);
        shelf.Values.push_back(Value::Ref(3));
        g.Nodes.push_back(shelf);
        g.Nodes.push_back(Box("a", 1));
        g.Nodes.push_back(Box("b", 2));
        const std::string bytes = Write(g, ShelfSchema());
        // The array's items: a reference to id 4, the run, a reference to id 5.
        EXPECT_NE(ToHex(bytes).find(std::string("0904000000") + c.Run + "0905000000"), std::string::npos)
            << c.Nulls;

        Limits roomy;
        // The largest case has 70002 items, the nulls and two boxes.
        roomy.MaxArrayLength = 100000;
        Graph back;
        ReadError error;
        ASSERT_TRUE(Read(bytes, ShelfSchema(), back, error, roomy)) << error.Message;
        const Node& items = back.Nodes[static_cast<std::size_t>(back.Nodes[back.Root].Values[0].Int)];
        ASSERT_EQ(items.Values.size(), c.Nulls + 2);
        EXPECT_EQ(items.Values[c.Nulls].Type, Value::Kind::Null);
        EXPECT_EQ(back.Nodes[static_cast<std::size_t>(items.Values.back().Int)].Values[0].Text, "b");
        // Writing the result again must give the same bytes, which shows that reading lost neither
        // an item nor the order.
        EXPECT_EQ(Write(back, ShelfSchema()), bytes);
    }
}

TEST(Nrbf, EqualStringsShareOneRecordAndLaterClassObjectsPointAtTheFirst) {
    Graph g;
    g.Nodes.push_back(Node{0, false, {Value::Ref(1)}});
    g.Nodes.push_back(Node{1, true, {Value::Ref(2), Value::Ref(3)}});
    g.Nodes.push_back(Box("same", 1));
    g.Nodes.push_back(Box("same", 2));
    const std::string hex = ToHex(Write(g, ShelfSchema()));
    // Shelf 1, library 2, array 3, boxes 4 and 5; the first box's label is string 6.
    EXPECT_NE(hex.find("0606000000"
                       "0473616d65"
                       "01000000"
                       "0a"),
              std::string::npos);
    // The second box has its own id 5, then 4, the box whose class description it reuses. Its
    // label is a reference to string 6 in place of the text, followed by count 2 and the null
    // inner box.
    EXPECT_NE(hex.find("01"
                       "05000000"
                       "04000000"
                       "0906000000"
                       "02000000"
                       "0a"),
              std::string::npos);

    Graph back;
    ReadError error;
    ASSERT_TRUE(Read(FromHex(hex), ShelfSchema(), back, error)) << error.Message;
    ASSERT_EQ(back.Nodes.size(), 4u); // in the file's order: shelf, array, the two boxes
    EXPECT_EQ(back.Nodes[2].Values[0].Text, "same");
    EXPECT_EQ(back.Nodes[3].Values[0].Text, "same");
}

TEST(Nrbf, GraphsDeeperThanTheLimitAreRefusedWithoutRecursion) {
    // A shelf holding one box holding a box ... 100000 deep: the reader must neither recurse
    // nor accept it.
    Graph g;
    g.Nodes.push_back(Node{0, false, {Value::Ref(1)}});
    g.Nodes.push_back(Node{1, true, {Value::Ref(2)}});
    const std::uint32_t depth = 100000;
    // Box i is node 2 + i, behind the shelf and the array, so the box inside it is node 3 + i. The
    // last one holds null and ends the chain.
    for (std::uint32_t i = 0; i < depth; ++i)
        g.Nodes.push_back(Box("", 0, i + 1 < depth ? Value::Ref(3 + i) : Value::Null()));
    const std::string bytes = Write(g, ShelfSchema());
    Limits limits;
    // Raised well above the 100002 nodes and their roughly 300000 values, so that depth is the
    // limit that refuses the file.
    limits.MaxRecords = 1 << 20;
    limits.MaxValues = 1 << 20;
    Graph back;
    ReadError error;
    EXPECT_FALSE(Read(bytes, ShelfSchema(), back, error, limits));
    EXPECT_NE(error.Message.find("deeper than 64"), std::string::npos) << error.Message;
    // The shelf and the array are two levels above the boxes. With room for all 100002 the same
    // bytes must be accepted, so depth alone was the reason for the refusal.
    limits.MaxDepth = depth + 2;
    EXPECT_TRUE(Read(bytes, ShelfSchema(), back, error, limits)) << error.Message;
}

TEST(Nrbf, CyclesSharedObjectsAndStraysAreRefused) {
    // Shelf 1 -> array 3 -> box 4 -> box 6; each case rewires references in the bytes.
    Graph g;
    g.Nodes.push_back(Node{0, false, {Value::Ref(1)}});
    g.Nodes.push_back(Node{1, true, {Value::Ref(2)}});
    g.Nodes.push_back(Box("a", 1, Value::Ref(3)));
    g.Nodes.push_back(Box("b", 2));
    const std::string good = Write(g, ShelfSchema());
    const std::string arrayItem = FromHex("020000000904000000"); // library id, then the reference to box 4
    const std::string firstInner = FromHex("0906000000");        // box 4 holds box 6 (its label is 5)
    const std::string lastInner = FromHex("020000000a0b");       // box 6's count, its null box, the end
    // In the last case the array's item becomes null while box 6 points back at box 4. Each box is
    // then referred to once, but neither can be reached from the shelf.
    const struct {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Edits;
        const char* Message;
    } cases[] = {
        {"a box holds itself", {{firstInner, FromHex("0904000000")}}, "id 4 is referred to twice"},
        {"the inner box holds the outer",
         {{lastInner, FromHex("0200000009040000000b")}},
         "id 4 is referred to twice"},
        {"the inner box holds the shelf",
         {{lastInner, FromHex("0200000009010000000b")}},
         "a 'Box' object is expected"},
        {"two boxes hold each other apart from the shelf",
         {{arrayItem, FromHex("020000000a")}, {lastInner, FromHex("0200000009040000000b")}},
         "outside the graph"},
    };
    for (const auto& c : cases) {
        std::string bytes = good;
        for (const auto& [from, to] : c.Edits) {
            // Each pattern must occur exactly once in the bytes as edited so far; otherwise a
            // change in the writer could leave an edit without effect or apply it in the wrong
            // place.
            const auto at = bytes.find(from);
            ASSERT_NE(at, std::string::npos) << c.Name;
            ASSERT_EQ(bytes.find(from, at + 1), std::string::npos) << c.Name;
            bytes.replace(at, from.size(), to);
        }
        Graph back;
        ReadError error;
        EXPECT_FALSE(Read(bytes, ShelfSchema(), back, error)) << c.Name;
        EXPECT_NE(error.Message.find(c.Message), std::string::npos) << c.Name << ": " << error.Message;
    }
}
