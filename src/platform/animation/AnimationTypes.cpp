/*
 * Enters the animation types into the given registry under the names that content uses for them.
 * Assets go through RegisterAsset, the others straight to Register, whose second template argument
 * names the base type.
 */
#include "platform/animation/AnimationTypes.hpp"

#include "platform/animation/AnimationClip.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/animation/FigureFace.hpp"
#include "platform/animation/FigurePart.hpp"
#include "platform/animation/FootGroundingIK.hpp"
#include "platform/animation/FullBodyBipedIK.hpp"
#include "platform/animation/HandPoser.hpp"
#include "platform/animation/HumanoidAvatar.hpp"
#include "platform/animation/HumanoidFigure.hpp"
#include "platform/animation/IKSolver.hpp"
#include "platform/animation/LookAtIK.hpp"
#include "platform/animation/StateMachineBehaviour.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/AssetDatabase.hpp"

namespace platform {

void RegisterAnimationTypes(TypeRegistry& registry) {
    RegisterAsset<AnimationClip>(registry, "AnimationClip");
    RegisterAsset<AnimatorController>(registry, "AnimatorController");
    RegisterAsset<HumanoidAvatar>(registry, "HumanoidAvatar");
    // Loading a state behaviour looks this base up in the global registry and refuses the
    // behaviour when the base is not found there, so controllers with behaviours depend on this
    // entry.
    registry.Register<StateMachineBehaviour>("StateMachineBehaviour");
    registry.Register<Animator, Behaviour>("Animator");
    // Comes before the four solver types below that name it as their base.
    registry.Register<IKSolver, Behaviour>("IKSolver");
    registry.Register<LookAtIK, IKSolver>("LookAtIK");
    registry.Register<FullBodyBipedIK, IKSolver>("FullBodyBipedIK");
    registry.Register<HandPoser, IKSolver>("HandPoser");
    registry.Register<FootGroundingIK, IKSolver>("FootGroundingIK");
    registry.Register<FigurePart, Component>("FigurePart");
    registry.Register<HumanoidFigure, Behaviour>("HumanoidFigure");
    registry.Register<FigureFace, Behaviour>("FigureFace");
}

} // namespace platform
