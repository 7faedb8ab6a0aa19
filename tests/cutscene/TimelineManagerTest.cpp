/*
 * Plays cutscenes in a small scene and checks who is visible, which cutscene owns the skip button
 * and when an end is reported. A cutscene here is a director whose single activation track
 * switches a hooks object on at time 0 and off at the end; the TimelineEvents on that object holds
 * the cutscene's settings and end event. TimelineManager starts it, and the player, the cameras
 * and the button follow. The tests of TimelineController, TimelineHandler, TimelinePlayerSet and
 * IntroEvents use those pieces without PlayFromTimelines.
 */
#include "support/TestWorld.hpp"

#include "core/GameManager.hpp"
#include "cutscene/TimelineController.hpp"
#include "cutscene/TimelineEvents.hpp"
#include "cutscene/TimelineHandler.hpp"
#include "cutscene/TimelineManager.hpp"
#include "cutscene/TimelinePlayerSet.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/camera/VirtualCamera.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/timeline/PlayableDirector.hpp"
#include "platform/ui/Button.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace platform;
using testing_support::TestWorld;

namespace {

// A play scene in small: the game manager with its player and mesh, the cutscene manager with
// its skip button, and cutscenes whose one track switches their start and end hooks.
struct Stage {
    // Declared first, as the player and the mesh are created from it.
    TestWorld w;
    GameObject& player = w.Create("Player");
    GameObject& mesh = w.Create("Mesh", &player.transform());
    Button* skip = nullptr;
    Nook::TimelineManager* manager = nullptr;
    // One count for every cutscene made by this stage, whichever of them ended.
    int ends = 0;

    // The player, its handler and the game manager exist before the TimelineManager is placed. The
    // manager's Player is not set here, yet it holds the player's TimelineHandler after the step,
    // and the skip button is hidden by then.
    Stage() {
        player.AddComponent<TimelineHandler>();
        auto& gm = w.Create("GameManager").AddComponent<Nook::GameManager>();
        gm.Player = &player.transform();
        gm.PlayerMesh = &mesh;
        skip = &w.Create("Skip").AddComponent<Button>();
        GameObject& m = w.World().CreateUnplaced("TimelineManager", nullptr, nullptr);
        manager = &m.AddComponent<Nook::TimelineManager>();
        manager->InitFromGameManager = false;
        manager->SkipButton = skip;
        w.World().Place({&m});
        w.Step();
    }
    // Plain pointers into the stage's world, valid only while the stage lives.
    struct Cutscene {
        PlayableDirector* Director;
        Nook::TimelineEvents* Events;
        GameObject* Cameras;
    };
    // The name is also the asset's file name, so cutscenes of one stage need different names. The
    // single clip starts at 0 and sets the timeline's length, and "Inactive" after playback is
    // what switches the hooks off at the end.
    Cutscene Make(const std::string& name, float length, bool skipAble = true, bool activePlayer = false) {
        w.Content().Write("assets/" + name + ".json",
                          R"({"type": "TimelineAsset", "Tracks": [{"Name": "Events", "Type": "Activation",
            "Settings": {"PostPlayback": "Inactive"}, "Clips": [{"Start": 0, "Duration": )" +
                              std::to_string(length) + "}]}]}");
        LoadContext ctx;
        GameObject& root = w.Create(name);
        auto& director = root.AddComponent<PlayableDirector>();
        director.Timeline = w.Engine().Assets().Load<TimelineAsset>(name, ctx);
        EXPECT_FALSE(ctx.Failed());
        GameObject& cameras = w.Create("Cameras", &root.transform());
        // Off from the start, so that a camera found on later was switched by the cutscene.
        cameras.SetActive(false);
        GameObject& hooks = w.Create("Events", &root.transform());
        // Switched off before the component is added and filled in, so its start cannot run until
        // the track turns the object on.
        hooks.SetActive(false);
        auto& events = hooks.AddComponent<Nook::TimelineEvents>();
        events.SkipAble = skipAble;
        events.ActivePlayer = activePlayer;
        events.Cameras = &cameras;
        // The listener keeps this stage's address, so a stage must not be copied or moved once it
        // has made a cutscene.
        events.OnTimelineEnd.AddListener([this] { ++ends; });
        director.SetGenericBinding("Events", &hooks);
        return {&director, &events, &cameras};
    }
    bool SkipShown() const { return skip->gameObject().ActiveSelf(); }
};

} // namespace

TEST(TimelineManager, CutsceneModeHidesThePlayerAndItsEndBringsItBack) {
    Stage s;
    EXPECT_FALSE(s.SkipShown()) << "hidden from the set-up on";
    EXPECT_EQ(s.manager->Player.Get(), s.player.GetComponent<TimelineHandler>());
    auto c = s.Make("Intro", 2.0f);
    // Everything checked next happens within this call; no frame has run yet.
    s.manager->PlayFromTimelines(c.Director);
    EXPECT_TRUE(s.manager->IsTimelinePlaying);
    EXPECT_FALSE(s.player.ActiveSelf());
    EXPECT_FALSE(s.mesh.ActiveSelf());
    EXPECT_TRUE(c.Cameras->ActiveSelf());
    EXPECT_TRUE(s.SkipShown());
    // Just past the two seconds, so the track has switched the hooks off and the end has been
    // handled.
    s.w.RunFor(2.1);
    EXPECT_FALSE(s.manager->IsTimelinePlaying);
    EXPECT_TRUE(s.player.ActiveSelf());
    EXPECT_TRUE(s.mesh.ActiveSelf());
    EXPECT_FALSE(c.Cameras->ActiveSelf());
    EXPECT_FALSE(s.SkipShown());
    EXPECT_EQ(s.ends, 1);
}

// Skipping jumps to a tenth of a second before the end, 12 - 0.1 = 11.9, and does not stop the
// director. The rest plays out normally, so the end is reached the usual way and is reported once.
TEST(TimelineManager, SkipAt3SecondsOfTwelveMovesTo11Point9AndTheEndStillHappens) {
    Stage s;
    auto c = s.Make("Long", 12.0f);
    s.manager->PlayFromTimelines(c.Director);
    s.w.RunFor(3.0);
    s.skip->Click();
    EXPECT_NEAR(c.Director->Time(), 11.9, 1e-9);
    EXPECT_EQ(s.ends, 0);
    s.w.RunFor(0.05);
    EXPECT_TRUE(s.manager->IsTimelinePlaying) << "still playing its last tenth";
    // With the 0.05 s before it this makes 0.15 s since the jump, more than the tenth that was
    // left.
    s.w.RunFor(0.1);
    EXPECT_EQ(s.ends, 1);
    EXPECT_TRUE(s.player.ActiveSelf());
}

TEST(TimelineManager, AnUnskippableCutsceneNeverShowsSkipAndActivePlayerKeepsTheMesh) {
    Stage s;
    auto c = s.Make("Caught", 1.0f, /*skipAble=*/false, /*activePlayer=*/true);
    s.manager->PlayFromTimelines(c.Director);
    EXPECT_FALSE(s.SkipShown());
    // The player object goes off even with ActivePlayer; the setting spares only the mesh's own
    // switch.
    EXPECT_FALSE(s.player.ActiveSelf());
    EXPECT_TRUE(s.mesh.ActiveSelf()) << "the mesh itself stays switched on";
    s.w.RunFor(1.1);
    // Looked at again after the end, since bringing the player back must not bring up the button.
    EXPECT_FALSE(s.SkipShown());
    EXPECT_TRUE(s.player.ActiveSelf());
}

TEST(TimelineManager, ASecondCutsceneTakesTheSkipButtonFromTheFirst) {
    Stage s;
    auto first = s.Make("First", 10.0f);
    auto second = s.Make("Second", 10.0f);
    s.manager->PlayFromTimelines(first.Director);
    s.w.RunFor(1.0);
    s.manager->PlayFromTimelines(second.Director);
    s.w.RunFor(1.0);
    // Only the second may react: it jumps to 10 - 0.1 = 9.9, while the first stands near 2 s. Had
    // the first kept its listener, it would be at 9.9 too and the button would count two.
    s.skip->Click();
    EXPECT_NEAR(second.Director->Time(), 9.9, 1e-9);
    EXPECT_LT(first.Director->Time(), 3.0) << "the first plays on";
    EXPECT_EQ(s.skip->OnClick.ListenerCount(), 1u);
}

TEST(TimelineController, PlayerSetBindsOnlyThePlayerAndCameraTracks) {
    Stage s;
    auto c = s.Make("Bound", 1.0f);
    auto& controller = c.Director->gameObject().AddComponent<Nook::TimelineController>();
    controller.playableDirector = c.Director;
    controller.SetPlayer = true;
    // Read before Play, to compare with the binding found afterwards.
    GameObject* events = c.Director->GetGenericBinding("Events");
    controller.Play();
    EXPECT_EQ(c.Director->GetGenericBinding("Events"), events) << "an authored binding stays";
    EXPECT_EQ(c.Director->GetGenericBinding("Player"), nullptr) << "no such track, nothing bound";
    EXPECT_TRUE(c.Director->IsPlaying());
}

TEST(TimelineHandler, HandsTheModelToTheTimelineAndTakesItBackAsFirstChild) {
    TestWorld w;
    GameObject& root = w.Create("Grandpa");
    auto& animator = root.AddComponent<Animator>();
    w.Content().Write("assets/Empty.json", R"({"type": "AnimatorController", "Layers": [{"Name": "Base",
        "DefaultState": "Idle", "States": [{"Name": "Idle"}]}]})");
    LoadContext ctx;
    // The root's animator needs a controller here, or taking it away and giving it back would not
    // show.
    animator.Controller = w.Engine().Assets().Load<AnimatorController>("Empty", ctx);
    ASSERT_FALSE(ctx.Failed()) << ctx.Errors().front();
    // Created before the model, which therefore starts as the second child; index 0 at the end
    // proves that the handler placed it first.
    w.Create("Hat", &root.transform());
    GameObject& modelObject = w.Create("Model", &root.transform());
    auto& model = modelObject.AddComponent<Animator>();
    auto& grounder = modelObject.AddComponent<FootGroundingIK>();
    auto& handler = root.AddComponent<TimelineHandler>();
    handler.m_Character = &model;
    handler.IsTimeLine(true);
    EXPECT_EQ(animator.Controller, nullptr) << "the timeline alone animates it";
    EXPECT_EQ(modelObject.transform().Parent(), nullptr) << "detached to the scene root";
    EXPECT_FALSE(grounder.Enabled());
    handler.IsTimeLine(false);
    EXPECT_TRUE(grounder.Enabled()) << "found again though its model was away";
    EXPECT_NE(animator.Controller, nullptr);
    EXPECT_EQ(modelObject.transform().Parent(), &root.transform());
    EXPECT_EQ(modelObject.transform().SiblingIndex(), 0u) << "its first child";
    // A model already detached when a cutscene starts is brought home instead.
    modelObject.transform().SetParent(nullptr, true);
    handler.IsTimeLine(true);
    EXPECT_EQ(modelObject.transform().Parent(), &root.transform());
}

TEST(TimelineHandler, SwitchesTheFootGroundingSolverOffForTheTimeline) {
    TestWorld w;
    GameObject& root = w.Create("Actor");
    GameObject& model = w.Create("Model", &root.transform());
    auto& grounder = model.AddComponent<FootGroundingIK>();
    auto& handler = root.AddComponent<TimelineHandler>();
    // No m_Character is set and the model has no animator, so the handler has to find the solver
    // among its children by itself.
    handler.IsTimeLine(true);
    EXPECT_FALSE(grounder.Enabled());
    handler.IsTimeLine(false);
    EXPECT_TRUE(grounder.Enabled());
}

// The stored number is an index into Targets: 0 gives the mother, 1 the nanny. It is written
// before the setter is placed, because the choice is made once the setter is in the world.
TEST(TimelinePlayerSet, TheStoredCharacterPicksTheTarget) {
    for (int character : {0, 1}) {
        TestWorld w;
        Prefs::Global().SetInt("Character", character);
        auto& cam = w.Create("Cam").AddComponent<VirtualCamera>();
        Transform& mother = w.Create("Mother").transform();
        Transform& nanny = w.Create("Nanny").transform();
        GameObject& setter = w.World().CreateUnplaced("Set", nullptr, nullptr);
        auto& set = setter.AddComponent<TimelinePlayerSet>();
        set.Camera = &cam;
        set.Targets = {&mother, &nanny};
        set.LookAt = true;
        w.World().Place({&setter});
        w.Step();
        EXPECT_EQ(cam.LookAt.Get(), character == 0 ? &mother : &nanny);
        EXPECT_EQ(cam.Follow.Get(), nullptr) << "Follow was not asked for";
    }
    // These preferences are shared by the whole process, so the value goes back to 0 for the tests
    // that follow.
    Prefs::Global().SetInt("Character", 0);
}

TEST(TimelineHandler, TheRootFollowsTheModelTheTimelineMovesAfterEveryFrame) {
    Stage s;
    GameObject& actor = s.w.Create("Actor");
    GameObject& modelObject = s.w.Create("Model", &actor.transform());
    auto& model = modelObject.AddComponent<Animator>();
    auto& handler = actor.AddComponent<TimelineHandler>();
    handler.m_Character = &model;
    handler.IsTimeLine(true);
    // Set by hand in place of a running cutscene, as no director plays here.
    s.manager->IsTimelinePlaying = true;
    // The model is detached by now, so this moves it alone; the root has to catch up within the
    // next step.
    modelObject.transform().SetPosition({3, 0, 1});
    s.w.Step();
    EXPECT_NEAR(glm::distance(actor.transform().Position(), glm::vec3(3, 0, 1)), 0.0f, 1e-5f);
    s.manager->IsTimelinePlaying = false;
    handler.IsTimeLine(false);
    // An offset under the root that would be lost if the handler still lined the two up after the
    // cutscene.
    modelObject.transform().SetLocalPosition({0.5f, 0, 0});
    s.w.Step();
    EXPECT_NEAR(glm::length(modelObject.transform().LocalPosition() - glm::vec3(0.5f, 0, 0)), 0.0f, 1e-5f)
        << "a model at home is left where it is";
}

TEST(IntroEvents, SwitchesItsCamerasAndLeavesThePlayerAndTheSkipButtonAlone) {
    Stage s;
    GameObject& cameras = s.w.Create("Cameras");
    cameras.SetActive(false);
    GameObject& hooks = s.w.Create("Intro");
    // Off while the component is set up and the listeners are added, so the first start is the one
    // counted below.
    hooks.SetActive(false);
    auto& intro = hooks.AddComponent<Nook::IntroEvents>();
    intro.Cameras = &cameras;
    int starts = 0, ends = 0;
    intro.OnTimelineStart.AddListener([&] { ++starts; });
    intro.OnTimelineEnd.AddListener([&] { ++ends; });
    // No director is involved: switching the object on is the start, and switching it off is the
    // end.
    hooks.SetActive(true);
    EXPECT_TRUE(cameras.ActiveSelf());
    EXPECT_EQ(starts, 1);
    // Unlike a cutscene started by the manager, this one leaves the player visible and the playing
    // flag down.
    EXPECT_TRUE(s.player.ActiveSelf());
    EXPECT_FALSE(s.SkipShown());
    EXPECT_FALSE(s.manager->IsTimelinePlaying);
    hooks.SetActive(false);
    EXPECT_FALSE(cameras.ActiveSelf());
    EXPECT_EQ(ends, 1);
}
