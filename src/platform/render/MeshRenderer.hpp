#pragma once
// MeshRenderer: draws a primitive (by kind) or a mesh of its own, placed, rotated and sized
// by its transform, lit by the sun. A mesh with submeshes draws submesh i with material i.

#include "platform/render/Primitives.hpp"
#include "platform/render/Renderer.hpp"

#include <memory>

namespace platform {

class MeshRenderer : public Renderer {
  public:
    MeshKind Kind = MeshKind::Box; // scene key "Mesh": "Box", "Sphere", ...

    static void Describe(TypeInfo<MeshRenderer>& t);

    // A mesh of its own (a baked one, say); null goes back to the primitive of Kind.
    void SetMesh(std::shared_ptr<const Mesh> mesh) { custom = std::move(mesh); }
    const Mesh& GetMesh() const { return custom ? *custom : *Primitives::Get(Kind); }

    void Submit(ViewBuilder& builder) const override;

  private:
    std::shared_ptr<const Mesh> custom;
};

} // namespace platform
