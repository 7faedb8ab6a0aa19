/*
 * Numbers component classes for fast type tests, forwards component queries to the owning game
 * object, and ties routines to the behaviour that started them. A behaviour keeps the handles of
 * its running routines in two lists, one for StartRoutine and one for Invoke. The scheduler does
 * the running, and ForgetRoutine takes a handle out when its slot is freed.
 */
#include "platform/object/Component.hpp"

#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "platform/runtime/Routine.hpp"

#include <algorithm>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace platform {

ComponentTypes::Id ComponentTypes::Of(const std::type_info& type) {
    static std::unordered_map<std::type_index, Id> ids;
    // The size is read before the insertion, so the first class gets 1, the second 2, and 0 stays
    // free for None. A class already known keeps its id.
    auto [it, added] = ids.try_emplace(std::type_index(type), static_cast<Id>(ids.size() + 1));
    return it->second;
}

bool ComponentTypes::Learn(Id type, Id wanted, bool answer) {
    if (answers.size() <= type) answers.resize(type + 1);
    std::vector<std::uint8_t>& row = answers[type];
    // New cells start as Unknown, so a pair nobody has asked about still goes to the cast in Is.
    if (row.size() <= wanted) row.resize(wanted + 1, Unknown);
    row[wanted] = answer ? Yes : No;
    return answer;
}

Transform& Component::transform() const {
    return owner->transform();
}
World& Component::world() const {
    return owner->world();
}
const std::string& Component::ObjectName() const {
    return owner->Name();
}
const std::string& Component::Tag() const {
    return owner->Tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return owner->CompareTag(tag);
}

Behaviour::~Behaviour() {
    // world() goes through the owner, which is null for a behaviour never added to an object; with
    // both lists empty it is not touched.
    if (!routines.empty() || !invokes.empty()) {
        StopAllRoutines();
        CancelInvoke();
    }
}

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // On an inactive object only the flag changes, and the world is not told.
    if (GameObject* go = &gameObject(); go && go->ActiveInHierarchy())
        go->world().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && gameObject().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject().ActiveInHierarchy()) {
        LogWarning("Routine couldn't be started because the game object '" + gameObject().Name() +
                   "' is inactive!");
        return {};
    }
    const RoutineHandle h = world().Routines().Start(std::move(routine), this);
    // A routine without a wait is already over when Start returns; listing it would leave a handle
    // that nothing removes.
    if (world().Routines().IsRunning(h)) routines.push_back(h);
    return h;
}

void Behaviour::AddInvoke(Routine routine) {
    // Invokes are tracked apart so that CancelInvoke leaves ordinary routines alone.
    const RoutineHandle h = world().Routines().Start(std::move(routine), this);
    if (world().Routines().IsRunning(h)) invokes.push_back(h);
}

void Behaviour::StopRoutine(RoutineHandle h) {
    if (h) world().Routines().Stop(h);
}

void Behaviour::StopAllRoutines() {
    // Stopping frees the slot, which calls ForgetRoutine: empty the list first, so that each
    // stop finds nothing to erase (with many routines, erasing one by one is quadratic).
    const std::vector<RoutineHandle> all = std::exchange(routines, {});
    for (RoutineHandle h : all)
        world().Routines().Stop(h);
}

void Behaviour::CancelInvoke() {
    const std::vector<RoutineHandle> all = std::exchange(invokes, {});
    for (RoutineHandle h : all)
        world().Routines().Stop(h);
}

bool Behaviour::IsInvoking() const {
    // Asks the scheduler about each handle instead of trusting the list to be current.
    for (RoutineHandle h : invokes)
        if (world().Routines().IsRunning(h)) return true;
    return false;
}

void Behaviour::ForgetRoutine(RoutineHandle h) {
    // A handle sits in one list at most, and one found in neither is ignored, as happens during
    // StopAllRoutines.
    if (auto it = std::find(routines.begin(), routines.end(), h); it != routines.end()) {
        routines.erase(it);
        return;
    }
    if (auto it = std::find(invokes.begin(), invokes.end(), h); it != invokes.end()) invokes.erase(it);
}

} // namespace platform
