#pragma once
// HumanoidAvatar: an explicit bone map, for figures whose bone objects are not named after
// the bones. Content: {"type": "HumanoidAvatar", "Bones": [{"Bone": "Hips", "Name": "pelvis"}]}.
// A bone the map leaves out is looked up by its own name.

#include "platform/animation/HumanBodyBones.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <string>
#include <vector>

namespace platform {

struct AvatarBone {
    HumanBodyBones Bone = HumanBodyBones::LastBone;
    std::string Name; // object name, searched anywhere below the animator's object
    static void Describe(TypeInfo<AvatarBone>& t);
};

class HumanoidAvatar {
  public:
    std::vector<AvatarBone> Bones;

    static void Describe(TypeInfo<HumanoidAvatar>& t);
    void OnLoaded(LoadContext& ctx);
    // The object name that stands for `bone`: its entry's name, else the bone's own name.
    std::string ObjectNameOf(HumanBodyBones bone) const;
};

} // namespace platform
