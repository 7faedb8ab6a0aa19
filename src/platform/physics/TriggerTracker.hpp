#pragma once
// TriggerTracker: the trigger overlaps of one physics world. Each step hands it the pairs
// found in Bullet's contact manifolds; it compares them with the pairs of the step before and
// sends OnTriggerExit, then OnTriggerEnter, in a stable order (by collider registration).
// Events go to the enabled behaviours of both colliders' objects (and of their rigidbodies'
// objects when those differ); the argument is always the other collider. A collider that
// leaves the world ends its overlaps at once.

#include "platform/object/Ref.hpp"

#include <cstdint>
#include <vector>

namespace platform {

class Collider;
class Rigidbody;

class TriggerTracker {
  public:
    struct Pair {
        std::uint64_t Key = 0; // lower serial in the high half
        Collider* A = nullptr; // the collider with the lower serial
        Collider* B = nullptr;
    };

    // Collecting the overlaps of one step.
    void BeginStep() { current.clear(); }
    void Add(Collider* a, Collider* b);
    // Compares with the previous step and dispatches the differences.
    void FinishStep();

    struct Event {
        std::uint64_t Key;
        Ref<Collider> A;
        Ref<Collider> B;
        bool Enter;
    };

    // The collider is leaving the world: its overlaps end here, and are returned as exits.
    std::vector<Event> Detach(const Collider& collider);
    // Sends the exits Detach returned; `leaving` is the collider that left and `leavingBody`
    // the rigidbody it had. Its own object hears nothing while it is being destroyed.
    void SendExits(const std::vector<Event>& exits, Collider& leaving, Rigidbody* leavingBody);
    // Forgets every overlap, sending nothing.
    void Clear() { active.clear(); }

    // The overlaps whose enter has been sent, by key.
    const std::vector<Pair>& Active() const { return active; }

  private:
    std::vector<Pair> active;  // sorted by key: overlaps whose enter has been sent
    std::vector<Pair> current; // this step's overlaps
    std::vector<Event> events;
};

} // namespace platform
