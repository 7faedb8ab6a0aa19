/*
 * Keeps references to the joined tweens and, in the PreUpdate phase, drops the dead ones, then
 * advances a copy of the list. A tween that joins during the walk is first advanced on the next
 * frame.
 */
#include "platform/tween/TweenSystem.hpp"

#include "platform/tween/Tween.hpp"

#include <algorithm>

namespace platform {

void TweenSystem::Join(Tween& tween) {
    tweens.emplace_back(&tween);
}

void TweenSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::PreUpdate) return;
    // References are resolved again below, since an earlier tween's completion may destroy a later
    // one.
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(), [](const Ref<Tween>& t) { return !t; }),
                 tweens.end());
    // A snapshot: completions may start, enable or destroy tweens.
    walk.assign(tweens.begin(), tweens.end());
    const Time& time = engine.GetTime();
    for (const Ref<Tween>& ref : walk)
        if (Tween* t = ref.Get(); t && t->IsActiveAndEnabled())
            t->Advance(time.DeltaTime(), time.UnscaledDeltaTime());
    walk.clear();
}

} // namespace platform
