// The player's settings where each one acts: the look feed of the camera rig, the mixer, the
// subtitle line, the on-screen controls' layout, the frame cap and the camera shake; what a
// stored value outside its range reads as; and what a progress reset takes and leaves.

#include "support/TestWorld.hpp"

#include "cutscene/SubtitleTrack.hpp"
#include "level/ControlsLayout.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/camera/CameraSystem.hpp"
#include "platform/camera/FreeLookCamera.hpp"
#include "platform/camera/ImpulseSource.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiRect.hpp"
#include "player/CameraManager.hpp"
#include "player/ControllerInputManager.hpp"
#include "progress/DataManager.hpp"
#include "progress/GameSettings.hpp"
#include "progress/SaveLoadData.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

using namespace platform;
using progress::GameSettings;
using progress::Setting;
using testing_support::TestWorld;

namespace {

// One of everything a setting acts on, as the play scene has it.
struct Rig {
    // Declared first because the members below create their objects in it as they are initialised,
    // in declaration order.
    TestWorld w;
    InputSystem& input = w.Engine().System<InputSystem>();
    FreeLookCamera& view = w.Create("Player Camera").AddComponent<FreeLookCamera>();
    Nook::ControllerInputManager& controller =
        w.Create("Mother").AddComponent<Nook::ControllerInputManager>();
    ImpulseSource& shaker = w.Create("Camera Shaker").AddComponent<ImpulseSource>();
    Nook::CameraManager* cameras = nullptr;
    // The cutscene subtitle: a panel image holding its label, and the track's mixer.
    GameObject& panel = w.Create("SubtitlePanel");
    Image& backing = panel.AddComponent<Image>();
    Text& subtitle = w.Create("Subtitle", &panel.transform()).AddComponent<Text>();
    SubtitleMixerBehaviour mixer;
    // The joystick, laid out by the controls' layout.
    UiRect* stick = nullptr;
    Nook::ControlsLayout* layout = nullptr;

    Rig() {
        Nook::CameraManager::ResetInstance();
        // The manager, the joystick and the controls are made unplaced and put into the world
        // together further down, so the stick's rectangle and the layout's list are complete
        // before they are placed.
        GameObject& manager = w.World().CreateUnplaced("CameraManager", nullptr, nullptr);
        cameras = &manager.AddComponent<Nook::CameraManager>();
        GameObject& joystick = w.World().CreateUnplaced("Joystick", nullptr, nullptr);
        stick = &joystick.AddComponent<UiRect>();
        // Both anchors sit on the left edge with the stick 260 in from it. Mirrored for the left
        // hand, the anchors' x values add up to 2 and the offset becomes -260.
        stick->AnchorMin = stick->AnchorMax = {0.0f, 0.0f};
        stick->AnchoredPosition = {260.0f, 260.0f};
        stick->SizeDelta = {320.0f, 320.0f};
        GameObject& controls = w.World().CreateUnplaced("Controls", nullptr, nullptr);
        layout = &controls.AddComponent<Nook::ControlsLayout>();
        layout->Controls.push_back({stick, true, true});
        w.World().Place({&manager, &joystick, &controls});
        // These references are only filled in after placing, so the camera manager has to look at
        // them when it is used and not while it is being placed.
        cameras->MainCamera = &view;
        cameras->Controller = &controller;
        cameras->DefaultCameraShaker = &shaker;
        // Off to begin with, so the backing reads as 0 until the setting makes the mixer show it.
        backing.SetEnabled(false);
        subtitle.FontSize = 40.0f;
        // As the game does when it starts.
        GameSettings::ApplyTo(w.Engine());
    }
    ~Rig() { Nook::CameraManager::ResetInstance(); }

    // How much of a look drag reaches the view's axes: 1 as dragged, 2 twice as far, -1 the
    // other way.
    float LookFeed(bool vertical) {
        // The drag is fed in before the step because the step is what turns it into this frame's
        // axis value; CameraInputCheck is then called by hand to pass it on to the view.
        input.AddVirtualAxis(vertical ? "Mouse Y" : "Mouse X", 0.5f);
        w.Step();
        const float raw = Input::GetAxis(vertical ? "Mouse Y" : "Mouse X");
        EXPECT_NE(raw, 0.0f);
        cameras->CameraInputCheck();
        // Dividing by the axis value as read leaves only the factor the settings apply, whatever
        // the input system made of the 0.5. The check above guards the division against a zero
        // axis.
        return (vertical ? view.YAxis.InputValue : view.XAxis.InputValue) / raw;
    }
    float SubtitleLine(bool fontSize) {
        SubtitleBehaviour line;
        line.text = "Waaah!";
        // The line's own size is what the setting scales: 150 percent of 40 gives the 60 expected
        // in the cases.
        line.fontSize = 40;
        // One line at full weight, so the mix gives its values without blending.
        const float full[] = {1.0f};
        const SubtitleBehaviour* lines[] = {&line};
        mixer.Mix(subtitle, full, lines, 1);
        if (fontSize) return subtitle.FontSize;
        // A switched-off backing counts as 0 even if its colour keeps some alpha.
        return backing.Enabled() ? backing.Color.a : 0.0f;
    }
    // Impulses one Shake starts.
    float Shakes() {
        // Counts the impulses alive at the engine's present time. No frame passes between the two
        // counts in Shakes, so none can run out in between and the difference is what the one
        // Shake added.
        auto running = [&] {
            return w.Engine().System<CameraSystem>().ActiveImpulses(w.Engine().GetTime().TimeSinceStart());
        };
        const int before = running();
        cameras->Shake();
        return static_cast<float>(running() - before);
    }
    float Volume(AudioGroup group) { return w.Engine().System<AudioSystem>().GroupVolume(group); }
};

} // namespace

TEST(GameSettings, EachSettingActsWhereItIsUsedFromTheNextFrame) {
    const struct Case {
        const char* What;
        Setting Which;
        int Value;
        int Stored; // after clamping
        // Called twice on the same rig, before and after the change, so it has to measure afresh
        // each time and not depend on its first call.
        std::function<float(Rig&)> Observe;
        // Where the two are equal, the case checks that a setting leaves something alone, such as
        // the effects volume staying at 1 when the music goes to 0.
        float Default, Changed;
    } cases[] = {
        {"look speed doubles the drag", Setting::LookSensitivity, 200, 200,
         [](Rig& r) { return r.LookFeed(false); }, 1.0f, 2.0f},
        {"look speed has a floor", Setting::LookSensitivity, 5, 25, [](Rig& r) { return r.LookFeed(false); },
         1.0f, 0.25f},
        {"the look speed moves the view up and down too", Setting::LookSensitivity, 150, 150,
         [](Rig& r) { return r.LookFeed(true); }, 1.0f, 1.5f},
        {"invert Y turns the vertical look round", Setting::InvertY, 1, 1,
         [](Rig& r) { return r.LookFeed(true); }, 1.0f, -1.0f},
        {"invert Y leaves the horizontal look", Setting::InvertY, 1, 1,
         [](Rig& r) { return r.LookFeed(false); }, 1.0f, 1.0f},
        {"music volume", Setting::MusicVolume, 40, 40, [](Rig& r) { return r.Volume(AudioGroup::Music); },
         1.0f, 0.4f},
        {"the music volume leaves the effects", Setting::MusicVolume, 0, 0,
         [](Rig& r) { return r.Volume(AudioGroup::Effects); }, 1.0f, 1.0f},
        {"effects volume", Setting::EffectsVolume, 25, 25,
         [](Rig& r) { return r.Volume(AudioGroup::Effects); }, 1.0f, 0.25f},
        {"subtitle size", Setting::SubtitleSize, 150, 150, [](Rig& r) { return r.SubtitleLine(true); }, 40.0f,
         60.0f},
        {"subtitle size has a ceiling", Setting::SubtitleSize, 400, 150,
         [](Rig& r) { return r.SubtitleLine(true); }, 40.0f, 60.0f},
        {"subtitle backing shows behind the line", Setting::SubtitleBackground, 60, 60,
         [](Rig& r) { return r.SubtitleLine(false); }, 0.0f, 0.6f},
        {"controls size", Setting::ControlsSize, 150, 150,
         [](Rig& r) { return r.stick->transform().LocalScale().x; }, 1.0f, 1.5f},
        {"controls opacity", Setting::ControlsOpacity, 50, 50,
         [](Rig& r) { return r.stick->GetComponent<CanvasGroup>()->Alpha; }, 1.0f, 0.5f},
        {"controls never go invisible", Setting::ControlsOpacity, 0, 20,
         [](Rig& r) { return r.stick->GetComponent<CanvasGroup>()->Alpha; }, 1.0f, 0.2f},
        {"left-handed: the stick goes to the right edge", Setting::LeftHanded, 1, 1,
         [](Rig& r) { return r.stick->AnchorMin.x + r.stick->AnchorMax.x; }, 0.0f, 2.0f},
        {"left-handed: as far in from that edge", Setting::LeftHanded, 1, 1,
         [](Rig& r) { return r.stick->AnchoredPosition.x; }, 260.0f, -260.0f},
        {"30 fps", Setting::FrameRate, 30, 30,
         [](Rig& r) { return static_cast<float>(r.w.Engine().TargetFrameRate()); }, 60.0f, 30.0f},
        {"a frame rate between the two is the nearer", Setting::FrameRate, 40, 30,
         [](Rig& r) { return static_cast<float>(r.w.Engine().TargetFrameRate()); }, 60.0f, 30.0f},
        {"screen shake off", Setting::ScreenShake, 0, 0, [](Rig& r) { return r.Shakes(); }, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // A new rig for each case, so what one setting changed in the scene does not reach the
        // next.
        Rig r;
        r.w.Step();
        // The starting value is checked as well; otherwise a case could pass because the scene
        // already stood at the changed value.
        EXPECT_FLOAT_EQ(c.Observe(r), c.Default) << c.What << ", before";
        GameSettings::Set(c.Which, c.Value);
        // One frame is all a setting gets to reach the place it acts on.
        r.w.Step();
        EXPECT_FLOAT_EQ(c.Observe(r), c.Changed) << c.What;
        // Read straight from the store, past any correction on reading, so it shows that Set
        // itself stores the corrected number: 5 becomes 25, 400 becomes 150, and a frame rate of
        // 40 becomes 30.
        EXPECT_EQ(Prefs::Global().GetInt(GameSettings::Info(c.Which).Key), c.Stored) << c.What << ", stored";
        EXPECT_EQ(GameSettings::Get(c.Which), c.Stored) << c.What;
    }
}

TEST(GameSettings, AStoredValueOutsideItsRangeReadsAsItsNearestAndAMissingOneAsItsDefault) {
    TestWorld w;
    Prefs& prefs = Prefs::Global();
    // Written straight to the store, past the limits that Set applies, so the correction has to
    // happen on reading: 250 gives 100, 144 gives 60 and -3 gives 0.
    prefs.SetInt("SettingMusicVolume", 250);
    prefs.SetInt("SettingFrameRate", 144);
    prefs.SetInt("SettingInvertY", -3);
    EXPECT_EQ(GameSettings::Get(Setting::MusicVolume), 100);
    EXPECT_EQ(GameSettings::Get(Setting::FrameRate), 60);
    EXPECT_EQ(GameSettings::Get(Setting::InvertY), 0);
    EXPECT_EQ(GameSettings::Get(Setting::ScreenShake), 1) << "shake is on on a fresh install";
    // Like the shake above, never stored in this test, so this is the default.
    EXPECT_EQ(GameSettings::Get(Setting::ControlsOpacity), 100);
    // Describe words the value it is given and does not look at the stored one; nothing was stored
    // for the controls' size here.
    EXPECT_EQ(GameSettings::Describe(Setting::ControlsSize, 120), "120%");
    EXPECT_EQ(GameSettings::Describe(Setting::ScreenShake, 0), "Off");
    EXPECT_EQ(GameSettings::Describe(Setting::FrameRate, 30), "30 fps");
}

TEST(GameSettings, ResetProgressLeavesAFreshInstallsProgressAndKeepsSettingsAndBuildFlags) {
    // Run with and without a holder in the scene, since the file has to be reset in both cases,
    // and with one the record in memory has to follow.
    for (const bool holder : {true, false}) {
        TestWorld w;
        DataManager::ResetInstance();
        Prefs& prefs = Prefs::Global();
        GameData played = GameData::Default();
        played.m_PlayerData.PlayerCoins = 700;
        played.m_EpisodeData[0].m_LevelData[3].Unlock = true;
        // Saved before the holder is created, so the holder starts from the played record with its
        // 700 coins and not from a new one.
        ASSERT_TRUE(SaveLoadData::SaveData(played));
        if (holder) w.Create("DataManager").AddComponent<DataManager>();
        // The progress keys get a value that is not 0, and the reset has to remove them from the
        // store, not just set them back.
        for (const char* key : {"Activity", "UnlockLevel", "TotalLevels", "Cash", "Radod", "Character",
                                "NewGame", "TutorialMove", "TutorialPickUp"})
            prefs.SetInt(key, 3);
        GameSettings::Set(Setting::LookSensitivity, 180);
        GameSettings::Set(Setting::LeftHanded, 1);
        prefs.SetInt("IsFamily", 1);
        prefs.SetInt("POP", 1);
        const unsigned before = GameSettings::Revision();

        GameSettings::ResetProgress();
        // The whole store is compared, so a progress key left behind fails the test just as a lost
        // setting or flag does.
        std::map<std::string, int> left(prefs.All().begin(), prefs.All().end());
        EXPECT_EQ(
            left,
            (std::map<std::string, int>{
                {"IsFamily", 1}, {"POP", 1}, {"SettingLeftHanded", 1}, {"SettingLookSensitivity", 180}}))
            << (holder ? "with" : "without") << " the saved-data holder";
        EXPECT_NE(GameSettings::Revision(), before) << "views of the settings refresh";
        const std::optional<GameData> file = SaveLoadData::LoadData();
        ASSERT_TRUE(file);
        EXPECT_EQ(file->m_PlayerData.PlayerCoins, 0);
        // Level 3 was opened above and is closed again, while level 0 is open as in any new
        // record.
        EXPECT_FALSE(file->m_EpisodeData[0].m_LevelData[3].Unlock);
        EXPECT_TRUE(file->m_EpisodeData[0].m_LevelData[0].Unlock);
        if (holder) {
            EXPECT_EQ(DataManager::Instance()->GetCoins(), 0) << "and so does the record in memory";
        }
        // Clears the static claim before this pass's world is destroyed, so the next pass does not
        // start with a holder that no longer exists.
        DataManager::ResetInstance();
    }
}
