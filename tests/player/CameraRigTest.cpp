/*
 * Runs the camera code in a small simulated world and checks which virtual camera is live, whether
 * the player has control, and when the focus events fire. Rig builds the player, brain, orbit
 * camera, focus shot and HUD, wires them through their fields and steps once, so first-frame setup
 * is done before a test body starts. Tests then trigger something such as Focus(), advance the
 * world's clock and compare times within a few sixtieths of a second. The last test builds its own
 * world instead, because it has to begin with no game manager present.
 */
#include "support/TestHud.hpp"
#include "support/TestWorld.hpp"

#include "core/GameManager.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/camera/CameraSystem.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "player/CameraFocus.hpp"
#include "player/CameraManager.hpp"
#include "player/CharacterController.hpp"
#include "player/ControllerInputManager.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace Nook;
using testing_support::TestWorld;

namespace {

// The pointers are borrowed from objects created in w and are valid only as long as it is. The
// event listeners capture this, so a Rig has to stay where it was constructed: a copy would keep
// recording into the original's events.
struct Rig {
    TestWorld w;
    GameManager* gm;
    ControllerInputManager* controller;
    CameraManager* cameras;
    FreeLookCamera* freeLook;
    CameraFocus* focus;
    VirtualCamera* focusCam;
    std::vector<std::pair<std::string, double>> events;
    UIManager* hud;

    Rig() {
        GameObject& player = w.Create("Player");
        controller = &player.AddComponent<ControllerInputManager>();
        gm = &w.Create("GameManager").AddComponent<GameManager>();
        gm->Player = &player.transform();

        GameObject& cam = w.Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        auto& brain = cam.AddComponent<CameraBrain>();
        GameObject& look = w.Create("FreeLook");
        freeLook = &look.AddComponent<FreeLookCamera>();
        freeLook->Follow = &player.transform();
        // Created unplaced so that the brain and the orbit camera are already assigned when Place
        // brings the manager into the world.
        GameObject& mgr = w.World().CreateUnplaced("CameraManager", nullptr, nullptr);
        cameras = &mgr.AddComponent<CameraManager>();
        cameras->CameraBrain = &brain;
        cameras->MainCamera = freeLook;
        w.World().Place({&mgr});

        GameObject& fc = w.Create("FocusCam");
        focusCam = &fc.AddComponent<VirtualCamera>();
        // This is the resting priority, and the manual-end test expects the shot to be back at 0
        // after its release.
        focusCam->Priority = 0;
        focus = &w.Create("Focus").AddComponent<CameraFocus>();
        focus->VirtualCameraFocus = focusCam;
        // Each event is stored with the world time at which it fired, which lets a test check
        // order and delay from the same list.
        focus->On_VirtualCameraFocus_Start.AddListener([this] { events.emplace_back("start", Now()); });
        focus->On_VirtualCameraFocus_End.AddListener([this] { events.emplace_back("end", Now()); });
        // The TestHud helper is a temporary that ends with this statement. Only the UIManager
        // pointer is kept, which relies on that object outliving the helper.
        hud = testing_support::TestHud(w).hud;
        w.Step(); // the game manager's first frame runs the init list
    }
    double Now() { return w.Time().TimeSinceStart(); }
};

} // namespace

TEST(CameraFocus, DefaultShotHoldsFiveSecondsAndAHalfTenthWithControlOffUntilTheEndEvent) {
    Rig r;
    EXPECT_FALSE(r.focusCam->gameObject().ActiveSelf()) << "hidden on the first frame";
    r.focus->Focus();
    // -1 means "not seen yet", so each time is stored once: cut on the first live frame, released
    // on the first frame after it that is no longer live.
    double cut = -1, released = -1;
    // Starts true and drops to false on the first live frame where CanControl is set, so a true
    // result means control was off for the whole shot.
    bool controlDuringShot = true;
    bool hudFocusedDuringShot = false;
    while (r.Now() < 8.0) {
        r.w.Step();
        const bool live = r.focusCam->gameObject().ActiveSelf();
        if (live && cut < 0) cut = r.Now();
        if (cut >= 0 && !live && released < 0) released = r.Now();
        if (live && r.controller->CanControl) controlDuringShot = false;
        if (live && r.hud->isFocus) hudFocusedDuringShot = true;
        if (live) {
            EXPECT_EQ(r.cameras->CameraBrain->ActiveVirtualCamera(), r.focusCam);
        }
    }
    // Without this stop, a shot that never went live would leave cut at -1 and make the duration
    // below meaningless.
    ASSERT_GT(cut, 0.0);
    // Both ends are sampled once per step, hence the tolerance of 2.5 frames: about 5.06 to 5.14 s
    // passes.
    EXPECT_NEAR(released - cut, 5.1, 2.5 / 60.0);
    EXPECT_TRUE(controlDuringShot);
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[0].first, "start");
    EXPECT_EQ(r.events[1].first, "end");
    EXPECT_NEAR(r.events[1].second, released, 1.5 / 60.0) << "the end event follows a 0 s wait";
    EXPECT_TRUE(r.controller->CanControl);
    EXPECT_TRUE(hudFocusedDuringShot);
    EXPECT_FALSE(r.hud->isFocus) << "the HUD fades back in with the control";
    EXPECT_EQ(r.cameras->CameraBrain->DefaultBlend.Style, BlendStyle::EaseInOut);
    EXPECT_TRUE(r.focus->gameObject().ActiveSelf()) << "an automatic end leaves the focus usable again";
}

TEST(CameraFocus, ManualEndHoldsUntilFocusEndAndThenDeactivatesItself) {
    Rig r;
    r.focus->EndManually = true;
    r.focus->EndEventDelay = 0.5f;
    r.focus->Focus();
    // 12 s is more than twice the 5.1 s that a default shot lasts, so a camera still live here
    // shows that the timer does not end a manual shot.
    r.w.RunFor(12.0);
    EXPECT_TRUE(r.focusCam->gameObject().ActiveSelf());
    EXPECT_EQ(r.events.size(), 1u);
    EXPECT_FALSE(r.controller->CanControl);
    r.focus->FocusEnd();
    EXPECT_FALSE(r.focusCam->gameObject().ActiveSelf()) << "released at once";
    EXPECT_EQ(r.focusCam->Priority, 0);
    // The two runs bracket the 0.5 s EndEventDelay. At 0.45 s the end event must still be pending,
    // and at 0.55 s it must have fired, with control handed back.
    r.w.RunFor(0.45);
    EXPECT_EQ(r.events.size(), 1u);
    r.w.RunFor(0.1);
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_TRUE(r.controller->CanControl);
    EXPECT_FALSE(r.focus->gameObject().ActiveSelf());
}

// Expected timeline from Focus(): camera live at 1.0 s, start event at 1.0 + 0.5 = 1.5 s, end
// blend set at 1.5 + 2.0 = 3.5 s, camera off 0.1 s later. The runs below stop at 0.95, 1.05, 1.55,
// 3.57 and 3.77 s; the odd 2.02 s step is there to land inside the short window between 3.5 and
// 3.6 s.
TEST(CameraFocus, PhasesFollowTheirDelaysAndBlends) {
    Rig r;
    r.focus->StartDelay = 1.0f;
    r.focus->StartEventDelay = 0.5f;
    r.focus->FocusTimer = 2.0f;
    r.focus->BlendModeStart = {BlendStyle::Linear, 1.0f, {}};
    r.focus->BlendModeEnd = {BlendStyle::HardOut, 3.0f, {}};
    r.focus->OnControls = false;
    const double t0 = r.Now();
    r.focus->Focus();
    r.w.RunFor(0.95);
    EXPECT_FALSE(r.focusCam->gameObject().ActiveSelf()) << "still waiting for the start delay";
    EXPECT_TRUE(r.controller->CanControl);
    r.w.RunFor(0.1);
    EXPECT_TRUE(r.focusCam->gameObject().ActiveSelf());
    EXPECT_EQ(r.cameras->CameraBrain->DefaultBlend.Style, BlendStyle::Linear);
    r.w.RunFor(0.5);
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_NEAR(r.events[0].second - t0, 1.5, 2.0 / 60.0);
    r.w.RunFor(2.02);
    EXPECT_EQ(r.cameras->CameraBrain->DefaultBlend.Style, BlendStyle::HardOut) << "end blend armed";
    EXPECT_TRUE(r.focusCam->gameObject().ActiveSelf()) << "for 0.1 s";
    r.w.RunFor(0.2);
    EXPECT_FALSE(r.focusCam->gameObject().ActiveSelf());
    EXPECT_FALSE(r.controller->CanControl) << "OnControls off leaves the player without control";
    EXPECT_TRUE(r.hud->isFocus);
}

TEST(CameraManager, FeedsTheOrbitFromTheLookInputOnlyWhileThePlayerHasControl) {
    Rig r;
    EXPECT_EQ(r.cameras->Controller.Get(), r.controller);
    EXPECT_TRUE(r.freeLook->XAxis.InputAxisName.empty()) << "the manager alone drives the orbit";
    ScriptedInput script;
    // The scripted mouse movement lasts far longer than the 25 frames run below, so the zero input
    // seen later comes from the lost control and not from the script running out.
    script.Axis(0, 600, AxisId::MouseX, 1.0f);
    r.w.Engine().System<InputSystem>().AttachScript(script);
    r.w.RunFrames(5);
    EXPECT_NE(r.freeLook->XAxis.InputValue, 0.0f);
    const float before = r.freeLook->XAxis.Value;
    r.gm->SetControlls(false);
    r.w.RunFrames(10);
    EXPECT_EQ(r.freeLook->XAxis.InputValue, 0.0f);
    EXPECT_EQ(r.freeLook->YAxis.InputValue, 0.0f);
    // Sampled ten frames after control was taken away, so the exact comparison below covers only
    // frames in which the orbit should already be still.
    const float frozen = r.freeLook->XAxis.Value;
    r.w.RunFrames(10);
    EXPECT_EQ(r.freeLook->XAxis.Value, frozen) << "dragging does not orbit without control";
    EXPECT_NE(before, 0.0f) << "the orbit moved while the player had control";
    // Sets the angle directly: control is still off and no frame runs before the check.
    r.cameras->CameraRotateTo(42.0f);
    EXPECT_EQ(r.freeLook->XAxis.Value, 42.0f);
}

// The world is not stepped in this test, so each effect has to be in place when its call returns.
// The changer and the blender are given no camera reference here and must reach the rig's brain by
// themselves.
TEST(CameraManager, ShakeAndBlendSwitches) {
    Rig r;
    auto& shaker = r.w.Create("Shaker").AddComponent<ImpulseSource>();
    r.cameras->DefaultCameraShaker = &shaker;
    r.cameras->Shake();
    EXPECT_EQ(r.w.Engine().System<CameraSystem>().ActiveImpulses(r.Now()), 1);
    auto& changer = r.w.Create("Changer").AddComponent<CameraUpdateChanger>();
    changer.m_UpdateMethod = CameraUpdateMethod::FixedUpdate;
    changer.ChangeCameraUpdateMode();
    EXPECT_EQ(r.cameras->CameraBrain->UpdateMethod, CameraUpdateMethod::FixedUpdate);
    auto& blender = r.w.Create("Blender").AddComponent<MainCameraBlendController>();
    blender.setCamera();
    EXPECT_EQ(r.cameras->CameraBrain->DefaultBlend.Style, BlendStyle::HardIn);
    EXPECT_FLOAT_EQ(r.cameras->CameraBrain->DefaultBlend.Time, 0.5f);
    EXPECT_TRUE(r.cameras->CameraBrain->Enabled());
}

TEST(CameraTargetSetPlayer, WaitsForTheGameManagerThenTargetsThePlayersModel) {
    TestWorld w;
    GameObject& cam = w.Create("Cam");
    auto& vcam = cam.AddComponent<VirtualCamera>();
    auto& setter = cam.AddComponent<CameraTargetSetPlayer>();
    setter.SetLookAt = false;
    w.RunFrames(5);
    EXPECT_FALSE(vcam.Follow) << "no game manager yet";
    GameObject& player = w.Create("Player");
    GameObject& model = w.Create("Model", &player.transform());
    auto& animator = model.AddComponent<Animator>();
    player.AddComponent<CharacterController>().m_Character = &animator;
    // The game manager comes last, so the player, its model and m_Character are already linked.
    // The expected target is the model's transform, not that of the player's root object.
    w.Create("GM").AddComponent<GameManager>().Player = &player.transform();
    w.Step();
    EXPECT_EQ(vcam.Follow.Get(), &model.transform()) << "set on the first frame the game manager exists";
    EXPECT_FALSE(vcam.LookAt);
}
