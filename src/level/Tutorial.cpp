/*
 * Runs first-time tutorial reactions and keeps HUD elements over points in the world. A stored
 * integer under a settings key decides whether Check fires its events, and ChangeStatus overwrites
 * that integer. The two follower types project world positions through the main camera in Update
 * and place their own UiRect at the resulting pixel.
 */
#include "level/Tutorial.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/ui/UiRect.hpp"

#include <cmath>

namespace {

// Puts `self`'s HUD element on the screen point of `world`; nothing without a main camera.
void PlaceOver(platform::Component& self, const glm::vec3& world) {
    platform::Camera* camera = platform::Camera::Main();
    auto* rect = self.GetComponent<platform::UiRect>();
    if (!camera || !rect) return;
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    rect->PlaceAtScreenPixel({p.x, p.y});
}

} // namespace

void TutorialPrefCheck::Describe(platform::TypeInfo<TutorialPrefCheck>& t) {
    t.Field("Pref", &TutorialPrefCheck::Pref);
    t.Field("IfFirstTime", &TutorialPrefCheck::IfFirstTime);
    t.Operation<&TutorialPrefCheck::Check>("Check");
    t.Operation<&TutorialPrefCheck::ChangeStatus>("ChangeStatus");
}

void TutorialPrefCheck::Check() {
    platform::Prefs& prefs = platform::Prefs::Global();
    if (prefs.GetInt(Pref) != 0) return;
    IfFirstTime.Invoke();
    // The mark is written after the events, so the key ends at 1 even if a reaction changed it
    // through ChangeStatus.
    prefs.SetInt(Pref, 1);
}

void TutorialPrefCheck::ChangeStatus(int status) {
    platform::Prefs::Global().SetInt(Pref, status);
}

void Tutorial_::Describe(platform::TypeInfo<Tutorial_>& t) {
    t.Field("Lerp_Speed", &Tutorial_::Lerp_Speed);
    t.Field("canMove", &Tutorial_::canMove);
    t.Field("singleTarget", &Tutorial_::singleTarget);
    t.Field("multipleTarget", &Tutorial_::multipleTarget);
    t.Field("timer", &Tutorial_::timer);
    t.Field("target_1", &Tutorial_::target_1);
    t.Field("target_2", &Tutorial_::target_2);
    t.Field("offset_t1", &Tutorial_::offset_t1);
    t.Field("offset_t2", &Tutorial_::offset_t2);
    t.Operation<&Tutorial_::Target1>("Target1");
    t.Operation<&Tutorial_::Target2>("Target2");
    t.Operation<&Tutorial_::MoveStatus>("MoveStatus");
}

float Tutorial_::PingPong(float t) {
    // The phase lies from 0 up to, but not including, 2. An input of 1.25 gives 2 - 1.25 = 0.75,
    // and 2.0 is back at 0.
    const float phase = std::fmod(std::abs(t), 2.0f);
    return phase <= 1.0f ? phase : 2.0f - phase;
}

void Tutorial_::Update() {
    if (!canMove) return;
    if (multipleTarget) {
        // Time advances before the checks, so the sweep keeps its pace while a target, the camera
        // or the rect is missing.
        timer += platform::Engine::Current().GetTime().DeltaTime();
        if (!target_1 || !target_2) return;
        platform::Camera* camera = platform::Camera::Main();
        auto* rect = GetComponent<platform::UiRect>();
        if (!camera || !rect) return;
        const glm::vec3 a = camera->WorldToScreenPoint(target_1->Position() + offset_t1);
        const glm::vec3 b = camera->WorldToScreenPoint(target_2->Position() + offset_t2);
        // The blend runs between projected pixels, so the pointer follows a straight line on the
        // screen. With Lerp_Speed 0.5 and timer 3, PingPong(1.5) gives 0.5, halfway back to a.
        const glm::vec3 at = a + (b - a) * PingPong(timer * Lerp_Speed);
        rect->PlaceAtScreenPixel({at.x, at.y});
    } else if (singleTarget) {
        // offset_t1 serves both modes: it shifts the single target as well as the first sweep
        // target.
        PlaceOver(*this, singleTarget->Position() + offset_t1);
    }
}

void WorldToScreen::Describe(platform::TypeInfo<WorldToScreen>& t) {
    t.Field("ObjectToFollow", &WorldToScreen::ObjectToFollow);
}

void WorldToScreen::Update() {
    if (ObjectToFollow) PlaceOver(*this, ObjectToFollow->Position());
}
