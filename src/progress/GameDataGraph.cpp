/*
 * Converts the game record to and from the node graph used for the save file, and describes that
 * graph's classes in a schema. ToGraph builds nodes through Builder and links them by index;
 * FromGraph walks the same links back through Reader. Members are found by position, not by name,
 * so the schema's member lists, the order in which ToGraph adds values and the numbers FromGraph
 * passes must agree. A change to one of the record types means changing all three together.
 */
#include "progress/GameDataGraph.hpp"

using platform::nrbf::Graph;
using platform::nrbf::MemberType;
using platform::nrbf::Node;
using platform::nrbf::Schema;
using platform::nrbf::Value;

namespace {

// The order matches the entries of s.Classes in MakeSchema, and nodes and member descriptions
// refer to classes by these numbers. A new class needs its place in both lists.
enum ClassIndex : int {
    GameDataClass,
    PlayerDataClass,
    CharacterDataClass,
    WeaponDataClass,
    WeaponCategoriesDataClass,
    WeaponSelectionDataClass,
    EpisodeDataClass,
    LevelDataClass,
};

Schema MakeSchema() {
    using M = MemberType;
    Schema s;
    s.Library = SaveLibraryName;
    s.RootClass = GameDataClass;
    // Each member has a name and a kind; object and array members add the class they refer to,
    // which for an array is the class of its elements.
    s.Classes = {
        {"GameData",
         {{"m_PlayerData", M::Object, PlayerDataClass},
          {"m_CharacterData", M::Object, CharacterDataClass},
          {"m_WeaponData", M::Object, WeaponDataClass},
          {"CurrentEpisode", M::Int32},
          {"CurrentLevel", M::Int32},
          {"m_EpisodeData", M::Array, EpisodeDataClass}}},
        {"PlayerData", {{"PlayerCoins", M::Int32}}},
        {"CharacterData", {{"CurrentCharacter", M::Int32}}},
        {"WeaponData",
         {{"CurrentLightWeapon", M::Int32},
          {"CurrentHeavyWeapon", M::Int32},
          {"CurrentRangedWeapon", M::Int32},
          {"m_Weapons", M::Array, WeaponCategoriesDataClass}}},
        {"WeaponCategoriesData", {{"Weapon", M::Array, WeaponSelectionDataClass}}},
        {"WeaponSelectionData", {{"Name", M::String}, {"unlock", M::Boolean}}},
        {"EpisodeData",
         {{"EpisodeTotalLevel", M::Int32},
          {"Unlock", M::Boolean},
          {"m_LevelData", M::Array, LevelDataClass}}},
        {"LevelData", {{"LevelSceneName", M::String}, {"Unlock", M::Boolean}}},
    };
    return s;
}

// Appends nodes to a graph and hands out their indices. Indices stay valid as the graph grows,
// whereas references into Nodes may not.
class Builder {
  public:
    explicit Builder(Graph& g) : graph(g) {}

    // The values argument only reserves room. The node starts with no values, and the caller must
    // add them in schema order.
    std::uint32_t Add(int cls, bool isArray, std::size_t values) {
        graph.Nodes.push_back(Node{cls, isArray, {}, 0});
        graph.Nodes.back().Values.reserve(values);
        return static_cast<std::uint32_t>(graph.Nodes.size() - 1);
    }
    // Use the returned reference at once: the next Add may move the nodes to new storage and leave
    // it dangling.
    std::vector<Value>& Values(std::uint32_t node) { return graph.Nodes[node].Values; }

    // Adds the array node first, then lets fill build one node per item and return its index. An
    // empty vector still gives an array node, with no values, not a null.
    template <class T, class Fill> std::uint32_t Array(int cls, const std::vector<T>& items, Fill fill) {
        const std::uint32_t node = Add(cls, true, items.size());
        for (const T& item : items) {
            // The child is built in its own statement because fill adds nodes. Had Values(node)
            // been fetched before that, its reference could point into storage already given up.
            const std::uint32_t child = fill(item);
            Values(node).push_back(Value::Ref(child));
        }
        return node;
    }

  private:
    Graph& graph;
};

// Reads a graph the reader has already checked against the schema: only nulls are left to
// refuse.
class Reader {
  public:
    // Keeps references to the caller's message and offset, which are written only when something
    // is refused.
    Reader(const Graph& g, std::string& w, std::size_t& o) : graph(g), why(w), offset(o) {}

    // Returns the node that a member refers to, or null after recording the reason. The name is
    // used only in that message.
    const Node* Child(const Node& node, std::size_t member, const char* name) {
        const Value& v = node.Values[member];
        if (v.Type == Value::Kind::Node) return &graph.Nodes[static_cast<std::size_t>(v.Int)];
        Refuse(node, std::string(name) + " is null");
        return nullptr;
    }
    const Node* Item(const Node& array, std::size_t i, const char* what) {
        const Value& v = array.Values[i];
        if (v.Type == Value::Kind::Node) return &graph.Nodes[static_cast<std::size_t>(v.Int)];
        Refuse(array, std::string("slot ") + std::to_string(i) + " of " + what + " is null");
        return nullptr;
    }
    static int Int(const Node& node, std::size_t member) { return node.Values[member].Int; }
    // Booleans are held in the same integer field as numbers, and any value but 0 counts as true.
    static bool Bool(const Node& node, std::size_t member) { return node.Values[member].Int != 0; }
    // A null string reads as empty: nothing in the game tells the two apart.
    static std::string Text(const Node& node, std::size_t member) { return node.Values[member].Text; }

  private:
    // A null m_PlayerData yields "m_PlayerData is null, where the game needs a record". The offset
    // is that of the node holding the null, since the null leads to no node of its own.
    void Refuse(const Node& node, std::string message) {
        why = std::move(message) + ", where the game needs a record";
        offset = node.Offset;
    }
    const Graph& graph;
    std::string& why;
    std::size_t& offset;
};

} // namespace

// The schema is built on the first call and then shared, so the reference stays good until the
// program ends.
const Schema& GameDataSchema() {
    static const Schema schema = MakeSchema();
    return schema;
}

Graph ToGraph(const GameData& data) {
    Graph graph;
    // Only a saving on reallocation, not a limit. The default record takes 32 nodes: 4 for the
    // root, player, character and weapons, 15 for the two categories with their slots and arrays,
    // and 13 for the episode with its levels and arrays.
    graph.Nodes.reserve(40);
    Builder b(graph);
    // Added first, so the root is node 0. Its values are filled in last, because they need the
    // indices of nodes that do not exist yet.
    const std::uint32_t root = b.Add(GameDataClass, false, 6);
    graph.Root = root;
    const std::uint32_t player = b.Add(PlayerDataClass, false, 1);
    b.Values(player).push_back(Value::Int32(data.m_PlayerData.PlayerCoins));
    const std::uint32_t character = b.Add(CharacterDataClass, false, 1);
    b.Values(character).push_back(Value::Int32(data.m_CharacterData.CurrentCharacter));
    const WeaponData& w = data.m_WeaponData;
    const std::uint32_t weapons = b.Add(WeaponDataClass, false, 4);
    const std::uint32_t categories =
        b.Array(WeaponCategoriesDataClass, w.m_Weapons, [&](const WeaponCategoriesData& c) {
            const std::uint32_t category = b.Add(WeaponCategoriesDataClass, false, 1);
            const std::uint32_t slots =
                b.Array(WeaponSelectionDataClass, c.Weapon, [&](const WeaponSelectionData& s) {
                    const std::uint32_t slot = b.Add(WeaponSelectionDataClass, false, 2);
                    b.Values(slot).push_back(Value::Str(s.Name));
                    b.Values(slot).push_back(Value::Bool(s.unlock));
                    return slot;
                });
            b.Values(category).push_back(Value::Ref(slots));
            return category;
        });
    // Waits until the categories are built, so that their index is known and no Add comes between
    // fetching the values and filling them.
    b.Values(weapons) = {Value::Int32(w.CurrentLightWeapon), Value::Int32(w.CurrentHeavyWeapon),
                         Value::Int32(w.CurrentRangedWeapon), Value::Ref(categories)};
    const std::uint32_t episodes = b.Array(EpisodeDataClass, data.m_EpisodeData, [&](const EpisodeData& e) {
        const std::uint32_t episode = b.Add(EpisodeDataClass, false, 3);
        const std::uint32_t levels = b.Array(LevelDataClass, e.m_LevelData, [&](const LevelData& l) {
            const std::uint32_t level = b.Add(LevelDataClass, false, 2);
            b.Values(level).push_back(Value::Str(l.LevelSceneName));
            b.Values(level).push_back(Value::Bool(l.Unlock));
            return level;
        });
        b.Values(episode) = {Value::Int32(e.EpisodeTotalLevel), Value::Bool(e.Unlock), Value::Ref(levels)};
        return episode;
    });
    // These places are the ones FromGraph reads back: 0 to 2 for the three objects, 3 and 4 for
    // the current episode and level, 5 for the episodes.
    b.Values(root) = {Value::Ref(player),
                      Value::Ref(character),
                      Value::Ref(weapons),
                      Value::Int32(data.CurrentEpisode),
                      Value::Int32(data.CurrentLevel),
                      Value::Ref(episodes)};
    return graph;
}

// Expects a graph already checked against the schema, since member positions are used without a
// bounds check. On false, why and offset describe the first null met, and data has been reset and
// may be partly filled, so the caller should not use it.
bool FromGraph(const Graph& graph, GameData& data, std::string& why, std::size_t& offset) {
    Reader r(graph, why, offset);
    const Node& root = graph.Nodes[graph.Root];
    data = GameData{};
    // Each lookup runs only if the one before it succeeded. That keeps the first refusal's message
    // from being overwritten and lets the single test of episodes cover all four.
    const Node* player = r.Child(root, 0, "m_PlayerData");
    const Node* character = player ? r.Child(root, 1, "m_CharacterData") : nullptr;
    const Node* weapons = character ? r.Child(root, 2, "m_WeaponData") : nullptr;
    const Node* episodes = weapons ? r.Child(root, 5, "m_EpisodeData") : nullptr;
    if (!episodes) return false;
    data.m_PlayerData.PlayerCoins = Reader::Int(*player, 0);
    data.m_CharacterData.CurrentCharacter = Reader::Int(*character, 0);
    data.CurrentEpisode = Reader::Int(root, 3);
    data.CurrentLevel = Reader::Int(root, 4);
    WeaponData& w = data.m_WeaponData;
    w.CurrentLightWeapon = Reader::Int(*weapons, 0);
    w.CurrentHeavyWeapon = Reader::Int(*weapons, 1);
    w.CurrentRangedWeapon = Reader::Int(*weapons, 2);
    const Node* categories = r.Child(*weapons, 3, "m_Weapons");
    if (!categories) return false;
    // Sizes follow the graph, not the counts in GameData::Default, so a record with more or fewer
    // categories or slots is read as it stands.
    w.m_Weapons.resize(categories->Values.size());
    for (std::size_t c = 0; c < categories->Values.size(); ++c) {
        const Node* category = r.Item(*categories, c, "m_Weapons");
        const Node* slots = category ? r.Child(*category, 0, "Weapon") : nullptr;
        if (!slots) return false;
        std::vector<WeaponSelectionData>& out = w.m_Weapons[c].Weapon;
        out.resize(slots->Values.size());
        for (std::size_t s = 0; s < slots->Values.size(); ++s) {
            const Node* slot = r.Item(*slots, s, "Weapon");
            if (!slot) return false;
            out[s].Name = Reader::Text(*slot, 0);
            out[s].unlock = Reader::Bool(*slot, 1);
        }
    }
    data.m_EpisodeData.resize(episodes->Values.size());
    for (std::size_t e = 0; e < episodes->Values.size(); ++e) {
        const Node* episode = r.Item(*episodes, e, "m_EpisodeData");
        // The levels are fetched only from an episode that exists, so one test below covers a null
        // episode and a null level array.
        const Node* levels = episode ? r.Child(*episode, 2, "m_LevelData") : nullptr;
        if (!levels) return false;
        EpisodeData& out = data.m_EpisodeData[e];
        // Taken over as stored; the number of levels comes from the array's own length.
        out.EpisodeTotalLevel = Reader::Int(*episode, 0);
        out.Unlock = Reader::Bool(*episode, 1);
        out.m_LevelData.resize(levels->Values.size());
        for (std::size_t l = 0; l < levels->Values.size(); ++l) {
            const Node* level = r.Item(*levels, l, "m_LevelData");
            if (!level) return false;
            out.m_LevelData[l].LevelSceneName = Reader::Text(*level, 0);
            out.m_LevelData[l].Unlock = Reader::Bool(*level, 1);
        }
    }
    return true;
}
