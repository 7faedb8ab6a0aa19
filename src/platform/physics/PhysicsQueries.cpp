// Ray and sweep queries of PhysicsWorld. Filtering happens inside Bullet's traversal, before
// any shape test: needsCollision rejects each candidate object by trigger mode and layer (a
// body by the layers of its colliders), and addSingleResult checks the child collider of a
// compound body, so the closest accepted hit is exact: a trigger or a masked collider in
// front never hides what lies behind it. A ray meets a standalone box in an exact slab test
// in the box's frame; Bullet keeps the tree traversal and every other shape.

#include "platform/physics/PhysicsWorld.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsInternal.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float LongestRay = 100000.0f; // metres; Bullet loses precision on longer rays

struct RayFilter {
    LayerMask Mask;
    bool HitTriggers;
    const ColliderFilter* Extra = nullptr; // the caller's own say, when it has one

    // Object level; a body's child collider is checked again in Accept().
    bool Wants(const btBroadphaseProxy* proxy) const {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const int flags = o->getUserIndex2();
        if (flags & FlagTrigger) {
            if (!HitTriggers) return false;
        } else if (!(flags & FlagSolid)) {
            return false;
        }
        if (o->getUserIndex() == KindCollider)
            return Takes(static_cast<const Collider*>(o->getUserPointer()));
        // A body: wanted when any of its colliders is.
        const btCollisionShape* shape = o->getCollisionShape();
        if (!shape->isCompound()) {
            const auto* c = static_cast<const Collider*>(shape->getUserPointer());
            return !c || Takes(c);
        }
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const auto* c = static_cast<const Collider*>(compound->getChildShape(i)->getUserPointer());
            if (!c || Takes(c)) return true;
        }
        return false;
    }
    bool LayerOf(const Collider* c) const { return (Mask >> (c->gameObject().Layer() & 31)) & 1u; }
    bool Takes(const Collider* c) const { return LayerOf(c) && (!Extra || (*Extra)(*c)); }

    Collider* Accept(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* shape) const {
        Collider* c = ColliderOf(object, shape ? shape->m_triangleIndex : -1);
        if (!c) return nullptr;
        if (object->getUserIndex() == KindBody && (!LayerOf(c) || (Extra && !(*Extra)(*c)))) return nullptr;
        return c;
    }
    Collider* Accept(const btCollisionWorld::LocalRayResult& r) const {
        return Accept(r.m_collisionObject, r.m_localShapeInfo);
    }
};

// The ray (from + t (to - from), t in 0..1) against a standalone box collider, exactly, in
// the box's own frame. True when the box was handled here (hit or not); false leaves the
// object to Bullet. A ray that starts inside the box does not hit it, as with Bullet's own
// test.
bool SlabTest(const btBroadphaseProxy* proxy, const btVector3& from, const btVector3& to,
              btCollisionWorld::RayResultCallback& out) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() != KindCollider) return false;
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    const btTransform& pose = o->getWorldTransform();
    const btVector3 a = pose.invXform(from);
    const btVector3 d = pose.getBasis().transpose() * (to - from);
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < btScalar(1e-12)) {
            if (a[i] < -half[i] || a[i] > half[i]) return true; // parallel and outside
            continue;
        }
        const btScalar inv = btScalar(1) / d[i];
        btScalar t0 = (-half[i] - a[i]) * inv, t1 = (half[i] - a[i]) * inv;
        const btScalar faceSign = d[i] > 0 ? btScalar(-1) : btScalar(1); // the face the ray enters
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = faceSign;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return true;
    }
    if (axis < 0 || enter >= out.m_closestHitFraction) return true; // starts inside, or farther
    btVector3 normal(0, 0, 0);
    normal[axis] = sign;
    btCollisionWorld::LocalRayResult hit(o, nullptr, pose.getBasis() * normal, enter);
    out.addSingleResult(hit, true);
    return true;
}

class ClosestRay : public btCollisionWorld::ClosestRayResultCallback {
  public:
    ClosestRay(const btVector3& from, const btVector3& to, RayFilter f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!filter.Wants(proxy)) return false;
        // Bullet calls this on the query's own callback; the box answer is recorded here.
        return !SlabTest(proxy, m_rayFromWorld, m_rayToWorld, const_cast<ClosestRay&>(*this));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = filter.Accept(r);
        if (!c) return m_closestHitFraction;
        hit = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    Collider* hit = nullptr;

  private:
    RayFilter filter;
};

class AllRays : public btCollisionWorld::RayResultCallback {
  public:
    AllRays(const btVector3& from, const btVector3& to, float length, RayFilter f,
            std::vector<RaycastHit>& out)
        : from(from), to(to), length(length), filter(f), hits(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!filter.Wants(proxy)) return false;
        return !SlabTest(proxy, from, to, const_cast<AllRays&>(*this));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = filter.Accept(r);
        if (!c) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit h;
        h.Point = ToGlm(from.lerp(to, r.m_hitFraction));
        h.Normal = glm::normalize(ToGlm(normal));
        h.Distance = r.m_hitFraction * length;
        h.Collider = c;
        // One hit per collider: a mesh reports every triangle the ray crosses.
        for (RaycastHit& old : hits)
            if (old.Collider == c) {
                if (h.Distance < old.Distance) old = h;
                return m_closestHitFraction;
            }
        hits.push_back(h);
        return m_closestHitFraction;
    }

  private:
    btVector3 from, to;
    float length;
    RayFilter filter;
    std::vector<RaycastHit>& hits;
};

class ClosestSweep : public btCollisionWorld::ClosestConvexResultCallback {
  public:
    ClosestSweep(const btVector3& from, const btVector3& to, RayFilter f)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Wants(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = filter.Accept(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!c) return m_closestHitFraction;
        hit = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    Collider* hit = nullptr;

  private:
    RayFilter filter;
};

// Unit direction and a finite length, or false for a ray that goes nowhere.
bool PrepareRay(const glm::vec3& direction, float& maxDistance, glm::vec3& unit) {
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0.0f)) return false;
    unit = direction / len;
    if (!std::isfinite(maxDistance) || maxDistance > LongestRay) maxDistance = LongestRay;
    return true;
}

} // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           LayerMask mask, QueryTriggerInteraction q, RaycastHit* hit) const {
    glm::vec3 unit;
    if (!PrepareRay(direction, maxDistance, unit)) return false;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * maxDistance);
    ClosestRay ray(from, to, RayFilter{mask, TriggersHit(q)});
    dynamics->rayTest(from, to, ray);
    if (!ray.hit) return false;
    if (hit) {
        hit->Point = ToGlm(ray.m_hitPointWorld);
        hit->Normal = glm::normalize(ToGlm(ray.m_hitNormalWorld));
        hit->Distance = ray.m_closestHitFraction * maxDistance;
        hit->Collider = ray.hit;
    }
    return true;
}

void PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              LayerMask mask, QueryTriggerInteraction q, std::vector<RaycastHit>& out) const {
    glm::vec3 unit;
    if (!PrepareRay(direction, maxDistance, unit)) return;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * maxDistance);
    const std::size_t first = out.size();
    AllRays ray(from, to, maxDistance, RayFilter{mask, TriggersHit(q)}, out);
    dynamics->rayTest(from, to, ray);
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, LayerMask mask, QueryTriggerInteraction q,
                              const ColliderFilter& accept, RaycastHit& hit) const {
    glm::vec3 unit;
    if (!(radius > 0.0f) || !std::isfinite(radius) || !PrepareRay(direction, maxDistance, unit)) return false;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * maxDistance);
    const btSphereShape sphere(radius);
    btTransform start, end;
    start.setIdentity();
    start.setOrigin(from);
    end.setIdentity();
    end.setOrigin(to);
    ClosestSweep sweep(from, to, RayFilter{mask, TriggersHit(q), accept ? &accept : nullptr});
    dynamics->convexSweepTest(&sphere, start, end, sweep);
    if (!sweep.hit) return false;
    glm::vec3 normal = ToGlm(sweep.m_hitNormalWorld);
    const float length = glm::length(normal);
    normal = length > 1e-6f ? normal / length : -unit;
    if (glm::dot(normal, unit) > 0.0f) normal = -normal;
    hit.Point = ToGlm(sweep.m_hitPointWorld);
    hit.Normal = normal;
    hit.Distance = sweep.m_closestHitFraction * maxDistance;
    hit.Collider = sweep.hit;
    return true;
}

} // namespace platform
