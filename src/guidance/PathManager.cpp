/*
 * Draws a temporary navmesh route on the floor and can send a trail object along it. FindPath
 * picks player and target and calls AssignPath, which draws the line through DrawLine and starts
 * the ChangePathAlpha fade; FollowObject then redraws the line each frame as the trail moves. They
 * share corners and pathLine, which DrawLine replaces on each call, and canFindPath, which
 * FindPath clears and the end of the fade sets again.
 */
#include "guidance/PathManager.hpp"

#include "platform/log/Log.hpp"
#include "platform/navigation/NavMesh.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/object/World.hpp"
#include "platform/runtime/Engine.hpp"

#include <algorithm>

using namespace platform;

void PathManager::Describe(TypeInfo<PathManager>& t) {
    t.Field("m_PlayerNode", &PathManager::m_PlayerNode);
    t.Field("m_TargetNode", &PathManager::m_TargetNode);
    t.Field("pathOffset", &PathManager::pathOffset);
    t.Field("pathWidth", &PathManager::pathWidth);
    t.Field("pathTime", &PathManager::pathTime);
    t.Field("pathAlpha", &PathManager::pathAlpha);
    t.Field("followSpeed", &PathManager::followSpeed);
    t.Field("GradientColor", &PathManager::GradientColor);
    t.Field("pathMaterial", &PathManager::pathMaterial);
    t.Field("textreMode", &PathManager::textreMode);
    t.Field("hasFollowTrail", &PathManager::hasFollowTrail);
    t.Field("followObject", &PathManager::followObject);
    t.Field("canFindPath", &PathManager::canFindPath);
    t.Operation<&PathManager::FindPath>("FindPath");
    t.Operation<static_cast<void (PathManager::*)()>(&PathManager::AssignPath)>("AssignPath");
    t.Operation<static_cast<void (PathManager::*)(Transform*, Transform*)>(&PathManager::AssignPath)>(
        "AssignPath");
    t.Operation<&PathManager::DeletePath>("DeletePath");
}

void PathManager::Start() {
    InitPath();
}

void PathManager::InitPath() {
    GameObject& line = world().CreateObject("PathLine", nullptr, gameObject().GetScene());
    LineRenderer& renderer = line.AddComponent<LineRenderer>();
    renderer.SetMaterial(pathMaterial);
    renderer.TextureMode = textreMode;
    renderer.Alignment = LineAlignment::TransformZ;
    // Lying flat, facing up.
    line.transform().SetEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
    renderer.CastShadows = false;
    renderer.ReceiveShadows = false;
    // Overwrites the reference without removing an earlier line, so DeletePath has to run first
    // when one exists.
    pathLine = &renderer;
    pathTrail = followObject ? followObject->GetComponentInChildren<ParticleSystem>(true) : nullptr;
}

void PathManager::DeletePath() {
    if (pathLine) world().DestroyImmediate(&pathLine->gameObject());
    pathLine = nullptr;
}

void PathManager::DrawLine(const glm::vec3& from, const glm::vec3& to) {
    DeletePath();
    InitPath();
    // When no path is found nothing is drawn: lifting the old corners again would float the
    // line further up with every miss.
    if (NavMesh::CalculatePath(from, to, path))
        corners = path.Corners;
    else
        corners.clear();
    // The corners are a fresh copy, so the lift is applied once per draw: a floor height of 2 with
    // an offset of 0.1 gives 2.1.
    for (glm::vec3& c : corners)
        c.y += pathOffset;
    pathLine->StartWidth = pathWidth;
    pathLine->EndWidth = pathWidth;
    pathLine->SetPositions(corners);
}

void PathManager::AssignPath(Transform* source, Transform* destination) {
    if (!source || !destination) {
        LogWarning("PathManager: AssignPath needs a source and a destination");
        return;
    }
    // Positions are sampled once; the line stays put if either end moves, unless FollowObject
    // redraws it.
    DrawLine(source->Position(), destination->Position());
    StartRoutine(ChangePathAlpha());
}

void PathManager::AssignPath() {
    AssignPath(m_PlayerNode.Get(), m_TargetNode.Get());
    canFindPath = false;
    if (pathTrail) pathTrail->Play();
}

void PathManager::FindPath() {
    // The error returns below leave canFindPath true, so a failed request can be repeated at once.
    if (!canFindPath) return;
    GameObject* player = world().FindWithTag("Player");
    if (!player) {
        LogError("No Player TAG Found");
        return;
    }
    std::vector<PathTarget*> found;
    world().FindObjectsOfType<PathTarget>(found);
    if (found.empty()) {
        LogError("No Path Found");
        return;
    }
    pathtargets.assign(found.begin(), found.end());
    m_PlayerNode = &player->transform();
    AssignPath(m_PlayerNode.Get(), &pathtargets[0]->transform());
    // Has to follow AssignPath, which fills the corners that FollowObject starts from.
    if (hasFollowTrail && followObject) {
        // A new run replaces one still going, so that one trail object has one route.
        StopRoutine(trailRun);
        trailRun = StartRoutine(FollowObject());
    }
    canFindPath = false;
    if (pathTrail) pathTrail->Play();
}

Routine PathManager::ChangePathAlpha() {
    Material* material = Material::EditShared(pathMaterial);
    if (material) material->SetFloat("_Alpha", pathAlpha);
    float a = pathAlpha;
    co_await WaitSeconds(pathTime);
    // From 0.5 the writes go 0.5, 0.45 and so on down to about 0; the bound below zero keeps that
    // last step from being lost to rounding. The waits run without a material too, so canFindPath
    // still comes back.
    while (a > -0.05f) {
        co_await WaitSeconds(0.05f);
        if (material) material->SetFloat("_Alpha", a);
        a -= 0.05f;
    }
    canFindPath = true;
}

Routine PathManager::FollowObject() {
    // A path of fewer than two corners gives the trail nothing to head for.
    if (corners.size() < 2 || !followObject) co_return;
    // The index of the corner being headed for, as the trail starts on corner 0. On a four-corner
    // path it goes 1, 2, 3 and then (3 + 1) % 4 = 0, which ends the loop.
    std::size_t k = 1;
    followObject->transform().SetPosition(corners[0]);
    followObject->SetActive(true);
    while (k != 0) {
        if (!followObject) co_return;
        Transform& trail = followObject->transform();
        const glm::vec3 at = trail.Position();
        const glm::vec3 to = corners[k];
        const float step = followSpeed * Engine::Current().GetTime().DeltaTime();
        const glm::vec3 gap = to - at;
        const float length = glm::length(gap);
        // At speed 5 and a 0.02 s frame the step is 0.1: a gap of 2 shrinks to 1.9, while a gap of
        // 0.04 lands on the corner instead of overshooting it.
        trail.SetPosition(length <= step || length <= 0.0f ? to : at + gap * (step / length));
        if (glm::distance(trail.Position(), corners[k]) < 1.0f) k = (k + 1) % corners.size();

        if (!m_PlayerNode || pathtargets.empty() || !pathtargets[0]) break;
        // Rebuilds corners and destroys the old line object, so pathLine must be read again
        // afterwards and the gradient set on the new renderer.
        DrawLine(m_PlayerNode->Position(), pathtargets[0]->transform().Position());
        pathLine->ColorGradient = GradientColor;
        // The path recomputed from where she is now may have fewer corners than before.
        if (corners.size() < 2) break;
        // If k was 3 and the new path has three corners, k becomes 2, the last one. A k of 0 stays
        // 0, so a finished run still ends.
        k = std::min(k, corners.size() - 1);
        co_await NextFrame();
    }
    if (pathTrail) pathTrail->Stop();
}
