#include "support/TestWorld.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/camera/CameraBrain.hpp"
#include "platform/camera/FreeLookCamera.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/PhysicsFixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace platform;
using testing_support::TestWorld;

namespace {

constexpr float Radius = 0.2f; // the rig's default collision radius
constexpr float PivotHeight = 1.2f;

// A character with a capsule (on a kinematic body unless told otherwise), followed by a
// free-look camera that reads no input; the camera starts behind her (-Z) on the middle
// orbit (2.5 m up, 3 m out).
struct Orbit {
    TestWorld w;
    GameObject* character;
    FreeLookCamera* cam;
    std::vector<GameObject*> boxes;

    explicit Orbit(bool body = true) {
        GameObject& view = w.Create("Main Camera");
        view.SetTag("MainCamera");
        view.AddComponent<Camera>();
        view.AddComponent<CameraBrain>().DefaultBlend = {BlendStyle::Cut, 0.0f, {}};
        character = &w.World().CreateUnplaced("Mother", nullptr, nullptr);
        if (body) character->AddComponent<Rigidbody>().IsKinematic = true;
        character->AddComponent<CapsuleCollider>().Center = {0, 0.9f, 0};
        w.World().Place({character});
        cam = &w.Create("Player Camera").AddComponent<FreeLookCamera>();
        cam->Follow = &character->transform();
        cam->XAxis.InputAxisName.clear();
        cam->YAxis.InputAxisName.clear();
        w.Step();
    }
    glm::vec3 Pivot() const { return character->transform().Position() + glm::vec3(0, PivotHeight, 0); }
    glm::vec3 At() const { return cam->transform().Position(); }
    float Arm() const { return glm::distance(At(), Pivot()); }
    GameObject& Box(const std::string& name, glm::vec3 at, glm::vec3 size, float yaw = 0.0f) {
        GameObject& b = physics_test::StaticBox(w, name, at, size);
        b.transform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        b.GetComponent<BoxCollider>()->Refresh();
        boxes.push_back(&b);
        return b;
    }
};

// Distance from a point to a box collider's solid (0 inside it).
float DistanceToBox(const GameObject& box, const glm::vec3& p) {
    const Transform& t = box.transform();
    const glm::vec3 half = box.GetComponent<BoxCollider>()->Size * t.LossyScale() * 0.5f;
    const glm::vec3 local = glm::inverse(t.Rotation()) * (p - t.Position());
    return glm::length(local - glm::clamp(local, -half, half));
}

} // namespace

TEST(FreeLookCollision, PullsInAtOnceWhenAWallComesBetweenAndEasesBackOutAfter) {
    Orbit o;
    const float full = o.Arm();
    ASSERT_NEAR(full, std::sqrt(1.3f * 1.3f + 9.0f), 1e-3f) << "no obstacle: the orbit as authored";

    GameObject& wall = o.Box("Wall", {0, 1.4f, -1.5f}, {6, 2.8f, 0.2f});
    o.w.Step();
    EXPECT_GE(o.At().z, -1.4f + Radius - 1e-3f) << "in front of the wall on the first frame";
    EXPECT_LT(o.Arm(), full * 0.5f);
    const float pulled = o.Arm();

    wall.SetActive(false);
    std::vector<float> arms;
    for (int frame = 0; frame < 120; ++frame) {
        o.w.Step();
        arms.push_back(o.Arm());
    }
    EXPECT_LT(arms.front(), pulled + (full - pulled) * 0.1f) << "no jump back on the first clear frame";
    EXPECT_TRUE(std::is_sorted(arms.begin(), arms.end())) << "out without going back in";
    // 18 frames at 60 Hz is 0.3 s, one time constant: about 63 % of the way out.
    const float share = (arms[17] - pulled) / (full - pulled);
    EXPECT_GT(share, 0.5f);
    EXPECT_LT(share, 0.75f);
    EXPECT_NEAR(arms.back(), full, 0.01f) << "back on the orbit after 2 s";
}

// Only the static world stops the camera: a player expects it to pass through triggers, the
// "Ignore Raycast" layer, loose objects and the character's own colliders.
TEST(FreeLookCollision, OnlyStaticCollidersOutsideTheCharacterStopTheCamera) {
    const struct {
        const char* Blocker;
        bool Stops;
    } cases[] = {
        {"static box", true},
        {"trigger", false},
        {"Ignore Raycast layer", false},
        {"dynamic body", false},
        {"collider on the character", false},
    };
    for (const auto& c : cases) {
        const std::string what = c.Blocker;
        Orbit o(what != "collider on the character"); // so the body does not take the bag along
        const glm::vec3 rest = o.At();
        const glm::vec3 at(0, 1.6f, -1.5f), size(1.5f, 1.5f, 0.2f);
        if (what == "dynamic body") {
            GameObject& ball = o.w.World().CreateUnplaced("Ball", nullptr, nullptr);
            ball.transform().SetPosition(at);
            ball.AddComponent<Rigidbody>().UseGravity = false;
            ball.AddComponent<BoxCollider>().Size = size;
            o.w.World().Place({&ball});
        } else if (what == "collider on the character") {
            GameObject& bag = o.w.Create("Bag", &o.character->transform());
            bag.transform().SetPosition(at);
            bag.AddComponent<BoxCollider>().Size = size;
        } else {
            GameObject& box = o.Box("Blocker", at, size);
            if (what == "trigger") box.GetComponent<BoxCollider>()->IsTrigger = true;
            if (what == "Ignore Raycast layer") box.SetLayer(Physics::IgnoreRaycastLayer);
        }
        o.w.Step();
        o.w.Step();
        if (c.Stops)
            EXPECT_GT(glm::distance(o.At(), rest), 1.0f) << c.Blocker;
        else
            EXPECT_LT(glm::distance(o.At(), rest), 1e-3f) << c.Blocker;
    }
}

// A small room with a low ceiling, a turned cabinet and a table; the character stands in the
// middle, against each wall, in a corner and beside the cabinet while the camera circles her
// at every height. On no frame is the camera within its radius of a box.
TEST(FreeLookCollision, TheCameraNeverEndsInsideABox) {
    Orbit o;
    o.Box("Floor", {0, -0.5f, 0}, {8, 1, 8});
    o.Box("Ceiling", {0, 2.75f, 0}, {8, 0.3f, 8});
    o.Box("Wall N", {0, 1.3f, 2.15f}, {4.6f, 2.6f, 0.3f});
    o.Box("Wall S", {0, 1.3f, -2.15f}, {4.6f, 2.6f, 0.3f});
    o.Box("Wall E", {2.15f, 1.3f, 0}, {0.3f, 2.6f, 4.0f});
    o.Box("Wall W", {-2.15f, 1.3f, 0}, {0.3f, 2.6f, 4.0f});
    o.Box("Cabinet", {1.3f, 0.9f, 1.3f}, {0.6f, 1.8f, 1.0f}, 35.0f);
    o.Box("Table", {-1.0f, 0.375f, 1.0f}, {1.0f, 0.75f, 0.8f});
    const glm::vec3 spots[] = {{0, 0, 0},     {0, 0, 1.7f},     {0, 0, -1.7f},     {1.7f, 0, 0},
                               {-1.7f, 0, 0}, {1.7f, 0, -1.7f}, {-1.7f, 0, -1.7f}, {0.6f, 0, 1.5f}};
    int frames = 0;
    for (const glm::vec3& spot : spots) {
        o.character->transform().SetPosition(spot);
        for (const float y : {0.0f, 0.5f, 1.0f}) {
            o.cam->YAxis.Value = y;
            for (float x = -180.0f; x < 180.0f; x += 9.0f) {
                o.cam->XAxis.Value = x;
                o.w.Step();
                ++frames;
                for (const GameObject* box : o.boxes)
                    ASSERT_GE(DistanceToBox(*box, o.At()), Radius - 2e-3f)
                        << box->Name() << " at spot " << spot.x << "," << spot.z << " x " << x << " y " << y;
            }
        }
    }
    EXPECT_EQ(frames, 8 * 3 * 40);
}
