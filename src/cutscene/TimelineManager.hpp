#pragma once
// Nook::TimelineManager: the play scene's cutscene switch. It starts a cutscene's director,
// offers the skip button for the cutscene started last, and moves the game between play
// mode and cutscene mode (controls and HUD through the HUD manager's focus, the look-at
// solver, the camera brain's update method, the cutscene canvas).

#include "core/SingleInstance.hpp"
#include "platform/animation/LookAtIK.hpp"
#include "platform/camera/CameraBrain.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/timeline/PlayableDirector.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

class TimelineHandler;

namespace Nook {

class TimelineManager : public platform::Behaviour, public SingleInstance<TimelineManager> {
  public:
    bool InitFromGameManager = true;
    platform::Ref<platform::Button> SkipButton;
    // The cutscene canvas's subtitle label: a "Subtitles" track the cutscene leaves unbound
    // (an environment cannot name the play scene's HUD) plays onto it.
    platform::Ref<platform::Text> SubtitleText;
    // What the cutscene canvas shows only in cutscene mode (letterbox and subtitles); the
    // canvas itself comes and goes with the HUD's pause.
    platform::Ref<platform::GameObject> CutsceneFrame;
    platform::Ref<platform::PlayableDirector> playableDirector;
    bool IsTimelinePlaying = false;
    platform::Ref<TimelineHandler> Player;
    platform::Ref<platform::LookAtIK> LIK;

    static void Describe(platform::TypeInfo<TimelineManager>& t);
    // The current manager, no search.
    static TimelineManager* Instance() { return Claimed(); }

    void Awake() override;
    void Start() override;
    void Init();

    void PlayFromTimelines(platform::PlayableDirector* m_Director);
    // Moves the cutscene started last to a tenth of a second before its end; it plays out
    // from there, so whatever it does at its end still happens.
    void SkipCutscene();
    void SkipButtonHandler(bool skiable);
    void isTimeLine(bool status);

    static constexpr double SkipLeadSeconds = 0.1;

  private:
    platform::CameraUpdateMethod playUpdateMethod = platform::CameraUpdateMethod::SmartUpdate;
    bool inCutsceneMode = false;
};

} // namespace Nook
