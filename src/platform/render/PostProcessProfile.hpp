#pragma once
// PostProcessProfile: a colour grade and a vignette, blended in by post-processing volumes.
// Built-in profiles: "Default" (no change), "Warm", "Cool", "Night", "Sepia", "Dream".
// More are data assets: content/assets/NAME.json with "type": "PostProcessProfile".

#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace platform {

class AssetDatabase;

struct PostProcessProfile {
    float Exposure = 1.0f;   // multiplies the colour
    float Saturation = 1.0f; // 0: grey, 1: unchanged
    float Contrast = 1.0f;   // about mid grey; 1: unchanged
    glm::vec3 Tint{1.0f};    // multiplies the colour
    float Vignette = 0.0f;   // 0..1 darkening towards the corners

    static void Describe(TypeInfo<PostProcessProfile>& t);
    // `weight` of the way from this profile to `other` (0..1).
    PostProcessProfile Blend(const PostProcessProfile& other, float weight) const;
    bool IsIdentity() const;

    // A built-in profile, else the asset of that name; null (with `error` set) when neither exists.
    static std::shared_ptr<const PostProcessProfile> Find(const std::string& name, AssetDatabase* assets,
                                                          std::string& error);
};

} // namespace platform
