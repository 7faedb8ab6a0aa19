#pragma once
// Physics: the query and settings API game code calls. Every call works on the physics world
// of the current engine; with no engine or no physics world yet, queries report no hit.
//
// Layers are 0..31 (the game object's layer). Layer 2 is "Ignore Raycast": the default ray
// mask leaves it out. Distances in metres; directions need not be unit length.

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace platform {

class Camera;
class Collider;
class Rigidbody;
class Transform;
struct Ray;

// A bit per layer: bit n set means layer n takes part.
using LayerMask = std::uint32_t;

enum class QueryTriggerInteraction {
    UseGlobal, // follow Physics::QueriesHitTriggers()
    Ignore,    // trigger colliders are invisible to the query
    Collide,   // trigger colliders are hit like solid ones
};

// Says whether a query sees a collider; false lets the query pass through it.
using ColliderFilter = std::function<bool(const Collider&)>;

struct RaycastHit {
    glm::vec3 Point{0.0f};  // world position of the hit
    glm::vec3 Normal{0.0f}; // unit surface normal at the hit, facing the ray
    float Distance = 0.0f;  // metres from the ray origin
    platform::Collider* Collider = nullptr;

    platform::Rigidbody* Rigidbody() const;
    platform::Transform* Transform() const;
};

class Physics {
  public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr LayerMask AllLayers = ~LayerMask(0);
    static constexpr LayerMask DefaultRaycastLayers = ~(LayerMask(1) << IgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Closest hit along the ray within maxDistance. Infinite distances are cut to 100 km.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first (one per collider).
    static std::vector<RaycastHit>
    RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
               LayerMask layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Closest hit of a sphere of `radius` (> 0) swept from `origin` along `direction` within
    // maxDistance. hit.Distance is how far the centre travelled, hit.Point the contact and
    // hit.Normal the surface normal there, facing the sweep. A sphere that starts touching a
    // collider and moves into it hits it at distance 0; one that moves away does not. Only
    // colliders that `accept` (when given) lets through can be hit. Bullet rounds the edges and
    // corners of boxes and other convex shapes by its collision margin (4 cm), so a sphere
    // can pass up to 3 cm nearer to a corner than its radius.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, LayerMask layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                           const ColliderFilter& accept = {});

    // The collider under a screen point (pixels from the bottom-left), or null.
    static Collider* ScreenPick(const Camera& camera, glm::vec2 pixels);

    // Collision matrix; all layer pairs collide until told otherwise. Creates the physics world
    // of the current engine when there is none yet.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // m/s^2; default (0, -9.81, 0).
    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);

    // Whether queries with QueryTriggerInteraction::UseGlobal hit triggers; default true.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Pushes transforms moved by code into the physics world now, so that queries made before
    // the next physics step see them.
    static void SyncTransforms();
};

// Calls OnMouseDown on the enabled behaviours of the collider's object; the input side calls
// it for the collider that Physics::ScreenPick found under a press.
void DispatchMouseDown(Collider& collider);

} // namespace platform
