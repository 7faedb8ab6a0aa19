/*
 * Finds JSON content under a root folder and turns it into parsed values or typed, shared assets.
 * A name goes through PathOf to a path, LoadJson keeps the parsed file in `files`, and LoadEntry
 * builds the typed object from it in `assets`, so later requests are served from memory. Text
 * passes PreScan before the parser sees it, and failures end as messages in the caller's
 * LoadContext with a null or empty result. `loadOrder` ties nested asset loads together, so that a
 * failing asset takes along what loaded during its own load.
 */
#include "platform/scene/AssetDatabase.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace platform {

AssetDatabase::AssetDatabase(std::string contentDir) : root(std::move(contentDir)) {}

void AssetDatabase::SetContentDir(std::string dir) {
    root = std::move(dir);
    // Destroys the parsed values, so pointers that LoadJson returned before this call must not be
    // used after it.
    files.clear();
    // Loops of assets hold each other without owning: keep them as long as the database.
    for (auto& [name, entry] : assets)
        retired.push_back(std::move(entry.Object));
    assets.clear();
    loadOrder.clear();
}

namespace {

// Deeper files are refused before parsing: copying and walking parsed values recurses.
constexpr int MaxJsonDepth = 256;

// The library's messages read "[json.exception.parse_error.101] parse error at line 3, column 5:
// syntax error ..."; players and authors get "(line 3, column 5): syntax error ...".
std::string JsonProblem(const std::string& what) {
    std::string text = what;
    if (text.starts_with("[json.exception.")) {
        const std::size_t end = text.find("] ");
        if (end != std::string::npos) text = text.substr(end + 2);
    }
    if (text.starts_with("parse error at ")) {
        text = text.substr(std::string("parse error at ").size());
        const std::size_t colon = text.find(": ");
        if (colon != std::string::npos) return " (" + text.substr(0, colon) + "): " + text.substr(colon + 2);
        return " (" + text + ")";
    }
    if (text.starts_with("parse error: ")) text = text.substr(std::string("parse error: ").size());
    return ": " + text;
}

// What the parser does not refuse by itself: NUL bytes (which would end the text for some
// readers) and nesting deep enough to exhaust the stack later.
bool PreScan(const std::string& text, LoadContext& ctx) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    std::size_t line = 1;
    std::size_t column = 1;
    for (const char c : text) {
        // Tested before the string state, so a NUL inside a quoted text is refused too.
        if (c == '\0') {
            ctx.Error("not valid JSON (line " + std::to_string(line) + ", column " + std::to_string(column) +
                      "): a NUL byte");
            return false;
        }
        // Brackets inside strings must not count as nesting. `escaped` lasts for one character, so
        // \" does not end the string, while in \\" the second backslash is used up and the quote
        // does end it.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth 256 still passes; the 257th bracket open at once is refused.
            if (++depth > MaxJsonDepth) {
                ctx.Error("not valid JSON (line " + std::to_string(line) + ", column " +
                          std::to_string(column) + "): nested more than " + std::to_string(MaxJsonDepth) +
                          " deep");
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
        // Columns count bytes, so a character of several UTF-8 bytes moves the column by more than
        // one.
        if (c == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return true;
}

} // namespace

std::optional<Json> AssetDatabase::ParseText(const std::string& text, LoadContext& ctx) {
    if (!PreScan(text, ctx)) return std::nullopt;
    try {
        return Json::parse(text);
    } catch (const std::exception& e) {
        ctx.Error("not valid JSON" + JsonProblem(e.what()));
    }
    return std::nullopt;
}

std::optional<Json> AssetDatabase::ParseFile(const std::string& path, LoadContext& ctx) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ctx.Error("cannot open file");
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ParseText(buffer.str(), ctx);
}

// A file directly in the folder wins over one in a subfolder. Among several matches in subfolders
// the first one met is taken, and the order of that walk is not defined. When nothing matches, the
// direct path is returned anyway, so callers must test for existence but have a path to show in
// messages.
std::string AssetDatabase::PathOf(const std::string& folder, const std::string& name) const {
    const fs::path direct = fs::path(root) / folder / (name + ".json");
    std::error_code ec;
    if (fs::exists(direct, ec)) return direct.string();
    const fs::path base = fs::path(root) / folder;
    if (fs::is_directory(base, ec))
        for (auto it = fs::recursive_directory_iterator(base, ec); it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file(ec) && it->path().filename() == name + ".json")
                return it->path().string();
    return direct.string();
}

std::vector<std::string> AssetDatabase::List(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path base = fs::path(root) / folder;
    if (!fs::is_directory(base, ec)) return names;
    for (auto it = fs::recursive_directory_iterator(base, ec); it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            names.push_back(it->path().stem().string());
    // Directory order is unspecified, so sorting makes the result repeatable. Files of the same
    // name in two subfolders appear as two equal names.
    std::sort(names.begin(), names.end());
    return names;
}

// The returned pointer stays valid while other files load, because map nodes do not move, and ends
// with SetContentDir. A missing file is not remembered and is looked for again next time; a file
// that fails to parse is remembered with its problems.
const Json* AssetDatabase::LoadJson(const std::string& folder, const std::string& name, LoadContext& ctx) {
    if (name.empty() || name.find("..") != std::string::npos || name.find('/') != std::string::npos) {
        ctx.Error("bad content name '" + name + "'");
        return nullptr;
    }
    const std::string path = PathOf(folder, name);
    auto it = files.find(path);
    if (it == files.end()) {
        std::error_code ec;
        if (!fs::exists(path, ec)) {
            // The message says where it looked unless the context already names that file.
            const std::string where = ctx.File() == path ? "" : " (" + path + ")";
            // Drops the folder's last letter to get the singular: "templates" gives "no template
            // named ...".
            ctx.Error("no " + folder.substr(0, folder.size() - 1) + " named '" + name + "'" + where);
            return nullptr;
        }
        // This context has no file name, so the problems are stored without a path. The prefix is
        // chosen on each request, depending on which file the asking context already names.
        LoadContext local;
        ParsedFile parsed;
        parsed.Json = ParseFile(path, local);
        parsed.Problems = local.Errors();
        it = files.emplace(path, std::move(parsed)).first;
    }
    if (!it->second.Json) {
        // Problems name the file once: the context's own, or this one in front of them.
        for (const std::string& problem : it->second.Problems)
            ctx.Error((ctx.File() == path ? "" : path + ": ") + problem);
        return nullptr;
    }
    return &*it->second.Json;
}

// Reads the file anew on each call. Bad entries are reported and skipped, so ["A", 3, "B"] yields
// A and B plus one error; a filled list does not mean that the file was fine.
std::vector<std::string> AssetDatabase::BuildScenes(LoadContext& ctx) {
    std::vector<std::string> names;
    const std::string path = (fs::path(root) / "build.json").string();
    LoadContext local(path);
    auto j = ParseFile(path, local);
    if (j) {
        if (!j->is_object() || !j->contains("scenes") || !(*j)["scenes"].is_array()) {
            local.Error("expected {\"scenes\": [names in build order]}");
        } else {
            for (const Json& s : (*j)["scenes"]) {
                if (s.is_string())
                    names.push_back(s.get<std::string>());
                else
                    ReportWrongType(local, "a scene name", s);
            }
            if ((*j)["scenes"].empty()) local.Error("the build lists no scene");
        }
    }
    for (const std::string& e : local.Errors())
        ctx.Error(e);
    return names;
}

const AssetDatabase::Entry* AssetDatabase::LoadEntry(const std::string& name, const TypeDesc* want,
                                                     LoadContext& ctx) {
    const std::string path = PathOf("assets", name);
    auto found = assets.find(name);
    if (found == assets.end()) {
        const Json* j = LoadJson("assets", name, ctx);
        if (!j) return nullptr;
        if (!j->is_object() || !j->contains("type") || !(*j)["type"].is_string()) {
            ctx.Error(path + ": an asset needs a \"type\"");
            return nullptr;
        }
        const std::string typeName = (*j)["type"].get<std::string>();
        const TypeDesc* type = TypeRegistry::Global().Find(typeName);
        // RegisterAsset sets AssetLoaded for abstract types too but NewAsset only for concrete
        // ones, which is how the two messages are told apart.
        if (!type || !type->NewAsset) {
            ctx.Error(path + (type && type->AssetLoaded
                                  ? ": asset type '" + typeName + "' is abstract; name a type derived from it"
                                  : ": unknown asset type '" + typeName + "'"));
            return nullptr;
        }
        // Checked before the entry is made, so a request for the wrong type leaves nothing in
        // `assets`.
        if (want && !type->IsA(*want)) {
            ctx.Error(path + ": asset '" + name + "' is a " + typeName + ", not a " + want->Name);
            return nullptr;
        }
        // Known before its fields load, so that a loop of references comes back to it.
        Entry& entry = assets[name];
        entry.Type = type;
        entry.Object = type->NewAsset();
        // While this is set, Load hands out references that do not own the object; otherwise two
        // assets naming each other would keep each other alive for ever.
        entry.Loading = true;
        // Names from this index on belong to this load: the asset itself and whatever its fields
        // pull in.
        const std::size_t mark = loadOrder.size();
        loadOrder.push_back(name);
        LoadContext local(path);
        local.SetAssets(this);
        LoadFields(*type, entry.Object.get(), *j, local);
        // Deferred work comes before AssetLoaded, so that the type's own check sees its result,
        // and that check is skipped once something has failed.
        local.RunDeferred();
        if (!local.Failed() && type->AssetLoaded) type->AssetLoaded(entry.Object.get(), local);
        entry.Loading = false;
        for (const std::string& e : local.Errors())
            ctx.Error(e);
        // If A loads B and B refers back to A, the order from `mark` is A, B. When A fails, both
        // are erased, since B would be left with a pointer to a destroyed A. `entry` is gone after
        // the erase and must not be touched.
        if (local.Failed()) {
            // What loaded meanwhile may refer to this asset: it goes too, and loads again when asked.
            for (std::size_t i = mark; i < loadOrder.size(); ++i)
                assets.erase(loadOrder[i]);
            loadOrder.resize(mark);
            return nullptr;
        }
        return &entry;
    }
    // Also reached for an asset whose fields are still loading, which is how a loop of references
    // ends instead of recursing.
    const Entry& entry = found->second;
    if (want && !entry.Type->IsA(*want)) {
        ctx.Error(path + ": asset '" + name + "' is a " + entry.Type->Name + ", not a " + want->Name);
        return nullptr;
    }
    return &entry;
}

bool AssetDatabase::HasSound(const std::string& name) const {
    // A sound is looked up directly in the sounds folder; unlike JSON content, subfolders are not
    // searched.
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(root) / "sounds" / (name + ".wav"), ec);
}

void CheckSoundName(const std::string& name, LoadContext& ctx) {
    // An empty name, or a context without a database, passes without a message.
    if (name.empty() || !ctx.Assets()) return;
    if (!ctx.Assets()->HasSound(name)) ctx.Error("no sound named '" + name + "' (sounds/" + name + ".wav)");
}

bool AssetDatabase::LoadAny(const std::string& name, LoadContext& ctx) {
    return LoadEntry(name, nullptr, ctx) != nullptr;
}

} // namespace platform
