/*
 * Checks how the character moves: scripted input goes through ControllerInputManager to
 * CharacterController, which sets the rigidbody's velocity and the animator's values, while a
 * Grounder probe decides whether it stands on the ground. Walker assembles that character on a
 * flat floor, and Play attaches an input script to it. The Locomotion tests run the world and read
 * speed, height, constraints and animator values. The GroundProbe tests call Grounded directly on
 * bare objects, so that its arithmetic can be checked alone.
 */
#include "support/TestWorld.hpp"

#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "player/CharacterController.hpp"
#include "player/ControllerInputManager.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace Nook;
using testing_support::TestWorld;

namespace {

// Every layer except 2 and 8. The character's body is on layer 8, so the probe's rays do not take
// its own capsule for ground.
constexpr LayerMask Ground = ~((LayerMask(1) << 2) | (LayerMask(1) << 8));

// A floor and a character like the mother: physics, probe, controller, animator.
struct Walker {
    // Uses the project's real content directory, because the MotherAnimator controller is loaded
    // from it.
    TestWorld w{std::string(BABYCARE_SOURCE_DIR) + "/content"};
    GameObject* body;
    CharacterController* character;
    ControllerInputManager* input;
    Rigidbody* rb;
    Animator* animator;
    // Shared with the controller, so a test can change the probe after construction and the
    // character sees the change.
    std::shared_ptr<Grounder> probe = std::make_shared<Grounder>();

    explicit Walker(glm::vec3 start = {0, 0, 0}) {
        GameObject& floor = w.Create("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.transform().SetLocalScale({40, 1, 40});
        floor.AddComponent<BoxCollider>();
        probe->GroundCheckOffset = {{0, 0, 0}, {0.18f, 0, 0}, {-0.18f, 0, 0}, {0, 0, 0.18f}, {0, 0, -0.18f}};
        // Built unplaced and placed only at the end, so that components, probe and child objects
        // are all linked before the character enters the world.
        body = &w.World().CreateUnplaced("Mother", nullptr, nullptr);
        body->SetLayer(8);
        body->transform().SetPosition(start);
        rb = &body->AddComponent<Rigidbody>();
        auto& capsule = body->AddComponent<CapsuleCollider>();
        // With a height of 1.6 the capsule's bottom is at 0.95 - 0.8 = 0.15, clear of the floor.
        // Standing height therefore comes from the probe and not from the capsule resting on
        // something.
        capsule.Center = {0, 0.95f, 0};
        capsule.Radius = 0.25f;
        capsule.Height = 1.6f;
        character = &body->AddComponent<CharacterController>();
        character->m_Grounder = probe;
        character->GroundMask = Ground;
        character->MoveSpeed = 2.0f;
        input = &body->AddComponent<ControllerInputManager>();
        GameObject& model = w.World().CreateUnplaced("Model", &body->transform(), nullptr);
        animator = &model.AddComponent<Animator>();
        LoadContext ctx;
        ctx.SetAssets(&w.Engine().Assets());
        animator->Controller = w.Engine().Assets().Load<AnimatorController>("MotherAnimator", ctx);
        GameObject& tracker = w.World().CreateUnplaced("Tracker", &body->transform(), nullptr);
        tracker.transform().SetLocalPosition({0, 1.55f, 0});
        GameObject& look = w.World().CreateUnplaced("Look", &body->transform(), nullptr);
        character->m_Camera = &look.AddComponent<VirtualCamera>();
        character->CameraTracker = &tracker.transform();
        w.World().Place({body});
        w.RunFrames(3); // past the first fixed steps
    }
    // The ASSERT macro returns only from this function, which is also why it returns void. After a
    // parse error no script is attached and the calling test carries on.
    void Play(const std::string& script) {
        ScriptedInput s;
        std::string error;
        ASSERT_TRUE(ScriptedInput::Parse(script, "test", s, error)) << error;
        w.Engine().System<InputSystem>().AttachScript(s);
    }
    glm::vec3 Flat(glm::vec3 v) const { return {v.x, 0, v.z}; }
};

} // namespace

TEST(Locomotion, WalkRunAndDiagonalsSetTheAnimatorBlendAndTheGroundSpeed) {
    struct Case {
        const char* name;
        const char* script;
        float forward, turn, speed; // animator values and ground speed at MoveSpeed 2
    };
    // Walking halves the input, so 1 becomes 0.5 and the speed is 0.5 * 2 = 1. A walking diagonal
    // keeps 0.5 on both axes, giving a length of 0.7071 and a speed of 1.414. A running diagonal
    // is first scaled to length 1, so each axis is 0.7071 and the speed is 2.
    const Case cases[] = {
        {"walk forward", "0-200 axis Vertical 1\n", 0.5f, 0.0f, 1.0f},
        {"walk diagonal is not normalised", "0-200 axis Vertical 1\n0-200 axis Horizontal 1\n", 0.5f, 0.5f,
         1.414f},
        {"run diagonal is normalised", "0-200 axis Vertical 1\n0-200 axis Horizontal 1\n0 key LeftShift\n",
         0.7071f, 0.7071f, 2.0f},
        {"strafe right", "0-200 axis Horizontal 1\n", 0.0f, 0.5f, 1.0f},
        {"back", "0-200 axis Vertical -1\n", -0.5f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Walker walker;
        walker.Play(c.script);
        // Long enough for the damped animator values to come within 0.02 of their targets.
        walker.w.RunFor(2.0);
        EXPECT_NEAR(walker.animator->GetFloat("Forward"), c.forward, 0.02f) << c.name;
        EXPECT_NEAR(walker.animator->GetFloat("Turn"), c.turn, 0.02f) << c.name;
        EXPECT_NEAR(glm::length(walker.Flat(walker.rb->Velocity())), c.speed, 0.05f) << c.name;
        EXPECT_TRUE(walker.animator->GetBool("OnGround")) << c.name;
        EXPECT_NEAR(walker.body->transform().EulerAngles().y, 0.0f, 1e-3f)
            << c.name << ": sideways input strafes";
    }
}

TEST(Locomotion, PitchIsClampedToSixtyDegreesEitherWay) {
    for (float axis : {1.0f, -1.0f}) {
        Walker walker;
        walker.Play(std::string("0-300 axis \"Mouse Y\" ") + std::to_string(axis * 20.0f) + "\n");
        walker.w.RunFor(4.0);
        // Upward input lowers the angle, so the limit for a positive axis is -60. The transform
        // reports Euler angles from 0 to 360, where -60 reads as 300.
        EXPECT_FLOAT_EQ(walker.character->XRotateCamera, axis > 0 ? -60.0f : 60.0f);
        const glm::vec3 e = walker.character->m_Camera->transform().LocalEulerAngles();
        EXPECT_NEAR(e.x, axis > 0 ? 300.0f : 60.0f, 1e-2f) << "pitch only";
        EXPECT_NEAR(e.y, 0.0f, 1e-3f);
    }
}

TEST(Locomotion, LookTurnsTheCharacterAndTheCameraFollowsTheTracker) {
    Walker walker;
    walker.Play("0-59 axis \"Mouse X\" 1\n");
    walker.w.RunFor(1.5);
    EXPECT_GT(walker.body->transform().EulerAngles().y, 20.0f)
        << "look turns the character about its up axis";
    // The camera object was created at the body's origin and the tracker 1.55 m above it, so a
    // match shows that the controller moves the camera to the tracker.
    EXPECT_NEAR(glm::distance(walker.character->m_Camera->transform().Position(),
                              walker.character->CameraTracker->Position()),
                0.0f, 1e-4f);
}

TEST(Locomotion, JumpOnlyFromTheGroundWithALatchedPress) {
    Walker walker;
    EXPECT_EQ(walker.rb->Constraints, 116) << "grounded: rotation and height frozen";
    walker.Play("5 button Jump\n");
    float top = 0.0f;
    bool released = false;
    // Stepped one frame at a time because the peak height and the released constraint last only
    // briefly and would be missed by looking at the end state. The two constraint values differ by
    // 4, the bit that holds the height.
    for (int i = 0; i < 30; ++i) {
        walker.w.Step();
        top = std::max(top, walker.body->transform().Position().y);
        released = released || walker.rb->Constraints == 112;
    }
    EXPECT_TRUE(released) << "a jumping character is released vertically";
    EXPECT_GT(top, 0.4f) << "a one-frame press still reaches a fixed step";
    walker.w.RunFor(2.0);
    EXPECT_NEAR(walker.body->transform().Position().y, 0.0f, 0.02f) << "landed";
    EXPECT_EQ(walker.rb->Constraints, 116);

    // Starting 3 m up keeps the character in the air both at the press on frame 10 and at the
    // checks. The press must be used up there, or it would cause a late jump on landing.
    Walker falling({0, 3, 0});
    falling.Play("10 button Jump\n");
    falling.w.RunFrames(14);
    EXPECT_LT(falling.rb->Velocity().y, 0.0f) << "a jump press in the air does nothing";
    EXPECT_FALSE(falling.input->m_Jump) << "and is consumed";
}

TEST(Locomotion, CrouchReachesOnlyTheAnimator) {
    Walker walker;
    walker.Play("0-200 axis Vertical 1\n0 key c\n");
    walker.w.RunFor(2.0);
    EXPECT_TRUE(walker.animator->GetBool("Crouch"));
    // 1.0 is the speed of a plain forward walk at MoveSpeed 2, so crouching has not slowed the
    // character.
    EXPECT_NEAR(glm::length(walker.Flat(walker.rb->Velocity())), 1.0f, 0.05f) << "speed unchanged";
    EXPECT_FLOAT_EQ(walker.character->m_GroundCheckDistance, 0.2f) << "probe unchanged";
}

TEST(Locomotion, WithoutControlTheCharacterStopsAndTheAnimatorDampsToZero) {
    Walker walker;
    // The forward input outlasts both runs, so the stop is caused by CanControl and not by the
    // script ending.
    walker.Play("0-600 axis Vertical 1\n");
    walker.w.RunFor(1.0);
    walker.input->CanControl = false;
    walker.w.RunFor(2.0);
    EXPECT_NEAR(glm::length(walker.Flat(walker.rb->Velocity())), 0.0f, 1e-4f);
    EXPECT_NEAR(walker.animator->GetFloat("Forward"), 0.0f, 0.01f);
}

TEST(GroundProbe, MissedRaysCountAtTheCurrentHeight) {
    TestWorld w;
    // One small box under the first ray only, 0.05 m below the character's origin.
    GameObject& pad = w.Create("Pad");
    // The pad's top is at -0.55 + 0.5 = -0.05, and it is only 0.05 m wide, so the three rays that
    // start 1 m away miss it.
    pad.transform().SetPosition({0, -0.55f, 0});
    pad.transform().SetLocalScale({0.05f, 1, 0.05f});
    pad.AddComponent<BoxCollider>();
    GameObject& body = w.Create("Body");
    Grounder probe;
    probe.PositionSpeed = 1e6f; // snap: the target itself
    probe.GroundCheckOffset = {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}};
    w.Step();
    ASSERT_TRUE(probe.Grounded(body.transform(), 0.2f, 0.1f, Physics::AllLayers, nullptr));
    // With N = 4 rays the sum is divided by 5. The one hit adds -0.05 and everything else counts
    // at the current height of 0, so the body moves to -0.05 / 5 = -0.01.
    EXPECT_NEAR(body.transform().Position().y, -0.05f / 5.0f, 5e-4f) << "one hit moves the target by 1/(N+1)";

    GameObject& far = w.Create("Far");
    far.transform().SetPosition({10, 0, 10});
    EXPECT_FALSE(probe.Grounded(far.transform(), 0.2f, 0.1f, Physics::AllLayers, nullptr));
    EXPECT_EQ(far.transform().Position(), glm::vec3(10, 0, 10)) << "no hit leaves the character alone";
    // A probe whose offsets were never filled has no rays to cast and reports no ground, even with
    // the pad below.
    Grounder empty;
    EXPECT_FALSE(empty.Grounded(body.transform(), 0.2f, 0.1f, Physics::AllLayers, nullptr));
}

TEST(GroundProbe, TiltsOnSlopesOnlyWithHandleRotation) {
    for (bool handle : {false, true}) {
        TestWorld w;
        GameObject& slope = w.Create("Slope");
        slope.transform().SetPositionAndRotation({0, -0.5f, 0}, QuatFromEuler({-20, 0, 0}));
        slope.transform().SetLocalScale({10, 1, 10});
        slope.AddComponent<BoxCollider>();
        GameObject& body = w.Create("Body");
        Grounder probe;
        probe.HandleRotation = handle;
        probe.GroundCheckOffset = {{0, 0, 0}, {0, 0, 0.2f}};
        w.Step();
        // The tilt builds up over repeated calls, so the probe gets 120 frames to come within one
        // degree of the slope.
        for (int i = 0; i < 120; ++i) {
            probe.Grounded(body.transform(), 0.5f, 0.5f, Physics::AllLayers, nullptr);
            w.Step();
        }
        // Rounding can push the up vector's y slightly past 1, where acos would return NaN, hence
        // the clamp.
        const float tilt = glm::degrees(std::acos(glm::clamp(body.transform().Up().y, -1.0f, 1.0f)));
        if (handle)
            EXPECT_NEAR(tilt, 20.0f, 1.0f);
        else
            EXPECT_NEAR(tilt, 0.0f, 1e-4f) << "never tilts";
    }
}

TEST(Locomotion, WithoutAProbeMoveDoesNothingAndWithoutRaysItStaysAirborne) {
    Walker walker;
    walker.character->m_Grounder = nullptr;
    const int constraints = walker.rb->Constraints;
    // A velocity that differs from what the Move call below would produce makes any write to the
    // body visible. Move runs without a step, so nothing else can alter the result.
    walker.rb->SetVelocity({1, 0, 0});
    walker.character->Move({0, 0, 1}, false, false);
    EXPECT_EQ(walker.rb->Velocity(), glm::vec3(1, 0, 0));
    EXPECT_EQ(walker.rb->Constraints, constraints);

    Walker rayless({0, 0.5f, 0});
    // Clears the rays through the shared probe. One second is ample for a fall of 0.5 m, so the
    // character still counts as airborne because it has no rays and not because of its height.
    rayless.probe->GroundCheckOffset.clear();
    rayless.w.RunFor(1.0);
    EXPECT_FALSE(rayless.animator->GetBool("OnGround"));
    EXPECT_FALSE(rayless.character->m_IsGrounded);
}
