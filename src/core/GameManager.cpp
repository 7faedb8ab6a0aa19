/*
 * Runs the lists other managers join: the init list from a routine begun in Start, the tick lists
 * from the frame and fixed-step callbacks. The init routine also applies settings and looks up the
 * player's controller, which SetControlls later switches. The remaining operations are thin calls
 * into the player, time, preference, ad and analytics code.
 */
#include "core/GameManager.hpp"

#include "ads/AddsCalling.hpp"

#include "level/UIManager.hpp"

#include "core/NookMethods.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/services/Analytics.hpp"
#include "player/ControllerInputManager.hpp"
#include "progress/GameSettings.hpp"

namespace Nook {

void GameManager::Describe(platform::TypeInfo<GameManager>& t) {
    t.Field("Body", &GameManager::Body);
    t.Field("animator", &GameManager::animator);
    t.Field("PlayerLookAtTarget", &GameManager::PlayerLookAtTarget);
    t.Field("Player", &GameManager::Player);
    t.Field("PlayerMesh", &GameManager::PlayerMesh);
    t.Field("playerArms", &GameManager::playerArms);
    t.Operation<&GameManager::SetControlls>("SetControlls");
    t.Operation<&GameManager::SetPlayerPosition>("SetPlayerPosition");
    t.Operation<&GameManager::TimeScale>("TimeScale");
    t.Operation<&GameManager::MyFocus>("MyFocus");
    t.Operation<&GameManager::ResetGame>("ResetGame");
    t.Operation<&GameManager::ShowAdds>("ShowAdds");
    t.Operation<&GameManager::RewardedAds>("RewardedAds");
    t.Operation<&GameManager::LogAnalyticsEvent>("LogAnalyticsEvent");
}

void GameManager::Awake() {
    Claim(this);
}

void GameManager::Start() {
    StartRoutine(InitAllBehavior());
}

platform::Routine GameManager::InitAllBehavior() {
    // The player's frame cap (60 unless set to 30) and mixer volumes.
    progress::GameSettings::ApplyTo(platform::Engine::Current());
    // Resolved before the init list runs so that its callbacks can already use Controller; without
    // a Player it is null and SetControlls does nothing.
    Controller = Player ? Player->GetComponent<ControllerInputManager>() : nullptr;
    if (!m_InitAllBehavior.Empty()) m_InitAllBehavior.Invoke();
    // Set after the list, so a callback inside it still reads Initialised() as false.
    initialised = true;
    if (platform::GameObject* bgm = world().FindWithTag("BGM"))
        if (auto* source = bgm->GetComponent<platform::AudioSource>()) source->Mute = true;
    // Nothing here waits; this statement is what makes the function a coroutine that StartRoutine
    // can take.
    co_return;
}

void GameManager::Update() {
    if (!m_TickUpdate.Empty()) m_TickUpdate.Invoke();
}

void GameManager::FixedUpdate() {
    if (!m_FixedTickUpdate.Empty()) m_FixedTickUpdate.Invoke();
}

void GameManager::SetControlls(bool value) {
    if (Controller) Controller->CanControl = value;
}

void GameManager::SetPlayerPosition(platform::Transform* t) {
    if (Player && t) NookMethods::Align(Player.Get(), t);
}

void GameManager::TimeScale(float time) {
    platform::Engine::Current().GetTime().SetTimeScale(time);
}

void GameManager::MyFocus(float t) {
    StartRoutine(MyFocusRoutine(t));
}

platform::Routine GameManager::MyFocusRoutine(float t) {
    if (PlayerMesh) PlayerMesh->SetActive(false);
    // This is scaled time: with the time scale at 0 the mesh stays hidden until time runs again.
    co_await platform::WaitSeconds(t);
    if (PlayerMesh) PlayerMesh->SetActive(true);
}

void GameManager::ResetGame() {
    // Cleared before the restart so the reloaded scene does not read the old preferences; they are
    // cleared even when no HUD is found.
    platform::Prefs::Global().DeleteAll();
    if (UIManager* hud = UIManager::For("Restart")) hud->Restart(); // reloads the play scene
}

void GameManager::ShowAdds() {
    platform::Log("ShowingAdd");
    try {
        AddsCalling::Show_Ads();
    } catch (...) {
        // The exception stops here; this extra log line marks the failure.
        platform::Log("ShowAdds");
    }
}

void GameManager::RewardedAds() {
    platform::Log("ShowingRewardedVideo");
    try {
        AddsCalling::Show_Rewarded_Ads();
    } catch (...) {
        platform::Log("RewardedAds");
    }
}

void GameManager::LogAnalyticsEvent(const std::string& str) {
    try {
        if (auto& analytics = platform::Services::Global().Analytics) analytics->ScreenView(str);
    } catch (...) {
        // An analytics failure never reaches the game.
    }
    // Outside the try, so the event is logged even with no analytics service or after a failure.
    platform::Log(str);
}

} // namespace Nook
