#pragma once
// Material: how a surface looks. A colour, an optional texture, named float properties
// ("_Alpha" multiplies the colour's alpha, "_Specular" scales the highlight, default 0.2),
// and whether it is alpha-blended. A material whose alpha falls below 1 draws blended too,
// so fading an opaque object just works. A material without a texture may name a pattern
// made in code ("Pattern": "Wood", "Tiles", "Wallpaper" or "Fabric"; see SurfacePattern),
// tinted by its colour and repeated by its tiling.
//
// Shared materials are data assets: content/assets/NAME.json with "type": "Material". A
// renderer's material field takes either such a name or an inline object with the same keys:
//   "Material": "Wood"   or   "Material": {"Color": [1, 0, 0, 1], "Blended": true}

#include "platform/reflect/FieldCodec.hpp"
#include "platform/render/SurfacePattern.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/AssetDatabase.hpp"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>

namespace platform {

struct MaterialProperties {
    std::map<std::string, float> Values;
};

template <> struct FieldCodec<MaterialProperties> {
    static void Load(MaterialProperties& out, const Json& j, LoadContext& ctx);
};

class Material {
  public:
    std::string Name;
    glm::vec4 Color{1.0f};                         // linear RGBA, 0..1
    std::shared_ptr<Texture> MainTexture;          // scene key "Texture"; none: plain colour
    glm::vec2 Tiling{1.0f};                        // texture repeats across the surface
    SurfacePattern Pattern = SurfacePattern::None; // drawn when there is no texture
    bool Blended = false;
    MaterialProperties Properties;

    static void Describe(TypeInfo<Material>& t);
    // A plain white opaque material, for renderers that were given none.
    static const std::shared_ptr<const Material>& Default();

    void SetFloat(const std::string& name, float value) { Properties.Values[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    bool HasFloat(const std::string& name) const { return Properties.Values.count(name) != 0; }

    // The material behind a shared reference, to change it for every renderer that uses it
    // (a fade driven on the asset itself). Null for no material and for Default(), which
    // stays white.
    static Material* EditShared(const std::shared_ptr<const Material>& shared);

    // What is drawn on the surface: the texture, else the pattern's texture, else none.
    Texture* SurfaceTexture() const;

    // Colour with "_Alpha" applied.
    glm::vec4 EffectiveColor() const;
    bool IsBlended() const { return Blended || EffectiveColor().a < 0.999f; }

    // `a` blended towards `b` by t (clamped to 0..1): colour, tiling and every float property
    // in between (a property only one of them has is blended with that one's value); the
    // texture and the blending switch are a's below t 0.5 and b's from there on.
    static Material Lerp(const Material& a, const Material& b, float t);
};

// A renderer's material: a shared asset by name, or an inline material of its own.
template <> struct FieldCodec<std::shared_ptr<const Material>> {
    static void Load(std::shared_ptr<const Material>& out, const Json& j, LoadContext& ctx);
};

} // namespace platform
