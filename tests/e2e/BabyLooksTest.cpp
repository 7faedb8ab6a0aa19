// The baby as the player sees it: its face follows what it does, and it sits on its chair's
// seat and lies on its crib's mattress, neither floating above nor sunk into them.

#include "e2e/HousePlayer.hpp"
#include "e2e/wins/Level5.hpp"
#include "support/FigureBounds.hpp"

#include "babycare/ItemChecker.hpp"
#include "platform/animation/FigureFace.hpp"
#include "platform/animation/FigurePart.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/render/FigureMesh.hpp"

#include "platform/physics/BoxCollider.hpp"
#include "platform/render/MeshRenderer.hpp"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using house_test::Player;

struct Box3 {
    glm::vec3 Lo{1e9f}, Hi{-1e9f};
};

// Where the baby's body is drawn, in the world (its face's passing extras left out).
Box3 BodyOf(GameObject& baby) {
    Box3 b;
    std::vector<Transform*> open{&baby.transform()};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        for (Transform* c : t->Children())
            open.push_back(c);
        const auto* part = t->gameObject().GetComponent<FigurePart>();
        if (!part || !t->gameObject().ActiveInHierarchy()) continue;
        for (const BoneShape& s : part->Shapes)
            if (s.ShownIn == 0) testing_support::GrowByShape(*t, s, b.Lo, b.Hi);
    }
    return b;
}

// The world box round `path`: its box collider where it has one (the surface things rest
// on), else what it draws (its mesh's bounds), placed by its transform.
Box3 BoxOf(Player& p, const std::string& path) {
    GameObject* object = p.Find(path);
    Bounds local = object->GetComponent<MeshRenderer>()->GetMesh().GetBounds();
    if (const auto* box = object->GetComponent<BoxCollider>())
        local = {box->Center - 0.5f * box->Size, box->Center + 0.5f * box->Size};
    Box3 b;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 at{corner & 1 ? local.Max.x : local.Min.x, corner & 2 ? local.Max.y : local.Min.y,
                           corner & 4 ? local.Max.z : local.Min.z};
        const glm::vec3 w = object->transform().TransformPoint(at);
        b.Lo = glm::min(b.Lo, w);
        b.Hi = glm::max(b.Hi, w);
    }
    return b;
}

constexpr float Sunk = 0.015f, Floating = 0.02f; // metres below / above the surface it rests on

void ExpectRestingOn(const Box3& body, const Box3& surface, const char* where) {
    EXPECT_GT(body.Lo.y, surface.Hi.y - Sunk) << where << ": sunk into it";
    EXPECT_LT(body.Lo.y, surface.Hi.y + Floating) << where << ": floating above it";
    for (int k : {0, 2}) {
        EXPECT_GT(body.Lo[k], surface.Lo[k]) << where << ": hangs over its edge, axis " << k;
        EXPECT_LT(body.Hi[k], surface.Hi[k]) << where << ": hangs over its edge, axis " << k;
    }
}

TEST(BabyLooks, TheFaceFollowsWhatTheBabyDoes) {
    Player p;
    ASSERT_TRUE(p.Load());
    GameObject* baby = p.Item("Baby");
    ASSERT_NE(baby, nullptr);
    GameObject* model = p.Find("Baby/Model");
    auto* face = model->GetComponent<FigureFace>();
    ASSERT_NE(face, nullptr);
    FigurePart* head = p.Find("Baby/Model/Hips/Spine/Chest/UpperChest/Neck/Head")->GetComponent<FigurePart>();
    const struct {
        const char* Action;
        FaceExpression Face;
    } table[] = {{"Cry", FaceExpression::Cry},          {"Clap", FaceExpression::Joy},
                 {"ToyJoy", FaceExpression::Joy},       {"sleep", FaceExpression::Sleep},
                 {"baby_sit", FaceExpression::Neutral}, {"None", FaceExpression::Neutral}};
    for (const auto& row : table) {
        ItemChecker::Perform(*baby, row.Action);
        p.w.RunFor(0.5);
        EXPECT_EQ(face->Current(), row.Face) << row.Action;
        EXPECT_EQ(head->Variant, static_cast<int>(row.Face)) << row.Action << ": the head shows it";
    }
    ItemChecker::Perform(*baby, "Cry");
    p.w.RunFor(0.5);
    ASSERT_EQ(face->Current(), FaceExpression::Cry);
    p.w.RunFor(4.0);
    EXPECT_EQ(face->Current(), FaceExpression::Neutral) << "the crying stops by itself, and so does the face";
}

void ExpectInTheChair(Player& p, GameObject& baby, const char* when) {
    const Box3 seat = BoxOf(p, "Baby Chair/chair");
    const Box3 back = BoxOf(p, "Baby Chair/Back");
    const Box3 sitting = BodyOf(baby);
    ExpectRestingOn(sitting, seat, when);
    EXPECT_GT(sitting.Lo.x, back.Hi.x - Sunk) << when << ": sunk into the chair's back";
    EXPECT_LT(sitting.Lo.x, back.Hi.x + 0.08f) << when << ": sat back against it";
    EXPECT_GT(sitting.Hi.y - seat.Hi.y, 0.35f) << when << ": sitting up";
}

// Level 4: from its chair, where it waits at the start, to sleep in the crib.
TEST(BabyLooks, SitsOnTheChairsSeatAndSleepsLyingOnTheCribsMattress) {
    Player p;
    Prefs::Global().SetInt("Activity", 3);
    ASSERT_TRUE(p.Load());
    GameObject* baby = p.Item("Baby");
    ASSERT_NE(baby, nullptr);
    ExpectInTheChair(p, *baby, "at the start");

    p.Face({-3.0f, -3.6f});
    p.PickUp("Baby");
    ASSERT_TRUE(p.WalkThrough({{-1.6f, -2.4f}, {-4.0f, -1.2f}, {-4.0f, 1.0f}, {-4.0f, 2.5f}}));
    p.Face({-5.5f, 2.5f});
    ASSERT_TRUE(p.AimAndTap("bed", "UseButton")) << "aiming at '" << p.Label() << "'";
    p.w.RunFor(1.5);
    const Box3 mattress = BoxOf(p, "Crib/bed");
    const Box3 lying = BodyOf(*baby);
    ExpectRestingOn(lying, mattress, "asleep in the crib");
    EXPECT_LT(lying.Hi.y - mattress.Hi.y, 0.3f) << "lying down, not sitting up";
    EXPECT_EQ(baby->transform().Find("Model")->gameObject().GetComponent<FigureFace>()->Current(),
              FaceExpression::Sleep);
}

// Level 5: awake in the crib at the start, then carried to the chair and sat down there.
TEST(BabyLooks, SitsOnTheCribsMattressAndIsSatDownInTheChair) {
    Player p;
    Prefs::Global().SetInt("Activity", 4);
    ASSERT_TRUE(p.Load());
    GameObject* baby = p.Item("Baby");
    ASSERT_NE(baby, nullptr);
    ExpectRestingOn(BodyOf(*baby), BoxOf(p, "Crib/bed"), "sitting in the crib");

    ASSERT_NO_FATAL_FAILURE(house_test::wins::level5::SeatTheBaby(p));
    p.w.RunFor(1.0);
    ExpectInTheChair(p, *baby, "sat down");
}

} // namespace
