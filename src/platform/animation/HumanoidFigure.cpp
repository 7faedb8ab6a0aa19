#include "platform/animation/HumanoidFigure.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/animation/HumanBodyBones.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"

namespace platform {

FigureProportions FigureProportions::Adult() {
    return {};
}

FigureProportions FigureProportions::ChildScale() {
    FigureProportions p;
    p.Height = 0.7f;
    p.HeadHeight = 0.24f;
    p.NeckLength = 0.03f;
    p.HipHeight = 0.38f;
    p.AnkleHeight = 0.045f;
    p.HipWidth = 0.14f;
    p.ShoulderWidth = 0.30f;
    p.UpperArmLength = 0.16f;
    p.ForearmLength = 0.13f;
    p.HandLength = 0.08f;
    p.FootLength = 0.14f;
    p.TorsoWidth = 0.25f;
    p.TorsoDepth = 0.20f;
    p.LimbThickness = 0.08f;
    p.HairColor = {0.78f, 0.62f, 0.40f, 1.0f};
    p.TopColor = {0.98f, 0.90f, 0.55f, 1.0f};
    p.BottomColor = {0.98f, 0.90f, 0.55f, 1.0f};
    p.ShoeColor = {0.95f, 0.75f, 0.78f, 1.0f};
    return p;
}

void HumanoidFigure::Describe(TypeInfo<HumanoidFigure>& t) {
    t.Field("Preset", &HumanoidFigure::Preset);
    t.Field("Height", &HumanoidFigure::Height);
    t.Field("SkinColor", &HumanoidFigure::SkinColor);
    t.Field("HairColor", &HumanoidFigure::HairColor);
    t.Field("TopColor", &HumanoidFigure::TopColor);
    t.Field("BottomColor", &HumanoidFigure::BottomColor);
    t.Field("ShoeColor", &HumanoidFigure::ShoeColor);
}

FigureProportions HumanoidFigure::Proportions() const {
    FigureProportions p =
        Preset == FigurePreset::Child ? FigureProportions::ChildScale() : FigureProportions::Adult();
    if (Height > 0.0f) p.Height = Height;
    auto pick = [](glm::vec4& out, const glm::vec4& given) {
        if (given.a > 0.0f) out = given;
    };
    pick(p.SkinColor, SkinColor);
    pick(p.HairColor, HairColor);
    pick(p.TopColor, TopColor);
    pick(p.BottomColor, BottomColor);
    pick(p.ShoeColor, ShoeColor);
    return p;
}

void HumanoidFigure::Awake() {
    if (transform().Find("Hips")) return;
    Build(gameObject(), Proportions());
}

namespace {

BoneShape Box(glm::vec3 size, glm::vec3 center, glm::vec4 color) {
    return {BoneShapeKind::Box, size, center, glm::quat(1, 0, 0, 0), color};
}
BoneShape Capsule(float radius, float height, glm::vec3 center, glm::vec4 color) {
    return {BoneShapeKind::Capsule, {radius, height, radius}, center, glm::quat(1, 0, 0, 0), color};
}
BoneShape Sphere(glm::vec3 radii, glm::vec3 center, glm::vec4 color) {
    return {BoneShapeKind::Sphere, radii, center, glm::quat(1, 0, 0, 0), color};
}

} // namespace

GameObject& HumanoidFigure::Build(GameObject& root, const FigureProportions& p) {
    using B = HumanBodyBones;
    World& world = root.world();
    const float h = p.Height;
    GameObject* made[BoneCount] = {};
    auto bone = [&](B b, B parent, glm::vec3 local, std::vector<BoneShape> shapes) -> GameObject& {
        Transform* at =
            parent == B::LastBone ? &root.transform() : &made[static_cast<int>(parent)]->transform();
        GameObject& go = world.CreateObject(BoneName(b), at);
        go.transform().SetLocalPose(local, glm::quat(1, 0, 0, 0));
        go.AddComponent<FigurePart>().Shapes = std::move(shapes);
        made[static_cast<int>(b)] = &go;
        return go;
    };

    // Heights above the ground.
    const float hipJoint = p.HipHeight * h;
    const float hips = hipJoint + 0.03f * h;
    const float headBase = h - p.HeadHeight * h;
    const float neckBase = headBase - p.NeckLength * h;
    const float torso = neckBase - hips;
    const float spine = hips + 0.2f * torso, chest = spine + 0.3f * torso, upperChest = chest + 0.25f * torso;
    const float shoulderJoint = neckBase - 0.015f * h;
    const float ankle = p.AnkleHeight * h;
    const float leg = hipJoint - ankle, thigh = 0.49f * leg, shin = leg - thigh;
    const float width = p.TorsoWidth * h, depth = p.TorsoDepth * h, limb = p.LimbThickness * h;
    const float headH = p.HeadHeight * h, foot = p.FootLength * h;
    const float clavicle = 0.035f * h;
    const float upperArm = p.UpperArmLength * h, forearm = p.ForearmLength * h, hand = p.HandLength * h;

    GameObject& hipsBone =
        bone(B::Hips, B::LastBone, {0, hips, 0},
             {Box({width * 0.95f, 0.12f * torso + 0.06f * h, depth}, {0, -0.02f * h, 0}, p.BottomColor)});
    bone(B::Spine, B::Hips, {0, spine - hips, 0},
         {Box({width * 0.88f, chest - spine, depth * 0.9f}, {0, 0.5f * (chest - spine), 0}, p.TopColor)});
    bone(B::Chest, B::Spine, {0, chest - spine, 0},
         {Box({width * 0.95f, upperChest - chest, depth}, {0, 0.5f * (upperChest - chest), 0}, p.TopColor)});
    bone(B::UpperChest, B::Chest, {0, upperChest - chest, 0},
         {Box({width, neckBase - upperChest, depth * 1.02f}, {0, 0.5f * (neckBase - upperChest), 0},
              p.TopColor)});
    bone(B::Neck, B::UpperChest, {0, neckBase - upperChest, 0},
         {Capsule(0.11f * headH, p.NeckLength * h + 0.1f * headH, {0, 0.5f * p.NeckLength * h, 0},
                  p.SkinColor)});
    const glm::vec3 headRadii(0.36f * headH, 0.5f * headH, 0.4f * headH);
    const glm::vec4 dark(0.12f, 0.10f, 0.10f, 1.0f);
    bone(B::Head, B::Neck, {0, headBase - neckBase, 0},
         {Sphere(headRadii, {0, 0.5f * headH, 0.02f * headH}, p.SkinColor),
          Sphere(headRadii * glm::vec3(1.06f, 0.8f, 1.05f), {0, 0.64f * headH, -0.03f * headH}, p.HairColor),
          Sphere(glm::vec3(0.05f * headH), {-0.14f * headH, 0.55f * headH, 0.38f * headH}, dark),
          Sphere(glm::vec3(0.05f * headH), {0.14f * headH, 0.55f * headH, 0.38f * headH}, dark),
          Sphere(glm::vec3(0.045f * headH), {0, 0.42f * headH, 0.43f * headH}, p.SkinColor)});

    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f; // left is -X
        const B shoulder = side == 0 ? B::LeftShoulder : B::RightShoulder;
        const B upper = side == 0 ? B::LeftUpperArm : B::RightUpperArm;
        const B lower = side == 0 ? B::LeftLowerArm : B::RightLowerArm;
        const B handBone = side == 0 ? B::LeftHand : B::RightHand;
        const float reach = 0.5f * p.ShoulderWidth * h - clavicle;
        bone(shoulder, B::UpperChest, {s * clavicle, shoulderJoint - upperChest, 0},
             {Sphere(glm::vec3(0.62f * limb), {s * reach, 0, 0}, p.TopColor)});
        bone(upper, shoulder, {s * reach, 0, 0},
             {Capsule(0.5f * limb, upperArm, {0, -0.5f * upperArm, 0}, p.TopColor)});
        bone(lower, upper, {0, -upperArm, 0},
             {Capsule(0.42f * limb, forearm, {0, -0.5f * forearm, 0}, p.SkinColor)});
        bone(handBone, lower, {0, -forearm, 0},
             {Box({0.75f * limb, hand, 0.4f * limb}, {0, -0.5f * hand, 0}, p.SkinColor)});

        const B upperLeg = side == 0 ? B::LeftUpperLeg : B::RightUpperLeg;
        const B lowerLeg = side == 0 ? B::LeftLowerLeg : B::RightLowerLeg;
        const B footBone = side == 0 ? B::LeftFoot : B::RightFoot;
        const B toes = side == 0 ? B::LeftToes : B::RightToes;
        bone(upperLeg, B::Hips, {s * 0.5f * p.HipWidth * h, hipJoint - hips, 0},
             {Capsule(0.85f * limb, thigh, {0, -0.5f * thigh, 0}, p.BottomColor)});
        bone(lowerLeg, upperLeg, {0, -thigh, 0},
             {Capsule(0.62f * limb, shin, {0, -0.5f * shin, 0}, p.BottomColor)});
        bone(footBone, lowerLeg, {0, -shin, 0},
             {Box({1.1f * limb, ankle, 0.8f * foot}, {0, -0.5f * ankle, 0.2f * foot}, p.ShoeColor)});
        bone(toes, footBone, {0, -0.55f * ankle, 0.6f * foot},
             {Box({1.1f * limb, 0.6f * ankle, 0.35f * foot}, {0, -0.15f * ankle, 0.175f * foot},
                  p.ShoeColor)});
    }

    if (Animator* animator = root.GetComponent<Animator>()) animator->Rebind();
    return hipsBone;
}

} // namespace platform
