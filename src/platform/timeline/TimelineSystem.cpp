/*
 * Keeps the lists of directors and late behaviours and runs both in the timeline phase, the
 * directors first. Entries are weak: those whose object is gone are dropped at the start of the
 * phase.
 */
#include "platform/timeline/TimelineSystem.hpp"

#include "platform/timeline/PlayableDirector.hpp"

#include <algorithm>

namespace platform {

// Joining again changes nothing, so a director advances at most once per phase.
void TimelineSystem::Join(PlayableDirector& director) {
    for (const Ref<PlayableDirector>& d : directors)
        if (d.Get() == &director) return;
    directors.emplace_back(&director);
}

void TimelineSystem::JoinLate(Behaviour& behaviour, AfterTimelineStep& step) {
    for (const Late& l : late)
        if (l.Owner.Get() == &behaviour) return;
    late.push_back({Ref<Behaviour>(&behaviour), &step});
}

void TimelineSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Timeline) return;
    directors.erase(
        std::remove_if(directors.begin(), directors.end(), [](const Ref<PlayableDirector>& d) { return !d; }),
        directors.end());
    late.erase(std::remove_if(late.begin(), late.end(), [](const Late& l) { return !l.Owner; }), late.end());
    // Snapshots: a timeline's signals and activations may start, stop or destroy others.
    // Kept between frames, so that no frame allocates.
    walk.assign(directors.begin(), directors.end());
    const double dt = engine.GetTime().DeltaTime();
    // Checked at its turn, since an earlier director may have stopped or destroyed this one.
    for (const Ref<PlayableDirector>& ref : walk)
        if (PlayableDirector* d = ref.Get(); d && d->IsPlaying() && d->IsActiveAndEnabled()) d->Advance(dt);
    walk.clear();
    // Copied only after the directors ran, so a behaviour that joins during their step still gets
    // its call this frame.
    after.assign(late.begin(), late.end());
    for (const Late& l : after)
        if (Behaviour* b = l.Owner.Get(); b && b->IsActiveAndEnabled()) l.Step->AfterTimeline();
    after.clear();
}

} // namespace platform
