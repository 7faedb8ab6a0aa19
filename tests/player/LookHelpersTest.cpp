// The hands and the head: the hand state's effectors and posers, the head look-at's fade by
// where the camera is and how fast she moves, the held hand pose, and the random pose.

#include "support/TestWorld.hpp"

#include "core/GameManager.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "player/LookHelpers.hpp"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cmath>

using namespace platform;
using Nook::LookAtIKHandler;
using Nook::StateIK;

namespace {

TEST(StateIK, PutsTheHandsOnTheirTargetsAndPosesTheFingersWhileOn) {
    testing_support::TestWorld w;
    auto& body = w.Create("Mother").AddComponent<FullBodyBipedIK>();
    // Neither 0 nor 1, so SetIk(true) writing either end value here would show in the check below.
    body.RightHand.RotationWeight = 0.4f;
    GameObject& state = w.Create("Hold Bottle");
    auto& ik = state.AddComponent<StateIK>();
    ik.Body = &body;
    ik.RightHand = &w.Create("Bottle Grip").transform();
    ik.LeftHand = &w.Create("Bottle Base").transform();
    auto& poser = w.Create("Right Hand").AddComponent<HandPoser>();
    // Starts off, so finding it enabled after SetIk(true) shows that SetIk switched it on.
    poser.SetEnabled(false);
    ik.RightHandPoser = &poser;
    ik.RightHandPoseTransfrom = &w.Create("Grip Pose").transform();

    ik.SetIk(true);
    EXPECT_EQ(body.RightHand.Target.Get(), ik.RightHand.Get());
    EXPECT_EQ(body.LeftHand.Target.Get(), ik.LeftHand.Get());
    EXPECT_EQ(body.RightHand.PositionWeight, 1.0f);
    EXPECT_EQ(body.LeftHand.PositionWeight, 1.0f);
    EXPECT_EQ(body.RightHand.RotationWeight, 0.4f) << "rotation weights are not driven by default";
    EXPECT_TRUE(poser.Enabled());
    EXPECT_EQ(poser.PoseRoot.Get(), ik.RightHandPoseTransfrom.Get());

    ik.SetIk(false);
    EXPECT_EQ(body.RightHand.PositionWeight, 0.0f);
    EXPECT_EQ(body.RightHand.Target.Get(), ik.RightHand.Get()) << "targets stay assigned";
    EXPECT_FALSE(poser.Enabled());
    EXPECT_EQ(poser.PoseRoot.Get(), nullptr);

    // Not manual: the state follows the component's own switching.
    ik.Manual = false;
    // The weight stands at 0 after SetIk(false), so the 1 read after this off-and-on pair has to
    // come from the switching itself; the test makes no further SetIk call.
    state.SetActive(false);
    state.SetActive(true);
    EXPECT_EQ(body.RightHand.PositionWeight, 1.0f);
    state.SetActive(false);
    EXPECT_EQ(body.RightHand.PositionWeight, 0.0f);
}

TEST(HandPoser, GivesTheHandsBonesThePosedRotationsByName) {
    testing_support::TestWorld w;
    Transform& hand = w.Create("Hand").transform();
    Transform& finger = w.Create("Index", &hand).transform();
    Transform& tip = w.Create("IndexTip", &finger).transform();
    Transform& pose = w.Create("Pose").transform();
    const glm::quat curl = glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0));
    w.Create("Index", &pose).transform().SetLocalRotation(curl);
    // The world now holds two objects named "Index", so the parent is looked up under the pose.
    // The pose copies the hand's nesting, with IndexTip below Index.
    w.Create("IndexTip", &pose.Find("Index")->gameObject().transform()).transform().SetLocalRotation(curl);
    auto& poser = hand.gameObject().AddComponent<HandPoser>();
    poser.PoseRoot = &pose;
    poser.Solve();
    // The dot product of two unit quaternions is 1 when they are the same rotation. A bone left at
    // identity would give cos(30°) = 0.866 against the 60 degree curl, far outside the tolerance.
    EXPECT_NEAR(glm::dot(finger.LocalRotation(), curl), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(tip.LocalRotation(), curl), 1.0f, 1e-5f);
}

// The mother facing +z with a look-at solver, and the camera somewhere around her.
struct Head {
    // Declared first because the initialisers below create their objects in it, and members are
    // built in declaration order. It is also destroyed last.
    testing_support::TestWorld w;
    GameObject& mother = w.Create("Mother");
    Rigidbody& body = mother.AddComponent<Rigidbody>();
    LookAtIK& solver = mother.AddComponent<LookAtIK>();
    LookAtIKHandler* handler = nullptr;
    Transform& camera = w.Create("Camera").transform();

    Head() {
        // Kinematic, so gravity does not carry her away from the spot the camera angles are
        // measured around.
        body.IsKinematic = true;
        auto& gm = w.Create("GameManager").AddComponent<Nook::GameManager>();
        gm.Player = &mother.transform();
        // Added once the manager knows its player. The camera is assigned next, and the closing
        // step runs a first frame with everything wired up.
        handler = &mother.AddComponent<LookAtIKHandler>();
        handler->camera = &camera.gameObject().AddComponent<Camera>();
        w.Step();
    }
    // The camera `degrees` off her forward axis, about the vertical, 3 m away.
    void CameraAt(float degrees) {
        const float r = glm::radians(degrees);
        // Sine goes to x and cosine to z: 0 puts the camera at (0, 0, 3) straight ahead, 180 at
        // (0, 0, -3) behind her, and -100 at about (-2.95, 0, -0.52), on her other side.
        camera.SetPosition({3.0f * std::sin(r), 0.0f, 3.0f * std::cos(r)});
    }
};

TEST(LookAtIKHandler, LooksOnlyWithTheCameraOutsideTheFrontalConeAndFadesOverHalfASecond) {
    // 60 and 75 bracket the edge of the cone, and -100 checks that the side she would turn to
    // makes no difference.
    struct Case {
        float CameraDegrees;
        bool Looks;
    } cases[] = {{0.0f, false},  {60.0f, false}, {75.0f, true},
                 {120.0f, true}, {180.0f, true}, {-100.0f, true}};
    for (const Case& c : cases) {
        Head h;
        h.CameraAt(c.CameraDegrees);
        // At 60 frames a second and a full fade in half a second, the weight moves 1/30 a frame,
        // so 15 frames give 0.5. The tolerance of 0.04 allows for one frame more or less.
        h.w.RunFrames(15); // a quarter of a second
        EXPECT_EQ(h.handler->look, c.Looks) << c.CameraDegrees;
        EXPECT_NEAR(h.solver.Weight, c.Looks ? 0.5f : 0.0f, 0.04f)
            << c.CameraDegrees << ": half way after 0.25 s";
        // That makes 35 frames, past the 30 a full fade takes, so the weight must have stopped
        // exactly at its end and not run beyond it.
        h.w.RunFrames(20);
        EXPECT_FLOAT_EQ(h.solver.Weight, c.Looks ? 1.0f : 0.0f) << c.CameraDegrees;
    }
}

TEST(LookAtIKHandler, RunningTakesTheLookAwayWhereverTheCameraIs) {
    Head h;
    h.CameraAt(180.0f);
    h.w.RunFor(1.0);
    ASSERT_FLOAT_EQ(h.solver.Weight, 1.0f);
    // A kinematic body is not driven by its velocity, so it is released for the run. Gravity stays
    // off to leave only the forward motion.
    h.body.IsKinematic = false;
    h.body.UseGravity = false;
    float last = h.solver.Weight;
    for (int frame = 0; frame < 30; ++frame) {
        // Set again each frame to hold the speed. She runs along +z, away from the camera behind
        // her, so the angle stays at 180 and only the speed can take the look away.
        h.body.SetVelocity({0, 0, 2.5f});
        h.w.Step();
        EXPECT_LE(h.solver.Weight, last) << "the weight only moves, never jumps back";
        // The largest step allowed is 2/60 a frame, which over the 30 frames adds up to exactly
        // the full weight of 1.
        EXPECT_GE(h.solver.Weight, last - 2.0f / 60.0f - 1e-5f);
        last = h.solver.Weight;
    }
    EXPECT_FLOAT_EQ(h.solver.Weight, 0.0f) << "gone within half a second";
    EXPECT_FALSE(h.handler->look);
}

TEST(Poses, TheSceneValueOrARandomPoseFromOneToEleven) {
    // 5 and 12 are kept as set, while 0, -3 and 13 are replaced by a random pose. 12 is valid in a
    // scene although the random choice stops at 11.
    struct Case {
        int Scene;
        int Exactly; // 0: any of 1..11
    } cases[] = {{0, 0}, {-3, 0}, {12, 12}, {13, 0}, {5, 5}};
    for (const Case& c : cases)
        for (int run = 0; run < 20; ++run) {
            testing_support::TestWorld w;
            GameObject& figure = w.Create("Figure");
            figure.AddComponent<Animator>(); // takes the pose as its integer "pose"
            auto& pose = figure.AddComponent<poses>();
            pose.pose = c.Scene;
            w.Step();
            // The component writes its choice back into the field the scene value came from.
            const int got = pose.pose;
            if (c.Exactly)
                EXPECT_EQ(got, c.Exactly) << c.Scene;
            else
                EXPECT_TRUE(got >= 1 && got <= 11) << c.Scene << " gave " << got;
        }
}

} // namespace
