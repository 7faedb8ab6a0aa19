/*
 * Reacts to tagged objects crossing a trigger volume, first changing transforms and then invoking
 * the enter list. One component computes a single facing rotation and gives it to its lookers; the
 * other reparents the visitor on entry and unparents it on exit. Neither stores who is inside, so
 * each call depends only on the collider passed in.
 */
#include "core/VolumeEvents.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/runtime/Engine.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

void LookAtTrigger::Describe(platform::TypeInfo<LookAtTrigger>& t) {
    t.Field("TriggerTags", &LookAtTrigger::TriggerTags);
    t.Field("Looker", &LookAtTrigger::Looker);
    t.Field("OnTriggerEnterEvent", &LookAtTrigger::OnTriggerEnterEvent);
    t.Field("OnTriggerExitEvent", &LookAtTrigger::OnTriggerExitEvent);
}

void LookAtTrigger::OnTriggerEnter(platform::Collider& other) {
    for (const std::string& tag : TriggerTags) {
        if (!other.gameObject().CompareTag(tag)) continue;
        glm::vec3 direction = other.transform().Position() - transform().Position();
        direction.y = 0.0f; // a turn about the vertical only
        // Below a horizontal distance of 0.0001 there is no usable direction, and normalizing a
        // zero vector would give NaN.
        if (glm::dot(direction, direction) > 1e-8f) {
            const glm::quat facing = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
            // The slerp factor is dt * 100 clamped to 1: at 60 frames a second 1.67 becomes 1, a
            // full turn, while a dt of 0.005 turns halfway. It starts from the volume's own
            // rotation, so the lookers all get the same result.
            const float dt = platform::Engine::Current().GetTime().DeltaTime();
            const glm::quat turn =
                glm::slerp(transform().Rotation(), facing, std::clamp(dt * 100.0f, 0.0f, 1.0f));
            for (auto& looker : Looker)
                if (looker) looker->SetRotation(turn);
        }
        OnTriggerEnterEvent.Invoke();
    }
}

void LookAtTrigger::OnTriggerExit(platform::Collider& other) {
    for (const std::string& tag : TriggerTags)
        if (other.gameObject().CompareTag(tag)) OnTriggerExitEvent.Invoke();
}

void MakeChildEvent::Describe(platform::TypeInfo<MakeChildEvent>& t) {
    t.Field("TriggerTags", &MakeChildEvent::TriggerTags);
    t.Field("OnTriggerEnterEvent", &MakeChildEvent::OnTriggerEnterEvent);
    t.Field("OnTriggerExitEvent", &MakeChildEvent::OnTriggerExitEvent);
}

void MakeChildEvent::OnTriggerEnter(platform::Collider& other) {
    for (const std::string& tag : TriggerTags) {
        if (!other.gameObject().CompareTag(tag)) continue;
        // Parented before the list fires, so listeners already find the object attached.
        other.transform().SetParent(&transform(), true);
        OnTriggerEnterEvent.Invoke();
    }
}

void MakeChildEvent::OnTriggerExit(platform::Collider& other) {
    for (const std::string& tag : TriggerTags) {
        if (!other.gameObject().CompareTag(tag)) continue;
        // The object ends up with no parent; the one it had before entering is not remembered.
        other.transform().SetParent(nullptr, true);
        OnTriggerExitEvent.Invoke();
    }
}
