#pragma once
// SkinMeshToMesh: freezes a posed figure into a static mesh. Convert() bakes the figure's
// current pose into one mesh, places it on a new object "SkinMeshToMesh" where this object
// stands, with the figure's colours as its materials, and removes this component.

#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/FigureRenderer.hpp"
#include "platform/render/MeshRenderer.hpp"

#include <memory>

class SkinMeshToMesh : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<SkinMeshToMesh>& t);

    platform::Ref<platform::FigureRenderer> skinmesh;
    std::shared_ptr<platform::Mesh> mesh;             // filled by Convert
    platform::Ref<platform::MeshRenderer> meshfilter; // filled by Convert

    void Convert();
};
