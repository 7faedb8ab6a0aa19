/*
 * Checks what a foot contact leaves behind: a print, dust or a splash, a sound, and a cool-down
 * shared by both feet. The Footsteps fixture lays out ground and water spots along X and gives a
 * character a StepsManager with two StepTrigger feet. Tests call OnTriggerEnter and OnTriggerExit
 * themselves, so the foot, place and time of each contact are exact. A table of cases covers the
 * cool-down and the choice of surface, while separate tests cover template copies, slopes and
 * audio setup.
 */
#include "support/TestWorld.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "player/StepTrigger.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using namespace platform;
using testing_support::TestWorld;

namespace {

// These are layer indices, not masks. The fixture shifts them for the manager, so 0 becomes mask 1
// and 4 becomes mask 16.
constexpr int GroundLayer = 0;
constexpr int WaterLayer = 4;

// Spots along X for the character to stand on: plain ground, a pond with nothing under it,
// ground with a water film on it, and ground too far below the feet.
constexpr float OnGround = 0.0f, OnWater = 10.0f, OnBoth = 20.0f, OverDrop = 30.0f;

// The contacts of a case must be listed in order of At, because the test runs the world for the
// difference between neighbours.
struct Contact {
    const char* Foot;   // "L" or "R"
    double At;          // seconds since the first contact
    float Spot;         // where the character stands
    bool Leave = false; // the foot leaves its contact instead
};

// The numbers are totals at the end of a case, not per contact, and a contact that plays nothing
// adds no entry to Sounds.
struct Expected {
    int Prints;
    int Dust;                        // puffs
    int Splash;                      // splashes
    std::vector<std::string> Sounds; // "L:ground" / "R:water", in order
};

struct StepsCase {
    const char* Name;
    std::vector<Contact> Contacts;
    Expected Want;
    bool Disabled = false; // EnableSteps(false) before the first contact
};

// GoogleTest finds this overload through the namespace of its argument and prints the case name in
// place of the raw bytes. It has to stay in the same namespace as StepsCase.
void PrintTo(const StepsCase& c, std::ostream* os) {
    *os << c.Name;
}

// The TEST_F tests below use this fixture too and have no parameter, so neither the constructor
// nor the helpers may call GetParam().
class Footsteps : public ::testing::TestWithParam<StepsCase> {
  protected:
    Footsteps() {
        // A box's top is its centre plus half its height: -0.5 + 0.5 = 0 for the ground, 0.005 +
        // 0.005 = 0.01 for the film and -1.6 + 0.5 = -1.1 for the low floor. The feet hang at
        // 0.03, just above the film, which puts the low floor 1.13 m below them.
        box("Ground", {OnGround, -0.5f, 0}, {4, 1, 4}, GroundLayer);
        box("Pond", {OnWater, -0.05f, 0}, {4, 0.1f, 4}, WaterLayer);
        box("Wet Floor", {OnBoth, -0.5f, 0}, {4, 1, 4}, GroundLayer);
        box("Film", {OnBoth, 0.005f, 0}, {4, 0.01f, 4}, WaterLayer);
        box("Low Floor", {OverDrop, -1.6f, 0}, {4, 1, 4}, GroundLayer);

        GameObject& templates = w.Create("Templates");
        print = &emitter("Print", templates);
        dust = &emitter("Dust", templates);
        splash = &emitter("Splash", templates);
        // Switching off the shared parent takes all three templates out of play. Particles are
        // expected only in the copies that the manager makes.
        templates.SetActive(false);

        character = &w.Create("Character");
        steps = &character->AddComponent<StepsManager>();
        steps->Tracks = print;
        steps->Dust = dust;
        steps->WaterSplash = splash;
        steps->GroundLayer = 1u << GroundLayer;
        steps->WaterMask = 1u << WaterLayer;
        // Differs from 1 so that a test can tell which emitters receive the scale and which keep
        // their own.
        steps->Scale = {0.5f, 0.5f, 0.5f};
        // The table test recognises the surface by the "wet" prefix, so a clip added to WaterClips
        // needs it and one added here must not have it.
        steps->clips = {"step1", "step2"};
        steps->WaterClips = {"wet1", "wet2"};
        steps->SeedRandom(7);
        // The feet come after the manager's setup because AddComponent runs Awake at once, and a
        // foot's audio takes its settings from the manager there.
        left = &foot("L", -0.1f);
        right = &foot("R", 0.1f);
        w.Step();
    }

    GameObject& box(const char* name, glm::vec3 at, glm::vec3 size, int layer) {
        GameObject& go = w.Create(name);
        go.SetLayer(layer);
        go.transform().SetPosition(at);
        go.AddComponent<BoxCollider>().Size = size;
        // Refreshed only after position and size are set, so that ray casts meet the final shape.
        go.GetComponent<BoxCollider>()->Refresh();
        return go;
    }
    ParticleSystem& emitter(const char* name, GameObject& parent) {
        GameObject& go = w.Create(name, &parent.transform());
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.Stop(); // it woke with the default PlayOnAwake
        // With no emission over time, the particles counted are just the ones that steps emit.
        ps.RateOverTime = 0.0f;
        // In world space a print stays where it was made while the character moves on, and its
        // position can be compared directly with a world-space foot.
        ps.SimulationSpace = ParticleSpace::World;
        // Far longer than any case here, the longest of which ends at 0.4 s, so no print expires
        // and the live count equals the total emitted.
        ps.StartLifetime = 30.0f;
        return ps;
    }
    StepTrigger& foot(const char* name, float x) {
        GameObject& go = w.Create(name, &character->transform());
        go.transform().SetLocalPosition({x, 0.03f, 0.0f});
        return go.AddComponent<StepTrigger>();
    }

    // Particles alive in the live copy of an emitter (none while it is still the template).
    int Alive(const Ref<ParticleSystem>& live, const ParticleSystem* original) const {
        return live && live.Get() != original ? live->ParticleCount() : 0;
    }

    TestWorld w;
    GameObject* character = nullptr;
    StepsManager* steps = nullptr;
    StepTrigger* left = nullptr;
    StepTrigger* right = nullptr;
    ParticleSystem *print = nullptr, *dust = nullptr, *splash = nullptr;
};

TEST_P(Footsteps, CoolDownIsSharedAndGroundWinsOverWater) {
    const StepsCase& c = GetParam();
    if (c.Disabled) steps->EnableSteps(false);
    // The same collider is passed even when the character stands on water, so the surface has to
    // be found from what lies below the foot and not from what it touched.
    Collider& touched = *w.World().Find("Ground")->GetComponent<BoxCollider>();
    std::vector<std::string> sounds;
    double now = 0.0;
    for (const Contact& contact : c.Contacts) {
        // At counts from the first contact, so only the difference is run: contacts at 0, 0.1, 0.2
        // and 0.4 s advance the world by 0, 0.1, 0.1 and 0.2 s.
        w.RunFor(contact.At - now);
        now = contact.At;
        character->transform().SetPosition({contact.Spot, 0, 0});
        StepTrigger& foot = std::string(contact.Foot) == "L" ? *left : *right;
        if (contact.Leave) {
            foot.OnTriggerExit(touched);
            continue;
        }
        // Cleared before the contact so that a clip left by an earlier step is not mistaken for a
        // new sound. If it is still empty afterwards, this contact was silent.
        foot.StepAudio->Clip.clear();
        foot.OnTriggerEnter(touched);
        // Holds for contacts that the cool-down keeps back as well. Such a foot has to lift before
        // it can step again, which is why some cases contain a leaving contact.
        EXPECT_TRUE(foot.HasTrack()) << "a contact always marks the foot";
        const std::string& clip = foot.StepAudio->Clip;
        if (clip.empty()) continue;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        const bool wet = clip.rfind("wet", 0) == 0;
        const auto& set = wet ? steps->WaterClips : steps->clips;
        EXPECT_NE(std::find(set.begin(), set.end(), clip), set.end()) << clip;
        sounds.push_back(std::string(contact.Foot) + (wet ? ":water" : ":ground"));
    }
    EXPECT_EQ(Alive(steps->Tracks, print), c.Want.Prints);
    // Want counts puffs, and each puff emits DustParticles particles. Splashes use the same
    // number.
    EXPECT_EQ(Alive(steps->Dust, dust), c.Want.Dust * steps->DustParticles);
    EXPECT_EQ(Alive(steps->WaterSplash, splash), c.Want.Splash * steps->DustParticles);
    EXPECT_EQ(sounds, c.Want.Sounds);
}

// Gaps of 0.1 s fall inside the cool-down and gaps of 0.3 s outside it. In
// WaterThenGroundAcrossTheCoolDown, L splashes at 0 s, R is held back but marked at 0.1 s, lifts
// at 0.2 s and steps at 0.4 s, giving one print, one puff and one splash.
INSTANTIATE_TEST_SUITE_P(
    Cases, Footsteps,
    ::testing::Values(
        StepsCase{"OneFootOnGround", {{"L", 0, OnGround}}, {1, 1, 0, {"L:ground"}}},
        StepsCase{"OtherFootWithinTheCoolDown",
                  {{"L", 0, OnGround}, {"R", 0.1, OnGround}},
                  {1, 1, 0, {"L:ground"}}},
        StepsCase{"OtherFootAfterTheCoolDown",
                  {{"L", 0, OnGround}, {"R", 0.3, OnGround}},
                  {2, 2, 0, {"L:ground", "R:ground"}}},
        StepsCase{"SameFootStillTouchingLeavesNoMark",
                  {{"L", 0, OnGround}, {"L", 0.3, OnGround}},
                  {1, 1, 0, {"L:ground"}}},
        StepsCase{"SameFootAfterLiftingSteps",
                  {{"L", 0, OnGround}, {"L", 0.1, OnGround, true}, {"L", 0.3, OnGround}},
                  {2, 2, 0, {"L:ground", "L:ground"}}},
        StepsCase{"WaterSplashesWithoutAPrint",
                  {{"L", 0, OnWater}, {"R", 0.3, OnWater}},
                  {0, 0, 2, {"L:water", "R:water"}}},
        StepsCase{"GroundUnderTheWaterWins", {{"R", 0, OnBoth}}, {1, 1, 0, {"R:ground"}}},
        StepsCase{"WaterThenGroundAcrossTheCoolDown",
                  {{"L", 0, OnWater}, {"R", 0.1, OnGround}, {"R", 0.2, OnGround, true}, {"R", 0.4, OnGround}},
                  {1, 1, 1, {"L:water", "R:ground"}}},
        StepsCase{"GroundMoreThanAMetreDownIsSilent", {{"L", 0, OverDrop}}, {0, 0, 0, {}}},
        // Switched off, contacts still start the cool-down.
        StepsCase{
            "SwitchedOffLeavesNothing", {{"L", 0, OnGround}, {"R", 0.3, OnWater}}, {0, 0, 0, {}}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Footsteps, SwitchedOffContactsStillHoldTheOtherFootBack) {
    Collider& touched = *w.World().Find("Ground")->GetComponent<BoxCollider>();
    steps->EnableSteps(false);
    left->OnTriggerEnter(touched);
    EXPECT_TRUE(steps->waitrack);
    steps->EnableSteps(true);
    w.RunFor(0.1);
    right->OnTriggerEnter(touched);
    EXPECT_EQ(Alive(steps->Tracks, print), 0) << "still cooling down from the switched-off contact";
    // Brings the total to 0.25 s since the left foot's contact, by which time the cool-down has to
    // be over.
    w.RunFor(0.15);
    EXPECT_FALSE(steps->waitrack);
}

TEST_F(Footsteps, TemplatesAreCopiedUnderTheCharacterOnce) {
    Collider& touched = *w.World().Find("Ground")->GetComponent<BoxCollider>();
    left->OnTriggerEnter(touched);
    // The first step replaces the template in Tracks with a live copy, while print still points at
    // the template. Comparing the two shows that the swap took place.
    ParticleSystem* livePrint = steps->Tracks.Get();
    ASSERT_NE(livePrint, print);
    EXPECT_EQ(livePrint->transform().Parent(), &character->transform());
    EXPECT_EQ(livePrint->transform().LocalScale(), steps->Scale);
    EXPECT_EQ(steps->Dust->transform().LocalScale(), steps->Scale);
    EXPECT_EQ(steps->WaterSplash->transform().LocalScale(), glm::vec3(1.0f))
        << "the splash keeps its own scale";
    EXPECT_EQ(print->ParticleCount(), 0);
    // Outlasts the cool-down. Together with the lift below, this makes the second contact a real
    // step, so finding two particles in the same copy shows that it was reused.
    w.RunFor(0.3);
    left->OnTriggerExit(touched);
    left->OnTriggerEnter(touched);
    EXPECT_EQ(steps->Tracks.Get(), livePrint);
    EXPECT_EQ(livePrint->ParticleCount(), 2);
}

TEST_F(Footsteps, PrintsLieOnTheSlopeJustAboveIt) {
    // A ramp rising 20 degrees towards +Z under the left foot.
    GameObject& ramp = box("Ramp", {50, 0, 0}, {4, 0.2f, 4}, GroundLayer);
    ramp.transform().SetEulerAngles({-20, 0, 0});
    // box() refreshed the collider while the ramp was still flat, so it has to be refreshed again
    // after the rotation.
    ramp.GetComponent<BoxCollider>()->Refresh();
    character->transform().SetPosition({50, 0.2f, 0});
    character->transform().SetEulerAngles({0, 90, 0}); // facing +X, across the ramp
    w.Step();
    left->OnTriggerEnter(*ramp.GetComponent<BoxCollider>());
    ASSERT_EQ(steps->Tracks->ParticleCount(), 1);
    const Particle& p = steps->Tracks->Particles()[0];
    const glm::vec3 foot = left->transform().Position();
    RaycastHit hit;
    // The test casts its own ray straight down from the foot to get a reference point and normal,
    // then expects the print trackOffset above that point.
    ASSERT_TRUE(Physics::Raycast(foot, {0, -1, 0}, hit, 1.0f, 1u << GroundLayer));
    EXPECT_FLOAT_EQ(p.Position.x, foot.x);
    EXPECT_FLOAT_EQ(p.Position.z, foot.z);
    EXPECT_NEAR(p.Position.y, hit.Point.y + steps->trackOffset, 1e-4f);
    ASSERT_TRUE(p.Oriented);
    // The print's visible face looks along its local -Z. A dot product above 0.999 allows less
    // than 3 degrees between that face and the ground's normal.
    const glm::vec3 facing = p.Orientation * glm::vec3(0, 0, -1);
    EXPECT_GT(glm::dot(facing, hit.Normal), 0.999f) << "the print's face is the ground's normal";
    // The cosine of 20 degrees is about 0.94, so this bound fails if the ray met level ground,
    // where the checks above would prove nothing about slopes.
    EXPECT_LT(hit.Normal.y, 0.95f) << "the ramp is really sloped";
}

TEST_F(Footsteps, FeetGetAudioSetUpFromTheirManager) {
    GameObject& go = w.Create("Positional", &character->transform());
    StepTrigger& positional = go.AddComponent<StepTrigger>();
    positional.m_SoundType = SoundType::ThreeDimensionSound;
    // Awake ran before the field was set: set up again as a scene-loaded foot would be.
    positional.Awake();
    ASSERT_TRUE(positional.StepAudio);
    std::vector<AudioSource*> sources;
    go.GetComponents(sources);
    // Awake has now run twice on this foot, so a single source shows that the second run reused
    // the first one.
    EXPECT_EQ(sources.size(), 1u);
    EXPECT_EQ(positional.StepAudio->SpatialBlend, 1.0f);
    EXPECT_EQ(positional.StepAudio->Volume, steps->StepsVolume);
    EXPECT_EQ(left->StepAudio->SpatialBlend, 0.0f);

    GameObject& stray = w.Create("Stray");
    StepTrigger& orphan = stray.AddComponent<StepTrigger>();
    orphan.OnTriggerEnter(*w.World().Find("Ground")->GetComponent<BoxCollider>());
    EXPECT_FALSE(orphan._StepsManager) << "a foot without a manager never steps";
    // With no manager to supply StepsVolume, the foot still has a source and its volume stays at
    // 1.
    EXPECT_EQ(orphan.StepAudio->Volume, 1.0f);
}

} // namespace
