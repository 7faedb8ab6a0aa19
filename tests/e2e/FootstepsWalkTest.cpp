// Her steps on the House's floor and through the puddle by the bathroom door, walked with the
// stick and the look axis: what she hears and what she leaves behind.

#include "e2e/HousePlayer.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "player/StepTrigger.hpp"

#include <map>
#include <set>

using namespace house_test;

namespace {

// Listens to her feet every frame: the step sounds that start, and the most splash
// particles alive at once.
class StepEar : public Behaviour {
  public:
    // Set by the test and not owned. Each foot needs a StepAudio, which is dereferenced every
    // frame without a check.
    std::vector<StepTrigger*> Feet;
    StepsManager* Steps = nullptr;
    // Clips in the order they started, both feet together; a clip played twice is listed twice, so
    // the size counts steps heard.
    std::vector<std::string> Heard;
    int MostSplash = 0;
    // Finds the starts of sounds from playback time alone, with -1 standing for silence. A start
    // is either silence turning into playback, or a time lower than the frame before, which means
    // the source was started again before it had finished.
    void LateUpdate() override {
        for (StepTrigger* foot : Feet) {
            AudioSource& a = *foot->StepAudio;
            const float t = a.IsPlaying() ? a.Time() : -1.0f;
            // A foot seen for the first time gets 0 here, not -1, so a sound already playing at
            // that moment is not counted as a start.
            float& last = lastTime[foot];
            // With last at 0.30, a time of 0.32 is the same step going on, while 0.02 is a new one
            // and is recorded.
            if (t >= 0.0f && (last < 0.0f || t < last)) Heard.push_back(a.Clip);
            last = t;
        }
        if (Steps && Steps->WaterSplash && Steps->WaterSplash->gameObject().ActiveInHierarchy())
            MostSplash = std::max(MostSplash, Steps->WaterSplash->ParticleCount());
    }

  private:
    // Kept per foot, since the sound of one foot can overlap the other's.
    std::map<StepTrigger*, float> lastTime;
};

struct Walker : Player {
    StepEar* ear = nullptr;
    StepsManager* steps = nullptr;

    // The level setting has to be in place before Load, and the steps component and feet are
    // looked up only after it. Returns false unless exactly two feet are found; the other helpers
    // rely on this having succeeded.
    bool Start() {
        Prefs::Global().SetInt("Activity", 1); // level 2 starts her in the kitchen, no cutscene
        if (!Load()) return false;
        steps = mother->gameObject().GetComponent<StepsManager>();
        if (!steps) return false;
        steps->SeedRandom(3); // the same sound picks every run
        ear = &w.Create("Ear").AddComponent<StepEar>();
        ear->Steps = steps;
        std::vector<StepTrigger*> feet;
        mother->gameObject().GetComponentsInChildren(feet);
        ear->Feet = feet;
        return feet.size() == 2;
    }
    // Counts the prints alive now, or 0 when the track system is missing or inactive. Reads
    // through steps, so it needs a successful Start.
    int Prints() const {
        ParticleSystem* p = steps->Tracks.Get();
        return p && p->gameObject().ActiveInHierarchy() ? p->ParticleCount() : 0;
    }
    static bool Among(const std::vector<std::string>& set, const std::string& clip) {
        return std::find(set.begin(), set.end(), clip) != set.end();
    }
};

} // namespace

TEST(FootstepsWalk, FloorStepsSoundDryAndLeavePrintsOnTheFloor) {
    Walker p;
    ASSERT_TRUE(p.Start());
    const glm::vec2 from = p.At();
    ASSERT_TRUE(p.WalkThrough({{5.3f, -3.2f}, {5.3f, -1.0f}}));
    // Straight-line distance, never longer than the path walked, so the print count asked for
    // below is a lenient one: 3.0 gives 3.6, cut to 3 prints.
    const float walked = glm::distance(from, p.At());

    // Also keeps the loop below from passing on an empty list.
    ASSERT_GE(p.ear->Heard.size(), 4u) << "a few metres of walking";
    for (const std::string& clip : p.ear->Heard)
        EXPECT_TRUE(Walker::Among(p.steps->clips, clip)) << clip << " on a dry floor";
    EXPECT_EQ(p.ear->MostSplash, 0);
    // Roughly a print per step: she strides a little under a metre a second on the stick.
    EXPECT_GE(p.Prints(), static_cast<int>(walked * 1.2f));
    // The set drops repeats, so its size is the number of different clips heard.
    std::set<std::string> kinds(p.ear->Heard.begin(), p.ear->Heard.end());
    EXPECT_GE(kinds.size(), 2u) << "the steps do not all sound alike";
    for (const Particle& print : p.steps->Tracks->Particles()) {
        EXPECT_NEAR(print.Position.y, p.steps->trackOffset, 0.002f) << "on the floor";
        EXPECT_GT(print.Position.x, 1.5f);
        EXPECT_LT(print.Position.z, 0.0f) << "in the kitchen she walked through";
    }
}

TEST(FootstepsWalk, ThePuddleByTheBathroomSplashesAndSoundsWet) {
    Walker p;
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.WalkThrough({{5.3f, -3.2f}, {5.3f, -1.0f}, {4.0f, -0.6f}}));
    // Heard only grows, so this size marks where the wet part of the walk begins: with 6 entries
    // here and 9 at the end, the last 3 are examined.
    const std::size_t dry = p.ear->Heard.size();
    const int printsBefore = p.Prints();
    // Through the door and across the puddle just inside it.
    ASSERT_TRUE(p.WalkThrough({{4.0f, 0.3f}, {4.0f, 1.5f}}));
    std::vector<std::string> wet(p.ear->Heard.begin() + static_cast<long>(dry), p.ear->Heard.end());
    const auto waterSteps = std::count_if(
        wet.begin(), wet.end(), [&](const std::string& c) { return Walker::Among(p.steps->WaterClips, c); });
    // One is enough, because this stretch also crosses dry floor on either side of the puddle.
    EXPECT_GE(waterSteps, 1) << "she splashes through it";
    EXPECT_GT(p.ear->MostSplash, 0) << "the water splashes";
    for (const Particle& print : p.steps->Tracks->Particles()) {
        // The walk runs along x = 4.0 from z = 0.3 to 1.5, right across this rectangle: a print at
        // z = 0.8 fails, one at z = 0.3 is still on the floor.
        const bool inPuddle = print.Position.x > 3.4f && print.Position.x < 4.6f &&
                              print.Position.z > 0.35f && print.Position.z < 1.45f;
        EXPECT_FALSE(inPuddle) << "no print on the water";
    }
    EXPECT_GE(p.Prints(), printsBefore) << "the kitchen prints are still there";
}

// Loads level 6 itself instead of calling Start, which would choose level 2. The walker's own ear
// and steps therefore stay null, and Prints cannot be used here.
TEST(FootstepsWalk, GrandpaShufflingOnHisRoundIsHeardWhereHeWalks) {
    Walker p;
    Prefs::Global().SetInt("Activity", 5); // level 6
    p.Begin();
    ASSERT_TRUE(p.w.Scenes().LoadScene("Gameplay") && p.Ready());
    GameObject* grandpa = p.Find("Activities/Level6/Grandpa");
    ASSERT_TRUE(grandpa && grandpa->ActiveInHierarchy());
    // Steps is left unset on this ear, so it listens to his feet and ignores splashes.
    auto* ear = &p.w.Create("Grandpa Ear").AddComponent<StepEar>();
    grandpa->GetComponentsInChildren(ear->Feet);
    ASSERT_EQ(ear->Feet.size(), 2u);
    const glm::vec3 from = grandpa->transform().Position();
    p.w.RunFor(10.0);
    // If he had stood still, the sound checks below would say nothing about his walking.
    ASSERT_GT(glm::distance(from, grandpa->transform().Position()), 0.3f) << "he is on his round";
    EXPECT_GE(ear->Heard.size(), 2u);
    for (StepTrigger* foot : ear->Feet)
        EXPECT_EQ(foot->StepAudio->SpatialBlend, 1.0f) << "heard from where he is";
    auto* steps = grandpa->GetComponent<StepsManager>();
    ASSERT_TRUE(steps);
    for (const std::string& clip : ear->Heard)
        EXPECT_TRUE(Walker::Among(steps->clips, clip)) << clip;
}
