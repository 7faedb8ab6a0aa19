#include "platform/render/Material.hpp"

#include <algorithm>

namespace platform {

void FieldCodec<MaterialProperties>::Load(MaterialProperties& out, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) return ReportWrongType(ctx, "an object of named numbers", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        LoadScope at(ctx, "'" + it.key() + "'");
        double v = 0.0;
        if (ReadNumber(*it, v, ctx)) out.Values[it.key()] = static_cast<float>(v);
    }
}

void Material::Describe(TypeInfo<Material>& t) {
    t.Field("Name", &Material::Name);
    t.Field("Color", &Material::Color);
    t.Field("Texture", &Material::MainTexture);
    t.Field("Tiling", &Material::Tiling);
    t.Field("Pattern", &Material::Pattern);
    t.Field("Blended", &Material::Blended);
    t.Field("Properties", &Material::Properties);
}

const std::shared_ptr<const Material>& Material::Default() {
    static const std::shared_ptr<const Material> white = std::make_shared<const Material>();
    return white;
}

Material* Material::EditShared(const std::shared_ptr<const Material>& shared) {
    // Every material but Default() is made mutable (assets, inline materials, instances);
    // references hold them const so that a change for all users is asked for by name.
    if (!shared || shared == Default()) return nullptr;
    return const_cast<Material*>(shared.get());
}

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = Properties.Values.find(name);
    return it == Properties.Values.end() ? fallback : it->second;
}

Material Material::Lerp(const Material& a, const Material& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Material m = t < 0.5f ? a : b;
    m.Name = a.Name;
    m.Color = glm::mix(a.Color, b.Color, t);
    m.Tiling = glm::mix(a.Tiling, b.Tiling, t);
    m.Properties.Values.clear();
    for (const auto& [name, value] : a.Properties.Values)
        m.Properties.Values[name] = glm::mix(value, b.GetFloat(name, value), t);
    for (const auto& [name, value] : b.Properties.Values)
        if (!a.HasFloat(name)) m.Properties.Values[name] = value;
    return m;
}

Texture* Material::SurfaceTexture() const {
    if (MainTexture) return MainTexture.get();
    return Pattern == SurfacePattern::None ? nullptr : SurfacePatternTexture(Pattern).get();
}

glm::vec4 Material::EffectiveColor() const {
    glm::vec4 c = Color;
    c.a *= GetFloat("_Alpha", 1.0f);
    return c;
}

void FieldCodec<std::shared_ptr<const Material>>::Load(std::shared_ptr<const Material>& out, const Json& j,
                                                       LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (j.is_string()) {
        if (!ctx.Assets())
            return ctx.Error("no asset database to load material '" + j.get<std::string>() + "'");
        out = ctx.Assets()->Load<Material>(j.get<std::string>(), ctx);
        return;
    }
    if (!j.is_object()) return ReportWrongType(ctx, "a material name or object", j);
    const TypeDesc* desc = TypeRegistry::Global().FindByType(typeid(Material));
    if (!desc) return ctx.Error("the Material type is not registered");
    auto own = std::make_shared<Material>();
    LoadFields(*desc, own.get(), j, ctx);
    out = std::move(own);
}

} // namespace platform
