/*
 * Checks a clip once at load and then samples it at arbitrary times. OnLoaded builds a table from
 * bone to curve and a bit mask per channel, so the bone samplers can reject an unanimated bone
 * without searching, and they return false until it has run. Both samplers and SampleRoot find
 * their place in a key list through Locate and blend two neighbouring keys. Root motion has its
 * own lists and does not use the table.
 */
#include "platform/animation/AnimationClip.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void RotationKey::Describe(TypeInfo<RotationKey>& t) {
    t.Field("Time", &RotationKey::Time);
    t.Field("Value", &RotationKey::Value);
}

void PositionKey::Describe(TypeInfo<PositionKey>& t) {
    t.Field("Time", &PositionKey::Time);
    t.Field("Value", &PositionKey::Value);
}

void BoneCurve::Describe(TypeInfo<BoneCurve>& t) {
    t.Field("Bone", &BoneCurve::Bone);
    t.Field("Rotations", &BoneCurve::Rotations);
    t.Field("Positions", &BoneCurve::Positions);
}

void RootMotionCurve::Describe(TypeInfo<RootMotionCurve>& t) {
    t.Field("Positions", &RootMotionCurve::Positions);
    t.Field("Rotations", &RootMotionCurve::Rotations);
}

void AnimationEvent::Describe(TypeInfo<AnimationEvent>& t) {
    t.Field("Time", &AnimationEvent::Time);
    t.Field("Name", &AnimationEvent::Name);
    t.Field("Text", &AnimationEvent::Text);
    t.Field("Float", &AnimationEvent::Float);
    t.Field("Int", &AnimationEvent::Int);
}

// The bone table and masks are left out because OnLoaded derives them from Curves.
void AnimationClip::Describe(TypeInfo<AnimationClip>& t) {
    t.Field("Length", &AnimationClip::Length);
    t.Field("Loop", &AnimationClip::Loop);
    t.Field("RelativePositions", &AnimationClip::RelativePositions);
    t.Field("Curves", &AnimationClip::Curves);
    t.Field("RootMotion", &AnimationClip::RootMotion);
    t.Field("Events", &AnimationClip::Events);
}

namespace {

template <class Key>
void CheckKeys(const std::vector<Key>& keys, float length, const std::string& what, LoadContext& ctx) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The small tolerance admits a last key that rounding has pushed just past the end: in a 1
        // s clip 1.00005 passes and 1.001 is reported.
        if (keys[i].Time < 0.0f || keys[i].Time > length + 1e-4f)
            ctx.Error(what + ": key " + std::to_string(i) + " at " + std::to_string(keys[i].Time) +
                      " s is outside the clip (0 to " + std::to_string(length) + " s)");
        // Locate's binary search needs ascending times, and two keys at one time would leave no
        // span to blend over.
        if (i > 0 && keys[i].Time <= keys[i - 1].Time)
            ctx.Error(what + ": key times must increase (key " + std::to_string(i) + ")");
    }
}

// Index of the last key at or before `time`, and the blend towards the next one.
template <class Key> std::size_t Locate(const std::vector<Key>& keys, float time, float& t) {
    // Finds the first key later than `time` and steps back one. With keys at 0, 0.5 and 1, time
    // 0.6 gives index 1 and a blend of 0.2.
    const auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float v, const Key& k) { return v < k.Time; });
    if (it == keys.begin()) {
        t = 0.0f;
        return 0;
    }
    const std::size_t i = static_cast<std::size_t>(it - keys.begin()) - 1;
    // At the last key there is no next one. A blend of 0 tells the samplers to return this key
    // without reading past the end.
    if (i + 1 >= keys.size()) {
        t = 0.0f;
        return i;
    }
    const float span = keys[i + 1].Time - keys[i].Time;
    t = span > 0.0f ? (time - keys[i].Time) / span : 0.0f;
    return i;
}

// The list must hold at least one key, since Locate returns 0 even for an empty one.
// SampleRotation relies on the mask bit for this, and SampleRoot tests for empty lists itself.
glm::quat SampleRotations(const std::vector<RotationKey>& keys, float time) {
    float t;
    const std::size_t i = Locate(keys, time, t);
    if (t <= 0.0f) return keys[i].Value;
    return glm::slerp(keys[i].Value, keys[i + 1].Value, t);
}

glm::vec3 SamplePositions(const std::vector<PositionKey>& keys, float time) {
    float t;
    const std::size_t i = Locate(keys, time, t);
    if (t <= 0.0f) return keys[i].Value;
    return glm::mix(keys[i].Value, keys[i + 1].Value, t);
}

} // namespace

void AnimationClip::OnLoaded(LoadContext& ctx) {
    if (!(Length > 0.0f)) ctx.Error("a clip needs a positive \"Length\" in seconds");
    // Index 0 is a real curve, so -1 marks a bone without one. Resetting the table and masks lets
    // the clip be indexed again after its curves change.
    std::fill(std::begin(curveOf), std::end(curveOf), std::int16_t(-1));
    rotationMask = positionMask = 0;
    for (std::size_t c = 0; c < Curves.size(); ++c) {
        const BoneCurve& curve = Curves[c];
        const int b = static_cast<int>(curve.Bone);
        // A bone outside the range would index past curveOf, so its curve is reported and skipped
        // while the rest are still checked.
        if (b < 0 || b >= BoneCount) {
            ctx.Error("curve " + std::to_string(c) + " needs a \"Bone\"");
            continue;
        }
        const std::string what = std::string("curve of bone '") + BoneName(curve.Bone) + "'";
        if (curveOf[b] >= 0) ctx.Error(what + " appears twice");
        curveOf[b] = static_cast<std::int16_t>(c);
        CheckKeys(curve.Rotations, Length, what + " rotations", ctx);
        CheckKeys(curve.Positions, Length, what + " positions", ctx);
        // Bone 3 sets bit 3, value 8. The masks have 32 bits, so BoneCount must not exceed 32.
        if (!curve.Rotations.empty()) rotationMask |= 1u << b;
        if (!curve.Positions.empty()) positionMask |= 1u << b;
    }
    CheckKeys(RootMotion.Positions, Length, "root motion positions", ctx);
    CheckKeys(RootMotion.Rotations, Length, "root motion rotations", ctx);
    for (const AnimationEvent& e : Events) {
        if (e.Name.empty()) ctx.Error("an event needs a \"Name\"");
        if (e.Time < 0.0f || e.Time > Length + 1e-4f)
            ctx.Error("event '" + e.Name + "' at " + std::to_string(e.Time) + " s is outside the clip");
    }
    // Stable, so events at the same time keep the order they were written in.
    std::stable_sort(Events.begin(), Events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
    indexed = true;
}

bool AnimationClip::SampleRotation(HumanBodyBones bone, float time, glm::quat& out) const {
    const int b = static_cast<int>(bone);
    // On false `out` is left untouched, so a caller can fill it with a default pose beforehand.
    if (!indexed || !(rotationMask & (1u << b))) return false;
    out = SampleRotations(Curves[static_cast<std::size_t>(curveOf[b])].Rotations, time);
    return true;
}

bool AnimationClip::SamplePosition(HumanBodyBones bone, float time, glm::vec3& out) const {
    const int b = static_cast<int>(bone);
    if (!indexed || !(positionMask & (1u << b))) return false;
    out = SamplePositions(Curves[static_cast<std::size_t>(curveOf[b])].Positions, time);
    return true;
}

void AnimationClip::SampleRoot(float time, glm::vec3& position, glm::quat& rotation) const {
    // Each channel falls back separately to no movement or no turn, so a clip may carry root
    // positions without rotations.
    position = RootMotion.Positions.empty() ? glm::vec3(0.0f) : SamplePositions(RootMotion.Positions, time);
    rotation =
        RootMotion.Rotations.empty() ? glm::quat(1, 0, 0, 0) : SampleRotations(RootMotion.Rotations, time);
}

} // namespace platform
