// The animator's pose: clips sampled and blended state by state and layer by layer, then
// written to the bones; and the root motion of the first layer.

#include "platform/animation/AnimatorRuntime.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A rigid movement expressed in the frame it starts from. The default value is no movement, which
// RootDelta returns when time has not advanced.
struct Delta {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1, 0, 0, 0};
};

// Does `a`, then `b`. The offset of `b` is given in the frame where `a` ends, so it is turned by
// `a` first; swapping the arguments gives a different path.
Delta Compose(const Delta& a, const Delta& b) {
    return {a.Position + a.Rotation * b.Position, a.Rotation * b.Rotation};
}

// Expresses the root at t1 in the frame of the root at t0. That makes the result independent of
// where in the clip it was taken, so Compose can chain pieces.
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
    // ClipTime clamps to the clip's ends, so once a clip that does not loop has finished, both
    // times are equal and the root stays still.
    if (!loop) return Segment(clip, ClipTime(a, clip, false), ClipTime(b, clip, false));
    // The floors tell which loop each time falls in. From 0.9 to 2.2 they are 0 and 2: the piece
    // from 0.9 to the end, one whole loop, then the start up to 0.2.
    const double ka = std::floor(a), kb = std::floor(b);
    const float fa = static_cast<float>(a - ka) * clip.Length, fb = static_cast<float>(b - kb) * clip.Length;
    if (ka == kb) return Segment(clip, fa, fb);
    Delta d = Segment(clip, fa, clip.Length);
    const Delta whole = Segment(clip, 0.0f, clip.Length);
    // At most seven whole loops are added, which bounds the work when one step spans very many;
    // movement beyond that is dropped.
    for (double k = ka + 1.0; k < kb && k < ka + 8.0; k += 1.0)
        d = Compose(d, whole);
    return Compose(d, Segment(clip, 0.0f, fb));
}

// A quaternion and its negative are the same rotation, so `q` is flipped to the side of the sum;
// otherwise two nearly equal rotations could cancel out.
void AddRotation(glm::vec4& sum, const glm::quat& q, float w) {
    glm::vec4 v(q.x, q.y, q.z, q.w);
    if (glm::dot(sum, v) < 0.0f) v = -v;
    sum += v * w;
}

// The sum is stored x, y, z, w while the glm constructor takes w first. Normalising removes the
// total weight, so the sum must not be zero.
glm::quat ToQuat(const glm::vec4& v) {
    return glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
}

} // namespace

// ---- pose

void AnimatorPlayback::WritePose(Animator& a) {
    Animator::Runtime& rt = *a.rt;
    const BoneMap& bones = a.bones;
    BonePose pose[BoneCount];
    for (int b = 0; b < BoneCount; ++b)
        pose[b] = bones.Rest(static_cast<HumanBodyBones>(b));

    // One layer's weighted sums for one bone. The two weights are separate because a clip may
    // drive a bone's rotation and not its position.
    struct Sum {
        glm::vec4 Rotation{0.0f};
        float RotationWeight = 0.0f;
        glm::vec3 Position{0.0f};
        float PositionWeight = 0.0f;
    };
    for (std::size_t li = 0; li < rt.Layers.size(); ++li) {
        LayerRuntime& l = rt.Layers[li];
        const AnimatorLayer& def = rt.Controller->Layers[li];
        // The first layer is the base and counts in full whatever its Weight says.
        const float layerWeight = li == 0 ? 1.0f : l.Weight;
        if (layerWeight <= 0.0f) continue;
        Sum sums[BoneCount];
        auto addClip = [&](const AnimatorState& st, const AnimationClip& clip, double time, float w) {
            if (w <= 1e-5f) return;
            const float t = ClipTime(time, clip, ClipLoops(st, clip));
            const std::uint32_t rot = clip.RotationMask() & def.MaskBits;
            const std::uint32_t pos = clip.PositionMask() & def.MaskBits;
            for (int b = 0; b < BoneCount; ++b) {
                // Bones are bits of a 32-bit mask, so BoneCount must not exceed 32.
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
                    // Relative positions are offsets from the rest pose; they are made absolute
                    // here so that they can be averaged with those of other clips.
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
        // With 0.1 of 0.4 seconds elapsed `t` is 0.25, so the current state weighs 0.75 and the
        // next 0.25.
        const float t = l.InTransition ? std::clamp(l.Elapsed / l.Duration, 0.0f, 1.0f) : 0.0f;
        addState(l.Current, 1.0f - t);
        if (l.InTransition) addState(l.Next, t);

        for (int b = 0; b < BoneCount; ++b) {
            const Sum& s = sums[b];
            if (s.RotationWeight > 0.0f) {
                const glm::quat q = ToQuat(s.Rotation);
                // A weight sum below 1 means part of the blend has no rotation for this bone, and
                // that part keeps the pose of the layers below. A sum of 0.75 on a layer of weight
                // 0.5 gives 0.375.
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
        // Bones that no clip of the controller drives are left alone. A driven bone that got
        // nothing this frame is still written, with its rest pose.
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
        // The position is not divided by the total weight, so clips without root motion dilute it:
        // a step of 0.1 at weight 0.6 moves 0.06.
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
        // ToQuat has normalised the weight away, so the turn is scaled back here to match the
        // position.
        if (weight < 1.0f) q = glm::slerp(glm::quat(1, 0, 0, 0), q, weight);
        Transform& tr = a.transform();
        // The blended step is local: it is scaled, then turned into world space. The rotation
        // stays local and is therefore applied on the right below.
        a.deltaPosition = tr.Rotation() * (position * tr.LossyScale());
        a.deltaRotation = q;
    }
    // The move callbacks run whether or not the animator moves the body: a behaviour that
    // steers the character itself (while locomotion keeps root motion off) still gets them.
    for (std::size_t li = 0; li < rt.Layers.size(); ++li) {
        LayerRuntime& layer = rt.Layers[li];
        // False means the callback destroyed the animator, so nothing of it may be touched after
        // that.
        if (!Call(a, static_cast<int>(li), layer.Current, StateHook::Move)) return false;
        if (layer.InTransition && !Call(a, static_cast<int>(li), layer.Next, StateHook::Move)) return false;
    }
    // Read after the callbacks, so a change they make to the flag or the deltas counts in this
    // frame.
    if (any && a.ApplyRootMotion) {
        Transform& tr = a.transform();
        tr.SetPositionAndRotation(tr.Position() + a.deltaPosition, tr.Rotation() * a.deltaRotation);
    }
    return true;
}

} // namespace platform
