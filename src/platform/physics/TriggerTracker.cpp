#include "platform/physics/TriggerTracker.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {

namespace {

bool ByKey(const TriggerTracker::Pair& a, const TriggerTracker::Pair& b) {
    return a.Key < b.Key;
}

// Sends one trigger event to the enabled behaviours of `self`'s object and, when it is a
// different object, of its rigidbody's object. Stops as soon as either collider is gone.
void Notify(Collider& self, Rigidbody* selfBody, Collider& other, bool enter, bool skipSelf) {
    const Ref<Collider> selfRef(&self);
    const Ref<Collider> otherRef(&other);
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    if (selfBody && &selfBody->gameObject() != targets[0]) targets[1] = &selfBody->gameObject();
    // The receivers are gathered first because a callback may add or remove components. A
    // walk through the house crosses volumes every few frames, so the usual handful of
    // behaviours is kept off the heap; callbacks can nest (a destroy sends exits), so the
    // buffer is this call's own.
    constexpr std::size_t kInline = 16;
    std::array<Ref<Behaviour>, kInline> fixed;
    std::vector<Ref<Behaviour>> spill;
    std::size_t count = 0;
    for (GameObject* go : targets) {
        if (!go || (skipSelf && go->world().IsPendingDestroy(*go))) continue;
        for (auto& c : go->Components()) {
            if (!c->IsBehaviour()) continue;
            auto* behaviour = static_cast<Behaviour*>(c.get());
            if (count < kInline)
                fixed[count++] = Ref<Behaviour>(behaviour);
            else
                spill.emplace_back(behaviour);
        }
    }
    const std::size_t total = count + spill.size();
    for (std::size_t i = 0; i < total; ++i) {
        if (!selfRef || !otherRef) return;
        Behaviour* b = (i < kInline ? fixed[i] : spill[i - kInline]).Get();
        if (!b || !b->IsActiveAndEnabled()) continue;
        if (enter)
            b->OnTriggerEnter(other);
        else
            b->OnTriggerExit(other);
    }
}

void Send(Collider& a, Rigidbody* aBody, Collider& b, Rigidbody* bBody, bool enter, const Collider* leaving) {
    // Shutting down: whatever the callbacks would touch is going away too.
    if (a.world().TearingDown()) return;
    const Ref<Collider> ra(&a);
    const Ref<Collider> rb(&b);
    const Ref<Rigidbody> rbb(bBody);
    Notify(a, aBody, b, enter, leaving == &a);
    if (ra && rb) Notify(b, rbb.Get(), a, enter, leaving == &b);
}

} // namespace

void TriggerTracker::Add(Collider* a, Collider* b) {
    if (a == b) return;
    if (a->serial > b->serial) std::swap(a, b);
    current.push_back({(std::uint64_t(a->serial) << 32) | b->serial, a, b});
}

void TriggerTracker::FinishStep() {
    std::sort(current.begin(), current.end(), ByKey);
    current.erase(
        std::unique(current.begin(), current.end(), [](auto& x, auto& y) { return x.Key == y.Key; }),
        current.end());
    if (current.size() == active.size() && std::equal(current.begin(), current.end(), active.begin(),
                                                      [](auto& x, auto& y) { return x.Key == y.Key; }))
        return;

    // Exits first, then enters, each in key order.
    events.clear();
    std::size_t i = 0, j = 0;
    while (i < active.size() || j < current.size()) {
        if (j == current.size() || (i < active.size() && active[i].Key < current[j].Key)) {
            events.push_back({active[i].Key, active[i].A, active[i].B, false});
            ++i;
        } else if (i == active.size() || current[j].Key < active[i].Key) {
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    for (const Pair& p : current) {
        auto it = std::lower_bound(active.begin(), active.end(), p, ByKey);
        if (it == active.end() || it->Key != p.Key) events.push_back({p.Key, p.A, p.B, true});
    }

    // The callbacks may enable, disable or destroy colliders: each event checks the pair's
    // state when its turn comes, and `active` always holds the overlaps announced so far.
    std::vector<Event> batch;
    batch.swap(events);
    for (const Event& e : batch) {
        Collider* a = e.A.Get();
        Collider* b = e.B.Get();
        const Pair probe{e.Key, a, b};
        auto it = std::lower_bound(active.begin(), active.end(), probe, ByKey);
        const bool known = it != active.end() && it->Key == e.Key;
        if (!e.Enter) {
            if (!known) continue;
            active.erase(it);
            if (a && b) Send(*a, a->body, *b, b->body, false, nullptr);
        } else {
            if (known || !a || !b || !a->InWorld() || !b->InWorld()) continue;
            if ((std::uint64_t(a->serial) << 32 | b->serial) != e.Key) continue; // re-registered since
            active.insert(it, probe);
            Send(*a, a->body, *b, b->body, true, nullptr);
        }
    }
    if (events.empty()) events.swap(batch);
}

std::vector<TriggerTracker::Event> TriggerTracker::Detach(const Collider& c) {
    std::vector<Event> ended;
    auto keep = std::remove_if(active.begin(), active.end(), [&](const Pair& p) {
        if (p.A != &c && p.B != &c) return false;
        ended.push_back({p.Key, p.A, p.B, false});
        return true;
    });
    active.erase(keep, active.end());
    return ended;
}

void TriggerTracker::SendExits(const std::vector<Event>& exits, Collider& leaving, Rigidbody* leavingBody) {
    const Ref<Collider> self(&leaving);
    const Ref<Rigidbody> body(leavingBody);
    for (const Event& e : exits) {
        Collider* a = e.A.Get();
        Collider* b = e.B.Get();
        if (!self || !a || !b) continue;
        Rigidbody* aBody = a == &leaving ? body.Get() : a->body;
        Rigidbody* bBody = b == &leaving ? body.Get() : b->body;
        Send(*a, aBody, *b, bBody, false, &leaving);
    }
}

} // namespace platform
