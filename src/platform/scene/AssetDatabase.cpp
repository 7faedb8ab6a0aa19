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
    files.clear();
    assets.clear();
}

std::optional<Json> AssetDatabase::ParseText(const std::string& text, LoadContext& ctx) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The library's text reads "[json.exception.parse_error.101] parse error at line 3, ..."
        std::string what = e.what();
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        ctx.Error("not valid JSON: " + what);
    } catch (const std::exception& e) {
        ctx.Error(std::string("not valid JSON: ") + e.what());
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
    std::sort(names.begin(), names.end());
    return names;
}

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
            ctx.Error("no " + folder.substr(0, folder.size() - 1) + " named '" + name + "'" + where);
            return nullptr;
        }
        LoadContext local(path);
        auto parsed = ParseFile(path, local);
        for (const std::string& e : local.Errors())
            ctx.Error(e);
        it = files.emplace(path, std::move(parsed)).first;
        if (!it->second) return nullptr;
    }
    if (!it->second) {
        ctx.Error(path + ": not valid JSON");
        return nullptr;
    }
    return &*it->second;
}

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
        }
    }
    for (const std::string& e : local.Errors())
        ctx.Error(e);
    return names;
}

const Json* AssetDatabase::LoadAssetJson(const std::string& name, const std::string& expectedType,
                                         LoadContext& ctx) {
    const Json* j = LoadJson("assets", name, ctx);
    if (!j) return nullptr;
    if (!j->is_object() || !j->contains("type") || !(*j)["type"].is_string()) {
        ctx.Error(PathOf("assets", name) + ": an asset needs a \"type\"");
        return nullptr;
    }
    const std::string type = (*j)["type"].get<std::string>();
    if (!expectedType.empty() && type != expectedType) {
        ctx.Error(PathOf("assets", name) + ": asset '" + name + "' is a " + type + ", not a " + expectedType);
        return nullptr;
    }
    return j;
}

bool AssetDatabase::LoadAny(const std::string& name, LoadContext& ctx) {
    const Json* j = LoadAssetJson(name, "", ctx);
    if (!j) return false;
    const TypeDesc* type = TypeRegistry::Global().Find((*j)["type"].get<std::string>());
    if (!type || type->IsComponent) {
        ctx.Error(PathOf("assets", name) + ": unknown asset type '" + (*j)["type"].get<std::string>() + "'");
        return false;
    }
    if (!type->LoadAsset) return true;
    return type->LoadAsset(*this, name, ctx);
}

} // namespace platform
