#pragma once
// Timer: the level's countdown, shown as minutes and seconds. When it runs out it hides,
// stops, and fires OnTimerEndEvents.

#include "platform/object/Component.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/ui/Text.hpp"

#include <string>

class Timer : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<Timer>& t);

    float TotalTime = 10.0f;    // seconds of scaled time
    float timeRemaining = 0.0f; // seconds
    bool timerIsRunning = false;
    // Shows the time left; its object and that object's parent (the panel) show with the timer.
    platform::Ref<platform::Text> timeText;
    platform::EventList OnTimerEndEvents;

    void Update() override;

    // Starts from TotalTime and shows the panel (true), or stops and hides it (false).
    void StartTimer(bool state);
    void DisplayTime(float timeToDisplay);
    // "{0:00}:{1:00}" of the time raised by one second: the label reads 00:10 at the start of a
    // ten-second countdown and 00:00 only on its last running frame.
    static std::string Format(float timeToDisplay);
};
