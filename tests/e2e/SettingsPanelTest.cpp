// The settings panel as a player meets it, every change made with a finger on the real
// content: opened from the main menu, a value changed and still there after a restart; the
// progress reset, taken back once and then confirmed; and from the pause panel, where the
// controls change sides and size under the player's eyes and the look speed changes the turn.

#include "e2e/HousePlayer.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/camera/FreeLookCamera.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/runtime/Screen.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"
#include "progress/GameSettings.hpp"
#include "progress/Wallet.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace platform;
using house_test::Player;
using testing_support::TempDir;

namespace {

constexpr const char* Panel = "SettingsCanvas/SettingsPanel";
// It ends in a slash so that a setting's name can follow directly: Box + "InvertY" + "/Widget" is
// the control and "/Value" the text beside it.
const std::string Box = std::string(Panel) + "/Box/";

// A finger on a control at a fraction of its width and height (0.5, 0.5: the middle).
void TapAt(Player& p, const std::string& path, glm::vec2 at = {0.5f, 0.5f}) {
    GameObject* control = p.Find(path);
    ASSERT_TRUE(control && control->ActiveInHierarchy()) << path << " is not shown";
    const RectF r = p.ui->ScreenRectOf(*control);
    // The height is counted back from Max.y: at.y = 0.25 lands at 0.75 of the way from Min.y to
    // Max.y. The default middle is the same either way.
    const glm::vec2 pixel = r.Min + (r.Max - r.Min) * glm::vec2(at.x, 1.0f - at.y);
    p.ui->HandlePointer(PointerInput::Down(5, pixel));
    // A frame runs between down and up, so the press and the release reach the UI on separate
    // frames, as a real finger's would.
    p.w.Step();
    p.ui->HandlePointer(PointerInput::Up(5, pixel));
    p.w.Step();
}

// A finger down on the slider's handle, dragged to `to` (a fraction of its width), let go.
void Drag(Player& p, const std::string& setting, float to) {
    GameObject* slider = p.Find(Box + setting + "/Widget");
    ASSERT_TRUE(slider && slider->ActiveInHierarchy()) << setting;
    const RectF track = p.ui->ScreenRectOf(*slider);
    // The handle is looked up where it is now, so the drag starts on it whatever value the slider
    // already holds.
    const RectF handle = p.ui->ScreenRectOf(*p.Find(Box + setting + "/Widget/Handle"));
    const glm::vec2 from = handle.Center();
    // Only x changes. On a track from 100 to 500 pixels, 0.25 ends the drag at 200.
    const glm::vec2 end(track.Min.x + (track.Max.x - track.Min.x) * to, from.y);
    p.ui->HandlePointer(PointerInput::Down(6, from));
    p.w.Step();
    // Eight equal moves, one on each frame; the eighth lands exactly on the end, so the release
    // after it adds no movement.
    for (int i = 1; i <= 8; ++i) {
        p.ui->HandlePointer(PointerInput::Move(6, from + (end - from) * (static_cast<float>(i) / 8.0f)));
        p.w.Step();
    }
    p.ui->HandlePointer(PointerInput::Up(6, end));
    p.w.Step();
}

std::string ValueShown(Player& p, const std::string& setting) {
    return p.Find(Box + setting + "/Value")->GetComponent<Text>()->Content;
}

float SliderValue(Player& p, const std::string& setting) {
    // This is the slider's own number in percent, 25 for "25%"; the tests divide it by 100 to
    // compare it with a volume, an opacity or a speed.
    return p.Find(Box + setting + "/Widget")->GetComponent<Slider>()->Value;
}

bool ToggleOn(Player& p, const std::string& setting) {
    return p.Find(Box + setting + "/Widget")->GetComponent<Toggle>()->IsOn;
}

// The main menu, its first frames played, on the settings file `settings` (a restart reads
// the same file again).
void OpenMenu(Player& p, const std::string& settings) {
    // The order matters: the old SaveManager goes and the settings file is opened before the world
    // begins and the menu loads, so the menu starts from what that file holds.
    SaveManager::ResetInstance();
    Prefs::Global().Open(settings);
    p.Begin();
    ASSERT_TRUE(p.w.Scenes().LoadScene("MainMenu"));
    p.w.RunFrames(3);
}

float MusicVolume(Player& p) {
    // Read from the audio system and not from the slider, so it shows that the setting has reached
    // the sound.
    return p.w.Engine().System<AudioSystem>().GroupVolume(AudioGroup::Music);
}

RectF OnScreen(Player& p, const std::string& hudControl) {
    return p.ui->ScreenRectOf(*p.Hud(hudControl));
}

} // namespace

TEST(SettingsPanel, ChangedFromTheMenuAndStillSetAfterARestart) {
    // Declared outside the block so that the folder outlives the first player and the second can
    // open the same file.
    TempDir keep;
    const std::string file = keep.File("settings.json");
    float music = 0.0f;
    {
        Player p;
        OpenMenu(p, file);
        EXPECT_FALSE(p.ActiveAt(Panel));
        TapAt(p, "Canvas/SettingsButton");
        ASSERT_TRUE(p.ActiveAt(Panel));
        EXPECT_EQ(ValueShown(p, "MusicVolume"), "100%") << "a fresh install plays at full volume";
        EXPECT_EQ(ValueShown(p, "ScreenShake"), "On");

        Drag(p, "MusicVolume", 0.25f);
        // The drag works in pixels and may miss 25 slightly, so the value reached is read back,
        // and the checks before and after the restart compare with that.
        music = SliderValue(p, "MusicVolume");
        EXPECT_NEAR(music, 25.0f, 1.0f);
        EXPECT_EQ(ValueShown(p, "MusicVolume"), std::to_string(static_cast<int>(music)) + "%");
        EXPECT_FLOAT_EQ(MusicVolume(p), music / 100.0f) << "the music changes at once";
        TapAt(p, Box + "InvertY/Widget");
        EXPECT_EQ(ValueShown(p, "InvertY"), "On");
        TapAt(p, Box + "FrameRate/Widget");
        EXPECT_EQ(ValueShown(p, "FrameRate"), "30 fps");
        EXPECT_EQ(p.w.Engine().TargetFrameRate(), 30);
        TapAt(p, Box + "BackButton");
        EXPECT_FALSE(p.ActiveAt(Panel));
    }
    // The first player and its world are gone by now; what the second one knows of the changes has
    // to come from the file.
    Player again;
    OpenMenu(again, file);
    EXPECT_FLOAT_EQ(MusicVolume(again), music / 100.0f) << "the menu opens at the stored volume";
    EXPECT_EQ(again.w.Engine().TargetFrameRate(), 30);
    TapAt(again, "Canvas/SettingsButton");
    EXPECT_FLOAT_EQ(SliderValue(again, "MusicVolume"), music);
    EXPECT_EQ(ValueShown(again, "MusicVolume"), std::to_string(static_cast<int>(music)) + "%");
    EXPECT_TRUE(ToggleOn(again, "InvertY"));
    // Off is the 30 fps position: the single tap before the restart turned the toggle from on to
    // off.
    EXPECT_FALSE(ToggleOn(again, "FrameRate"));
    EXPECT_EQ(ValueShown(again, "LookSensitivity"), "100%") << "what was not changed stays as it was";
}

TEST(SettingsPanel, ResetProgressAsksFirstThenStartsTheMenuOverAndKeepsTheSettings) {
    TempDir keep;
    Player p;
    OpenMenu(p, keep.File("settings.json"));
    Prefs& prefs = Prefs::Global();
    // Six keys of progress and one setting, all away from their starting values, so that the
    // checks below can tell what a reset clears from what it keeps.
    for (const auto& [key, value] : {std::pair{"UnlockLevel", 4},
                                     {"Activity", 4},
                                     {"Cash", 450},
                                     {"Radod", 1},
                                     {"Character", 1},
                                     {"TutorialMove", 1},
                                     {"SettingControlsSize", 130}})
        prefs.SetInt(key, value);
    ASSERT_TRUE(p.w.Scenes().LoadScene("MainMenu")); // shows that progress
    p.w.RunFrames(3);
    EXPECT_EQ(p.Find("Canvas/CashBox/Cash")->GetComponent<Text>()->Content, "$450");
    EXPECT_FALSE(p.ActiveAt("Stage/Nanny/Lock"));

    TapAt(p, "Canvas/SettingsButton");
    TapAt(p, Box + "ResetButton");
    ASSERT_TRUE(p.ActiveAt(std::string(Panel) + "/ResetConfirm")) << "a reset asks first";
    TapAt(p, std::string(Panel) + "/ResetConfirm/Box/Cancel");
    EXPECT_FALSE(p.ActiveAt(std::string(Panel) + "/ResetConfirm"));
    EXPECT_TRUE(p.ActiveAt(Panel));
    EXPECT_EQ(prefs.GetInt("Cash"), 450) << "taken back: nothing goes";
    EXPECT_EQ(prefs.GetInt("UnlockLevel"), 4);

    TapAt(p, Box + "ResetButton");
    TapAt(p, std::string(Panel) + "/ResetConfirm/Box/Reset");
    EXPECT_FALSE(p.ActiveAt(Panel));
    EXPECT_TRUE(p.ActiveAt("Canvas/Loading")) << "the menu loads again";
    // The old menu's loading screen stays up until the new menu replaces it.
    ASSERT_TRUE(p.w.RunUntil([&] { return !p.ActiveAt("Canvas/Loading"); }, 3.0)) << "the menu starts over";
    p.w.RunFrames(3);
    EXPECT_EQ(p.Find("Canvas/CashBox/Cash")->GetComponent<Text>()->Content, "$0");
    EXPECT_TRUE(p.ActiveAt("Stage/Nanny/Lock")) << "the nanny is for sale again";
    // A key passes when it is gone or when it holds 0, so the reset may either delete it or write
    // it back to zero.
    for (const char* key : {"UnlockLevel", "Activity", "Cash", "Radod", "Character", "TutorialMove"})
        EXPECT_FALSE(prefs.HasKey(key) && prefs.GetInt(key) != 0) << key;
    EXPECT_EQ(prefs.GetInt("SettingControlsSize"), 130) << "the settings stay";
    TapAt(p, "Canvas/SettingsButton");
    EXPECT_EQ(ValueShown(p, "ControlsSize"), "130%");
}

TEST(SettingsPanel, FromThePausePanelTheControlsChangeSidesAndSizeAndTheStickStillWalks) {
    Player p;
    ASSERT_TRUE(p.Load());
    // The layout before any change, kept as the measure for the later checks. The two assertions
    // below make sure the stick starts left and the jump button right, or the swap would prove
    // nothing.
    const RectF stick = OnScreen(p, "Joystick"), jump = OnScreen(p, "JumpButton"),
                pause = OnScreen(p, "PauseButton");
    const float middle = static_cast<float>(Screen::Width()) / 2.0f;
    ASSERT_LT(stick.Center().x, middle);
    ASSERT_GT(jump.Center().x, middle);

    p.Tap("PauseButton");
    ASSERT_TRUE(p.ActiveAt("HUD/PausePanel"));
    p.TapAt("HUD/PausePanel/SettingsButton");
    ASSERT_TRUE(p.ActiveAt(Panel));
    EXPECT_FALSE(p.ActiveAt("HUD/PausePanel"));
    TapAt(p, Box + "LeftHanded/Widget");
    // The far right of the track is the slider's maximum, 150%, which is where the factor 1.5 in
    // the size check comes from.
    Drag(p, "ControlsSize", 1.0f);
    EXPECT_EQ(ValueShown(p, "ControlsSize"), "150%");
    Drag(p, "ControlsOpacity", 0.5f);
    const float opacity = SliderValue(p, "ControlsOpacity") / 100.0f;
    const RectF mirrored = OnScreen(p, "Joystick");
    // A mirror image about the middle: on a screen 1920 wide, a stick centred at 300 must move to
    // 1920 - 300 = 1620. The centre has to hold even though the stick has also grown.
    EXPECT_NEAR(mirrored.Center().x, 2.0f * middle - stick.Center().x, 2.0f)
        << "the stick on the right, as far in";
    EXPECT_NEAR(mirrored.Size().x, 1.5f * stick.Size().x, 2.0f);
    EXPECT_LT(OnScreen(p, "JumpButton").Center().x, middle) << "the buttons on the left";
    EXPECT_NEAR(OnScreen(p, "PauseButton").Center().x, pause.Center().x, 1.0f)
        << "the pause button keeps its corner";
    EXPECT_NEAR(OnScreen(p, "PauseButton").Size().x, pause.Size().x, 1.0f)
        << "and its size, clear of its neighbour";
    // Opacity reaches the pause button too, although side and size leave it alone.
    for (const char* control : {"Joystick", "JumpButton", "PauseButton"})
        EXPECT_FLOAT_EQ(p.Hud(control)->GetComponent<CanvasGroup>()->Alpha, opacity) << control;

    TapAt(p, Box + "BackButton");
    EXPECT_FALSE(p.ActiveAt(Panel));
    ASSERT_TRUE(p.ActiveAt("HUD/PausePanel")) << "back to the pause panel";
    p.TapAt("HUD/PausePanel/ResumeButton");
    EXPECT_FLOAT_EQ(p.w.Time().TimeScale(), 1.0f);

    // A finger on the stick, now on the right, pushed up: she walks ahead.
    const glm::vec2 at = mirrored.Center(), start = p.At();
    // The finger goes down in the middle of the stick and moves 0.45 of its height, just short of
    // the edge. It is then held for a second with no further events.
    p.ui->HandlePointer(PointerInput::Down(8, at));
    p.ui->HandlePointer(PointerInput::Move(8, at - glm::vec2(0.0f, mirrored.Size().y * 0.45f)));
    p.w.RunFor(1.0);
    p.ui->HandlePointer(PointerInput::Up(8, at));
    // A few frames after the release let the walk come to rest before the distance is measured.
    p.w.RunFrames(10);
    EXPECT_GT(glm::distance(p.At(), start), 0.5f) << "the stick on the right walks her";
}

TEST(SettingsPanel, TheLookSpeedSetInPlayTurnsTheViewAndTheMotherFasterAlike) {
    Player p;
    ASSERT_TRUE(p.Load());
    auto& view = *p.Find("Player Camera")->GetComponent<FreeLookCamera>();
    // The same drag of the look, half a second of it.
    auto turn = [&] {
        // Both angles are noted first because the result is how far each has turned, not where it
        // points.
        const float view0 = view.XAxis.Value, mother0 = p.Yaw();
        for (int i = 0; i < 30; ++i) {
            p.input->AddVirtualAxis("Mouse X", 0.2f);
            p.w.Step();
        }
        // Frames without input, so that any turning that lags behind the drag is still counted.
        p.w.RunFrames(30);
        // The remainder takes the short way round the circle: from 350 to 10 degrees the
        // difference is -340, which becomes 20.
        return std::pair{std::remainder(view.XAxis.Value - view0, 360.0f),
                         std::remainder(p.Yaw() - mother0, 360.0f)};
    };
    const auto [view1, mother1] = turn();
    // The later check scales this turn, so a view that hardly moved would make it meaningless.
    ASSERT_GT(view1, 5.0f);

    p.Tap("PauseButton");
    p.TapAt("HUD/PausePanel/SettingsButton");
    // The share of the track for 200%: 175 / 275, about 0.64.
    Drag(p, "LookSensitivity", (200.0f - 25.0f) / (300.0f - 25.0f)); // the range is 25% to 300%
    const float speed = SliderValue(p, "LookSensitivity") / 100.0f;
    EXPECT_NEAR(speed, 2.0f, 0.03f);
    TapAt(p, Box + "BackButton");
    p.TapAt("HUD/PausePanel/ResumeButton");
    const auto [view2, mother2] = turn();
    // With a first turn of 20 degrees and a speed of 2, the second must be 40, give or take 1. The
    // mother is allowed 1.5 degrees more than her own 5%.
    EXPECT_NEAR(view2, speed * view1, 0.05f * view1);
    EXPECT_NEAR(mother2, speed * mother1, 0.05f * mother1 + 1.5f);
}

TEST(SettingsPanel, AResetFromThePausePanelLeavesTheLevelForAFreshMainMenu) {
    Player p;
    Prefs::Global().SetInt("UnlockLevel", 2);
    Prefs::Global().SetInt("Cash", 250);
    ASSERT_TRUE(p.Load());
    p.Tap("PauseButton");
    p.TapAt("HUD/PausePanel/SettingsButton");
    // One setting is changed before the reset, so there is something that must survive it.
    TapAt(p, Box + "ScreenShake/Widget");
    TapAt(p, Box + "ResetButton");
    TapAt(p, std::string(Panel) + "/ResetConfirm/Box/Reset");
    EXPECT_TRUE(p.ActiveAt("HUD/Loading")) << "the main menu loads behind the loading screen";
    ASSERT_TRUE(p.w.RunUntil([&] { return p.InScene("MainMenu"); }, 5.0));
    EXPECT_FLOAT_EQ(p.w.Time().TimeScale(), 1.0f) << "not left paused";
    EXPECT_EQ(Prefs::Global().GetInt("UnlockLevel"), 0);
    EXPECT_EQ(Prefs::Global().GetInt("Cash"), 0);
    // The fallback of 1 matters: if the reset had removed the key this would read 1 and fail, so
    // the 0 has to be stored.
    EXPECT_EQ(Prefs::Global().GetInt("SettingScreenShake", 1), 0) << "the shake stays off";
}

TEST(SettingsPanel, LeftHandedLevel7HasItsDiaperButtonOnTheLeftStillTakingTaps) {
    Player p;
    // The index counts from zero, so 6 is level 7. It and the left-handed setting are stored
    // before the load, so the level comes up with both already in place.
    Prefs::Global().SetInt("Activity", 6);
    progress::GameSettings::Set(progress::Setting::LeftHanded, 1);
    ASSERT_TRUE(p.Load());
    const float middle = static_cast<float>(Screen::Width()) / 2.0f;
    GameObject* diaper = p.Find("Activities/Level7/SprayHud/DiaperButton");
    ASSERT_TRUE(diaper && diaper->ActiveInHierarchy());
    EXPECT_LT(p.ui->ScreenRectOf(*diaper).Center().x, middle) << "the level's own button goes left too";
    EXPECT_GT(OnScreen(p, "Joystick").Center().x, middle);
    // The tap is aimed at the button's present rectangle, so it follows the button to the left
    // side; the message below shows that the press got through.
    TapAt(p, "Activities/Level7/SprayHud/DiaperButton");
    EXPECT_EQ(p.Find("HUD/Error")->GetComponent<Text>()->Content, "Get closer to the changing table")
        << "a tap on it from afar still asks her to come closer";
}
