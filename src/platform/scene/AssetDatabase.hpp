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

    // Whether content/sounds/NAME.wav exists.
    bool HasSound(const std::string& name) const;

    // The build order from content/build.json.
    std::vector<std::string> BuildScenes(LoadContext& ctx);

    // The asset `name` as a T. Its file may name T or any registered type derived from T
    // (a list of abstract actions holds concrete ones). Assets may refer to each other in
    // loops: an asset is known before its fields load, and a reference back to one still
    // loading does not own it (the database keeps every asset it loaded until it goes).
    template <class T> AssetRef<T> Load(const std::string& name, LoadContext& ctx);
    // Loads an asset of whatever type its file names (for content checks).
    bool LoadAny(const std::string& name, LoadContext& ctx);

    // Reads and parses a JSON file; reports "not valid JSON (line L, column C): ..." and such.
    static std::optional<Json> ParseFile(const std::string& path, LoadContext& ctx);
    static std::optional<Json> ParseText(const std::string& text, LoadContext& ctx);

  private:
    struct Entry {
        const TypeDesc* Type = nullptr;
        std::shared_ptr<void> Object; // of Type exactly
        bool Loading = false;
    };
    // The loaded (or loading) asset, checked to be a `want` when given; null after reporting.
    const Entry* LoadEntry(const std::string& name, const TypeDesc* want, LoadContext& ctx);
    std::string root;
    struct ParsedFile {
        std::optional<platform::Json> Json; // empty: a bad file, for the reasons below
        std::vector<std::string> Problems;
    };
    std::map<std::string, ParsedFile> files; // by path
    std::map<std::string, Entry> assets;
    std::vector<std::string> loadOrder;         // names in the order their loads began
    std::vector<std::shared_ptr<void>> retired; // assets of an earlier content folder
};

template <class T> AssetRef<T> AssetDatabase::Load(const std::string& name, LoadContext& ctx) {
    const TypeDesc* want = TypeRegistry::Global().FindByType(typeid(T));
    if (!want) {
        ctx.Error("asset type of '" + name + "' is not registered");
        return nullptr;
    }
    const Entry* e = LoadEntry(name, want, ctx);
    if (!e) return nullptr;
    const T* object = static_cast<const T*>(e->Type->Upcast(e->Object.get(), *want));
    if (e->Loading) return AssetRef<T>(std::shared_ptr<const void>(), object);
    return AssetRef<T>(e->Object, object);
}

// Registers a data asset type: its fields come from T::Describe, Base (when given) lends
// its own, and T::OnLoaded, when there is one, checks the loaded asset.
template <class T, class Base = void>
TypeDesc& RegisterAsset(TypeRegistry& registry, const std::string& name) {
    TypeDesc& d = registry.Register<T, Base>(name);
    if constexpr (!std::is_abstract_v<T>)
        d.NewAsset = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    d.AssetLoaded = [](void* object, LoadContext& ctx) {
        if constexpr (requires(T & t, LoadContext & c) { t.OnLoaded(c); })
            static_cast<T*>(object)->OnLoaded(ctx);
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
