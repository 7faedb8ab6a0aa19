/*
 * Turns a preset and its overrides into a set of proportions, and those into a hierarchy of bone
 * objects with shapes attached. Awake starts the chain for a placed component, while Build can
 * also be called directly with proportions of one's own. Build first derives joint heights above
 * the ground from fractions of the height, then creates bones from the hips outwards, each placed
 * relative to its parent. It rebinds the animator last, when the skeleton is complete.
 */
#include "platform/animation/HumanoidFigure.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/animation/FigureShapes.hpp"
#include "platform/animation/HumanBodyBones.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"

namespace platform {

FigureProportions FigureProportions::Adult() {
    return {};
}

FigureProportions FigureProportions::ChildScale() {
    // Starts from the adult defaults, so whatever is not set here, such as Girth and Stoop,
    // follows a change to those.
    FigureProportions p;
    p.Height = 0.7f;
    p.HeadHeight = 0.27f;
    p.HeadWidth = 0.88f;
    p.NeckLength = 0.025f;
    p.HipHeight = 0.34f;
    p.AnkleHeight = 0.045f;
    p.HipWidth = 0.14f;
    p.ShoulderWidth = 0.29f;
    p.UpperArmLength = 0.145f;
    p.ForearmLength = 0.12f;
    p.HandLength = 0.075f;
    p.FootLength = 0.14f;
    p.TorsoWidth = 0.26f;
    p.TorsoDepth = 0.21f;
    p.LimbThickness = 0.085f;
    p.Belly = 0.035f;
    p.EyeSize = 0.075f;
    p.EyeHeight = 0.47f;
    p.Hair = HairStyle::Tuft;
    p.Outfit = OutfitStyle::Onesie;
    p.SkinColor = {0.96f, 0.80f, 0.70f, 1.0f};
    p.HairColor = {0.78f, 0.62f, 0.40f, 1.0f};
    p.EyeColor = {0.20f, 0.30f, 0.45f, 1.0f};
    p.TopColor = {0.98f, 0.90f, 0.55f, 1.0f};
    // Copied here, before a component's overrides: a new TopColor leaves this one pale yellow,
    // which shows if the outfit is switched to Trousers.
    p.BottomColor = p.TopColor;
    p.ShoeColor = {0.95f, 0.75f, 0.78f, 1.0f};
    p.BlushColor = {0.98f, 0.62f, 0.62f, 1.0f};
    return p;
}

FigureProportions FigureProportions::Elder() {
    FigureProportions p;
    p.Height = 1.68f;
    p.HeadHeight = 0.135f;
    p.HeadWidth = 0.76f;
    p.HipHeight = 0.51f;
    p.ShoulderWidth = 0.26f;
    p.TorsoWidth = 0.205f;
    p.TorsoDepth = 0.135f;
    p.LimbThickness = 0.058f;
    p.Belly = 0.04f;
    p.Stoop = 0.03f;
    p.EyeSize = 0.055f;
    p.Hair = HairStyle::Bald;
    p.Glasses = true;
    p.Moustache = true;
    p.LongSleeves = true;
    p.SkinColor = {0.93f, 0.76f, 0.66f, 1.0f};
    p.HairColor = {0.92f, 0.92f, 0.90f, 1.0f};
    p.EyeColor = {0.25f, 0.30f, 0.35f, 1.0f};
    p.TopColor = {0.55f, 0.40f, 0.28f, 1.0f};
    p.BottomColor = {0.34f, 0.35f, 0.40f, 1.0f};
    p.ShoeColor = {0.22f, 0.15f, 0.11f, 1.0f};
    return p;
}

void HumanoidFigure::Describe(TypeInfo<HumanoidFigure>& t) {
    t.Field("Preset", &HumanoidFigure::Preset);
    t.Field("Height", &HumanoidFigure::Height);
    t.Field("Girth", &HumanoidFigure::Girth);
    t.Field("SkinColor", &HumanoidFigure::SkinColor);
    t.Field("HairColor", &HumanoidFigure::HairColor);
    t.Field("TopColor", &HumanoidFigure::TopColor);
    t.Field("BottomColor", &HumanoidFigure::BottomColor);
    t.Field("ShoeColor", &HumanoidFigure::ShoeColor);
    t.Field("ApronColor", &HumanoidFigure::ApronColor);
    t.Field("Hair", &HumanoidFigure::Hair);
    t.Field("Outfit", &HumanoidFigure::Outfit);
}

// The preset comes first and overrides replace single values. Zero and negative numbers mean not
// given, so a component cannot ask for a height of 0.
FigureProportions HumanoidFigure::Proportions() const {
    FigureProportions p = Preset == FigurePreset::Child   ? FigureProportions::ChildScale()
                          : Preset == FigurePreset::Elder ? FigureProportions::Elder()
                                                          : FigureProportions::Adult();
    if (Height > 0.0f) p.Height = Height;
    if (Girth > 0.0f) p.Girth = Girth;
    auto pick = [](glm::vec4& out, const glm::vec4& given) {
        // Alpha is the flag for a given colour, not only opacity: an ApronColor with alpha above 0
        // adds an apron to any preset.
        if (given.a > 0.0f) out = given;
    };
    pick(p.SkinColor, SkinColor);
    pick(p.HairColor, HairColor);
    pick(p.TopColor, TopColor);
    pick(p.BottomColor, BottomColor);
    pick(p.ShoeColor, ShoeColor);
    pick(p.ApronColor, ApronColor);
    if (Hair != HairStyle::Preset) p.Hair = Hair;
    if (Outfit != OutfitStyle::Preset) p.Outfit = Outfit;
    return p;
}

void HumanoidFigure::Awake() {
    // Bones that already exist win, and then none of this component's settings are applied to
    // them.
    if (transform().Find("Hips")) return;
    Build(gameObject(), Proportions());
}

// Makes no check for existing bones, so a second call on the same root adds a second skeleton;
// Awake has the guard.
GameObject& HumanoidFigure::Build(GameObject& root, const FigureProportions& p) {
    using B = HumanBodyBones;
    using namespace figure_shapes;
    World& world = root.world();
    const float h = p.Height;
    // Filled as bones are made and read to find parents. A parent must be created before its
    // children, or its null entry is dereferenced.
    GameObject* made[BoneCount] = {};
    auto bone = [&](B b, B parent, glm::vec3 local, std::vector<BoneShape> shapes) -> GameObject& {
        Transform* at =
            parent == B::LastBone ? &root.transform() : &made[static_cast<int>(parent)]->transform();
        GameObject& go = world.CreateObject(BoneName(b), at);
        // With no rotation in the rest pose, an offset from the parent is a plain difference of
        // the heights worked out below.
        go.transform().SetLocalPose(local, glm::quat(1, 0, 0, 0));
        go.AddComponent<FigurePart>().Shapes = std::move(shapes);
        made[static_cast<int>(b)] = &go;
        return go;
    };

    // Heights above the ground.
    const float hipJoint = p.HipHeight * h;
    // The hips bone sits a little above the leg joints: for the 1.65 m adult the joints are at
    // 0.8745 and the bone at 0.924.
    const float hips = hipJoint + 0.03f * h;
    const float headBase = h - p.HeadHeight * h;
    const float neckBase = headBase - p.NeckLength * h;
    // What is left between hips and neck once head, neck and legs have their share: 1.353 - 0.924
    // = 0.429 for the adult. Larger heads or longer legs shorten it.
    const float torso = neckBase - hips;
    // The steps take 20, 30 and 25 percent of the torso, and the last 25 percent lies between the
    // upper chest and the neck.
    const float spine = hips + 0.2f * torso, chest = spine + 0.3f * torso, upperChest = chest + 0.25f * torso;
    const float shoulderJoint = neckBase - 0.015f * h;
    const float ankle = p.AnkleHeight * h;
    // The shin is the remainder, so thigh and shin always add up to the leg and the ankle ends at
    // its own height.
    const float leg = hipJoint - ankle, thigh = 0.49f * leg, shin = leg - thigh;
    const float width = p.TorsoWidth * h * p.Girth, depth = p.TorsoDepth * h * p.Girth;
    const float limb = p.LimbThickness * h * p.Girth;
    const float foot = p.FootLength * h;
    const float clavicle = 0.035f * h;
    const float upperArm = p.UpperArmLength * h, forearm = p.ForearmLength * h, hand = p.HandLength * h;
    const float stoop = p.Stoop * h, belly = p.Belly * h;

    const bool onesie = p.Outfit == OutfitStyle::Onesie, dress = p.Outfit == OutfitStyle::Dress;
    // A dress colours the pelvis like the top but leaves the legs in BottomColor; a onesie uses
    // TopColor for both.
    const glm::vec4 pelvisColor = onesie || dress ? p.TopColor : p.BottomColor;
    const glm::vec4 legColor = onesie ? p.TopColor : p.BottomColor;
    const glm::vec4 forearmColor = onesie || p.LongSleeves ? p.TopColor : p.SkinColor;
    const bool apron = p.ApronColor.a > 0.0f;

    // Torso pieces reach well into their neighbours, so that their rounded edges make no creases.
    std::vector<BoneShape> pelvis = {RoundedBox({width * 0.98f, 0.16f * torso + 0.08f * h, depth * 1.04f},
                                                {0, -0.015f * h, 0}, pelvisColor)};
    if (dress) {
        // From the waist down to mid-thigh; the legs swing inside it.
        const float length = 0.24f * h;
        // The centre lies half a length below the top edge, so the skirt spans from 0.03 h above
        // the hips bone to 0.21 h below it, and a new length moves only the hem.
        pelvis.push_back(
            RoundedBox({width * 1.1f, length, depth * 1.3f}, {0, 0.03f * h - 0.5f * length, 0}, p.TopColor));
    }
    if (apron) {
        const float length = 0.16f * h;
        // Half the pelvis depth is 0.52 of `depth` and half the skirt's is 0.65, so each case
        // starts outside its surface. The slab is 0.006 h thick; the extra 0.004 h keeps its back
        // face clear of the cloth, where coinciding faces would flicker.
        const float front = dress ? 0.7f * depth + 0.004f * h : 0.52f * depth + 0.004f * h;
        pelvis.push_back(
            Box({width * 0.78f, length, 0.006f * h}, {0, -0.5f * length + 0.01f * h, front}, p.ApronColor));
    }
    // The height is measured from the root, so the root's origin is the ground between the feet.
    GameObject& hipsBone = bone(B::Hips, B::LastBone, {0, hips, 0}, std::move(pelvis));

    std::vector<BoneShape> waist = {RoundedBox({width * 0.88f, 1.5f * (chest - spine), depth * 0.94f},
                                               {0, 0.5f * (chest - spine), 0}, p.TopColor)};
    // Moving the centre forward by half the belly and adding the same to the radius keeps the back
    // at half the depth, while the front stands out by the full belly.
    if (belly > 0.0f)
        waist.push_back(Sphere({width * 0.47f, 0.36f * torso, 0.5f * depth + 0.5f * belly},
                               {0, 0.4f * (chest - spine), 0.5f * belly}, p.TopColor));
    bone(B::Spine, B::Hips, {0, spine - hips, 0}, std::move(waist));

    std::vector<BoneShape> ribs = {RoundedBox({width * 0.95f, 1.6f * (upperChest - chest), depth},
                                              {0, 0.5f * (upperChest - chest), 0}, p.TopColor)};
    if (apron)
        ribs.push_back(Box({width * 0.6f, upperChest - chest, 0.006f * h},
                           {0, 0.5f * (upperChest - chest), 0.5f * depth + 0.004f * h}, p.ApronColor));
    bone(B::Chest, B::Spine, {0, chest - spine, 0}, std::move(ribs));

    std::vector<BoneShape> shoulders = {RoundedBox({width, 1.4f * (neckBase - upperChest), depth * 1.02f},
                                                   {0, 0.4f * (neckBase - upperChest), 0}, p.TopColor)};
    if (stoop > 0.0f) // a rounded upper back
        shoulders.push_back(Sphere({width * 0.4f, 0.16f * torso, depth * 0.42f},
                                   {0, 0.6f * (neckBase - upperChest), -0.22f * depth}, p.TopColor));
    bone(B::UpperChest, B::Chest, {0, upperChest - chest, 0}, std::move(shoulders));

    const float headH = p.HeadHeight * h;
    // The neck carries the stoop and the head adds 0.3 of it: for the elder 0.0504 m and then
    // 0.0151 m more. The capsule is longer than the neck by 0.14 of the head height, so both ends
    // sink into their neighbours.
    bone(B::Neck, B::UpperChest, {0, neckBase - upperChest, stoop},
         {Capsule(0.12f * headH, p.NeckLength * h + 0.14f * headH, {0, 0.5f * p.NeckLength * h, 0},
                  p.SkinColor)});
    bone(B::Head, B::Neck, {0, headBase - neckBase, 0.3f * stoop}, FigureHeadShapes(p));

    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f; // left is -X
        const B shoulder = side == 0 ? B::LeftShoulder : B::RightShoulder;
        const B upper = side == 0 ? B::LeftUpperArm : B::RightUpperArm;
        const B lower = side == 0 ? B::LeftLowerArm : B::RightLowerArm;
        const B handBone = side == 0 ? B::LeftHand : B::RightHand;
        // The collar offset is taken off so that the arm joint lands at half the shoulder width:
        // for the adult 0.05775 + 0.1485 = 0.20625 m from the middle.
        const float reach = 0.5f * p.ShoulderWidth * h - clavicle;
        // The sphere belongs to the shoulder bone but is centred on the arm joint, so it covers
        // the gap however the arm swings.
        bone(shoulder, B::UpperChest, {s * clavicle, shoulderJoint - upperChest, 0},
             {Sphere(glm::vec3(0.62f * limb), {s * reach, 0, 0}, p.TopColor)});
        // The extra 0.3 of the limb thickness puts 0.15 beyond each joint, which hides the seam
        // when the elbow bends.
        bone(upper, shoulder, {s * reach, 0, 0},
             {Capsule(0.5f * limb, upperArm + 0.3f * limb, {0, -0.5f * upperArm, 0}, p.TopColor)});
        bone(lower, upper, {0, -upperArm, 0},
             {Capsule(0.42f * limb, forearm + 0.2f * limb, {0, -0.5f * forearm, 0}, forearmColor)});
        // A mitten: the palm faces the thigh, the thumb points forward.
        bone(handBone, lower, {0, -forearm, 0},
             {RoundedBox({0.5f * limb, 0.85f * hand, 0.85f * limb}, {0, -0.48f * hand, 0}, p.SkinColor),
              Capsule(0.17f * limb, 0.5f * hand, {-s * 0.05f * limb, -0.33f * hand, 0.4f * limb}, p.SkinColor,
                      glm::angleAxis(glm::radians(-35.0f), glm::vec3(1, 0, 0)))});

        const B upperLeg = side == 0 ? B::LeftUpperLeg : B::RightUpperLeg;
        const B lowerLeg = side == 0 ? B::LeftLowerLeg : B::RightLowerLeg;
        const B footBone = side == 0 ? B::LeftFoot : B::RightFoot;
        const B toes = side == 0 ? B::LeftToes : B::RightToes;
        // The negative height undoes the raised hips bone and brings the leg joint back to
        // `hipJoint`.
        bone(upperLeg, B::Hips, {s * 0.5f * p.HipWidth * h, hipJoint - hips, 0},
             {Capsule(0.85f * limb, thigh + 0.4f * limb, {0, -0.5f * thigh, 0}, legColor)});
        bone(lowerLeg, upperLeg, {0, -thigh, 0},
             {Capsule(0.62f * limb, shin + 0.3f * limb, {0, -0.5f * shin, 0}, legColor)});
        // The box reaches from 0.1 ankle heights above the joint to exactly one below it, which
        // puts the sole on the ground.
        bone(footBone, lowerLeg, {0, -shin, 0},
             {RoundedBox({1.15f * limb, 1.1f * ankle, 0.85f * foot}, {0, -0.45f * ankle, 0.18f * foot},
                         p.ShoeColor)});
        // The toe box starts at 0.55 of the foot length and the foot box ends at 0.605, so they
        // overlap where the toes bend.
        bone(toes, footBone, {0, -0.55f * ankle, 0.6f * foot},
             {RoundedBox({1.1f * limb, 0.75f * ankle, 0.4f * foot}, {0, -0.1f * ankle, 0.15f * foot},
                         p.ShoeColor)});
    }

    // Must stay after the loop: an animator bound earlier would miss limbs that did not exist yet.
    if (Animator* animator = root.GetComponent<Animator>()) animator->Rebind();
    return hipsBone;
}

} // namespace platform
