/*
 * Blends, tests and looks up colour grading profiles. Find tries a fixed table of built-in
 * profiles first and turns to the asset database only for other names. Results are shared and
 * const, so callers that want a changed grade build a new one, as Blend does.
 */
#include "platform/render/PostProcessProfile.hpp"

#include "platform/scene/AssetDatabase.hpp"

#include <filesystem>
#include <map>

namespace platform {

void PostProcessProfile::Describe(TypeInfo<PostProcessProfile>& t) {
    t.Field("Exposure", &PostProcessProfile::Exposure);
    t.Field("Saturation", &PostProcessProfile::Saturation);
    t.Field("Contrast", &PostProcessProfile::Contrast);
    t.Field("Tint", &PostProcessProfile::Tint);
    t.Field("Vignette", &PostProcessProfile::Vignette);
}

PostProcessProfile PostProcessProfile::Blend(const PostProcessProfile& o, float w) const {
    // Clamping stops a weight outside 0..1 from overshooting either profile. Halfway from exposure
    // 1.0 to 0.6 gives 0.8.
    w = glm::clamp(w, 0.0f, 1.0f);
    PostProcessProfile r;
    r.Exposure = glm::mix(Exposure, o.Exposure, w);
    r.Saturation = glm::mix(Saturation, o.Saturation, w);
    r.Contrast = glm::mix(Contrast, o.Contrast, w);
    r.Tint = glm::mix(Tint, o.Tint, w);
    r.Vignette = glm::mix(Vignette, o.Vignette, w);
    return r;
}

bool PostProcessProfile::IsIdentity() const {
    // The tolerance of 0.001 absorbs rounding left by blending.
    const auto near1 = [](float v) { return std::abs(v - 1.0f) < 1e-3f; };
    return near1(Exposure) && near1(Saturation) && near1(Contrast) && near1(Tint.r) && near1(Tint.g) &&
           near1(Tint.b) && Vignette < 1e-3f;
}

std::shared_ptr<const PostProcessProfile>
PostProcessProfile::Find(const std::string& name, AssetDatabase* assets, std::string& error) {
    // Built once, on the first call, and kept for the whole run.
    static const std::map<std::string, std::shared_ptr<const PostProcessProfile>> builtIn = [] {
        std::map<std::string, std::shared_ptr<const PostProcessProfile>> m;
        auto add = [&](const char* n, PostProcessProfile p) {
            m[n] = std::make_shared<const PostProcessProfile>(p);
        };
        add("Default", {});
        // Values follow the struct's field order: exposure, saturation, contrast, tint, vignette.
        // Reordering those fields would silently change the built-in profiles.
        add("Warm", {1.05f, 1.1f, 1.05f, {1.08f, 1.0f, 0.9f}, 0.15f});
        add("Cool", {1.0f, 0.9f, 1.05f, {0.9f, 0.98f, 1.1f}, 0.15f});
        add("Night", {0.6f, 0.6f, 1.1f, {0.75f, 0.85f, 1.15f}, 0.45f});
        add("Sepia", {1.0f, 0.15f, 1.0f, {1.1f, 0.95f, 0.75f}, 0.3f});
        add("Dream", {1.15f, 1.2f, 0.9f, {1.05f, 0.95f, 1.1f}, 0.35f});
        return m;
    }();
    // Built-in names win, so an asset called "Warm" is not reached through here.
    if (auto it = builtIn.find(name); it != builtIn.end()) return it->second;
    std::error_code ec;
    // With an error code, exists reports a file system failure as false instead of throwing, so it
    // ends as a missing profile.
    if (!assets || !std::filesystem::exists(assets->PathOf("assets", name), ec)) {
        error = "no post-processing profile '" + name + "'";
        return nullptr;
    }
    LoadContext ctx;
    ctx.SetAssets(assets);
    auto profile = assets->Load<PostProcessProfile>(name, ctx);
    // Only the first load error is passed on; error is left untouched on success.
    if (!profile)
        error = ctx.Errors().empty() ? "no post-processing profile '" + name + "'" : ctx.Errors().front();
    return profile;
}

} // namespace platform
