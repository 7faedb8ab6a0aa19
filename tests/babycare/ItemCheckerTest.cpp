/*
 * Follows an item from the moment it is given to the baby until the verdict, by the sounds, baby
 * actions and level calls that House notes with their times. Each verdict test builds its own
 * House and sets the static currentTask afterwards, because the House constructor resets it to
 * bottle. An accepted item leads to a clap and a counted task, a refused one to crying and a
 * failed activity. The later tests call the checker directly for its pictures, log texts, cloud
 * and coo, and the last one runs a separate babble component in the same House.
 */
#include "babycare/House.hpp"

#include "babycare/PlayRandomSound.hpp"
#include "platform/render/Texture.hpp"

#include <gtest/gtest.h>

using namespace babycare_test;

namespace {

constexpr double Frame = House::Dt;
// At 60 frames a second this is about 0.042 s.
constexpr double Slack = 2.5 * Frame; // chained waits each end on a frame boundary

// Gives a fresh item with these flags to the baby.
GameObject& GiveItem(House& h, const std::string& id, bool washed = false, bool full = false) {
    // The flags are set before the item changes hands, so the checker never sees it without them.
    // Hold runs 0.15 s of frames, but GiveHeld restarts the clock and clears the events, so the
    // times in the tests count from the giving.
    GameObject& item = h.Item("Given " + id, id, {0, 1, 0});
    h.Data(item).isWashed = washed;
    h.Data(item).isFull = full;
    h.Hold(item);
    h.GiveHeld();
    return item;
}

} // namespace

struct VerdictCase {
    const char* Name;
    const char* Task;
    const char* Id;
    bool Washed, Full, Accepted;
};

// Tests the outcome alone; when each reaction comes is left to the timeline tests.
class Verdict : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdict, ClapsAndCountsOrCriesAndFails) {
    const VerdictCase& c = GetParam();
    House h;
    ItemChecker::currentTask = c.Task;
    GiveItem(h, c.Id, c.Washed, c.Full);
    // Five seconds outlast the slowest verdict, the wrong item's failure at 4.3 s, so a count of 0
    // means never and not merely not yet.
    h.Run(5.0);
    EXPECT_EQ(h.FirstAt("action Clap") >= 0, c.Accepted);
    EXPECT_EQ(h.FirstAt("action Cry") >= 0, !c.Accepted);
    EXPECT_EQ(h.progress, c.Accepted ? 1 : 0);
    EXPECT_EQ(h.failures, c.Accepted ? 0 : 1);
    EXPECT_EQ(h.CountOf("sound happy"), c.Accepted ? 1 : 0);
    EXPECT_EQ(h.CountOf("sound cry"), c.Accepted ? 0 : 1);
}

// For a bottle either flag is enough, a pacifier must be washed, and a toy passes with neither.
// While the request is sleep, even a washed and full item is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, Verdict,
    ::testing::Values(VerdictCase{"WrongItem", "bottle", "plane", true, true, false},
                      VerdictCase{"BottleNeitherFullNorWashed", "bottle", "bottle", false, false, false},
                      VerdictCase{"BottleWashedOnly", "bottle", "bottle", true, false, true},
                      VerdictCase{"BottleFilledOnly", "bottle", "bottle", false, true, true},
                      VerdictCase{"UnwashedPacifier", "pacifier", "pacifier", false, false, false},
                      VerdictCase{"WashedPacifier", "pacifier", "pacifier", true, false, true},
                      VerdictCase{"MatchingToy", "train", "train", false, false, true},
                      VerdictCase{"AnythingWhileSleepy", "sleep", "bear", true, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ItemChecker, AcceptedItemTimeline) {
    House h;
    ItemChecker::currentTask = "bear";
    GameObject& bear = GiveItem(h, "bear");
    h.Run(7.9);
    // Exact, without slack: GiveHeld samples the sounds right after the use call, before any frame
    // has moved the clock.
    EXPECT_EQ(h.FirstAt("sound coo1"), 0.0);
    EXPECT_NEAR(h.FirstAt("sound happy"), 1.5, Slack);
    EXPECT_NEAR(h.FirstAt("action Clap"), 1.5, Slack);
    EXPECT_NEAR(h.FirstAt("task counted"), 3.0, Slack);
    EXPECT_EQ(bear.transform().Parent(), &h.checker->bearToyContainer->transform()) << "held until 8 s";
    ASSERT_EQ(h.checker->BabyObjects.size(), 1u);
    // Takes the run from 7.9 s to 8.1 s, just past the release at 8 s, so the impulse can still be
    // read from the velocity.
    h.Run(0.2);

    EXPECT_TRUE(h.checker->BabyObjects.empty());
    EXPECT_EQ(bear.transform().Parent(), nullptr);
    auto* body = bear.GetComponent<Rigidbody>();
    EXPECT_FALSE(body->IsKinematic);
    // House creates its items with gravity off, so it must have been switched on by the time the
    // bear is let go.
    EXPECT_TRUE(body->UseGravity);
    const glm::vec3 v = body->Velocity();
    EXPECT_NEAR(v.x, 1.0f, 0.05f) << "impulse (1, 5, 2) on a 1 kg body";
    EXPECT_NEAR(v.z, 2.0f, 0.05f);
    // The tolerance is the speed gravity adds in 0.2 s, about 1.96, which covers the whole second
    // run wherever in it the release fell.
    EXPECT_NEAR(v.y, 5.0f, 0.2 * 9.81f) << "less what gravity took since";
    EXPECT_GT(v.y, 2.5f);
}

// CryAction and Failure are seconds since the giving. The cry sound has no field because it comes
// at 1.5 s in every case.
struct RejectCase {
    const char* Name;
    const char* Task;
    const char* Id;
    double CryAction, Failure;
    const char* Log; // empty: none
    const char* Anchor;
};

class RejectionTimeline : public ::testing::TestWithParam<RejectCase> {};

TEST_P(RejectionTimeline, CriesThenFailsTheActivity) {
    const RejectCase& c = GetParam();
    House h;
    ItemChecker::currentTask = c.Task;
    GameObject& item = GiveItem(h, c.Id);
    h.Run(6.0);
    EXPECT_NEAR(h.FirstAt("sound cry"), 1.5, Slack);
    EXPECT_NEAR(h.FirstAt("action Cry"), c.CryAction, Slack);
    EXPECT_NEAR(h.FirstAt("failed"), c.Failure, Slack);
    if (*c.Log) {
        EXPECT_TRUE(h.w.Log().Contains(c.Log));
    }
    EXPECT_EQ(h.failures, 1);
    ASSERT_EQ(h.checker->BabyObjects.size(), 1u) << "a rejected item stays with the baby";
    EXPECT_EQ(h.checker->BabyObjects[0].Get(), &item);
    // The item hangs on the anchor for its own kind, not for the kind requested: a plane given for
    // a bottle goes to BabyPlane.
    EXPECT_EQ(item.transform().Parent()->gameObject().Name(), c.Anchor);
}

// The failure follows the cry action by 1.8 s in each case: 2.5 + 1.8 = 4.3 and 1.5 + 1.8 = 3.3. A
// wrong item has one more second between the cry sound and the action.
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectionTimeline,
    ::testing::Values(RejectCase{"WrongItem", "bottle", "plane", 2.5, 4.3, "it is not bottle", "BabyPlane"},
                      RejectCase{"EmptyBottle", "bottle", "bottle", 1.5, 3.3, "bottle not full bottle",
                                 "BabyBottle"},
                      RejectCase{"UnwashedPacifier", "pacifier", "pacifier", 1.5, 3.3, "", "BabyPacifier"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The second gift is added behind the first, while the verdict looks at the front of the list. A
// bottle that would pass by itself therefore brings the plane's refusal a second time.
TEST(ItemChecker, ARejectedItemStaysEntryZeroAndIsJudgedAgain) {
    House h;
    ItemChecker::currentTask = "bottle";
    GameObject& wrong = GiveItem(h, "plane");
    h.Run(5.0);
    ASSERT_EQ(h.failures, 1);
    GiveItem(h, "bottle", true, true);
    ASSERT_EQ(h.checker->BabyObjects.size(), 2u);
    EXPECT_EQ(h.checker->BabyObjects[0].Get(), &wrong);
    h.Run(5.0);
    EXPECT_EQ(h.w.Log().Count("it is not bottle"), 2u) << "the good bottle is not what gets judged";
    EXPECT_EQ(h.failures, 1) << "the level, lost already, is lost once";
    EXPECT_EQ(h.progress, 0);
}

TEST(ItemChecker, TimeScaleZeroHoldsTheVerdict) {
    House h;
    ItemChecker::currentTask = "bottle";
    GiveItem(h, "bottle", true, true);
    // Time stops after the giving, when the wait for the verdict has already begun. The 3 s of
    // frames are twice the usual 1.5 s wait, so a wait that ignored the time scale would show a
    // clap here.
    h.w.Time().SetTimeScale(0.0f);
    h.Run(3.0);
    EXPECT_EQ(h.FirstAt("action Clap"), -1.0);
    h.w.Time().SetTimeScale(1.0f);
    h.Run(2.0);
    EXPECT_GE(h.FirstAt("action Clap"), 0.0);
}

TEST(ItemChecker, AssignTaskShowsThePictureOfEachRequest) {
    House h;
    auto& cloud = h.w.Create("Cloud").AddComponent<SpriteRenderer>();
    h.checker->requiredItemSprite = &cloud;
    std::map<std::string, ItemChecker::Sprite*> slots = {
        {"bottle", &h.checker->bottleSprite},  {"pacifier", &h.checker->pacifierSprite},
        {"plane", &h.checker->planeToySprite}, {"train", &h.checker->trainToySprite},
        {"bear", &h.checker->bearToySprite},   {"sleep", &h.checker->sleepSprite}};
    const std::vector<std::uint8_t> pixel = {255, 255, 255, 255};
    // All slots are filled before the first request, so a request that picked the wrong slot would
    // show another task's texture instead of nothing.
    for (auto& [task, slot] : slots)
        *slot = Texture::FromPixels(task, 1, 1, pixel);
    for (auto& [task, slot] : slots) {
        h.checker->AssignTask(task);
        EXPECT_EQ(ItemChecker::currentTask, task);
        EXPECT_EQ(cloud.Sprite, *slot) << task;
    }
    // The map is walked in key order, so the picture still showing is the one for train.
    const ItemChecker::Sprite shown = cloud.Sprite;
    h.checker->AssignTask("dance");
    EXPECT_EQ(ItemChecker::currentTask, "dance") << "the request is taken even without a picture";
    EXPECT_EQ(cloud.Sprite, shown) << "the picture is left alone";
    EXPECT_TRUE(h.w.Log().Contains("Sprite not set."));
}

TEST(ItemChecker, GiveToBabyNamesTheMission) {
    House h;
    auto& cloud = h.w.Create("Cloud").AddComponent<SpriteRenderer>();
    h.checker->requiredItemSprite = &cloud;
    const std::vector<std::uint8_t> pixel = {255, 255, 255, 255};
    h.checker->pacifierSprite = Texture::FromPixels("pacifier", 1, 1, pixel);
    // The texts all differ, so a message logged in an earlier round can't satisfy a later check.
    // Sleep has no item to give and gets a text of its own.
    const std::pair<const char*, const char*> missions[] = {{"bottle", "Feed the baby with milk bottle!"},
                                                            {"pacifier", "Pacifier Mission!"},
                                                            {"plane", "Plane Mission!"},
                                                            {"train", "Train Mission!"},
                                                            {"bear", "Bear Mission!"},
                                                            {"sleep", "Incorrect intelligence level."}};
    for (auto [task, text] : missions) {
        // Set directly, not through AssignTask, so that the picture checked at the end can only
        // have come from GiveToBaby.
        ItemChecker::currentTask = task;
        h.checker->GiveToBaby();
        EXPECT_TRUE(h.w.Log().Contains(text)) << task;
    }
    ItemChecker::currentTask = "pacifier";
    cloud.Sprite = nullptr;
    h.checker->GiveToBaby();
    EXPECT_EQ(cloud.Sprite, h.checker->pacifierSprite) << "the picture comes back";
}

TEST(ItemChecker, CloudAndCooSound) {
    House h;
    GameObject& cloud = h.w.Create("Cloud");
    h.checker->thinkingCloud = &cloud;
    h.checker->ShowBabyCloud(false);
    EXPECT_FALSE(cloud.ActiveSelf());
    h.checker->ShowBabyCloud(true);
    EXPECT_TRUE(cloud.ActiveSelf());
    h.StartClock();
    h.checker->PlaySound();
    // Run rounds to whole frames, here exactly one, and samples the sounds after it, which is
    // enough to note the new clip.
    h.Run(Frame);
    EXPECT_EQ(h.CountOf("sound coo2"), 1);
}

TEST(PlayRandomSound, PlaysOneOfItsClipsEveryElevenSeconds) {
    House h;
    GameObject& speaker = h.w.Create("Babble");
    auto& source = speaker.AddComponent<AudioSource>();
    source.PlayOnAwake = false;
    auto& babble = speaker.AddComponent<PlayRandomSound>();
    babble.audiosos = &source;
    babble.babySounds = {"coo1", "coo2"};
    h.StartClock();
    h.Run(33.5);
    std::vector<double> at;
    for (const Event& e : h.events) {
        EXPECT_TRUE(e.What == "sound coo1" || e.What == "sound coo2") << e.What;
        at.push_back(e.At);
    }
    ASSERT_EQ(at.size(), 4u) << "at 0, 11, 22 and 33 s";
    // Each wait ends on a frame boundary, so the error may grow by a frame per round: the fourth
    // sound, at 33 s, is allowed 3 + 2.5 = 5.5 frames, about 0.09 s.
    for (std::size_t i = 0; i < at.size(); ++i)
        EXPECT_NEAR(at[i], 11.0 * i, i * Frame + Slack);
    speaker.SetActive(false);
    // The next sound would be due at 44 s, and this run goes on to 45.5 s, so a speaker that kept
    // its rhythm while inactive would add a fifth event.
    h.Run(12.0);
    EXPECT_EQ(h.events.size(), 4u) << "silent while inactive";
}
