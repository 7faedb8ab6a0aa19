#pragma once
// AssetDatabase: the content folder. Finds scenes, templates and shared data assets by name,
// parses each file once and keeps it. Data assets (animator controllers, AI states, ground
// probes, ...) are typed: the file's "type" names a registered type and its other keys are
// that type's fields.

#include "platform/reflect/FieldCodec.hpp"
#include "platform/reflect/LoadContext.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A shared, read-only data asset loaded once by name.
template <class T> using AssetRef = std::shared_ptr<const T>;

class AssetDatabase {
  public:
    explicit AssetDatabase(std::string contentDir);
    const std::string& ContentDir() const { return root; }
    void SetContentDir(std::string dir);

    // Parsed JSON of content/<folder>/<name>.json (searched in subfolders too). Null with a
    // message in ctx when missing or not valid JSON.
    const Json* LoadJson(const std::string& folder, const std::string& name, LoadContext& ctx);
    std::string PathOf(const std::string& folder, const std::string& name) const;
    std::vector<std::string> List(const std::string& folder) const;

    // The build order from content/build.json.
    std::vector<std::string> BuildScenes(LoadContext& ctx);

    template <class T> AssetRef<T> Load(const std::string& name, LoadContext& ctx);
    // Loads an asset of whatever type its file names (for content checks).
    bool LoadAny(const std::string& name, LoadContext& ctx);

    // Reads and parses a JSON file; reports "not valid JSON (line L, column C): ..." and such.
    static std::optional<Json> ParseFile(const std::string& path, LoadContext& ctx);
    static std::optional<Json> ParseText(const std::string& text, LoadContext& ctx);

  private:
    const Json* LoadAssetJson(const std::string& name, const std::string& expectedType, LoadContext& ctx);
    std::string root;
    std::map<std::string, std::optional<Json>> files; // by path; empty optional: bad file
    std::map<std::string, std::shared_ptr<const void>> assets;
};

template <class T> AssetRef<T> AssetDatabase::Load(const std::string& name, LoadContext& ctx) {
    if (auto it = assets.find(name); it != assets.end()) return std::static_pointer_cast<const T>(it->second);
    const TypeDesc* type = TypeRegistry::Global().FindByType(typeid(T));
    if (!type) {
        ctx.Error("asset type of '" + name + "' is not registered");
        return nullptr;
    }
    const Json* j = LoadAssetJson(name, type->Name, ctx);
    if (!j) return nullptr;
    auto asset = std::make_shared<T>();
    LoadContext local(PathOf("assets", name));
    local.SetAssets(this);
    LoadFields(*type, asset.get(), *j, local);
    local.RunDeferred();
    if constexpr (requires(T & t, LoadContext & c) { t.OnLoaded(c); }) {
        if (!local.Failed()) asset->OnLoaded(local);
    }
    for (const std::string& e : local.Errors())
        ctx.Error(e);
    if (local.Failed()) return nullptr;
    assets[name] = asset;
    return asset;
}

// Registers a data asset type: its fields come from T::Describe.
template <class T> TypeDesc& RegisterAsset(TypeRegistry& registry, const std::string& name) {
    TypeDesc& d = registry.Register<T>(name);
    d.LoadAsset = [](AssetDatabase& db, const std::string& asset, LoadContext& ctx) {
        return db.Load<T>(asset, ctx) != nullptr;
    };
    return d;
}

template <class T> struct FieldCodec<std::shared_ptr<const T>> {
    static void Load(std::shared_ptr<const T>& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) return ReportWrongType(ctx, "an asset name", j);
        if (!ctx.Assets()) return ctx.Error("no asset database to load '" + j.get<std::string>() + "'");
        out = ctx.Assets()->Load<T>(j.get<std::string>(), ctx);
    }
};

} // namespace platform
