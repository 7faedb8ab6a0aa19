#pragma once
// A player of one level of the House, by its number (1-based): "Activity" holds its index
// before the House loads, and the level's own objects and log lines are found by its name.

#include "e2e/HousePlayer.hpp"

#include "level/Activity.hpp"
#include "level/ActivityManager.hpp"
#include "level/TaskManager.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace house_test {

struct Level : Player {
    int number;
    explicit Level(int n) : number(n) { platform::Prefs::Global().SetInt("Activity", n - 1); }
    std::string Name() const { return "Level" + std::to_string(number); }
    TaskManager& Tasks() { return *Find("Activities/" + Name() + "/Tasks")->GetComponent<TaskManager>(); }
    bool Completed() { return w.Log().Contains(Name() + " Activity Completed"); }
    bool Failed() { return w.Log().Contains(Name() + " Activity Failed"); }
    // Loaded, and this level is the one under way.
    bool Started() {
        return Load() && Nook::ActivityManager::Instance()->currentActivity &&
               Nook::ActivityManager::Instance()->currentActivity->gameObject().Name() == Name();
    }
    // Taps a panel's button and plays the level it starts.
    void TapAndPlay(const std::string& button, int next) {
        Player::TapAndPlay(button, next);
        number = next;
    }
    std::string TextAt(const std::string& path) {
        platform::GameObject* o = Find(path);
        return o ? o->GetComponent<platform::Text>()->Content : std::string();
    }
    // The countdown's text, or "" while it is not shown.
    std::string Countdown() {
        return ActiveAt("Countdown/TimerPanel") ? TextAt("Countdown/TimerPanel/Time") : "";
    }
    void EndsOnTheFailedPanel() {
        ASSERT_TRUE(w.RunUntil([&] { return ActiveAt("HUD/MissionFailedPanel"); }, 8.0));
        EXPECT_FALSE(Completed());
        EXPECT_EQ(platform::Prefs::Global().GetInt("Cash"), 0) << "a lost level pays nothing";
        EXPECT_FALSE(ActiveAt("Countdown/TimerPanel")) << "the countdown stops with the level";
    }
};

} // namespace house_test
