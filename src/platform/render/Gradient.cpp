#include "platform/render/Gradient.hpp"

#include <algorithm>

namespace platform {

namespace {

// The value at `time` of keys read through `get`, linear between the keys around it.
template <class Key, class Value, class Get> Value Sample(const std::vector<Key>& keys, float time, Get get) {
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key& k : keys) {
        if (k.Time <= time && (!before || k.Time >= before->Time)) before = &k;
        if (k.Time >= time && (!after || k.Time < after->Time)) after = &k;
    }
    if (!before) return get(*after);
    if (!after || after->Time <= before->Time) return get(*before);
    const float s = (time - before->Time) / (after->Time - before->Time);
    return glm::mix(get(*before), get(*after), s);
}

} // namespace

void GradientColorKey::Describe(TypeInfo<GradientColorKey>& t) {
    t.Field("Color", &GradientColorKey::Color);
    t.Field("Time", &GradientColorKey::Time);
}

void GradientAlphaKey::Describe(TypeInfo<GradientAlphaKey>& t) {
    t.Field("Alpha", &GradientAlphaKey::Alpha);
    t.Field("Time", &GradientAlphaKey::Time);
}

void Gradient::Describe(TypeInfo<Gradient>& t) {
    t.Field("ColorKeys", &Gradient::ColorKeys);
    t.Field("AlphaKeys", &Gradient::AlphaKeys);
}

glm::vec4 Gradient::Evaluate(float time) const {
    const glm::vec3 colour = ColorKeys.empty()
                                 ? glm::vec3(1.0f)
                                 : Sample<GradientColorKey, glm::vec3>(
                                       ColorKeys, time, [](const GradientColorKey& k) { return k.Color; });
    const float alpha = AlphaKeys.empty()
                            ? 1.0f
                            : Sample<GradientAlphaKey, float>(
                                  AlphaKeys, time, [](const GradientAlphaKey& k) { return k.Alpha; });
    return glm::vec4(colour, alpha);
}

float Gradient::MinimumAlpha() const {
    float lowest = 1.0f;
    for (const GradientAlphaKey& k : AlphaKeys)
        lowest = std::min(lowest, k.Alpha);
    return lowest;
}

} // namespace platform
