/*
 * Counts down frame by frame and shows the remainder as text until it runs out. StartTimer is the
 * switch for both directions: it refills the time, shows or hides the label with its panel, and
 * sets the flag that Update tests first.
 */
#include "level/Timer.hpp"

#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/runtime/Engine.hpp"

#include <cmath>
#include <cstdio>

void Timer::Describe(platform::TypeInfo<Timer>& t) {
    t.Field("TotalTime", &Timer::TotalTime);
    t.Field("timeRemaining", &Timer::timeRemaining);
    t.Field("timerIsRunning", &Timer::timerIsRunning);
    t.Field("timeText", &Timer::timeText);
    t.Field("OnTimerEndEvents", &Timer::OnTimerEndEvents);
    t.Operation<&Timer::StartTimer>("StartTimer");
    t.Operation<&Timer::DisplayTime>("DisplayTime");
}

void Timer::Update() {
    if (!timerIsRunning) return;
    // The step that reaches zero or less is still drawn; the end is handled on the following
    // frame.
    if (timeRemaining > 0.0f) {
        timeRemaining -= platform::Engine::Current().GetTime().DeltaTime();
        DisplayTime(timeRemaining);
        return;
    }
    platform::Log("Time has run out!");
    // Stopping comes before the events, so a listener that calls StartTimer(true) is not undone by
    // this stop.
    StartTimer(false);
    OnTimerEndEvents.Invoke();
}

void Timer::StartTimer(bool state) {
    timeRemaining = TotalTime;
    if (timeText) {
        platform::GameObject& label = timeText->gameObject();
        label.SetActive(state);
        if (platform::Transform* panel = label.transform().Parent()) panel->gameObject().SetActive(state);
    }
    timerIsRunning = state;
}

void Timer::DisplayTime(float timeToDisplay) {
    if (timeText) timeText->SetText(Format(timeToDisplay));
}

std::string Timer::Format(float timeToDisplay) {
    // With 59.5 seconds left t is 60.5, giving 1 minute and 0 seconds, "01:00".
    const float t = timeToDisplay + 1.0f;
    const double minutes = std::floor(t / 60.0f);
    const double seconds = std::floor(std::fmod(t, 60.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%02.0f:%02.0f", minutes, seconds);
    return text;
}
