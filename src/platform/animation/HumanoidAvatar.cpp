/*
 * Checks a bone map once it is loaded and answers which object name stands for a bone. Problems
 * are reported through the load context, and checking goes on so that one load lists them all.
 */
#include "platform/animation/HumanoidAvatar.hpp"

namespace platform {

void AvatarBone::Describe(TypeInfo<AvatarBone>& t) {
    t.Field("Bone", &AvatarBone::Bone);
    t.Field("Name", &AvatarBone::Name);
}

void HumanoidAvatar::Describe(TypeInfo<HumanoidAvatar>& t) {
    t.Field("Bones", &HumanoidAvatar::Bones);
}

void HumanoidAvatar::OnLoaded(LoadContext& ctx) {
    bool seen[BoneCount] = {};
    for (const AvatarBone& b : Bones) {
        const int i = static_cast<int>(b.Bone);
        if (i < 0 || i >= BoneCount) {
            ctx.Error("an avatar entry needs a \"Bone\"");
            // The index is out of range for `seen`, so the entry must not reach the checks below.
            continue;
        }
        if (seen[i]) ctx.Error(std::string("bone '") + BoneName(b.Bone) + "' is mapped twice");
        if (b.Name.empty())
            ctx.Error(std::string("bone '") + BoneName(b.Bone) + "' needs an object \"Name\"");
        seen[i] = true;
    }
}

std::string HumanoidAvatar::ObjectNameOf(HumanBodyBones bone) const {
    // The first entry with a name wins over later duplicates; an entry with an empty name counts
    // as absent.
    for (const AvatarBone& b : Bones)
        if (b.Bone == bone && !b.Name.empty()) return b.Name;
    return BoneName(bone);
}

} // namespace platform
