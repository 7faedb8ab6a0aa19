/*
 * Runs two screens: the main menu and the level list. Their buttons reach the methods through the
 * operations that each Describe registers by name. The player's choices go to the settings store
 * under "Character" and "Activity", while every scene change starts a LoadWithBar routine. Each
 * class keeps the running load in a shared pointer, and its methods test that pointer first, so a
 * second press during a load does nothing.
 */
#include "progress/Menus.hpp"

#include "ads/AddsCalling.hpp"
#include "platform/app/Application.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/input/Input.hpp"
#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/object/World.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/services/Analytics.hpp"
#include "progress/GameSettings.hpp"
#include "progress/SceneFlow.hpp"

namespace {

// The sound comes from an AudioSource on the same object as the menu behaviour. An object without
// one stays silent, just as an empty clip name does.
void PlayClick(platform::Behaviour& owner, const std::string& clip) {
    if (clip.empty()) return;
    if (auto* source = owner.gameObject().GetComponent<platform::AudioSource>()) source->PlayOneShot(clip);
}

// A link authored on the component wins. Only an empty one falls back to the application settings
// entry called `setting`.
std::string LinkOr(const std::string& authored, const char* setting) {
    return authored.empty() ? platform::Application::Settings().Link(setting) : authored;
}

} // namespace

// The strings are what the registry knows these members by, apart from the C++ identifiers.
// Renaming a member here leaves its string as it was, and content that uses the string goes on
// matching.
void MainMenu::Describe(platform::TypeInfo<MainMenu>& t) {
    t.Field("RateUsLink", &MainMenu::RateUsLink);
    t.Field("MoreGamesLink", &MainMenu::MoreGamesLink);
    t.Field("PrivacyPolicyLink", &MainMenu::PrivacyPolicyLink);
    t.Field("LoadingSlider", &MainMenu::LoadingSlider);
    t.Field("Loading", &MainMenu::Loading);
    t.Field("ButtonSound", &MainMenu::ButtonSound);
    t.Field("QuitPanel", &MainMenu::QuitPanel);
    t.Field("VolumeSlider", &MainMenu::VolumeSlider);
    t.Operation<&MainMenu::VolumeChanged>("VolumeChanged");
    t.Operation<&MainMenu::SceneLoad>("SceneLoad");
    t.Operation<&MainMenu::PressButton>("PressButton");
    t.Operation<&MainMenu::Sound>("Sound");
    t.Operation<&MainMenu::SelectCharacter>("SelectCharacter");
    t.Operation<&MainMenu::RateUs>("RateUs");
    t.Operation<&MainMenu::MoreGames>("MoreGames");
    t.Operation<&MainMenu::RateUsWithLink>("RateUsWithLink");
    t.Operation<&MainMenu::MoreGamesWithLink>("MoreGamesWithLink");
    t.Operation<&MainMenu::PrivacyPolicyWithLink>("PrivacyPolicyWithLink");
    t.Operation<&MainMenu::Open_PrivacyPolicy>("Open_PrivacyPolicy");
    t.Operation<&MainMenu::ShowAdds>("ShowAdds");
    t.Operation<&MainMenu::LogAnalyticsEvent>("LogAnalyticsEvent");
    t.Operation<&MainMenu::Quit>("Quit");
}

void MainMenu::Start() {
    // Lifts a mute that may still be set on the music source. A world without a "BGM" object, or
    // an object without a source, is passed over.
    if (platform::GameObject* music = world().FindWithTag("BGM"))
        if (auto* source = music->GetComponent<platform::AudioSource>()) source->Mute = false;
    auto& prefs = platform::Prefs::Global();
    // Only 0 turns into 1; any other stored value stays as it is.
    if (prefs.GetInt("NewGame") == 0) prefs.SetInt("NewGame", 1);
    // The slider takes its position from the current volume, not the other way round, so opening
    // the menu keeps the volume the player had.
    if (VolumeSlider) VolumeSlider->SetValue(platform::Application::MasterVolume());
    // The menu is where a run (or a reset) lands: the stored frame cap and volumes hold here.
    progress::GameSettings::ApplyTo(platform::Engine::Current());
}

void MainMenu::Update() {
    // Without a QuitPanel there is nothing to ask with, so Escape has no effect here.
    if (!platform::Input::GetKeyDown(platform::KeyCode::Escape) || !QuitPanel) return;
    // Escape asks first; Escape again takes the question back.
    QuitPanel->SetActive(!QuitPanel->ActiveSelf());
}

void MainMenu::OnApplicationQuit() {
    platform::Application::Quit();
    platform::Log("Quit!");
}

void MainMenu::SceneLoad(const std::string& scene) {
    if (progress::Loading(operation)) return;
    // The routine gets the address of `operation`, so the load it starts can be seen by the check
    // above on the next press.
    StartRoutine(progress::LoadWithBar(scene, Loading, LoadingSlider, false, &operation));
}

void MainMenu::PressButton() {
    PlayClick(*this, ButtonSound);
}

void MainMenu::Sound(float value) {
    platform::Application::SetMasterVolume(value);
}

void MainMenu::VolumeChanged() {
    if (VolumeSlider) Sound(VolumeSlider->Value);
}

void MainMenu::SelectCharacter(int index) {
    platform::Prefs::Global().SetInt("Character", index);
}

// Goes through the ad glue, whereas RateUsWithLink opens a URL. Whatever the glue throws ends here
// as a log line, so the button's handler returns normally; MoreGames and ShowAdds do the same.
void MainMenu::RateUs() {
    try {
        AddsCalling::Show_Rating();
    } catch (...) {
        platform::Log("Ads Error");
    }
}

void MainMenu::MoreGames() {
    try {
        AddsCalling::More_Games();
    } catch (...) {
        platform::Log("Ads Error");
    }
}

void MainMenu::RateUsWithLink() {
    platform::Application::OpenURL(LinkOr(RateUsLink, "RateUs"));
}

void MainMenu::MoreGamesWithLink() {
    platform::Application::OpenURL(LinkOr(MoreGamesLink, "MoreGames"));
}

void MainMenu::PrivacyPolicyWithLink() {
    platform::Application::OpenURL(LinkOr(PrivacyPolicyLink, "PrivacyPolicy"));
}

// Always opens the build's own link, even when PrivacyPolicyLink is filled in;
// PrivacyPolicyWithLink is the one that honours the field.
void MainMenu::Open_PrivacyPolicy() {
    platform::Application::OpenURL(platform::Application::Settings().Link("PrivacyPolicy"));
}

void MainMenu::ShowAdds() {
    try {
        AddsCalling::Show_Ads();
    } catch (...) {
        platform::Log("Ads Error");
    }
}

void MainMenu::LogAnalyticsEvent(const std::string& Msg) {
    // Logged before the service is tried, so the message is kept even when analytics is absent or
    // throws.
    platform::Log(Msg);
    try {
        if (auto& analytics = platform::Services::Global().Analytics) analytics->ScreenView(Msg);
    } catch (...) {
        platform::Log("Analytic Error");
    }
}

void MainMenu::Quit() {
    platform::Application::Quit();
}

void LevelSelection::Describe(platform::TypeInfo<LevelSelection>& t) {
    t.Field("loading", &LevelSelection::loading);
    t.Field("loadingSlider", &LevelSelection::loadingSlider);
    t.Field("levels", &LevelSelection::levels);
    t.Field("ButtonSound", &LevelSelection::ButtonSound);
    t.Operation<&LevelSelection::PressButton>("PressButton");
    t.Operation<&LevelSelection::PlayLevel>("PlayLevel");
    t.Operation<&LevelSelection::BackButton>("BackButton");
    t.Operation<&LevelSelection::ShowAds>("ShowAds");
    t.Operation<&LevelSelection::ShowRewarded>("ShowRewarded");
}

void LevelSelection::Start() {
    UnlockLevels();
}

void LevelSelection::Update() {
    // Escape takes the same path as the back button, including its check for a load in progress.
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape)) BackButton();
}

// "UnlockLevel" is the zero-based index of the last open level, not a count: with 10 buttons and a
// stored 3, the loop opens indices 0 to 3, four buttons. A stored 12 stops at index 9. Buttons
// past the limit are not touched, so they keep the locked state they were authored with.
void LevelSelection::UnlockLevels() {
    auto& prefs = platform::Prefs::Global();
    prefs.SetInt("TotalLevels", static_cast<int>(levels.size()));
    unlockLevelNum = prefs.GetInt("UnlockLevel");
    platform::Log(std::to_string(unlockLevelNum));
    platform::Log("Unlocked Level : " + std::to_string(unlockLevelNum));
    auto open = [](platform::Button* button) {
        if (!button) return;
        button->SetInteractable(true);
        // Hides the lock picture; a button without children is simply made clickable.
        if (button->transform().ChildCount() > 0)
            button->transform().GetChild(0)->gameObject().SetActive(false);
    };
    for (int i = 0; i <= unlockLevelNum && i < static_cast<int>(levels.size()); ++i)
        open(levels[i].Get());
    // Matters when the stored value is negative, as the loop then opens nothing. Otherwise it
    // repeats what index 0 already got, with no further effect.
    if (!levels.empty()) open(levels[0].Get());
}

void LevelSelection::PressButton() {
    PlayClick(*this, ButtonSound);
}

void LevelSelection::PlayLevel(int levelnumber) {
    // Checked before anything else, so a late press neither clicks nor replaces the "Activity" of
    // the level already loading.
    if (progress::Loading(asynLoading)) return;
    PressButton();
    // Stored before the load begins, so the choice is in place by the time the next scene runs.
    platform::Prefs::Global().SetInt("Activity", levelnumber);
    Load("Gameplay");
}

void LevelSelection::BackButton() {
    if (progress::Loading(asynLoading)) return;
    PressButton();
    Load("MainMenu");
}

// Does not check for a running load itself; callers must do that first, as PlayLevel and
// BackButton do.
void LevelSelection::Load(const std::string& scene) {
    StartRoutine(progress::LoadWithBar(scene, loading, loadingSlider, true, &asynLoading));
}
