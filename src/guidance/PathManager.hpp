#pragma once
// PathManager: shows the way. FindPath draws a flat line on the floor along the navmesh path
// from the mother (the object tagged "Player") to the active PathTarget, holds it at
// pathAlpha for pathTime seconds and fades it out in steps of 0.05 every 0.05 s; requests
// are ignored until the fade has ended. With hasFollowTrail, followObject runs along the
// path ahead of her at followSpeed while the line, in GradientColor, is recomputed from
// where she is every frame.
//
// The fade drives the float "_Alpha" of pathMaterial itself, so every user of that material
// fades with it. One instance lives in the play scene; Instance() finds it on first use.

#include "core/SingleInstance.hpp"
#include "guidance/PathTarget.hpp"
#include "platform/navigation/NavMeshPath.hpp"
#include "platform/object/Component.hpp"
#include "platform/object/Ref.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/Gradient.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/runtime/Routine.hpp"

#include <memory>
#include <vector>

class PathManager : public platform::Behaviour, public Nook::SingleInstance<PathManager> {
  public:
    platform::Ref<platform::Transform> m_PlayerNode;
    platform::Ref<platform::Transform> m_TargetNode;
    float pathOffset = 0.0f;  // metres above the floor
    float pathWidth = 0.1f;   // metres, at both ends
    float pathTime = 2.0f;    // seconds held before the fade
    float pathAlpha = 0.5f;   // starting alpha
    float followSpeed = 5.0f; // m/s of the trail object
    platform::Gradient GradientColor;
    std::shared_ptr<const platform::Material> pathMaterial;
    platform::LineTextureMode textreMode = platform::LineTextureMode::Stretch;
    bool hasFollowTrail = false;
    platform::Ref<platform::GameObject> followObject;

    std::vector<glm::vec3> corners; // the last path, lifted by pathOffset
    platform::NavMeshPath path;
    platform::Ref<platform::LineRenderer> pathLine;
    bool canFindPath = true;
    platform::Ref<platform::ParticleSystem> pathTrail;
    std::vector<platform::Ref<PathTarget>> pathtargets;

    static void Describe(platform::TypeInfo<PathManager>& t);
    void Start() override;

    void FindPath();
    void AssignPath();
    void AssignPath(platform::Transform* source, platform::Transform* destination);
    void InitPath();
    void DeletePath();

    platform::Routine ChangePathAlpha();
    platform::Routine FollowObject();

  private:
    // Steps 1 to 4 of a draw: a fresh line object along the path between the two points.
    void DrawLine(const glm::vec3& from, const glm::vec3& to);
    platform::RoutineHandle trailRun;
};
