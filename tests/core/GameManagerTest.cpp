/*
 * Exercises the game manager as the hub other managers hang on to: a list of init calls run on the
 * first frame, a tick list run each frame, and a static lookup of the scene's instance. Test
 * members join and leave these lists and write their names to a shared journal, whose order is
 * then compared. Further tests cover its scene operations, wiping the saved preferences, and
 * advert and analytics calls with a missing, failing or working service. Much of the manager's
 * state is filled on its first frame, so tests that need it step the world once first.
 */
#include "support/Probes.hpp"
#include "support/TestHud.hpp"
#include "support/TestWorld.hpp"

#include "core/GameManager.hpp"
#include "core/NookMethods.hpp"
#include "core/WarnOnce.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/services/Ads.hpp"
#include "platform/services/Analytics.hpp"
#include "player/CameraManager.hpp"
#include "player/ControllerInputManager.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace testing_support;
using Nook::GameManager;

namespace {

// A per-frame list member in the way the managers join: on enable, off on disable.
struct Member : Behaviour, Nook::IUpdateOptimizer {
    std::string name;
    std::function<void(Member&)> onTick;
    void OnEnable() override { AddUpdate(); }
    void OnDisable() override { RemoveUpdate(); }
    // An entry is the pair of this object and the method given as template argument; Leave must
    // name the same pair to find it. The manager has to exist by the time a member is enabled, as
    // the lookup is used here without a check.
    void AddUpdate() override { GameManager::Instance()->m_TickUpdate.Join<&Member::TickUpdate>(this); }
    void RemoveUpdate() override {
        // Members can be disabled while the world is being torn down, when there may be no manager
        // left to leave.
        if (auto* gm = GameManager::Instance()) gm->m_TickUpdate.Leave<&Member::TickUpdate>(this);
    }
    void TickUpdate() override {
        // The name is recorded before the callback runs, so whatever the callback triggers comes
        // later in the journal.
        Journal().push_back(name);
        if (onTick) onTick(*this);
    }
    // Members do not join the init list by themselves; a test that wants this call adds it by
    // hand.
    void Init() { Journal().push_back("init " + name); }
};

struct Fixture {
    TestWorld w;
    GameManager* gm;
    GameObject* player;
    Fixture() {
        player = &w.Create("Player");
        player->AddComponent<Nook::ControllerInputManager>();
        gm = &w.Create("GameManager").AddComponent<GameManager>();
        // Player is assigned after the manager has been added but before any step, in time for the
        // first frame, which looks up the controller on it.
        gm->Player = &player->transform();
    }
    Member& AddMember(const std::string& name) {
        auto& m = w.Create(name).AddComponent<Member>();
        m.name = name;
        return m;
    }
};

} // namespace

TEST(GameManager, FirstFrameSetsFrameRateControllerAndRunsTheInitListInJoiningOrder) {
    Fixture f;
    // The order b, a, c is neither sorted nor reversed, so getting it back can only come from the
    // order of joining.
    for (const char* n : {"b", "a", "c"}) {
        auto& m = f.AddMember(n);
        f.gm->m_InitAllBehavior.Join<&Member::Init>(&m);
    }
    auto& bgm = f.w.Create("Music");
    bgm.SetTag("BGM");
    auto& source = bgm.AddComponent<AudioSource>();
    // The journal is shared between tests and may hold earlier entries.
    Journal().clear();
    f.w.Step();
    EXPECT_EQ(f.w.Engine().TargetFrameRate(), 60);
    EXPECT_EQ(f.gm->Controller.Get(), f.player->GetComponent<Nook::ControllerInputManager>());
    // Guards the comparison below, which reads three entries from the start. It looks at no more
    // than these because the members' ticks land in the same journal.
    ASSERT_GE(Journal().size(), 3u);
    EXPECT_EQ(std::vector<std::string>(Journal().begin(), Journal().begin() + 3),
              (std::vector<std::string>{"init b", "init a", "init c"}));
    EXPECT_TRUE(source.Mute);
    f.w.Step();
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "init a"), 1) << "the init list runs once";
}

TEST(GameManager, FirstFrameWithoutMusicCompletes) {
    Fixture f;
    f.w.Step();
    EXPECT_TRUE(f.gm->Initialised());
    EXPECT_EQ(f.w.Log().ErrorCount(), 0u);
}

TEST(GameManager, LazyLookupFindsAManagerCreatedLaterAndTheNewOneAfterAReload) {
    TestWorld w;
    w.WriteScene("Gameplay", R"({"objects": [{"name": "Early", "components": [{"type": "Test::Recorder"}]},
                                            {"name": "GM", "components": [{"type": "Nook::GameManager"}]}]})");
    ASSERT_TRUE(w.Scenes().LoadScene("Gameplay"));
    GameManager* first = GameManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, w.World().Find("GM")->GetComponent<GameManager>());
    ASSERT_TRUE(w.Scenes().LoadScene("Gameplay"));
    GameManager* second = GameManager::Instance();
    ASSERT_NE(second, nullptr);
    // The first manager went with the scene that was replaced, so its pointer is only compared and
    // not followed.
    EXPECT_NE(second, first);
    EXPECT_EQ(second, w.World().Find("GM")->GetComponent<GameManager>());
}

TEST(GameManager, MemberCreatedBeforeTheManagerJoinsTheSameManager) {
    TestWorld w;
    w.WriteScene("Gameplay", R"({"objects": [{"name": "Early", "components": [{"type": "Test::Recorder"}]},
                                            {"name": "GM", "components": [{"type": "Nook::GameManager"}]}]})");
    // Awake of a manager placed first: the lookup already sees the scene's game manager.
    struct EarlyJoiner : Behaviour {
        GameManager* seen = nullptr;
        void Awake() override { seen = GameManager::Instance(); }
    };
    ASSERT_TRUE(w.Scenes().LoadScene("Gameplay"));
    // Awake runs inside AddComponent, so the instance it saw can be compared at once, without a
    // step.
    auto& j = w.World().Find("Early")->AddComponent<EarlyJoiner>();
    EXPECT_EQ(j.seen, GameManager::Instance());
    EXPECT_EQ(GameManager::Claimed(), w.World().Find("GM")->GetComponent<GameManager>())
        << "the manager's own claim left the found instance alone";
}

// A manager placed above the game manager in the scene file wakes first: it must join the
// scene's game manager through the lookup, and be initialised once, on the first frame, with
// the player's controller already known.
TEST(GameManager, ManagerAboveTheGameManagerInTheSceneFileJoinsItsInitList) {
    TestWorld w;
    w.WriteScene("Gameplay", R"({"objects": [
        {"name": "Cameras", "components": [{"type": "Nook::CameraManager"}]},
        {"name": "Mother", "components": [{"type": "Nook::ControllerInputManager"}]},
        {"name": "GM", "components": [{"type": "Nook::GameManager", "Player": "Mother"}]}]})");
    ASSERT_TRUE(w.Scenes().LoadScene("Gameplay"));
    auto* gm = w.World().Find("GM")->GetComponent<GameManager>();
    auto* cameras = w.World().Find("Cameras")->GetComponent<Nook::CameraManager>();
    ASSERT_TRUE(gm && cameras);
    EXPECT_EQ(GameManager::Claimed(), gm)
        << "the game manager's own claim kept the instance the lookup found";
    EXPECT_EQ(gm->m_InitAllBehavior.Count(), 1u) << "the camera manager joined before the game manager woke";
    EXPECT_FALSE(cameras->gameManager) << "not initialised before the first frame";
    w.Step();
    EXPECT_TRUE(gm->Initialised());
    EXPECT_EQ(cameras->gameManager.Get(), gm);
    auto* controller = w.World().Find("Mother")->GetComponent<Nook::ControllerInputManager>();
    EXPECT_EQ(gm->Controller.Get(), controller);
    EXPECT_EQ(cameras->Controller.Get(), controller);
    // Cleared by hand so that a second run of the init list would show: it would fill the field
    // again.
    cameras->gameManager = nullptr;
    w.RunFrames(3);
    EXPECT_FALSE(cameras->gameManager) << "the init list runs only on the first frame";
}

TEST(GameManager, DisabledAndEnabledMemberIsCalledOncePerFrame) {
    Fixture f;
    auto& m = f.AddMember("m");
    f.w.Step();
    // Off and on again between two frames is one leave and one join. An entry left behind would
    // write the name twice in the next frame.
    m.SetEnabled(false);
    m.SetEnabled(true);
    Journal().clear();
    f.w.Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"m"}));
}

TEST(GameManager, LeavingDuringADispatchStillRunsLaterEntriesThatFrameAndJoiningWaits) {
    Fixture f;
    // a joins before b, so when a's callback removes b, b's turn in that frame is still to come.
    auto& a = f.AddMember("a");
    auto& b = f.AddMember("b");
    Member* late = nullptr;
    // Without this flag the second frame would remove b again and create another late member.
    bool once = true;
    a.onTick = [&](Member&) {
        if (!once) return;
        once = false;
        // Called directly and not through SetEnabled, so b stays enabled and its tick in this
        // frame depends on the list alone.
        b.RemoveUpdate();
        late = &f.AddMember("late");
    };
    Journal().clear();
    f.w.Step();
    // The dispatch works on the entries it began with: b still gets its call although it has left,
    // and late has to wait for the next frame.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a", "b"})) << "b left during the dispatch, late joined";
    Journal().clear();
    f.w.Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a", "late"}));
    ASSERT_NE(late, nullptr);
}

TEST(GameManager, LeaveRemovesTheLastEqualEntryOnly) {
    Fixture f;
    auto& a = f.AddMember("a");
    f.gm->m_TickUpdate.Join<&Member::TickUpdate>(&a); // a twice
    auto& b = f.AddMember("b");
    // The object is in the list but with another method, so nothing matches and b keeps its tick.
    f.gm->m_TickUpdate.Leave<&Member::Init>(&b); // not an entry: nothing happens
    // The list is a, a, b at this point. Taking out one entry leaves a, b; removing each match
    // would leave b alone.
    f.gm->m_TickUpdate.Leave<&Member::TickUpdate>(&a);
    Journal().clear();
    f.w.Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a", "b"}));
}

TEST(GameManager, SceneOperations) {
    Fixture f;
    // Controller is filled on the first frame and is dereferenced right below.
    f.w.Step();
    f.gm->SetControlls(false);
    EXPECT_FALSE(f.gm->Controller->CanControl);
    f.gm->SetControlls(true);
    EXPECT_TRUE(f.gm->Controller->CanControl);

    auto& marker = f.w.Create("Marker");
    marker.transform().SetPositionAndRotation({4, 0, -2}, QuatFromEuler({0, 180, 0}));
    f.gm->SetPlayerPosition(&marker.transform());
    EXPECT_NEAR(glm::distance(f.player->transform().Position(), glm::vec3(4, 0, -2)), 0.0f, 1e-5f);
    EXPECT_NEAR(f.player->transform().EulerAngles().y, 180.0f, 1e-3f);

    f.gm->TimeScale(0.25f);
    EXPECT_FLOAT_EQ(f.w.Time().TimeScale(), 0.25f);
    // Back to normal speed, so that the timed hiding of the mesh below is not stretched by the
    // quarter speed.
    f.gm->TimeScale(1.0f);

    auto& mesh = f.w.Create("Mesh", &f.player->transform());
    f.gm->PlayerMesh = &mesh;
    f.gm->MyFocus(0.5f);
    EXPECT_FALSE(mesh.ActiveSelf());
    // The hiding lasts 0.5 s: at 0.45 s the mesh must still be hidden, at 0.55 s it must be back.
    f.w.RunFor(0.45);
    EXPECT_FALSE(mesh.ActiveSelf());
    f.w.RunFor(0.1);
    EXPECT_TRUE(mesh.ActiveSelf());
}

TEST(GameManager, ResetGameDeletesEveryKeyBeforeRestarting) {
    Fixture f;
    for (const char* k : {"Activity", "UnlockLevel", "Cash", "Radod", "TotalLevels"})
        Prefs::Global().SetInt(k, 5);
    testing_support::TestHud hud(f.w);
    f.gm->ResetGame();
    EXPECT_TRUE(Prefs::Global().All().empty());
    EXPECT_TRUE(hud.hud->Loading->ActiveSelf()) << "the play scene reloads behind the loading screen";
    // A second store opened on the same file sees what was written to disk, not what the global
    // one holds in memory.
    Prefs reread;
    reread.Open(Prefs::Global().File());
    EXPECT_TRUE(reread.All().empty()) << "the wipe reached the file";
}

TEST(GameManager, AdvertAndAnalyticsFailuresNeverEscape) {
    Fixture f;
    auto ads = std::make_shared<RecordingAds>();
    ads->Fail = true;
    Services::Global().Ads = ads;
    Prefs::Global().SetInt("Show_Ads", 1);
    EXPECT_NO_THROW(f.gm->ShowAdds());
    EXPECT_NO_THROW(f.gm->RewardedAds());
    // The service registry is global, so the failing one is taken out again before later tests
    // run.
    Services::Global().Ads = nullptr;
    EXPECT_TRUE(f.w.Log().Contains("ShowingAdd"));
    EXPECT_TRUE(f.w.Log().Contains("ShowAdds"));
    EXPECT_TRUE(f.w.Log().Contains("ShowingRewardedVideo"));
    EXPECT_TRUE(f.w.Log().Contains("RewardedAds"));

    // With no service at all the event text must still reach the log.
    Services::Global().Analytics = nullptr;
    f.gm->LogAnalyticsEvent("Level 1 Activity Start");
    EXPECT_TRUE(f.w.Log().Contains("Level 1 Activity Start"));
    auto analytics = std::make_shared<RecordingAnalytics>();
    Services::Global().Analytics = analytics;
    f.gm->LogAnalyticsEvent("Level 1 Activity Completed");
    analytics->Fail = true;
    EXPECT_NO_THROW(f.gm->LogAnalyticsEvent("Level 1 Skip"));
    Services::Global().Analytics = nullptr;
    // Three events were sent but the service holds one: the first came before it was installed and
    // the third after it was told to fail. Both of those are found in the log instead.
    EXPECT_EQ(analytics->Events, (std::vector<std::string>{"Level 1 Activity Completed"}));
    EXPECT_TRUE(f.w.Log().Contains("Level 1 Skip"));
}

// Without an ad service an advert call says so once instead of pretending it showed
// something; with one, the request reaches it.
TEST(GameManager, AdvertCallsReachTheAdServiceOrWarnOnceWithoutOne) {
    Fixture f;
    // The set of texts already warned about outlives a single test; a warning given earlier would
    // otherwise be swallowed here and the count would be 0.
    Nook::WarnedTexts().clear();
    Prefs::Global().SetInt("Show_Ads", 1);
    // Three rounds give three request lines for each advert kind but one warning each.
    for (int i = 0; i < 3; ++i) {
        f.gm->ShowAdds();
        f.gm->RewardedAds();
    }
    EXPECT_EQ(f.w.Log().Count("ShowingAdd"), 3u);
    EXPECT_EQ(f.w.Log().Count("ShowingRewardedVideo"), 3u);
    EXPECT_EQ(f.w.Log().Count("ADS: no ad service, interstitial not shown"), 1u);
    EXPECT_EQ(f.w.Log().Count("ADS: no ad service, rewarded ad not shown"), 1u);
    // Forgotten again so that a wrong warning would really be logged. With the text still
    // remembered, the count would stay at 1 whatever the calls did.
    Nook::WarnedTexts().clear();
    auto ads = std::make_shared<RecordingAds>();
    Services::Global().Ads = ads;
    f.gm->ShowAdds();
    f.gm->RewardedAds();
    Services::Global().Ads = nullptr;
    EXPECT_EQ(ads->Requests, (std::vector<std::string>{"interstitial", "rewarded"}));
    EXPECT_EQ(f.w.Log().Count("ADS: no ad service, interstitial not shown"), 1u)
        << "no warning with a service";
}

TEST(NookMethods, DampAndBoolCondition) {
    // The arguments are the start, the target, a rate and a time. No time passed leaves the start
    // value 2, and a huge rate lands on the target 10.
    EXPECT_FLOAT_EQ(Nook::NookMethods::Damp(2.0f, 10.0f, 15.0f, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(Nook::NookMethods::Damp(2.0f, 10.0f, 1e6f, 1.0f), 10.0f);
    // The share still to go shrinks as exp(-rate * time). With a rate of ln 2 over one second that
    // is 1/2, so going from 0 to 1 arrives at 0.5.
    const float half = Nook::NookMethods::Damp(0.0f, 1.0f, std::log(2.0f), 1.0f);
    EXPECT_NEAR(half, 0.5f, 1e-6f);
    // False picks the last argument. The three calls cover float, int and vector, as the result
    // takes the type of the choices.
    EXPECT_EQ(Nook::NookMethods::BoolCondition(false, 1.5f, -2.0f), -2.0f);
    EXPECT_EQ(Nook::NookMethods::BoolCondition(true, 1, 2), 1);
    EXPECT_EQ(Nook::NookMethods::BoolCondition(false, glm::vec4(1), glm::vec4(0.25f)), glm::vec4(0.25f));
}
