/*
 * Holds the scripting side of the animator: parameters, state requests, queries and the frame's
 * evaluation. Nearly every call goes through EnsureBound, which makes sure the runtime rt belongs
 * to the current controller. Setters write into rt->Params at once, while Play and the cross fades
 * only leave a request in the layer's Pending slot. Evaluate then hands the work to
 * AnimatorPlayback, and the evaluating flag holds off rebinding while callbacks run.
 */
#include "platform/animation/Animator.hpp"

#include "platform/animation/AnimationSystem.hpp"
#include "platform/animation/AnimatorRuntime.hpp"
#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Animator::Animator() = default;

// The runtime, the bone map, the warnings and systemSlot keep their initial values, so the copy
// binds and joins the system for itself. A copied slot would make SlotList::Add believe the copy
// was already listed.
Animator::Animator(const Animator& other)
    : Behaviour(other), Controller(other.Controller), Avatar(other.Avatar),
      ApplyRootMotion(other.ApplyRootMotion), Speed(other.Speed), UpdateMode(other.UpdateMode) {}

Animator::~Animator() = default;

void Animator::Describe(TypeInfo<Animator>& t) {
    // The controller's clip events must find receivers among the object's behaviours, which
    // may be listed after the animator: checked once every component exists.
    t.Desc().Fields.push_back({"Controller", [](void* object, const Json& value, LoadContext& ctx) {
                                   auto& a = *static_cast<Animator*>(object);
                                   FieldCodec<AssetRef<AnimatorController>>::Load(a.Controller, value, ctx);
                                   if (!a.Controller) return;
                                   // The controller is captured as well, so the check is skipped
                                   // when the field holds another one by the time it runs.
                                   ctx.Defer([&a, controller = a.Controller](LoadContext& c) {
                                       if (a.Controller == controller)
                                           CheckAnimationEvents(*controller, a.gameObject(), c);
                                   });
                               }});
    t.Field("Avatar", &Animator::Avatar);
    t.Field("ApplyRootMotion", &Animator::ApplyRootMotion);
    t.Field("Speed", &Animator::Speed);
    t.Field("UpdateMode", &Animator::UpdateMode);
    t.Operation("Play", &Animator::PlayState);
    t.Operation("CrossFade", &Animator::CrossFadeState);
    t.Operation("SetBool", &Animator::SetBool);
    t.Operation("SetInteger", &Animator::SetInteger);
    t.Operation("SetFloat", &Animator::SetFloatValue);
    t.Operation("SetTrigger", &Animator::SetTrigger);
    t.Operation("ResetTrigger", &Animator::ResetTrigger);
    t.Operation("Rebind", &Animator::Rebind);
}

void Animator::OnEnable() {
    if (Engine* engine = world().GetEngine()) engine->System<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
    Engine* engine = world().GetEngine();
    // Uses FindSystem and tests the result, so disabling is harmless when there is no engine or no
    // system.
    if (AnimationSystem* system = engine ? engine->FindSystem<AnimationSystem>() : nullptr)
        system->Remove(*this);
}

// The keys stay for the animator's lifetime; Rebind does not clear them, so a known mistake is not
// logged again after it.
void Animator::WarnOnce(const std::string& key, const std::string& text) {
    if (std::find(warned.begin(), warned.end(), key) != warned.end()) return;
    warned.push_back(key);
    LogWarning("ANIMATION: '" + gameObject().Path() + "': " + text);
}

// Binds on first use, so parameters can be set before the first evaluation. Assigning another
// Controller takes effect at the next call outside an evaluation, which binds again. A true result
// means that rt may be used.
bool Animator::EnsureBound() {
    if (!Controller) return false;
    if (rt && rt->Controller == Controller) return true;
    // A callback that swaps the controller mid-evaluation keeps the old binding until the
    // evaluation ends, so nothing it walks is torn down under it.
    if (evaluating) return rt != nullptr;
    AnimatorPlayback::Bind(*this);
    return true;
}

void Animator::EnsureBones() {
    if (bonesFound) return;
    // Set before the search, so a figure with no matching bones is searched once and not in every
    // frame.
    bonesFound = true;
    bones.Find(transform(), Avatar.get());
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) {
    EnsureBones();
    return bones.Get(bone);
}

void Animator::Rebind() {
    if (evaluating) {
        // The request waits for the start of the next Evaluate, because dropping rt now would pull
        // it from under the running evaluation.
        rebindPending = true;
        return;
    }
    RebindNow();
}

void Animator::RebindNow() {
    // The old map must restore its bones before the new search replaces it.
    if (bonesFound) bones.RestoreRest();
    bonesFound = false;
    EnsureBones();
    // Only drops the runtime; the next EnsureBound creates a fresh one.
    rt.reset();
    deltaPosition = glm::vec3(0.0f);
    deltaRotation = glm::quat(1, 0, 0, 0);
}

// ---- parameters

int Animator::ParameterFor(const std::string& name, AnimatorParameterType a, AnimatorParameterType b,
                           const char* use) {
    // Binding comes first, since the returned index is only good for rt->Params of the bound
    // controller. The types a and b are the two that the caller accepts; one that accepts a single
    // type passes it twice. All failures return -1.
    if (!EnsureBound()) return -1;
    const int i = rt->Controller->FindParameter(name);
    if (i < 0) {
        WarnOnce("parameter " + name, "parameter '" + name + "' does not exist");
        return -1;
    }
    const AnimatorParameterType type = rt->Controller->Parameters[static_cast<std::size_t>(i)].Type;
    if (type != a && type != b) {
        // The key leaves out the calling method, so once SetBool has complained about a
        // parameter's type, a wrong GetFloat on the same name stays silent.
        WarnOnce("type " + name, std::string(use) + ": parameter '" + name + "' is a " +
                                     AnimatorParameterTypeNames[static_cast<int>(type)]);
        return -1;
    }
    return i;
}

using PT = AnimatorParameterType;

void Animator::SetBool(const std::string& name, bool value) {
    const int i = ParameterFor(name, PT::Bool, PT::Bool, "SetBool");
    // Every parameter type shares one float array; true is 1 and false is 0.
    if (i >= 0) rt->Params[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    const int i = ParameterFor(name, PT::Int, PT::Int, "SetInteger");
    // A float holds whole numbers exactly up to 16777216; larger ones may be rounded.
    if (i >= 0) rt->Params[static_cast<std::size_t>(i)] = static_cast<float>(value);
}

void Animator::SetFloat(const std::string& name, float value) {
    const int i = ParameterFor(name, PT::Float, PT::Float, "SetFloat");
    if (i >= 0) rt->Params[static_cast<std::size_t>(i)] = value;
}

void Animator::SetFloat(const std::string& name, float target, float dampTime, float deltaTime) {
    const int i = ParameterFor(name, PT::Float, PT::Float, "SetFloat");
    if (i < 0) return;
    float& value = rt->Params[static_cast<std::size_t>(i)];
    // Written as a negation so that a NaN dampTime also jumps straight to the target.
    if (!(dampTime > 0.0f)) {
        value = target;
        return;
    }
    // No time has passed, so the value stays; a negative step would move it away from the target.
    if (deltaTime <= 0.0f) return;
    // With value 0, target 10, dampTime 0.3 and deltaTime 0.1 the factor is 1 - exp(-1), about
    // 0.632, so three calls give about 6.32, 8.65 and 9.50.
    value += (target - value) * (1.0f - std::exp(-3.0f * deltaTime / dampTime));
}

void Animator::SetTrigger(const std::string& name) {
    const int i = ParameterFor(name, PT::Trigger, PT::Trigger, "SetTrigger");
    if (i >= 0) rt->Params[static_cast<std::size_t>(i)] = 1.0f;
}

void Animator::ResetTrigger(const std::string& name) {
    const int i = ParameterFor(name, PT::Trigger, PT::Trigger, "ResetTrigger");
    if (i >= 0) rt->Params[static_cast<std::size_t>(i)] = 0.0f;
}

bool Animator::GetBool(const std::string& name) {
    // Triggers are accepted too, and read as true while they are set.
    const int i = ParameterFor(name, PT::Bool, PT::Trigger, "GetBool");
    return i >= 0 && rt->Params[static_cast<std::size_t>(i)] != 0.0f;
}

int Animator::GetInteger(const std::string& name) {
    const int i = ParameterFor(name, PT::Int, PT::Int, "GetInteger");
    return i >= 0 ? static_cast<int>(std::lround(rt->Params[static_cast<std::size_t>(i)])) : 0;
}

float Animator::GetFloat(const std::string& name) {
    const int i = ParameterFor(name, PT::Float, PT::Float, "GetFloat");
    return i >= 0 ? rt->Params[static_cast<std::size_t>(i)] : 0.0f;
}

bool Animator::HasParameter(const std::string& name) {
    // Asks the controller directly instead of using ParameterFor, so a missing name gives no
    // warning.
    return EnsureBound() && rt->Controller->FindParameter(name) >= 0;
}

// ---- states

void Animator::Request(const std::string& state, int layer, int kind, float value, float offset,
                       const char* use) {
    if (!EnsureBound()) return;
    // Reads the bound controller, not the Controller field, because the two can differ during an
    // evaluation and the indices must fit rt->Layers.
    const AnimatorController& c = *rt->Controller;
    const int layers = static_cast<int>(c.Layers.size());
    int found = -1;
    // A negative layer searches from layer 0 upwards and stops at the first that has the state.
    if (layer < 0) {
        for (int l = 0; l < layers && found < 0; ++l)
            if (c.Layers[static_cast<std::size_t>(l)].FindState(state) >= 0) found = l;
    } else if (layer < layers && c.Layers[static_cast<std::size_t>(layer)].FindState(state) >= 0) {
        found = layer;
    }
    if (found < 0) {
        const std::string where = layer < 0 ? std::string("any layer")
                                  : layer < layers
                                      ? "layer '" + c.Layers[static_cast<std::size_t>(layer)].Name + "'"
                                      : "layer " + std::to_string(layer) + " (there is none)";
        // The layer is part of the key, so the same missing state is reported once for each layer
        // number asked for.
        WarnOnce("state " + std::to_string(layer) + state,
                 std::string(use) + ": no state '" + state + "' in " + where);
        return;
    }
    // Each layer has one Pending slot, so a later request made before it is consumed replaces the
    // earlier one.
    StateRequest& r = rt->Layers[static_cast<std::size_t>(found)].Pending;
    r.Kind = static_cast<RequestKind>(kind);
    r.State = c.Layers[static_cast<std::size_t>(found)].FindState(state);
    // The meaning depends on the kind: a normalized start time for Play, a normalized duration for
    // CrossFade, seconds for CrossFadeInFixedTime.
    r.Value = value;
    r.Offset = offset;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    Request(state, layer, static_cast<int>(RequestKind::Play), normalizedTime, 0.0f, "Play");
}

void Animator::CrossFade(const std::string& state, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
    Request(state, layer, static_cast<int>(RequestKind::CrossFade), normalizedDuration, normalizedTimeOffset,
            "CrossFade");
}

void Animator::CrossFadeInFixedTime(const std::string& state, float seconds, int layer,
                                    float normalizedTimeOffset) {
    Request(state, layer, static_cast<int>(RequestKind::CrossFadeFixed), seconds, normalizedTimeOffset,
            "CrossFadeInFixedTime");
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(rt->Layers.size())) return {};
    return AnimatorPlayback::Info(*rt, layer, rt->Layers[static_cast<std::size_t>(layer)].Current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(rt->Layers.size())) return {};
    const LayerRuntime& l = rt->Layers[static_cast<std::size_t>(layer)];
    // Next counts only during a transition; outside one the answer is an empty info.
    return l.InTransition ? AnimatorPlayback::Info(*rt, layer, l.Next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) {
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(rt->Layers.size())) return false;
    return rt->Layers[static_cast<std::size_t>(layer)].InTransition;
}

int Animator::LayerCount() {
    return EnsureBound() ? static_cast<int>(rt->Layers.size()) : 0;
}

int Animator::GetLayerIndex(const std::string& name) {
    return EnsureBound() ? rt->Controller->FindLayer(name) : -1;
}

float Animator::GetLayerWeight(int layer) {
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(rt->Layers.size())) return 0.0f;
    // Layer 0 reports 1 whatever SetLayerWeight has stored for it.
    return layer == 0 ? 1.0f : rt->Layers[static_cast<std::size_t>(layer)].Weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(rt->Layers.size())) return;
    rt->Layers[static_cast<std::size_t>(layer)].Weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---- evaluation

void Animator::Evaluate(float deltaTime) {
    if (evaluating) return; // a callback asked for a nested update: ignore it
    // A rebind that was asked for during the last evaluation is done here, before binding, so this
    // frame already starts from the default states.
    if (rebindPending) {
        rebindPending = false;
        RebindNow();
    }
    if (!EnsureBound()) return;
    EnsureBones();
    Ref<Animator> self(this);
    // Keeps the clips alive even if a callback drops the controller.
    const AssetRef<AnimatorController> keep = rt->Controller;
    // From here on a nested Evaluate returns at once, Rebind only leaves a note, and EnsureBound
    // keeps the present runtime.
    evaluating = true;
    // Emptied before the layers run, so that DispatchEvents sees this frame's events alone.
    rt->Events.clear();
    // Speed scales the time for all layers alike; a state's own speed is not applied here.
    const float dt = deltaTime * Speed;
    for (int l = 0; l < static_cast<int>(rt->Layers.size()); ++l)
        if (!AnimatorPlayback::UpdateLayer(*this, l, dt)) return;
    AnimatorPlayback::WritePose(*this);
    if (!AnimatorPlayback::RootMotion(*this)) return;
    if (!AnimatorPlayback::DispatchEvents(*this)) return;
    evaluating = false;
}

} // namespace platform
