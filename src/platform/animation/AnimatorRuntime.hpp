#pragma once
// Internal to the animation module: an animator's playback state, built when it binds to
// a controller, and the functions that advance it (AnimatorPlayback.cpp).

#include "platform/animation/Animator.hpp"
#include "platform/reflect/Arg.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct PlayingState {
    int State = -1;
    double Time = 0.0;     // normalised, unwrapped
    double PrevTime = 0.0; // at the start of this frame's advance
    float Length = 1.0f;   // seconds of one loop at speed 1
    float Speed = 1.0f;
    bool Loop = false;
    bool Entered = false; // entered in this frame
    int Dominant = -1;    // heaviest blend child
    std::vector<float> Weights;
};

enum class RequestKind { None, Play, CrossFade, CrossFadeFixed };

struct StateRequest {
    RequestKind Kind = RequestKind::None;
    int State = -1;
    float Value = 0.0f; // Play: normalised time; CrossFade: duration
    float Offset = 0.0f;
};

struct BlendData {
    std::vector<float> Thresholds;
    std::vector<glm::vec2> Points;
};

struct LayerRuntime {
    PlayingState Current;
    PlayingState Next;
    bool InTransition = false;
    bool NeedsEnter = true;
    float Elapsed = 0.0f;  // seconds
    float Duration = 0.0f; // seconds
    float Weight = 1.0f;
    StateRequest Pending;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> Behaviours; // per state
    std::vector<BlendData> Blends;                                               // per state
};

struct EventTarget {
    Ref<Component> Receiver;
    const OperationDesc* Operation = nullptr;
    ArgKind Kind = ArgKind::None;
};

struct EventBinding {
    std::string Name;
    std::vector<EventTarget> Targets; // empty: warned about, nothing to call
};

struct Animator::Runtime {
    AssetRef<AnimatorController> Controller;
    std::vector<float> Params; // bools and triggers as 0/1
    std::vector<LayerRuntime> Layers;
    std::uint32_t RotationBones = 0; // bones some clip of the controller rotates
    std::uint32_t PositionBones = 0;
    std::vector<const AnimationEvent*> Events; // collected in this frame
    std::vector<EventBinding> Bindings;
};

enum class StateHook { Enter, Update, Move, Exit };

inline const AnimatorState& StateOf(const Animator::Runtime& rt, int layer, int state) {
    return rt.Controller->Layers[static_cast<std::size_t>(layer)].States[static_cast<std::size_t>(state)];
}

inline bool ClipLoops(const AnimatorState& st, const AnimationClip& clip) {
    return st.Loop.Set ? st.Loop.Value : clip.Loop;
}

// Seconds into the clip for a normalised state time.
inline float ClipTime(double normalized, const AnimationClip& clip, bool loop) {
    const double n = loop ? normalized - std::floor(normalized) : std::clamp(normalized, 0.0, 1.0);
    return static_cast<float>(n) * clip.Length;
}

// AnimatorEvents.cpp: the operations of `owner`'s behaviours that a clip event of that name
// calls; the bindings of every event of the runtime's controller (warning about names with no
// receiver); and the load-time check that reports those names.
EventBinding BindAnimationEvent(GameObject& owner, const std::string& name);
void BindAnimationEvents(Animator& a, Animator::Runtime& rt);
void CheckAnimationEvents(const AnimatorController& controller, GameObject& owner, LoadContext& ctx);

// AnimatorPlayback.cpp: binding, state machines, clip events; AnimatorPose.cpp: the pose and
// root motion.
struct AnimatorPlayback {
    static void Bind(Animator& a);
    // Runs one callback on every behaviour of a playing state.
    static bool Call(Animator& a, int layer, const PlayingState& s, StateHook hook);
    // Each returns false when a callback destroyed the animator.
    static bool UpdateLayer(Animator& a, int layer, float dt);
    static bool ApplyRequest(Animator& a, int layer, const StateRequest& r);
    static void WritePose(Animator& a);
    static bool RootMotion(Animator& a);
    static bool DispatchEvents(Animator& a);
    static void Refresh(const Animator::Runtime& rt, int layer, PlayingState& s);
    static AnimatorStateInfo Info(const Animator::Runtime& rt, int layer, const PlayingState& s);
};

} // namespace platform
