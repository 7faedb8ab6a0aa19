#pragma once
// Registers the animation module's reflected types: the Animator, IK and figure components,
// the clip, controller and avatar assets, and the StateMachineBehaviour base.

namespace platform {

class TypeRegistry;
void RegisterAnimationTypes(TypeRegistry& registry);

} // namespace platform
