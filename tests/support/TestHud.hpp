/*
 * Makes an object tree under one root that carries a UIManager, fills the manager's pointers by
 * hand and then places the root in the test world. Everything is created unplaced first, so the
 * pointers are already set when placing happens. A caller that asks for no placing changes fields
 * through the public manager pointer and then calls Place itself. The error readers go through the
 * same pointers that the manager holds.
 */
#pragma once
// A HUD manager built in code with every panel it drives, so that tests read what the HUD
// shows: the error, hint, task and caption texts, the level-end panels, the reward label, the
// control groups' opacity and the loading bar.

#include "support/TestWorld.hpp"

#include "level/UIManager.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <string>

namespace testing_support {

class TestHud {
  public:
    Nook::UIManager* hud = nullptr;

    // `place` false leaves the manager unplaced so that the caller can set fields first.
    explicit TestHud(TestWorld& w, bool place = true) : world(w) {
        using namespace platform;
        GameObject& root = w.World().CreateUnplaced("HUD", nullptr, nullptr);
        hud = &root.AddComponent<Nook::UIManager>();
        // Adds a Tween with one preset that scales from 0 to 1 in half a second and has autoplay
        // off. The preset's id is separate from the object's name: the LevelCaption object carries
        // the preset "day".
        auto tweenWith = [&](const char* name, const char* id) {
            GameObject& o = w.World().CreateUnplaced(name, &root.transform(), nullptr);
            auto& tween = o.AddComponent<Tween>();
            TweenPreset p;
            p.Type = TweenType::Scale;
            p.Id = id;
            p.From = glm::vec3(0.0f);
            p.To = glm::vec3(1.0f);
            p.Duration = 0.5f;
            p.AutoPlay = false;
            tween.Presets.push_back(p);
            return &tween;
        };
        auto label = [&](GameObject& parent, const char* name) {
            GameObject& o = w.World().CreateUnplaced(name, &parent.transform(), nullptr);
            return &o.AddComponent<Text>();
        };
        // Panels start inactive, so a test that finds one active knows it was switched on after
        // the build.
        auto panel = [&](const char* name) {
            GameObject& o = w.World().CreateUnplaced(name, &root.transform(), nullptr);
            o.SetActive(false);
            return &o;
        };
        auto button = [&](GameObject& parent, const char* name) {
            GameObject& o = w.World().CreateUnplaced(name, &parent.transform(), nullptr);
            return &o.AddComponent<Button>();
        };
        hud->HintPanel = tweenWith("HintPanel", "Open");
        hud->HintTxt = label(hud->HintPanel->gameObject(), "HintText");
        hud->taskPanel = tweenWith("TaskPanel", "Task");
        hud->taskPanel->gameObject().SetActive(false);
        hud->myHintText = label(hud->taskPanel->gameObject(), "TaskText");
        hud->errorTween = tweenWith("Error", "Error");
        // The text sits on the tween's own object rather than on a child, because ErrorLabel looks
        // it up there.
        hud->errorTween->gameObject().AddComponent<Text>();
        hud->errorTween->gameObject().SetActive(false);
        hud->levelNo = tweenWith("LevelCaption", "day");
        hud->levelNo->gameObject().SetActive(false);
        hud->levelText = label(hud->levelNo->gameObject(), "LevelText");
        hud->MissionCompletePanel = panel("MissionComplete");
        hud->MissionRewardTxt = label(*hud->MissionCompletePanel, "Reward");
        hud->NextLevelBtn = button(*hud->MissionCompletePanel, "Next");
        hud->RandomLevelBtn = button(*hud->MissionCompletePanel, "Random");
        // Inactive on its own account, so activating the panel above it is not enough to show this
        // button.
        hud->RandomLevelBtn->gameObject().SetActive(false);
        hud->MissionFailedPanel = panel("MissionFailed");
        hud->PausePanel = panel("Pause");
        hud->Loading = panel("Loading");
        GameObject& bar = w.World().CreateUnplaced("Bar", &hud->Loading->transform(), nullptr);
        hud->LoadingSlider = &bar.AddComponent<Image>();
        hud->LoadingSlider->FillAmount = 0.0f;
        GameObject& controls = w.World().CreateUnplaced("Controls", &root.transform(), nullptr);
        hud->ControlsGroup = &controls.AddComponent<CanvasGroup>();
        GameObject& indicators = w.World().CreateUnplaced("Indicators", &root.transform(), nullptr);
        hud->HUDIndicatorGroup = &indicators.AddComponent<CanvasGroup>();
        hud->ActionButton = button(root, "ActionButton");
        if (place) Place();
    }

    // Passes only the root; the other objects hang below it through their parent transforms. The
    // world must outlive this object, which keeps a reference to it.
    void Place() { world.World().Place({&hud->gameObject()}); }

    std::string Error() const { return ErrorLabel().Content; }
    // Asks for the state in the hierarchy, so an inactive root also makes this false.
    bool ErrorShown() const { return hud->errorTween->gameObject().ActiveInHierarchy(); }
    platform::Text& ErrorLabel() const { return *hud->errorTween->GetComponent<platform::Text>(); }

  private:
    TestWorld& world;
};

} // namespace testing_support
