#pragma once
// MeshRenderer: draws a primitive (by kind), a shaped mesh (scene key "Shape", see Shapes.hpp)
// or a mesh of its own, placed, rotated and sized by its transform, lit by the sun. A mesh
// with submeshes draws submesh i with material i.

#include "platform/render/Primitives.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Shapes.hpp"

#include <memory>

namespace platform {

class MeshRenderer : public Renderer {
  public:
    MeshKind Kind = MeshKind::Box; // scene key "Mesh": "Box", "Sphere", ...
    ShapedMesh Shape;              // drawn instead of Kind when it has a mesh

    static void Describe(TypeInfo<MeshRenderer>& t);

    // A mesh of its own (a baked one, say); null goes back to the primitive of Kind.
    void SetMesh(std::shared_ptr<const Mesh> mesh) { custom = std::move(mesh); }
    const Mesh& GetMesh() const {
        return custom ? *custom : Shape.Built ? *Shape.Built : *Primitives::Get(Kind);
    }
    void SetShape(const MeshShape& shape) { Shape = {shape, Shapes::Get(shape)}; }

    void Submit(ViewBuilder& builder) const override;

  private:
    std::shared_ptr<const Mesh> custom;
};

} // namespace platform
