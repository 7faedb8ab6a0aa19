#include "player/SkinMeshToMesh.hpp"

#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/object/World.hpp"

#include <glm/gtc/matrix_transform.hpp>

void SkinMeshToMesh::Describe(platform::TypeInfo<SkinMeshToMesh>& t) {
    t.Field("skinmesh", &SkinMeshToMesh::skinmesh);
    t.Operation<&SkinMeshToMesh::Convert>("Convert");
}

void SkinMeshToMesh::Convert() {
    if (!skinmesh) {
        platform::LogWarning("SkinMeshToMesh on '" + gameObject().Name() + "': no figure to bake");
        return;
    }
    const glm::vec3 position = transform().Position();
    const glm::quat rotation = transform().Rotation();
    // The new object has this one's position and rotation and no scale: bake into that frame.
    const glm::mat4 frame = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    platform::FigureRenderer::Pose baked = skinmesh->Bake(glm::inverse(frame));
    mesh = std::make_shared<platform::Mesh>(std::move(baked.Geometry));

    platform::GameObject& out = world().CreateObject("SkinMeshToMesh");
    out.transform().SetPositionAndRotation(position, rotation);
    meshfilter = &out.AddComponent<platform::MeshRenderer>();
    meshfilter->SetMesh(mesh);
    meshfilter->Materials = std::move(baked.Materials);
    meshfilter->CastShadows = skinmesh->CastShadows;
    meshfilter->ReceiveShadows = skinmesh->ReceiveShadows;
    world().Destroy(this); // at the end of the frame: an event list may still be walking this object
}
