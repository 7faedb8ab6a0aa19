/*
 * Finds a figure's bones by object name and keeps their local poses so that they can be put back
 * later. Find drops earlier results, chooses the names, walks the tree and then records the poses.
 */
#include "platform/animation/BoneMap.hpp"

#include "platform/animation/HumanoidAvatar.hpp"
#include "platform/object/GameObject.hpp"

#include <string>

namespace platform {

namespace {

// `missing` is shared by the whole recursion, so the walk stops everywhere once it reaches 0.
void Search(Transform& t, const std::string* names, Ref<Transform>* out, int& missing) {
    const std::string& name = t.gameObject().Name();
    for (int i = 0; i < BoneCount; ++i)
        if (!out[i] && names[i] == name) {
            out[i] = &t;
            --missing;
            break;
        }
    for (Transform* child : t.Children()) {
        if (missing == 0) return;
        Search(*child, names, out, missing);
    }
}

} // namespace

void BoneMap::Clear() {
    for (auto& b : bones)
        b.Reset();
    found = 0;
}

// Call this before anything animates the figure: whatever pose the bones have now becomes their
// rest pose.
void BoneMap::Find(Transform& root, const HumanoidAvatar* avatar) {
    Clear();
    std::string names[BoneCount];
    for (int i = 0; i < BoneCount; ++i)
        names[i] = avatar ? avatar->ObjectNameOf(static_cast<HumanBodyBones>(i)) : HumanBodyBoneNames[i];
    int missing = BoneCount;
    Search(root, names, bones, missing);
    found = BoneCount - missing;
    for (int i = 0; i < BoneCount; ++i)
        if (Transform* t = bones[i].Get()) rest[i] = {t->LocalPosition(), t->LocalRotation()};
}

void BoneMap::RestoreRest() const {
    for (int i = 0; i < BoneCount; ++i)
        if (Transform* t = bones[i].Get()) t->SetLocalPose(rest[i].Position, rest[i].Rotation);
}

} // namespace platform
