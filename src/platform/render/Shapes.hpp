#pragma once
// Shapes: meshes made from a few numbers, for furniture and props that should not look like
// bare boxes. Sizes are metres (a shaped renderer's transform usually keeps scale 1, so the
// bevels stay round):
//   RoundedBox       Size, edges rounded by Bevel; centred
//   RoundedCylinder  diameter Size.x, height Size.y, rim rounded by Bevel; centred, along Y
//   Lathe            Profile of (radius, height) points, bottom to top, turned around Y
//   Extrusion        Outline of (x, y) points pushed along Z over Depth, centred on z 0
//   Group            nothing of its own: only its Parts
// Every shape may carry Parts, each placed by its Position and Rotation (degrees) and
// merged into one mesh. Color is a vertex colour (times the material's, times the parts'
// own); Occlusion (0..1) darkens the vertices that lie close to the other parts and to the
// ground under the whole shape, so joins and feet read without a lighting pass.
//
// Smooth profiles get smooth normals; a corner sharper than SharpAngle degrees gets a hard
// edge. A lathe whose profile ends off the axis is capped there, and an extrusion is capped
// front and back, so every shape is closed.

#include "platform/reflect/FieldCodec.hpp"
#include "platform/render/Mesh.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class ShapeKind { None, RoundedBox, RoundedCylinder, Lathe, Extrusion, Group };

namespace detail {
inline constexpr const char* ShapeKindNames[] = {"None",  "RoundedBox", "RoundedCylinder",
                                                 "Lathe", "Extrusion",  "Group"};
}

template <> struct EnumNames<ShapeKind> {
    static constexpr const char* const* Names = detail::ShapeKindNames;
    static constexpr int Count = 6;
};

struct MeshShape {
    ShapeKind Kind = ShapeKind::None;
    glm::vec3 Size{1.0f};
    float Bevel = 0.0f;
    int Segments = 0; // around a lathe or cylinder (0: 16), or across a bevel (0: 4)
    std::vector<glm::vec2> Profile;
    std::vector<glm::vec2> Outline;
    float Depth = 0.1f;
    float SharpAngle = 35.0f;
    glm::vec4 Color{1.0f};
    float Occlusion = 0.0f;
    glm::vec3 Position{0.0f};
    glm::vec3 Rotation{0.0f};
    std::vector<MeshShape> Parts;

    static void Describe(TypeInfo<MeshShape>& t);
};

// Loads the fields and reports a shape that cannot be built (too few profile points, say).
template <> struct FieldCodec<MeshShape> {
    static void Load(MeshShape& out, const Json& j, LoadContext& ctx);
};

// A renderer's shape: its parameters and the shared mesh they make (null for none).
struct ShapedMesh {
    MeshShape Params;
    std::shared_ptr<const Mesh> Built;
};

template <> struct FieldCodec<ShapedMesh> {
    static void Load(ShapedMesh& out, const Json& j, LoadContext& ctx);
};

namespace Shapes {

// A fresh mesh of the shape (empty for None or a shape that cannot be built).
Mesh Build(const MeshShape& shape);
// The shared mesh of the shape, built once for each distinct set of parameters.
std::shared_ptr<const Mesh> Get(const MeshShape& shape);
// The parameters as text: equal for shapes that build the same mesh.
std::string Key(const MeshShape& shape);
// What keeps the shape from being built, or "" when it can be.
std::string Problem(const MeshShape& shape);
std::size_t CachedCount();

} // namespace Shapes

} // namespace platform
