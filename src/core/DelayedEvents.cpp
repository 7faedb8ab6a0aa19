/*
 * Waits run as coroutines started on the component that owns the list, so callers need not block.
 * A countdown with a label advances frame by frame, while the other waits suspend once. A button
 * press is forwarded at once, without a routine.
 */
#include "core/DelayedEvents.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/runtime/Engine.hpp"

#include <cmath>
#include <limits>
#include <string>

void EventTriggersDelay::Describe(platform::TypeInfo<EventTriggersDelay>& t) {
    t.Field("EnableDelay", &EventTriggersDelay::EnableDelay);
    t.Field("OnEnableEvent", &EventTriggersDelay::OnEnableEvent);
}

void EventTriggersDelay::OnEnable() {
    StartRoutine(Delayed());
}

platform::Routine EventTriggersDelay::Delayed() {
    co_await platform::WaitSeconds(EnableDelay);
    OnEnableEvent.Invoke();
}

void DelayTriggerEvent::Describe(platform::TypeInfo<DelayTriggerEvent>& t) {
    t.Field("Events", &DelayTriggerEvent::Events);
    t.Field("TimerText", &DelayTriggerEvent::TimerText);
    t.Field("IgnoreTimeScale", &DelayTriggerEvent::IgnoreTimeScale);
    t.Operation<&DelayTriggerEvent::TriggerEvent>("TriggerEvent");
}

void DelayTriggerEvent::TriggerEvent(float time) {
    StartRoutine(CountDown(time));
}

platform::Routine DelayTriggerEvent::CountDown(float time) {
    if (!TimerText) {
        if (IgnoreTimeScale)
            co_await platform::WaitRealSeconds(time);
        else
            co_await platform::WaitSeconds(time);
        Events.Invoke();
        co_return;
    }
    // The label counts down on scaled time, whatever IgnoreTimeScale says.
    float t = time;
    for (;;) {
        // The label may be destroyed between frames; the countdown then ends without firing
        // Events.
        if (!TimerText) co_return;
        // A time of 0 fires on the first pass, before any text is written.
        if (std::abs(t) <= std::numeric_limits<float>::epsilon()) {
            TimerText->gameObject().SetActive(false);
            Events.Invoke();
            co_return;
        }
        // Repeated each frame because another countdown on the same label hides it when it
        // finishes.
        TimerText->gameObject().SetActive(true);
        const float step = platform::Engine::Current().GetTime().DeltaTime();
        // Clamping lands exactly on zero from either side: 0.05 with steps of 0.02 goes 0.03,
        // 0.01, 0, and the next frame fires.
        t = t > 0.0f ? std::max(0.0f, t - step) : std::min(0.0f, t + step);
        TimerText->SetText(std::to_string(static_cast<long>(std::lround(t))));
        co_await platform::NextFrame();
    }
}

void ButtonInvoker::Describe(platform::TypeInfo<ButtonInvoker>& t) {
    t.Field("Button", &ButtonInvoker::Button);
    t.Operation<&ButtonInvoker::OnClickInvokeButtton>("OnClickInvokeButtton");
}

void ButtonInvoker::OnClickInvokeButtton() {
    if (Button) Button->OnClick.Invoke();
}
