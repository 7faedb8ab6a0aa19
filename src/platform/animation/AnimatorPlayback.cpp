// The animator's state machines, pose blending, root motion and clip events. The order of
// callbacks is documented in Animator.hpp.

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

enum class Hook { Enter, Update, Move, Exit };

const AnimatorState& StateOf(const Animator::Runtime& rt, int layer, int state) {
    return rt.Controller->Layers[static_cast<std::size_t>(layer)].States[static_cast<std::size_t>(state)];
}

bool Call(Animator& a, Animator::Runtime& rt, int layer, const PlayingState& s, Hook hook) {
    auto& list = rt.Layers[static_cast<std::size_t>(layer)].Behaviours[static_cast<std::size_t>(s.State)];
    if (list.empty()) return true;
    const AnimatorStateInfo info = AnimatorPlayback::Info(rt, layer, s);
    Ref<Animator> self(&a);
    for (std::size_t i = 0; i < list.size(); ++i) {
        StateMachineBehaviour& b = *list[i];
        switch (hook) {
        case Hook::Enter:
            b.OnStateEnter(a, info, layer);
            break;
        case Hook::Update:
            b.OnStateUpdate(a, info, layer);
            break;
        case Hook::Move:
            b.OnStateMove(a, info, layer);
            break;
        case Hook::Exit:
            b.OnStateExit(a, info, layer);
            break;
        }
        if (!self) return false;
    }
    return true;
}

bool ClipLoops(const AnimatorState& st, const AnimationClip& clip) {
    return st.Loop.Set ? st.Loop.Value : clip.Loop;
}

// Seconds into the clip for a normalised state time.
float ClipTime(double normalized, const AnimationClip& clip, bool loop) {
    const double n = loop ? normalized - std::floor(normalized) : std::clamp(normalized, 0.0, 1.0);
    return static_cast<float>(n) * clip.Length;
}

void Begin(PlayingState& s, int state, double time) {
    s.State = state;
    s.Time = s.PrevTime = time;
    s.Entered = true;
}

double SourceSeconds(const PlayingState& s) {
    const float speed = std::abs(s.Speed);
    return speed > 1e-4f ? s.Length / speed : s.Length;
}

bool ConditionsHold(const Animator::Runtime& rt, const AnimatorTransition& t) {
    using M = AnimatorConditionMode;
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
    return std::floor(s.Time - exitTime) > std::floor(s.PrevTime - exitTime);
}

const AnimatorTransition* FindTransition(const Animator::Runtime& rt, int layer, const PlayingState& cur) {
    const AnimatorLayer& def = rt.Controller->Layers[static_cast<std::size_t>(layer)];
    for (int i : def.AnyStateTransitions) {
        const AnimatorTransition& t = def.Transitions[static_cast<std::size_t>(i)];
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

void ConsumeTriggers(Animator::Runtime& rt, const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.Conditions)
        if (rt.Controller->Parameters[static_cast<std::size_t>(c.ParameterIndex)].Type ==
            AnimatorParameterType::Trigger)
            rt.Params[static_cast<std::size_t>(c.ParameterIndex)] = 0.0f;
}

bool StartTransition(Animator& a, Animator::Runtime& rt, int layer, int to, double seconds, double offset) {
    LayerRuntime& l = rt.Layers[static_cast<std::size_t>(layer)];
    if (seconds <= 0.0) {
        if (!Call(a, rt, layer, l.Current, Hook::Exit)) return false;
        Begin(l.Current, to, offset);
        AnimatorPlayback::Refresh(rt, layer, l.Current);
        return Call(a, rt, layer, l.Current, Hook::Enter);
    }
    Begin(l.Next, to, offset);
    AnimatorPlayback::Refresh(rt, layer, l.Next);
    l.InTransition = true;
    l.Elapsed = 0.0f;
    l.Duration = static_cast<float>(seconds);
    return Call(a, rt, layer, l.Next, Hook::Enter);
}

void CollectEvents(Animator::Runtime& rt, int layer, const PlayingState& s) {
    if (!(s.Time > s.PrevTime)) return;
    const AnimatorState& st = StateOf(rt, layer, s.State);
    const AnimationClip* clip =
        st.IsBlendTree() ? st.Blend.Children[static_cast<std::size_t>(std::max(s.Dominant, 0))].Clip.get()
                         : st.Clip.get();
    if (!clip || clip->Events.empty()) return;
    const bool loop = ClipLoops(st, *clip);
    if (!loop) {
        for (const AnimationEvent& e : clip->Events) {
            const double at = e.Time / clip->Length;
            if (s.PrevTime <= at && at < s.Time) rt.Events.push_back(&e);
        }
        return;
    }
    // Every k with PrevTime <= k + at < Time is one crossing; loops outermost keeps the
    // order of time even when one frame spans several loops.
    const double first = std::max(0.0, std::floor(s.PrevTime) - 1.0);
    for (double k = first; k <= std::floor(s.Time); k += 1.0)
        for (const AnimationEvent& e : clip->Events) {
            const double at = k + e.Time / clip->Length;
            if (s.PrevTime <= at && at < s.Time) rt.Events.push_back(&e);
        }
}

struct Delta {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1, 0, 0, 0};
};

Delta Compose(const Delta& a, const Delta& b) {
    return {a.Position + a.Rotation * b.Position, a.Rotation * b.Rotation};
}

Delta Segment(const AnimationClip& clip, float t0, float t1) {
    glm::vec3 p0, p1;
    glm::quat q0, q1;
    clip.SampleRoot(t0, p0, q0);
    clip.SampleRoot(t1, p1, q1);
    const glm::quat inv = glm::inverse(q0);
    return {inv * (p1 - p0), inv * q1};
}

// The clip's root movement from normalised time a to b (forward playback only).
Delta RootDelta(const AnimationClip& clip, bool loop, double a, double b) {
    if (!(b > a)) return {};
    if (!loop) return Segment(clip, ClipTime(a, clip, false), ClipTime(b, clip, false));
    const double ka = std::floor(a), kb = std::floor(b);
    const float fa = static_cast<float>(a - ka) * clip.Length, fb = static_cast<float>(b - kb) * clip.Length;
    if (ka == kb) return Segment(clip, fa, fb);
    Delta d = Segment(clip, fa, clip.Length);
    const Delta whole = Segment(clip, 0.0f, clip.Length);
    for (double k = ka + 1.0; k < kb && k < ka + 8.0; k += 1.0)
        d = Compose(d, whole);
    return Compose(d, Segment(clip, 0.0f, fb));
}

void AddRotation(glm::vec4& sum, const glm::quat& q, float w) {
    glm::vec4 v(q.x, q.y, q.z, q.w);
    if (glm::dot(sum, v) < 0.0f) v = -v;
    sum += v * w;
}

glm::quat ToQuat(const glm::vec4& v) {
    return glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
}

} // namespace

// ---- binding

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
        l.Current.Weights.assign(maxChildren, 0.0f);
        l.Next.Weights.assign(maxChildren, 0.0f);
        l.Behaviours.resize(def.States.size());
        l.Blends.resize(def.States.size());
        for (std::size_t si = 0; si < def.States.size(); ++si) {
            const AnimatorState& st = def.States[si];
            for (const StateBehaviourSpec& spec : st.Behaviours) {
                std::unique_ptr<Object> made = spec.Type->CreateObject();
                // The fields were checked when the controller loaded; this only copies them.
                LoadContext scratch;
                if (Engine* engine = a.world().GetEngine()) scratch.SetAssets(&engine->Assets());
                LoadFields(*spec.Type, dynamic_cast<void*>(made.get()), spec.Fields, scratch);
                if (auto* b = dynamic_cast<StateMachineBehaviour*>(made.get())) {
                    made.release();
                    l.Behaviours[si].emplace_back(b);
                }
            }
            auto addMasks = [&](const AnimationClip* clip) {
                if (!clip) return;
                rt->RotationBones |= clip->RotationMask() & def.MaskBits;
                rt->PositionBones |= clip->PositionMask() & def.MaskBits;
            };
            addMasks(st.Clip.get());
            for (const BlendTreeChild& child : st.Blend.Children) {
                addMasks(child.Clip.get());
                l.Blends[si].Thresholds.push_back(child.Threshold);
                l.Blends[si].Points.push_back(child.Position);
            }
        }
    }
    a.rt = std::move(rt);
    a.deltaPosition = glm::vec3(0.0f);
    a.deltaRotation = glm::quat(1, 0, 0, 0);
}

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
            length += w[i] * child.Clip->Length / std::max(std::abs(child.Speed), 1e-3f);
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
        if (std::isinf(r.Value) && r.Value < 0.0f && alone) return true;
        const double time = std::isfinite(r.Value) ? r.Value : 0.0;
        if (alone) {
            l.Current.Time = l.Current.PrevTime = time;
            return true;
        }
        if (l.InTransition) {
            l.InTransition = false;
            if (!Call(a, rt, layer, l.Next, Hook::Exit)) return false;
        }
        if (!Call(a, rt, layer, l.Current, Hook::Exit)) return false;
        Begin(l.Current, r.State, time);
        Refresh(rt, layer, l.Current);
        return Call(a, rt, layer, l.Current, Hook::Enter);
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
        if (l.Elapsed >= 0.5f * l.Duration) {
            if (!Call(a, rt, layer, l.Current, Hook::Exit)) return false;
            std::swap(l.Current, l.Next);
        } else if (!Call(a, rt, layer, l.Next, Hook::Exit)) {
            return false;
        }
    }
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
        if (!Call(a, rt, layer, l.Current, Hook::Enter)) return false;
    }
    if (l.Pending.Kind != RequestKind::None) {
        const StateRequest r = l.Pending;
        l.Pending = {};
        if (!ApplyRequest(a, layer, r)) return false;
    }

    auto advance = [&](PlayingState& s) {
        Refresh(rt, layer, s);
        s.PrevTime = s.Time;
        s.Time += static_cast<double>(dt) * s.Speed / s.Length;
        CollectEvents(rt, layer, s);
    };
    advance(l.Current);
    if (l.InTransition) {
        advance(l.Next);
        l.Elapsed += dt;
    }

    if (l.InTransition && l.Elapsed >= l.Duration) {
        if (!Call(a, rt, layer, l.Current, Hook::Exit)) return false;
        std::swap(l.Current, l.Next);
        l.InTransition = false;
    }
    if (!l.InTransition) {
        if (const AnimatorTransition* t = FindTransition(rt, layer, l.Current)) {
            ConsumeTriggers(rt, *t);
            const double seconds = t->FixedDuration ? t->Duration : t->Duration * SourceSeconds(l.Current);
            if (!StartTransition(a, rt, layer, t->ToIndex, seconds, t->Offset)) return false;
        }
    }

    if (!l.Current.Entered && !Call(a, rt, layer, l.Current, Hook::Update)) return false;
    if (l.InTransition && !l.Next.Entered && !Call(a, rt, layer, l.Next, Hook::Update)) return false;
    return true;
}

// ---- pose

void AnimatorPlayback::WritePose(Animator& a) {
    Animator::Runtime& rt = *a.rt;
    const BoneMap& bones = a.bones;
    BonePose pose[BoneCount];
    for (int b = 0; b < BoneCount; ++b)
        pose[b] = bones.Rest(static_cast<HumanBodyBones>(b));

    struct Sum {
        glm::vec4 Rotation{0.0f};
        float RotationWeight = 0.0f;
        glm::vec3 Position{0.0f};
        float PositionWeight = 0.0f;
    };
    for (std::size_t li = 0; li < rt.Layers.size(); ++li) {
        LayerRuntime& l = rt.Layers[li];
        const AnimatorLayer& def = rt.Controller->Layers[li];
        const float layerWeight = li == 0 ? 1.0f : l.Weight;
        if (layerWeight <= 0.0f) continue;
        Sum sums[BoneCount];
        auto addClip = [&](const AnimatorState& st, const AnimationClip& clip, double time, float w) {
            if (w <= 1e-5f) return;
            const float t = ClipTime(time, clip, ClipLoops(st, clip));
            const std::uint32_t rot = clip.RotationMask() & def.MaskBits;
            const std::uint32_t pos = clip.PositionMask() & def.MaskBits;
            for (int b = 0; b < BoneCount; ++b) {
                const std::uint32_t bit = 1u << b;
                const auto bone = static_cast<HumanBodyBones>(b);
                if (rot & bit) {
                    glm::quat q;
                    clip.SampleRotation(bone, t, q);
                    AddRotation(sums[b].Rotation, q, w);
                    sums[b].RotationWeight += w;
                }
                if (pos & bit) {
                    glm::vec3 p;
                    clip.SamplePosition(bone, t, p);
                    if (clip.RelativePositions) p += bones.Rest(bone).Position;
                    sums[b].Position += p * w;
                    sums[b].PositionWeight += w;
                }
            }
        };
        auto addState = [&](PlayingState& s, float w) {
            if (s.State < 0 || w <= 1e-5f) return;
            Refresh(rt, static_cast<int>(li), s);
            const AnimatorState& st = def.States[static_cast<std::size_t>(s.State)];
            if (st.IsBlendTree()) {
                for (std::size_t i = 0; i < st.Blend.Children.size(); ++i)
                    addClip(st, *st.Blend.Children[i].Clip, s.Time, w * s.Weights[i]);
            } else if (st.Clip) {
                addClip(st, *st.Clip, s.Time, w);
            }
        };
        const float t = l.InTransition ? std::clamp(l.Elapsed / l.Duration, 0.0f, 1.0f) : 0.0f;
        addState(l.Current, 1.0f - t);
        if (l.InTransition) addState(l.Next, t);

        for (int b = 0; b < BoneCount; ++b) {
            const Sum& s = sums[b];
            if (s.RotationWeight > 0.0f) {
                const glm::quat q = ToQuat(s.Rotation);
                const float f = layerWeight * std::min(s.RotationWeight, 1.0f);
                pose[b].Rotation = f >= 0.9999f ? q : glm::slerp(pose[b].Rotation, q, f);
            }
            if (s.PositionWeight > 0.0f) {
                const glm::vec3 p = s.Position / s.PositionWeight;
                pose[b].Position =
                    glm::mix(pose[b].Position, p, layerWeight * std::min(s.PositionWeight, 1.0f));
            }
        }
    }

    for (int b = 0; b < BoneCount; ++b) {
        Transform* t = bones.Get(static_cast<HumanBodyBones>(b));
        if (!t) continue;
        const std::uint32_t bit = 1u << b;
        const bool rot = rt.RotationBones & bit, pos = rt.PositionBones & bit;
        if (rot && pos)
            t->SetLocalPose(pose[b].Position, pose[b].Rotation);
        else if (rot)
            t->SetLocalRotation(pose[b].Rotation);
        else if (pos)
            t->SetLocalPosition(pose[b].Position);
    }
}

// ---- root motion: from the first layer only

bool AnimatorPlayback::RootMotion(Animator& a) {
    Animator::Runtime& rt = *a.rt;
    LayerRuntime& l = rt.Layers[0];
    const AnimatorLayer& def = rt.Controller->Layers[0];
    glm::vec3 position(0.0f);
    glm::vec4 rotation(0.0f);
    float weight = 0.0f;
    bool any = false;
    auto addClip = [&](const AnimatorState& st, const AnimationClip& clip, const PlayingState& s, float w) {
        if (w <= 1e-5f || !clip.HasRootMotion()) return;
        const Delta d = RootDelta(clip, ClipLoops(st, clip), s.PrevTime, s.Time);
        position += d.Position * w;
        AddRotation(rotation, d.Rotation, w);
        weight += w;
        any = true;
    };
    auto addState = [&](const PlayingState& s, float w) {
        if (s.State < 0 || w <= 1e-5f) return;
        const AnimatorState& st = def.States[static_cast<std::size_t>(s.State)];
        if (st.IsBlendTree()) {
            for (std::size_t i = 0; i < st.Blend.Children.size(); ++i)
                addClip(st, *st.Blend.Children[i].Clip, s, w * s.Weights[i]);
        } else if (st.Clip) {
            addClip(st, *st.Clip, s, w);
        }
    };
    const float t = l.InTransition ? std::clamp(l.Elapsed / l.Duration, 0.0f, 1.0f) : 0.0f;
    addState(l.Current, 1.0f - t);
    if (l.InTransition) addState(l.Next, t);

    a.deltaPosition = glm::vec3(0.0f);
    a.deltaRotation = glm::quat(1, 0, 0, 0);
    if (any) {
        glm::quat q = ToQuat(rotation);
        if (weight < 1.0f) q = glm::slerp(glm::quat(1, 0, 0, 0), q, weight);
        Transform& tr = a.transform();
        a.deltaPosition = tr.Rotation() * (position * tr.LossyScale());
        a.deltaRotation = q;
    }
    if (!a.ApplyRootMotion) return true;
    for (std::size_t li = 0; li < rt.Layers.size(); ++li) {
        LayerRuntime& layer = rt.Layers[li];
        if (!Call(a, rt, static_cast<int>(li), layer.Current, Hook::Move)) return false;
        if (layer.InTransition && !Call(a, rt, static_cast<int>(li), layer.Next, Hook::Move)) return false;
    }
    if (any) {
        Transform& tr = a.transform();
        tr.SetPositionAndRotation(tr.Position() + a.deltaPosition, tr.Rotation() * a.deltaRotation);
    }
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
        if (it == rt.Bindings.end()) {
            EventBinding binding;
            binding.Name = e.Name;
            for (const auto& c : a.gameObject().Components()) {
                if (!c->IsBehaviour()) continue;
                for (ArgKind kind : {ArgKind::String, ArgKind::Float, ArgKind::Int, ArgKind::None}) {
                    std::vector<Arg> args;
                    if (kind == ArgKind::String)
                        args.push_back(Arg::Of(std::string()));
                    else if (kind == ArgKind::Float)
                        args.push_back(Arg::Of(0.0f));
                    else if (kind == ArgKind::Int)
                        args.push_back(Arg::Of(0));
                    std::string error;
                    if (const OperationDesc* op = EventList::ResolveOperation(*c, e.Name, args, error)) {
                        binding.Targets.push_back({c.get(), op, kind});
                        break;
                    }
                }
            }
            if (binding.Targets.empty())
                LogWarning("ANIMATION: '" + a.gameObject().Path() +
                           "': no behaviour of the object has an operation '" + e.Name +
                           "' for the animation event");
            rt.Bindings.push_back(std::move(binding));
            it = rt.Bindings.end() - 1;
        }
        const std::size_t bindingIndex = static_cast<std::size_t>(it - rt.Bindings.begin());
        for (std::size_t k = 0; k < rt.Bindings[bindingIndex].Targets.size(); ++k) {
            const EventTarget target = rt.Bindings[bindingIndex].Targets[k];
            Component* receiver = target.Receiver.Get();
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
