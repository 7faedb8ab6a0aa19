/*
 * Poses the bones of an animator by a weighted sum of the rotations of the playing clips. Each
 * bone is worked out on its own, so clips that move different bones can overlap without diluting
 * one another.
 */
#include "platform/timeline/AnimationTrack.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/reflect/TypeInfo.hpp"
#include "platform/timeline/TrackRegistry.hpp"

#include <cmath>

namespace platform {

void AnimationClipData::Describe(TypeInfo<AnimationClipData>& t) {
    t.Field("Clip", &AnimationClipData::Clip);
    t.Field("Speed", &AnimationClipData::Speed);
}

namespace {

// With a length of 2, local time 5 gives 1 for a looping clip and holds at 2 for the others. The
// length test keeps fmod from dividing by zero.
float SampleTime(const AnimationClip& clip, float local) {
    if (clip.Loop && clip.Length > 0.0f) return std::fmod(local, clip.Length);
    return std::min(local, clip.Length);
}

} // namespace

void AnimationMixer::ProcessFrame(const MixFrame& frame) {
    if (!frame.Binding) return;
    Animator* animator = frame.Binding->GetComponent<Animator>();
    if (!animator) return;
    for (int b = 0; b < static_cast<int>(HumanBodyBones::LastBone); ++b) {
        const auto bone = static_cast<HumanBodyBones>(b);
        glm::vec4 sum{0.0f};
        float total = 0.0f;
        glm::quat first{1, 0, 0, 0};
        bool any = false;
        for (std::size_t i = 0; i < frame.Weights.size(); ++i) {
            const float w = frame.Weights[i];
            const AnimationClipData* data = ClipData<AnimationClipData>(frame, i);
            if (w <= 0.0f || !data || !data->Clip) continue;
            glm::quat q;
            // A clip with no rotation for this bone adds nothing to the total either, so its
            // weight does not count here.
            if (!data->Clip->SampleRotation(bone, SampleTime(*data->Clip, frame.LocalTimes[i] * data->Speed),
                                            q))
                continue;
            if (!any) first = q;
            // Keep every sample in the first one's hemisphere, so the sum does not cancel.
            if (glm::dot(first, q) < 0.0f) q = -q;
            sum += glm::vec4(q.x, q.y, q.z, q.w) * w;
            total += w;
            any = true;
        }
        if (!any) continue;
        Transform* t = animator->GetBoneTransform(bone);
        if (!t) continue;
        // The constructor takes w first, while the sum keeps it last. Normalizing also divides out
        // the total weight.
        const glm::quat blended = glm::normalize(glm::quat(sum.w, sum.x, sum.y, sum.z));
        // Weights of 0.3 and 0.2 turn the bone half of the way from its present rotation to the
        // blend.
        t->SetLocalRotation(total >= 1.0f ? blended : glm::slerp(t->LocalRotation(), blended, total));
    }
}

} // namespace platform
