// Plays the shipped TestRoom with scripted input through the same path as a player.

#include "support/TestWorld.hpp"

#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "player/CharacterController.hpp"
#include "player/ControllerInputManager.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace platform;
using testing_support::TestWorld;

namespace {

// Distance along the room's diagonal course from the start corner (-4.5, 0, -4.5).
float Along(const glm::vec3& p) {
    // Projects her offset from the corner onto the floor diagonal: (-1.5, 0, -1.5) gives (3 + 3) /
    // 1.414, about 4.24 m. Height is ignored, and a sideways drift that adds to x what it takes
    // from z leaves the result unchanged.
    return (p.x + 4.5f + p.z + 4.5f) / std::sqrt(2.0f);
}

// FNV-1a over the bits of every object's world position and rotation, frame after frame.
struct PoseHash {
    std::uint64_t Value = 1469598103934665603ull;
    void Add(const void* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            // Mixing in the byte before multiplying makes the result depend on order, so the same
            // poses visited in another order hash differently.
            Value ^= static_cast<const unsigned char*>(data)[i];
            Value *= 1099511628211ull;
        }
    }
    void AddFrame(World& world) {
        std::vector<Transform*> nodes;
        world.FindObjectsOfType<Transform>(nodes, true);
        // Too few poses would let two runs agree while proving little. The failure is recorded,
        // but hashing goes on.
        if (nodes.size() < 10) ADD_FAILURE() << "only " << nodes.size() << " poses to hash";
        const std::size_t count = nodes.size();
        // The count goes in first, so an object appearing or vanishing changes the hash as well.
        Add(&count, sizeof count);
        for (Transform* t : nodes) {
            const glm::vec3 p = t->Position();
            const glm::quat q = t->Rotation();
            // Raw bytes leave no tolerance: even 0.0 and -0.0 count as different.
            Add(&p, sizeof p);
            Add(&q, sizeof q);
        }
    }
};

// The whole walk, with a hash of every pose on every frame.
std::uint64_t WalkHash() {
    TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
    // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void.
    EXPECT_TRUE(w.Scenes().LoadScene("TestRoom"));
    ScriptedInput script;
    std::string error;
    EXPECT_TRUE(ScriptedInput::LoadFile(std::string(BABYCARE_SOURCE_DIR) + "/tests/e2e/TestRoomWalk.input",
                                        script, error))
        << error;
    w.Engine().System<InputSystem>().AttachScript(script);
    PoseHash hash;
    // Runs one frame past the script's last: with a last frame of 10, frames 0 to 11 are hashed,
    // twelve in all.
    for (long frame = 0; frame <= script.LastFrame() + 1; ++frame) {
        w.Step();
        hash.AddFrame(w.World());
    }
    return hash.Value;
}

} // namespace

TEST(TestRoomWalk, PlaysTheSameEveryTimeDownToTheLastBitOfEveryPose) {
    const std::uint64_t first = WalkHash();
    // The second run is compared with the first, not with a stored number, so editing the room or
    // the script needs no new constant here.
    EXPECT_EQ(WalkHash(), first);
}

TEST(TestRoomWalk, WalksTheCourseClimbsTheRampAndJumpsOntoTheStep) {
    TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
    ASSERT_TRUE(w.Scenes().LoadScene("TestRoom")) << w.Scenes().LastErrors().front();
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(ScriptedInput::LoadFile(std::string(BABYCARE_SOURCE_DIR) + "/tests/e2e/TestRoomWalk.input",
                                        script, error))
        << error;
    w.Engine().System<InputSystem>().AttachScript(script);
    Transform& mother = w.World().Find("Mother")->transform();
    auto* controller = mother.GetComponent<Nook::CharacterController>();

    w.RunFrames(120);
    EXPECT_NEAR(mother.Position().y, 0.0f, 0.02f) << "on the floor";
    // At 1.5 m/s, 3.0 m takes two seconds, which is 120 frames at 60 a second.
    EXPECT_NEAR(Along(mother.Position()), 3.0f, 0.3f) << "walking is half the full speed of 3 m/s";
    w.RunFrames(120); // frame 240: half-way up the ramp
    // The bounds lie between the floor at 0 and the platform at 0.6, so she must be on the slope
    // itself.
    EXPECT_GT(mother.Position().y, 0.25f);
    EXPECT_LT(mother.Position().y, 0.55f);
    EXPECT_TRUE(controller->m_IsGrounded) << "the ramp is walked, not jumped";
    w.RunFrames(90); // frame 330: on the platform, against the step
    EXPECT_NEAR(mother.Position().y, 0.6f, 0.03f);
    // Checked after each single step and latched, because she may have landed again by the end of
    // the 60 frames.
    bool airborne = false;
    for (int i = 0; i < 60; ++i) {
        w.Step();
        airborne = airborne || !controller->m_IsGrounded;
    }
    EXPECT_TRUE(airborne) << "the jump left the ground";
    w.RunFrames(120);
    const glm::vec3 end = mother.Position();
    // Ten metres along the diagonal: 10 * 0.7071 - 4.5 is about 2.57 for both x and z. The height
    // is the platform's 0.6 plus 0.3 for the step.
    const glm::vec3 expected(-4.5f + 10.0f * std::sqrt(0.5f), 0.9f, -4.5f + 10.0f * std::sqrt(0.5f));
    EXPECT_LT(glm::distance(end, expected), 0.3f) << end.x << ", " << end.y << ", " << end.z;
    EXPECT_TRUE(controller->m_IsGrounded);
    EXPECT_EQ(w.Log().ErrorCount(), 0u);
}

TEST(TestRoomWalk, WalkingUpToTheTableStartsItsFocusShot) {
    TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
    ASSERT_TRUE(w.Scenes().LoadScene("TestRoom"));
    w.RunFrames(10);
    Transform& mother = w.World().Find("Mother")->transform();
    auto* input = mother.GetComponent<Nook::ControllerInputManager>();
    GameObject* focusCam = w.World().Find("Table Focus Camera");
    EXPECT_EQ(focusCam, nullptr) << "the focus camera is hidden until the shot";
    mother.SetPosition({2.2f, 0.0f, -2.2f}); // just inside the volume around the table
    w.RunFrames(5);
    // Looked up afresh, as the earlier search returned null while the camera was hidden.
    focusCam = w.World().Find("Table Focus Camera");
    ASSERT_NE(focusCam, nullptr);
    EXPECT_FALSE(input->CanControl) << "control is off during the shot";
    w.RunFor(4.0);
    EXPECT_TRUE(input->CanControl) << "and back after it";
    EXPECT_EQ(w.World().Find("Table Focus Camera"), nullptr);
}
