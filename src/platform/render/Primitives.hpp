#pragma once
// Primitive meshes, generated once per kind and shared. Sizes are those of the content
// tools' primitives; a renderer scales them with its transform:
//   Box       1 x 1 x 1, centred
//   Sphere    diameter 1
//   Capsule   radius 0.5, height 2 along Y (end to end)
//   Cylinder  radius 0.5, height 2 along Y, capped
//   Plane     10 x 10 in XZ, facing +Y, 10 x 10 cells
//   Quad      1 x 1 in XY, facing -Z (towards a camera that looks along +Z)

#include "platform/reflect/FieldCodec.hpp"
#include "platform/render/Mesh.hpp"

#include <memory>

namespace platform {

enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane, Quad };

namespace detail {
inline constexpr const char* MeshKindNames[] = {"Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};
}

template <> struct EnumNames<MeshKind> {
    static constexpr const char* const* Names = detail::MeshKindNames;
    static constexpr int Count = 6;
};

namespace Primitives {

// The shared mesh of a kind; built on first use.
const std::shared_ptr<const Mesh>& Get(MeshKind kind);
// A fresh copy, for code that wants to edit it.
Mesh Build(MeshKind kind);
const char* Name(MeshKind kind);

} // namespace Primitives

} // namespace platform
