/*
 * Finds the reaction to an animation event by searching the authored list from front to back, so
 * the order of the records decides between equal names.
 */
#include "core/AnimationEventTriggers.hpp"

namespace Nook {

void AnimationEvents::Describe(platform::TypeInfo<AnimationEvents>& t) {
    t.Field("EventCallBack", &AnimationEvents::EventCallBack);
    t.Field("OnEventCallBack", &AnimationEvents::OnEventCallBack);
}

void AnimationEventTriggers::Describe(platform::TypeInfo<AnimationEventTriggers>& t) {
    t.Field("AnimationCallBacks", &AnimationEventTriggers::AnimationCallBacks);
    t.Operation<&AnimationEventTriggers::EventTrigger>("EventTrigger");
}

void AnimationEventTriggers::EventTrigger(const std::string& str) {
    for (const AnimationEvents& e : AnimationCallBacks) {
        // The whole text must match, including upper and lower case.
        if (e.EventCallBack != str) continue;
        e.OnEventCallBack.Invoke();
        return;
    }
}

} // namespace Nook
