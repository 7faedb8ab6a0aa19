/*
 * Converts between bones, their names and their parents in the standard hierarchy. LastBone
 * doubles as the answer for no bone, so callers must test for it before they index a table of
 * BoneCount entries.
 */
#include "platform/animation/HumanBodyBones.hpp"

namespace platform {

const char* BoneName(HumanBodyBones bone) {
    const int i = static_cast<int>(bone);
    // LastBone equals BoneCount and has no entry in the table, so it takes the fallback like any
    // value out of range.
    return i >= 0 && i < BoneCount ? HumanBodyBoneNames[i] : "LastBone";
}

HumanBodyBones BoneFromName(std::string_view name) {
    for (int i = 0; i < BoneCount; ++i)
        if (name == HumanBodyBoneNames[i]) return static_cast<HumanBodyBones>(i);
    return HumanBodyBones::LastBone;
}

// Repeated calls climb to the hips and end at LastBone: LeftFoot, LeftLowerLeg, LeftUpperLeg,
// Hips, LastBone.
HumanBodyBones ParentBone(HumanBodyBones bone) {
    using B = HumanBodyBones;
    switch (bone) {
    case B::Hips:
        return B::LastBone;
    case B::Spine:
        return B::Hips;
    case B::Chest:
        return B::Spine;
    case B::UpperChest:
        return B::Chest;
    case B::Neck:
        return B::UpperChest;
    case B::Head:
        return B::Neck;
    case B::LeftShoulder:
    case B::RightShoulder:
        return B::UpperChest;
    case B::LeftUpperArm:
        return B::LeftShoulder;
    case B::LeftLowerArm:
        return B::LeftUpperArm;
    case B::LeftHand:
        return B::LeftLowerArm;
    case B::RightUpperArm:
        return B::RightShoulder;
    case B::RightLowerArm:
        return B::RightUpperArm;
    case B::RightHand:
        return B::RightLowerArm;
    case B::LeftUpperLeg:
    case B::RightUpperLeg:
        return B::Hips;
    case B::LeftLowerLeg:
        return B::LeftUpperLeg;
    case B::LeftFoot:
        return B::LeftLowerLeg;
    case B::LeftToes:
        return B::LeftFoot;
    case B::RightLowerLeg:
        return B::RightUpperLeg;
    case B::RightFoot:
        return B::RightLowerLeg;
    case B::RightToes:
        return B::RightFoot;
    case B::LastBone:
        break;
    }
    // Reached for LastBone and for values outside the enum. The switch has no default, so
    // compilers that warn about unhandled enumerators can point out a newly added bone.
    return B::LastBone;
}

} // namespace platform
