/*
 * Turns an object's activation into the start and end of a cutscene. TimelineEvents switches the
 * cameras, the other characters, the TimelineManager and the player, and invokes its event list
 * last, so listeners find the new mode already in place. IntroEvents handles just the cameras and
 * the events.
 */
#include "cutscene/TimelineEvents.hpp"

#include "core/GameManager.hpp"
#include "cutscene/TimelineHandler.hpp"
#include "cutscene/TimelineManager.hpp"
#include "platform/reflect/TypeInfo.hpp"

namespace Nook {

namespace {

void SetPlayerShown(bool shown, bool meshToo) {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->gameObject().IsBeingDestroyed()) return;
    if (gm->Player) gm->Player->gameObject().SetActive(shown);
    if (meshToo && gm->PlayerMesh) gm->PlayerMesh->SetActive(shown);
}

} // namespace

void TimelineEvents::Describe(platform::TypeInfo<TimelineEvents>& t) {
    t.Field("SkipAble", &TimelineEvents::SkipAble);
    t.Field("Cameras", &TimelineEvents::Cameras);
    t.Field("OtherCharacters", &TimelineEvents::OtherCharacters);
    t.Field("OnTimelineStart", &TimelineEvents::OnTimelineStart);
    t.Field("OnTimelineEnd", &TimelineEvents::OnTimelineEnd);
    t.Field("ActivePlayer", &TimelineEvents::ActivePlayer);
}

void TimelineEvents::OnEnable() {
    if (Cameras) Cameras->SetActive(true);
    for (const auto& handler : OtherCharacters)
        if (handler) handler->IsTimeLine(true);
    TimelineManager* manager = TimelineManager::Instance();
    if (manager) {
        manager->SkipButtonHandler(SkipAble);
        manager->isTimeLine(true);
    }
    // With ActivePlayer off, both the player object and PlayerMesh are hidden; with it on, the
    // player object still goes off but the mesh is left as it is.
    SetPlayerShown(false, !ActivePlayer);
    if (!OnTimelineStart.Empty()) OnTimelineStart.Invoke();
}

void TimelineEvents::OnDisable() {
    // When the whole world is going down nothing is restored and OnTimelineEnd is not invoked.
    if (world().TearingDown()) return;
    // Unloaded with its scene: only what lives on elsewhere (the player, the HUD) comes back.
    const bool unloading = gameObject().IsBeingDestroyed();
    if (Cameras && !unloading) Cameras->SetActive(false);
    for (const auto& handler : OtherCharacters)
        if (handler && !unloading) handler->IsTimeLine(false);
    // Passes the same flag as OnEnable, so the mesh is shown again if it was hidden there,
    // provided ActivePlayer has not changed in between.
    SetPlayerShown(true, !ActivePlayer);
    if (TimelineManager* manager = TimelineManager::Instance();
        manager && !manager->gameObject().IsBeingDestroyed()) {
        manager->SkipButtonHandler(false);
        manager->isTimeLine(false);
    }
    if (!OnTimelineEnd.Empty()) OnTimelineEnd.Invoke();
}

void IntroEvents::Describe(platform::TypeInfo<IntroEvents>& t) {
    t.Field("Cameras", &IntroEvents::Cameras);
    t.Field("OnTimelineStart", &IntroEvents::OnTimelineStart);
    t.Field("OnTimelineEnd", &IntroEvents::OnTimelineEnd);
}

void IntroEvents::OnEnable() {
    if (Cameras) Cameras->SetActive(true);
    if (!OnTimelineStart.Empty()) OnTimelineStart.Invoke();
}

void IntroEvents::OnDisable() {
    // An unload does not count as an end here: unlike in TimelineEvents, OnTimelineEnd stays
    // silent when this object is being destroyed.
    if (world().TearingDown() || gameObject().IsBeingDestroyed()) return;
    if (Cameras) Cameras->SetActive(false);
    if (!OnTimelineEnd.Empty()) OnTimelineEnd.Invoke();
}

} // namespace Nook
