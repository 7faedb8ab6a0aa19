/*
 * Registers a solver with the engine's animation system while it is enabled, and finds the bones
 * it poses.
 */
#include "platform/animation/IKSolver.hpp"

#include "platform/animation/AnimationSystem.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/object/GameObject.hpp"

namespace platform {

void IKSolver::OnEnable() {
    if (Engine* engine = world().GetEngine()) engine->System<AnimationSystem>().Add(*this);
}

void IKSolver::OnDisable() {
    Engine* engine = world().GetEngine();
    if (AnimationSystem* system = engine ? engine->FindSystem<AnimationSystem>() : nullptr)
        system->Remove(*this);
}

Transform* IKSolver::Bone(HumanBodyBones bone) {
    if (Animator* animator = GetComponent<Animator>()) return animator->GetBoneTransform(bone);
    if (!ownBonesFound) {
        // Set before the search, so a figure without matching bones is searched once, not again on
        // each call.
        ownBonesFound = true;
        ownBones.Find(transform(), nullptr);
    }
    return ownBones.Get(bone);
}

} // namespace platform
