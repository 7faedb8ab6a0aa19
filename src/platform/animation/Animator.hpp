#pragma once
// Animator: plays an AnimatorController on a humanoid figure. Each frame of the animation
// phase (after LateUpdate) the AnimationSystem advances every enabled animator by the
// scaled frame time times Speed, runs its state machines and writes the blended pose to
// the bone objects (found by name below the animator's object, or through Avatar).
//
// Order within one animator's frame, layer by layer, then for the whole animator:
//  1. On the first frame, each layer's default state enters (OnStateEnter).
//  2. A Play or CrossFade requested since the last frame takes effect: the states it stops
//     exit (OnStateExit), the state it starts enters.
//  3. Time advances; clip events passed in this frame are collected.
//  4. A transition that has run its duration ends: its source exits.
//  5. When not in transition, the first transition whose conditions hold starts (transitions
//     from "Any State" first, then the current state's, in file order); its destination
//     enters. A zero-length transition exits the source first. Triggers it tested are reset.
//  6. OnStateUpdate for each playing state that did not enter in this frame.
//  Then: the pose is written; OnStateMove for each playing state (deltaPosition and
//  deltaRotation hold this frame's root motion, also with ApplyRootMotion off); with
//  ApplyRootMotion, the root motion moves the object; last, the collected clip events are
//  called, in layer order and clip time order.
//
// Clip events: an event's operation is looked up by name on the behaviours of the
// animator's object (the first time it fires) and called with the event's text (or float,
// or int) when it takes one argument of that kind, else with none. A name with no receiver
// is warned about once. Events fire once per crossing of their time, also when a loop wraps;
// a blend tree fires the events of its heaviest child only, a transition those of both states.
//
// Play and CrossFade take effect at the next evaluation. CrossFade measures its duration in
// lengths of the state being left (at that state's speed); CrossFadeInFixedTime in seconds.
// Calling either again while the transition to the same state runs restarts it; a fade to
// another state leaves from whichever of the two states weighs more at that moment.
//
// Damped SetFloat moves the value towards its target by
//     value += (target - value) * (1 - exp(-3 * deltaTime / dampTime))
// which is exact for any frame rate (two half frames equal one whole) and covers 95% of the
// distance after dampTime seconds.
//
// With no Controller the animator does nothing; every setter and getter is harmless then.

#include "platform/animation/AnimatorController.hpp"
#include "platform/animation/BoneMap.hpp"
#include "platform/animation/HumanBodyBones.hpp"
#include "platform/animation/HumanoidAvatar.hpp"
#include "platform/animation/StateMachineBehaviour.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/AssetDatabase.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AnimationSystem;

// Normal follows the scaled game time; UnscaledTime keeps playing when the game is paused.
enum class AnimatorUpdateMode { Normal, UnscaledTime };
inline constexpr const char* AnimatorUpdateModeNames[] = {"Normal", "UnscaledTime"};
template <> struct EnumNames<AnimatorUpdateMode> {
    static constexpr const char* const* Names = AnimatorUpdateModeNames;
    static constexpr int Count = 2;
};

class Animator : public Behaviour {
  public:
    AssetRef<AnimatorController> Controller; // null: the animator does nothing
    AssetRef<HumanoidAvatar> Avatar; // null: bones are found by their own names; Rebind after a change
    bool ApplyRootMotion = false;
    float Speed = 1.0f; // multiplies the frame time; 0 freezes
    AnimatorUpdateMode UpdateMode = AnimatorUpdateMode::Normal;

    Animator();
    Animator(const Animator& other); // copies the settings, not the playback
    ~Animator() override;
    static void Describe(TypeInfo<Animator>& t);

    void OnEnable() override;
    void OnDisable() override;

    // Parameters. Unknown names and wrong types are warned about once per name and change
    // nothing; getters read 0 / false then.
    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    void SetFloat(const std::string& name, float target, float dampTime, float deltaTime);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name);
    int GetInteger(const std::string& name);
    float GetFloat(const std::string& name);
    bool HasParameter(const std::string& name);

    // States. layer -1: the first layer that has the state. Play with the default time
    // restarts the state unless it is already playing alone.
    void Play(const std::string& state, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    void CrossFade(const std::string& state, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(const std::string& state, float seconds, int layer = -1,
                              float normalizedTimeOffset = 0.0f);
    // Empty infos (IsName always false) for layers that do not exist or when nothing plays.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer);
    bool IsInTransition(int layer);
    int LayerCount();
    int GetLayerIndex(const std::string& name); // -1 when there is none
    float GetLayerWeight(int layer);
    void SetLayerWeight(int layer, float weight); // 0..1; the first layer always counts fully

    // The figure's bone object; null when it has none.
    Transform* GetBoneTransform(HumanBodyBones bone);
    // Puts the bones back in their rest pose, finds them again, and restarts the state
    // machines from their default states with default parameters.
    void Rebind();

    // Root motion of the last evaluation, in world space (zero without root motion clips).
    const glm::vec3& DeltaPosition() const { return deltaPosition; }
    const glm::quat& DeltaRotation() const { return deltaRotation; }

    // Advances playback by `deltaTime` seconds (before Speed). The animation system calls
    // it every frame; tests and tools may call it directly.
    void Evaluate(float deltaTime);

    // Operation wrappers for content (event lists take at most two arguments).
    void PlayState(const std::string& state) { Play(state); }
    void CrossFadeState(const std::string& state, float normalizedDuration) {
        CrossFade(state, normalizedDuration);
    }
    void SetFloatValue(const std::string& name, float value) { SetFloat(name, value); }

    struct Runtime;

  private:
    friend struct AnimatorPlayback;
    friend class AnimationSystem;
    bool EnsureBound();
    void EnsureBones();
    int ParameterFor(const std::string& name, AnimatorParameterType a, AnimatorParameterType b,
                     const char* use);
    void WarnOnce(const std::string& key, const std::string& text);
    void Request(const std::string& state, int layer, int kind, float value, float offset, const char* use);
    void RebindNow();

    std::unique_ptr<Runtime> rt;
    std::vector<std::string> warned;
    int systemSlot = -1; // place in the animation system's list while enabled
    BoneMap bones;
    bool bonesFound = false;
    bool evaluating = false;
    bool rebindPending = false;
    glm::vec3 deltaPosition{0.0f};
    glm::quat deltaRotation{1, 0, 0, 0};
};

} // namespace platform
