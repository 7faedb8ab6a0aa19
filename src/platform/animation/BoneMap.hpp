#pragma once
// BoneMap: the bone objects of one figure, found below a root by name (or through an
// explicit HumanoidAvatar), with the rest pose they had when found.

#include "platform/animation/HumanBodyBones.hpp"
#include "platform/object/Ref.hpp"
#include "platform/object/Transform.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class HumanoidAvatar;

struct BonePose {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1, 0, 0, 0};
};

class BoneMap {
  public:
    // Searches the subtree of `root` (root included), depth first; the first object with a
    // bone's name wins. Records each found bone's local pose as its rest pose.
    void Find(Transform& root, const HumanoidAvatar* avatar);
    void Clear();

    // Null when the figure has no such bone or it was destroyed.
    Transform* Get(HumanBodyBones bone) const {
        const int i = static_cast<int>(bone);
        return i >= 0 && i < BoneCount ? bones[i].Get() : nullptr;
    }
    const BonePose& Rest(HumanBodyBones bone) const { return rest[static_cast<int>(bone)]; }
    int FoundCount() const { return found; }
    // Writes the rest pose back to every bone still alive.
    void RestoreRest() const;

  private:
    Ref<Transform> bones[BoneCount];
    BonePose rest[BoneCount];
    int found = 0;
};

} // namespace platform
