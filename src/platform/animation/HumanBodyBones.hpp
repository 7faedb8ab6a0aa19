#pragma once
// Animation module (`animation/`): jointed humanoid figures, clips, animator controllers,
// the animator that plays them, and the solvers that adjust the pose after animation.
//
// HumanBodyBones: the standard humanoid bone names. Content names bones letter for letter
// ("RightHand"); figures name their bone objects the same way.

#include "platform/reflect/FieldCodec.hpp"

#include <string_view>

namespace platform {

// Parents come before their children, so a pose written in this order marks each subtree
// dirty once.
enum class HumanBodyBones {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    LeftToes,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    RightToes,
    LastBone,
};

constexpr int BoneCount = static_cast<int>(HumanBodyBones::LastBone);

inline constexpr const char* HumanBodyBoneNames[BoneCount] = {
    "Hips",          "Spine",         "Chest",        "UpperChest",   "Neck",          "Head",
    "LeftShoulder",  "LeftUpperArm",  "LeftLowerArm", "LeftHand",     "RightShoulder", "RightUpperArm",
    "RightLowerArm", "RightHand",     "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",      "LeftToes",
    "RightUpperLeg", "RightLowerLeg", "RightFoot",    "RightToes",
};

template <> struct EnumNames<HumanBodyBones> {
    static constexpr const char* const* Names = HumanBodyBoneNames;
    static constexpr int Count = BoneCount;
};

// "RightHand" for HumanBodyBones::RightHand; "LastBone" for anything out of range.
const char* BoneName(HumanBodyBones bone);
// LastBone when `name` is not a bone name.
HumanBodyBones BoneFromName(std::string_view name);
// The bone this one hangs from in the standard hierarchy; LastBone for the hips.
HumanBodyBones ParentBone(HumanBodyBones bone);

} // namespace platform
