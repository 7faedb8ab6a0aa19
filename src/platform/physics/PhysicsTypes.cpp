/*
 * Registers the rigidbody and collider components with the type registry, each under a string name
 * and together with its base type. Collider is registered ahead of the four shapes that name it as
 * their base.
 */
#include "platform/physics/PhysicsTypes.hpp"

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace platform {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Register<Rigidbody, Behaviour>("Rigidbody");
    registry.Register<Collider, Behaviour>("Collider");
    registry.Register<BoxCollider, Collider>("BoxCollider");
    registry.Register<SphereCollider, Collider>("SphereCollider");
    registry.Register<CapsuleCollider, Collider>("CapsuleCollider");
    registry.Register<MeshCollider, Collider>("MeshCollider");
}

} // namespace platform
