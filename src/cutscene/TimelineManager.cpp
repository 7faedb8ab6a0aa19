/*
 * Starts cutscenes and switches the game between play and cutscene mode. PlayFromTimelines starts
 * a director and remembers it for SkipCutscene, while isTimeLine makes the mode change and is
 * called separately, for instance by TimelineEvents. Init runs from the game manager's set-up
 * signal or from Start, as InitFromGameManager says, and looks up the player's handler.
 */
#include "cutscene/TimelineManager.hpp"

#include "core/GameManager.hpp"
#include "cutscene/TimelineHandler.hpp"
#include "level/UIManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/TypeInfo.hpp"
#include "player/CameraManager.hpp"

namespace Nook {

void TimelineManager::Describe(platform::TypeInfo<TimelineManager>& t) {
    t.Field("InitFromGameManager", &TimelineManager::InitFromGameManager);
    t.Field("SkipButton", &TimelineManager::SkipButton);
    t.Field("SubtitleText", &TimelineManager::SubtitleText);
    t.Field("CutsceneFrame", &TimelineManager::CutsceneFrame);
    t.Field("LIK", &TimelineManager::LIK);
    t.Operation<&TimelineManager::SkipCutscene>("SkipCutscene");
    t.Operation<&TimelineManager::SkipButtonHandler>("SkipButtonHandler");
    t.Operation<&TimelineManager::isTimeLine>("isTimeLine");
}

void TimelineManager::Awake() {
    Claim(this);
    if (InitFromGameManager)
        if (GameManager* gm = GameManager::Instance())
            gm->m_InitAllBehavior.Join<&TimelineManager::Init>(this);
}

void TimelineManager::Start() {
    if (!InitFromGameManager) Init();
}

void TimelineManager::Init() {
    GameManager* gm = GameManager::Instance();
    Player = gm && gm->Player ? gm->Player->GetComponent<TimelineHandler>() : nullptr;
    SkipButtonHandler(false);
}

void TimelineManager::PlayFromTimelines(platform::PlayableDirector* m_Director) {
    if (!m_Director) {
        platform::LogWarning("CUTSCENE: PlayFromTimelines without a director");
        return;
    }
    playableDirector = m_Director;
    // Fills a gap only: a subtitle binding that is already there wins, and a timeline without that
    // track is left alone. It comes before Play so the track has its label from the start.
    if (SubtitleText && m_Director->Timeline && m_Director->Timeline->FindTrack("Subtitles") &&
        !m_Director->GetGenericBinding("Subtitles"))
        m_Director->SetGenericBinding("Subtitles", SubtitleText.Get());
    m_Director->gameObject().SetActive(true);
    m_Director->Play();
    if (SkipButton) {
        // Each start replaces the click listener, otherwise a second cutscene would leave two. The
        // listener tests its Ref, so a click after this manager is gone does nothing.
        SkipButton->OnClick.RemoveAllListeners();
        platform::Ref<TimelineManager> self(this);
        SkipButton->OnClick.AddListener([self] {
            if (self) self->SkipCutscene();
        });
    }
}

void TimelineManager::SkipCutscene() {
    // A 12 s cutscene jumps to 11.9 s; one of 0.05 s would give -0.05, which max raises to 0.
    if (platform::PlayableDirector* d = playableDirector.Get())
        d->SetTime(std::max(0.0, d->Duration() - SkipLeadSeconds));
}

void TimelineManager::SkipButtonHandler(bool skiable) {
    if (SkipButton) SkipButton->gameObject().SetActive(skiable);
}

void TimelineManager::isTimeLine(bool status) {
    IsTimelinePlaying = status;
    if (LIK) LIK->SetEnabled(!status);
    if (UIManager* hud = UIManager::For("cutscene mode")) {
        hud->Focus(status);
        // The skip button and the subtitles live on the cutscene canvas.
        if (status) hud->TimelineCanvasHandle(true);
    }
    if (CutsceneFrame) CutsceneFrame->SetActive(status);
    // Smart update in a cutscene; afterwards the brain goes back to the method it had, not to
    // the fixed step: our play camera follows the mother every frame, and a fixed-step brain
    // would turn the view by a different angle at a different frame rate.
    if (CameraManager* cameras = CameraManager::Instance(); cameras && cameras->CameraBrain) {
        // Saved only on entering cutscene mode. A second isTimeLine(true) would otherwise read
        // back the SmartUpdate set by the first, and the play method would be lost.
        if (status && !inCutsceneMode) playUpdateMethod = cameras->CameraBrain->UpdateMethod;
        cameras->ChangeCameraUpdateMode(status ? platform::CameraUpdateMethod::SmartUpdate
                                               : playUpdateMethod);
    }
    // Comes last because the save above needs to see the previous mode.
    inCutsceneMode = status;
}

} // namespace Nook
