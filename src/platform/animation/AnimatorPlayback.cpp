// The animator's state machines and clip events. The order of callbacks is documented in
// Animator.hpp.

#include "platform/animation/AnimatorRuntime.hpp"
#include "platform/animation/BlendWeights.hpp"
#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/AssetDatabase.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Runs each layer as a state machine with a current state and, during a fade, a next one. Binding
// builds the runtime from the controller; after that each layer update applies a pending request,
// moves normalised time forward, finishes or starts transitions and calls the state hooks. Events
// crossed on the way are queued in the runtime and sent to their receivers by a separate dispatch
// step. Hooks and receivers are user code that may destroy the animator, so a false return means
// it is gone and the caller must return without touching the runtime.
void Begin(PlayingState& s, int state, double time) {
    s.State = state;
    s.Time = s.PrevTime = time;
    // Keeps the Update hook from running in the same layer update as Enter.
    s.Entered = true;
}

double SourceSeconds(const PlayingState& s) {
    const float speed = std::abs(s.Speed);
    return speed > 1e-4f ? s.Length / speed : s.Length;
}

bool ConditionsHold(const Animator::Runtime& rt, const AnimatorTransition& t) {
    using M = AnimatorConditionMode;
    // A transition without conditions skips the loop and holds at once.
    for (const AnimatorCondition& c : t.Conditions) {
        const float v = rt.Params[static_cast<std::size_t>(c.ParameterIndex)];
        bool ok = false;
        switch (c.Mode) {
        case M::If:
            ok = v != 0.0f;
            break;
        case M::IfNot:
            ok = v == 0.0f;
            break;
        case M::Greater:
            ok = v > c.Threshold;
            break;
        case M::Less:
            ok = v < c.Threshold;
            break;
        case M::Equals:
            // Parameters are all stored as floats, so integer tests round both sides before
            // comparing.
            ok = std::lround(v) == std::lround(c.Threshold);
            break;
        case M::NotEqual:
            ok = std::lround(v) != std::lround(c.Threshold);
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Below 1 the exit time recurs every loop: reached when this loop's fraction is past it, or
// when this frame stepped over it. From 1 on it is reached once and stays reached.
bool ExitTimeReached(const PlayingState& s, float exitTime) {
    if (s.Time < exitTime) return false;
    if (exitTime >= 1.0f) return true;
    if (s.Time - std::floor(s.Time) >= exitTime) return true;
    // Catches a frame that stepped over the exit time and wrapped. With exit time 0.75, going from
    // 0.70 to 1.10 gives floor(0.35) = 0 against floor(-0.05) = -1, so it is reached; going from
    // 0.90 to 1.10 gives 0 against 0, so it is not.
    return std::floor(s.Time - exitTime) > std::floor(s.PrevTime - exitTime);
}

const AnimatorTransition* FindTransition(const Animator::Runtime& rt, int layer, const PlayingState& cur) {
    const AnimatorLayer& def = rt.Controller->Layers[static_cast<std::size_t>(layer)];
    // Any State transitions are tried before the state's own, and within each list the first match
    // wins, so authored order is priority. Exit times are looked at only in the second loop.
    for (int i : def.AnyStateTransitions) {
        const AnimatorTransition& t = def.Transitions[static_cast<std::size_t>(i)];
        // Without this skip, a condition that stays true would restart its own destination again
        // and again.
        if (t.ToIndex == cur.State && !t.CanTransitionToSelf) continue;
        if (ConditionsHold(rt, t)) return &t;
    }
    for (int i : def.States[static_cast<std::size_t>(cur.State)].Transitions) {
        const AnimatorTransition& t = def.Transitions[static_cast<std::size_t>(i)];
        if (t.HasExitTime && !ExitTimeReached(cur, t.ExitTime)) continue;
        if (ConditionsHold(rt, t)) return &t;
    }
    return nullptr;
}

// Clears only the triggers named by the transition being taken; others stay set until a transition
// uses them. It runs before the hooks of the new state, so it cannot wipe a trigger raised by one
// of them.
void ConsumeTriggers(Animator::Runtime& rt, const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.Conditions)
        if (rt.Controller->Parameters[static_cast<std::size_t>(c.ParameterIndex)].Type ==
            AnimatorParameterType::Trigger)
            rt.Params[static_cast<std::size_t>(c.ParameterIndex)] = 0.0f;
}

bool StartTransition(Animator& a, Animator::Runtime& rt, int layer, int to, double seconds, double offset) {
    LayerRuntime& l = rt.Layers[static_cast<std::size_t>(layer)];
    // With no fade time the switch is a cut: the old state exits first and its slot is reused.
    // Otherwise the old state keeps playing in Current and gets its Exit when the fade ends or is
    // interrupted.
    if (seconds <= 0.0) {
        if (!AnimatorPlayback::Call(a, layer, l.Current, StateHook::Exit)) return false;
        Begin(l.Current, to, offset);
        AnimatorPlayback::Refresh(rt, layer, l.Current);
        return AnimatorPlayback::Call(a, layer, l.Current, StateHook::Enter);
    }
    Begin(l.Next, to, offset);
    // Begin sets only the state and its times; length, speed and weights must be refreshed before
    // Enter receives them.
    AnimatorPlayback::Refresh(rt, layer, l.Next);
    l.InTransition = true;
    l.Elapsed = 0.0f;
    l.Duration = static_cast<float>(seconds);
    return AnimatorPlayback::Call(a, layer, l.Next, StateHook::Enter);
}

void CollectEvents(Animator::Runtime& rt, int layer, const PlayingState& s) {
    // Paused or backward playback queues no events.
    if (!(s.Time > s.PrevTime)) return;
    const AnimatorState& st = StateOf(rt, layer, s.State);
    // A blend tree fires only the events of its heaviest child, as chosen by the last Refresh, so
    // blended walk clips do not each send their own footstep.
    const AnimationClip* clip =
        st.IsBlendTree() ? st.Blend.Children[static_cast<std::size_t>(std::max(s.Dominant, 0))].Clip.get()
                         : st.Clip.get();
    if (!clip || clip->Events.empty()) return;
    const bool loop = ClipLoops(st, *clip);
    if (!loop) {
        for (const AnimationEvent& e : clip->Events) {
            const double at = e.Time / clip->Length;
            // The interval includes its start and excludes its end, so an event exactly on a frame
            // boundary fires in one frame only. Time keeps growing past 1, which lets an event at
            // the very end of the clip fire too.
            if (s.PrevTime <= at && at < s.Time) rt.Events.push_back(&e);
        }
        return;
    }
    // Every k with PrevTime <= k + at < Time is one crossing; loops outermost keeps the
    // order of time even when one frame spans several loops.
    const double first = std::max(0.0, std::floor(s.PrevTime) - 1.0);
    // From 0.9 to 2.2, an event at 0.1 is queued at 1.1 and 2.1. Starting one loop early covers an
    // event at the clip's end: when PrevTime is 1.0 it is found as k = 0 plus 1.0.
    for (double k = first; k <= std::floor(s.Time); k += 1.0)
        for (const AnimationEvent& e : clip->Events) {
            const double at = k + e.Time / clip->Length;
            if (s.PrevTime <= at && at < s.Time) rt.Events.push_back(&e);
        }
}

} // namespace

// ---- binding

bool AnimatorPlayback::Call(Animator& a, int layer, const PlayingState& s, StateHook hook) {
    Animator::Runtime& rt = *a.rt;
    auto& list = rt.Layers[static_cast<std::size_t>(layer)].Behaviours[static_cast<std::size_t>(s.State)];
    if (list.empty()) return true;
    // Taken once, so all behaviours of the state see the same times even if an earlier one changes
    // the animator.
    const AnimatorStateInfo info = Info(rt, layer, s);
    Ref<Animator> self(&a);
    for (std::size_t i = 0; i < list.size(); ++i) {
        StateMachineBehaviour& b = *list[i];
        switch (hook) {
        case StateHook::Enter:
            b.OnStateEnter(a, info, layer);
            break;
        case StateHook::Update:
            b.OnStateUpdate(a, info, layer);
            break;
        case StateHook::Move:
            b.OnStateMove(a, info, layer);
            break;
        case StateHook::Exit:
            b.OnStateExit(a, info, layer);
            break;
        }
        // The reference turns null when a hook destroys the animator; list and rt are gone with
        // it, so the loop must stop here.
        if (!self) return false;
    }
    return true;
}

// Needs a controller whose indices OnLoaded has filled. The new runtime is built aside and
// installed at the end; no hook is called here, since the first Enter belongs to UpdateLayer.
void AnimatorPlayback::Bind(Animator& a) {
    auto rt = std::make_unique<Animator::Runtime>();
    rt->Controller = a.Controller;
    const AnimatorController& c = *rt->Controller;
    for (const AnimatorParameter& p : c.Parameters)
        rt->Params.push_back(p.Default.Value);
    const std::size_t maxChildren = static_cast<std::size_t>(c.MaxBlendChildren());
    rt->Layers.resize(c.Layers.size());
    for (std::size_t li = 0; li < c.Layers.size(); ++li) {
        const AnimatorLayer& def = c.Layers[li];
        LayerRuntime& l = rt->Layers[li];
        l.Weight = def.Weight;
        l.Current.State = def.DefaultIndex;
        // Both slots get room for the widest blend tree because they are swapped and reused for
        // any state; Refresh then writes only the first n weights.
        l.Current.Weights.assign(maxChildren, 0.0f);
        l.Next.Weights.assign(maxChildren, 0.0f);
        l.Behaviours.resize(def.States.size());
        l.Blends.resize(def.States.size());
        for (std::size_t si = 0; si < def.States.size(); ++si) {
            const AnimatorState& st = def.States[si];
            for (const StateBehaviourSpec& entry : st.Behaviours) {
                std::unique_ptr<Object> made = entry.Type->CreateObject();
                // The fields were checked when the controller loaded; this only copies them.
                LoadContext scratch;
                if (Engine* engine = a.world().GetEngine()) scratch.SetAssets(&engine->Assets());
                // The cast to void* yields the address of the complete object, the one that
                // entry.Type created, rather than that of its Object base.
                LoadFields(*entry.Type, dynamic_cast<void*>(made.get()), entry.Fields, scratch);
                if (auto* b = dynamic_cast<StateMachineBehaviour*>(made.get())) {
                    // Ownership is given up only after the cast succeeds; an object of another
                    // type is deleted by the unique_ptr.
                    made.release();
                    l.Behaviours[si].emplace_back(b);
                }
            }
            // Collects the bones that any clip can move, limited to the layer's mask: clip bits
            // 1110 under mask 0110 add 0110.
            auto addMasks = [&](const AnimationClip* clip) {
                if (!clip) return;
                rt->RotationBones |= clip->RotationMask() & def.MaskBits;
                rt->PositionBones |= clip->PositionMask() & def.MaskBits;
            };
            addMasks(st.Clip.get());
            for (const BlendTreeChild& child : st.Blend.Children) {
                addMasks(child.Clip.get());
                // These arrays keep the order of the tree's children, so weight i belongs to child
                // i.
                l.Blends[si].Thresholds.push_back(child.Threshold);
                l.Blends[si].Points.push_back(child.Position);
            }
        }
    }
    BindAnimationEvents(a, *rt);
    a.rt = std::move(rt);
    a.deltaPosition = glm::vec3(0.0f);
    a.deltaRotation = glm::quat(1, 0, 0, 0);
}

// Recomputes everything that depends on parameters and leaves the times alone. It must run before
// time advances, because the step divides by Length.
void AnimatorPlayback::Refresh(const Animator::Runtime& rt, int layer, PlayingState& s) {
    const AnimatorState& st = StateOf(rt, layer, s.State);
    s.Speed =
        st.Speed *
        (st.SpeedParameterIndex >= 0 ? rt.Params[static_cast<std::size_t>(st.SpeedParameterIndex)] : 1.0f);
    s.Dominant = -1;
    if (st.IsBlendTree()) {
        const BlendTree& tree = st.Blend;
        const BlendData& data =
            rt.Layers[static_cast<std::size_t>(layer)].Blends[static_cast<std::size_t>(s.State)];
        const std::size_t n = tree.Children.size();
        const std::span<float> w(s.Weights.data(), n);
        const float x = rt.Params[static_cast<std::size_t>(tree.ParameterIndex)];
        if (tree.Type == BlendTreeType::Simple1D) {
            BlendWeights1D(data.Thresholds, x, w);
        } else {
            const float y = rt.Params[static_cast<std::size_t>(tree.ParameterYIndex)];
            BlendWeights2D(data.Points, {x, y}, w);
        }
        double length = 0.0;
        float best = -1.0f;
        for (std::size_t i = 0; i < n; ++i) {
            const BlendTreeChild& child = tree.Children[i];
            // The length is the weighted mean of the children's durations. Weights 0.25 and 0.75
            // on a 1 s clip at speed 1 and a 3 s clip at speed 2 give 0.25 + 0.75 * 1.5 = 1.375 s.
            length += w[i] * child.Clip->Length / std::max(std::abs(child.Speed), 1e-3f);
            // On a tie the earlier child stays dominant, and starting from -1 lets even a zero
            // weight win, so the index below is valid.
            if (w[i] > best) {
                best = w[i];
                s.Dominant = static_cast<int>(i);
            }
        }
        s.Length = static_cast<float>(length);
        s.Loop = ClipLoops(st, *tree.Children[static_cast<std::size_t>(s.Dominant)].Clip);
    } else if (st.Clip) {
        s.Length = st.Clip->Length;
        s.Loop = ClipLoops(st, *st.Clip);
    } else {
        s.Length = 1.0f;
        s.Loop = st.Loop.Set && st.Loop.Value;
    }
    // Keeps the division in the time step finite for a clip of zero length.
    s.Length = std::max(s.Length, 1e-4f);
}

AnimatorStateInfo AnimatorPlayback::Info(const Animator::Runtime& rt, int layer, const PlayingState& s) {
    AnimatorStateInfo info;
    if (s.State < 0) return info;
    info.Layer = &rt.Controller->Layers[static_cast<std::size_t>(layer)];
    info.State = &StateOf(rt, layer, s.State);
    info.NormalizedTime = s.Time;
    info.Length = s.Length;
    info.Speed = s.Speed;
    info.Loop = s.Loop;
    return info;
}

// ---- state machine

bool AnimatorPlayback::ApplyRequest(Animator& a, int layer, const StateRequest& r) {
    Animator::Runtime& rt = *a.rt;
    LayerRuntime& l = rt.Layers[static_cast<std::size_t>(layer)];
    if (r.Kind == RequestKind::Play) {
        const bool alone = !l.InTransition && l.Current.State == r.State;
        // Negative infinity means no start time was asked for: a state already playing by itself
        // carries on, and any other case starts at 0.
        if (std::isinf(r.Value) && r.Value < 0.0f && alone) return true;
        const double time = std::isfinite(r.Value) ? r.Value : 0.0;
        if (alone) {
            // Jumping within the same state calls no hooks, and equal times mean the events jumped
            // over are not queued.
            l.Current.Time = l.Current.PrevTime = time;
            return true;
        }
        // The destination of an unfinished fade has already had its Enter, so it is owed an Exit
        // as well as the source.
        if (l.InTransition) {
            l.InTransition = false;
            if (!AnimatorPlayback::Call(a, layer, l.Next, StateHook::Exit)) return false;
        }
        if (!AnimatorPlayback::Call(a, layer, l.Current, StateHook::Exit)) return false;
        Begin(l.Current, r.State, time);
        Refresh(rt, layer, l.Current);
        return AnimatorPlayback::Call(a, layer, l.Current, StateHook::Enter);
    }
    const bool fixed = r.Kind == RequestKind::CrossFadeFixed;
    if (l.InTransition && l.Next.State == r.State) {
        // The same fade again: start it over from the same source.
        l.Next.Time = l.Next.PrevTime = r.Offset;
        l.Elapsed = 0.0f;
        l.Duration = static_cast<float>(fixed ? r.Value : r.Value * SourceSeconds(l.Current));
        if (l.Duration <= 0.0f) l.Duration = 1e-6f;
        return true;
    }
    if (l.InTransition) {
        l.InTransition = false;
        // An interrupted fade keeps whichever state is ahead as the new source and exits the
        // other. With a duration of 0.4 and 0.2 elapsed, the destination survives and the swap
        // makes it Current.
        if (l.Elapsed >= 0.5f * l.Duration) {
            if (!AnimatorPlayback::Call(a, layer, l.Current, StateHook::Exit)) return false;
            std::swap(l.Current, l.Next);
        } else if (!AnimatorPlayback::Call(a, layer, l.Next, StateHook::Exit)) {
            return false;
        }
    }
    // Computed after the swap, so a relative fade is measured against the state that survived.
    const double seconds = fixed ? r.Value : r.Value * SourceSeconds(l.Current);
    return StartTransition(a, rt, layer, r.State, seconds, r.Offset);
}

bool AnimatorPlayback::UpdateLayer(Animator& a, int layer, float dt) {
    Animator::Runtime& rt = *a.rt;
    LayerRuntime& l = rt.Layers[static_cast<std::size_t>(layer)];
    l.Current.Entered = l.Next.Entered = false;
    if (l.NeedsEnter) {
        l.NeedsEnter = false;
        Begin(l.Current, l.Current.State, 0.0);
        Refresh(rt, layer, l.Current);
        if (!AnimatorPlayback::Call(a, layer, l.Current, StateHook::Enter)) return false;
    }
    if (l.Pending.Kind != RequestKind::None) {
        const StateRequest r = l.Pending;
        // Cleared before the request is applied, so that a new request made by a hook is kept for
        // the next update.
        l.Pending = {};
        if (!ApplyRequest(a, layer, r)) return false;
    }

    auto advance = [&](PlayingState& s) {
        Refresh(rt, layer, s);
        s.PrevTime = s.Time;
        // Time counts in lengths of the state: 0.1 s at speed 2 over a 4 s state adds 0.05.
        s.Time += static_cast<double>(dt) * s.Speed / s.Length;
        CollectEvents(rt, layer, s);
    };
    advance(l.Current);
    if (l.InTransition) {
        advance(l.Next);
        l.Elapsed += dt;
    }

    if (l.InTransition && l.Elapsed >= l.Duration) {
        if (!AnimatorPlayback::Call(a, layer, l.Current, StateHook::Exit)) return false;
        // The swap carries over the destination's time and weights, so it plays on without a
        // restart. Its own transitions are then tested in this same update.
        std::swap(l.Current, l.Next);
        l.InTransition = false;
    }
    // Transitions are not searched during a fade; only a request can interrupt one.
    if (!l.InTransition) {
        if (const AnimatorTransition* t = FindTransition(rt, layer, l.Current)) {
            ConsumeTriggers(rt, *t);
            const double seconds = t->FixedDuration ? t->Duration : t->Duration * SourceSeconds(l.Current);
            if (!StartTransition(a, rt, layer, t->ToIndex, seconds, t->Offset)) return false;
        }
    }

    if (!l.Current.Entered && !AnimatorPlayback::Call(a, layer, l.Current, StateHook::Update)) return false;
    if (l.InTransition && !l.Next.Entered && !AnimatorPlayback::Call(a, layer, l.Next, StateHook::Update))
        return false;
    return true;
}

// ---- clip events

bool AnimatorPlayback::DispatchEvents(Animator& a) {
    Animator::Runtime& rt = *a.rt;
    if (rt.Events.empty()) return true;
    Ref<Animator> self(&a);
    for (std::size_t i = 0; i < rt.Events.size(); ++i) {
        const AnimationEvent& e = *rt.Events[i];
        auto it = std::find_if(rt.Bindings.begin(), rt.Bindings.end(),
                               [&](const EventBinding& b) { return b.Name == e.Name; });
        // The new entry is stored even when nothing receives the event, so the search over the
        // components is not repeated.
        if (it == rt.Bindings.end()) {
            // Clips of the controller are bound with it; this covers events added in code since.
            rt.Bindings.push_back(BindAnimationEvent(a.gameObject(), e.Name));
            it = rt.Bindings.end() - 1;
        }
        // An index and a copied target are used because a receiver may cause Bindings to grow,
        // which would invalidate iterators and references into it.
        const std::size_t bindingIndex = static_cast<std::size_t>(it - rt.Bindings.begin());
        for (std::size_t k = 0; k < rt.Bindings[bindingIndex].Targets.size(); ++k) {
            const EventTarget target = rt.Bindings[bindingIndex].Targets[k];
            Component* receiver = target.Receiver.Get();
            // The component may have been destroyed since the name was bound.
            if (!receiver) continue;
            Arg args[2];
            if (target.Kind == ArgKind::String)
                args[0] = Arg::Of(e.Text);
            else if (target.Kind == ArgKind::Float)
                args[0] = Arg::Of(e.Float);
            else if (target.Kind == ArgKind::Int)
                args[0] = Arg::Of(e.Int);
            target.Operation->Invoke(receiver, args);
            if (!self) return false;
        }
    }
    return true;
}

} // namespace platform
