/*
 * Turns the world into a FrameData during the Render phase and passes it to the backend. OnPhase
 * drives it: BuildFrame walks the world once, fills the light, the grade and the camera views, and
 * finishes with the shadow pass, which reuses the first view and the renderer list of that same
 * walk. The renderer list and the merged-caster flags are matched by index, so both must come from
 * one gathering. The overlay hooks run before the screenshot is taken, so a picture shows them
 * too.
 */
#include "platform/render/RenderSystem.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/NullBackend.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/ViewBuilder.hpp"
#include "platform/runtime/Screen.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace platform {

RenderSystem::RenderSystem(Engine& e, std::unique_ptr<RenderBackend> b) : engine(e) {
    SetBackend(std::move(b));
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> b) {
    // The old backend goes first: a GL backend must release its objects while its context lives.
    backend.reset();
    // Falls back to a NullBackend, so `backend` can be dereferenced without a null check
    // everywhere else.
    backend = b ? std::move(b) : std::make_unique<NullBackend>();
    // Drops what was built for the old backend; LastFrame() returns defaults until the next frame
    // is built.
    frame = FrameData();
}

int RenderSystem::AddOverlay(std::function<void()> draw) {
    // The hook is stored under the same number that is returned; ids only count up, so a removed
    // hook's id is not handed out again.
    overlays.emplace_back(nextOverlayId, std::move(draw));
    return nextOverlayId++;
}

void RenderSystem::RemoveOverlay(int id) {
    // An id that is not in the list removes nothing.
    overlays.erase(std::remove_if(overlays.begin(), overlays.end(), [id](auto& o) { return o.first == id; }),
                   overlays.end());
}

void RenderSystem::RequestScreenshot(std::string path) {
    // One request is held at a time: a second one before the next drawn frame replaces the first,
    // and an empty path cancels it. While the backend draws nothing the request stays pending.
    screenshotPath = std::move(path);
}

void* RenderSystem::OverlayTexture(const std::shared_ptr<Texture>& texture) {
    return texture && backend->Draws() ? backend->OverlayTexture(*texture) : nullptr;
}

void RenderSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Render || !backend->Draws()) return;
    BuildFrame(frame);
    backend->DrawFrame(frame);
    if (!overlays.empty()) {
        // A hook may add or remove hooks; those changes count from the next frame.
        const auto hooks = overlays;
        backend->DrawOverlay([&hooks] {
            for (const auto& [id, draw] : hooks)
                draw();
        });
    }
    ++framesDrawn;
    if (!screenshotPath.empty()) TakeScreenshot();
}

void RenderSystem::TakeScreenshot() {
    // The request is taken out before the attempt, so a failure is logged once and not retried
    // each frame. The clear() is needed because a moved-from string need not be empty.
    const std::string path = std::move(screenshotPath);
    screenshotPath.clear();
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    // This text stands when ReadPixels returns false; a failing write replaces it with its own
    // reason.
    std::string error = "the backend cannot read its pixels";
    if (backend->ReadPixels(w, h, pixels) && WriteScreenshotPng(path, w, h, pixels, error))
        Log("RENDER: screenshot " + std::to_string(w) + "x" + std::to_string(h) + " written to " + path);
    else
        LogError("RENDER: screenshot not written: " + error);
}

void RenderSystem::BuildFrame(FrameData& out) {
    out.Width = Screen::Width();
    out.Height = Screen::Height();
    out.Views.clear();
    // The pass starts switched off, so a frame without a sun or a view does not show the previous
    // frame's shadows.
    out.Shadow.Enabled = false;
    out.Shadow.Casters.clear();

    renderers.clear();
    cameras.clear();
    volumes.clear();
    const Light* sun = nullptr;
    engine.GetWorld().Walk(false, [&](GameObject& go) {
        for (const auto& c : go.Components()) {
            // The IsBehaviour() test must come first, since the static_cast is valid only for a
            // Behaviour.
            if (!c->IsBehaviour() || !static_cast<Behaviour*>(c.get())->Enabled()) continue;
            if (auto* r = c->As<Renderer>())
                renderers.push_back(r);
            else if (auto* cam = c->As<Camera>())
                cameras.push_back(cam);
            else if (auto* light = c->As<Light>())
                sun = sun ? sun : light;
            else if (auto* volume = c->As<PostProcessVolume>())
                volumes.push_back(volume);
        }
        return true;
    });
    // Stable, so cameras of equal Depth keep the order of the walk. The first one matters most: it
    // clears colour and decides where shadows fall.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
    // Ascending, so a volume of higher Priority is blended in later, over the result of the lower
    // ones.
    std::stable_sort(
        volumes.begin(), volumes.end(),
        [](const PostProcessVolume* a, const PostProcessVolume* b) { return a->Priority < b->Priority; });

    // Defaults first; the first enabled Light of the walk overrides them and further lights are
    // ignored.
    out.Sun = {};
    out.Ambient = settings.DefaultAmbient;
    out.GroundAmbient = settings.DefaultAmbient;
    if (sun) {
        out.Sun.Present = true;
        out.Sun.Direction = sun->Direction();
        out.Sun.Color = glm::vec3(sun->Color) * sun->Intensity;
        out.Ambient = glm::vec3(sun->AmbientColor);
        out.GroundAmbient = glm::vec3(sun->GroundColor);
    }
    out.Grade = PostProcessProfile();
    for (const PostProcessVolume* v : volumes)
        if (const PostProcessProfile* p = v->Resolved()) out.Grade = out.Grade.Blend(*p, v->Weight);

    out.Views.resize(cameras.size());
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const Camera& cam = *cameras[i];
        CameraView& view = out.Views[i];
        const Transform& t = cam.transform();
        view.Source = &cam;
        view.View = cam.ViewMatrix();
        view.Projection = cam.ProjectionMatrix();
        view.ViewProjection = view.Projection * view.View;
        view.Position = t.Position();
        view.Forward = t.Forward();
        view.Right = t.Right();
        view.Up = t.Up();
        view.Background = cam.BackgroundColor;
        view.ClearColor = i == 0;
        ViewBuilder builder(view, view.ViewProjection);
        for (const Renderer* r : renderers)
            r->Submit(builder);
        builder.Finish();
    }
    // Switched off, the batch goes before the pass: nothing may draw from it any more.
    if (!settings.MergeStaticCasters && staticCasters.MergedMesh()) staticCasters.Clear();
    // mergedCasters gets one flag per renderer in both branches, because BuildShadowPass indexes
    // it with positions in `renderers`.
    if (settings.Shadows && sun && sun->Shadows && !out.Views.empty()) {
        if (settings.MergeStaticCasters)
            staticCasters.Update(renderers, mergedCasters);
        else
            mergedCasters.assign(renderers.size(), 0);
        BuildShadowPass(out, out.Views.front(), *sun);
    }
}

void RenderSystem::BuildShadowPass(FrameData& out, const CameraView& view, const Light& sun) {
    const Camera& cam = *view.Source;
    // A sphere around the part of the view that gets shadows, so the map does not swim as
    // the camera turns; its centre snaps to whole texels so it does not shimmer as it moves.
    const float nearZ = cam.NearClipPlane;
    // At least 0.1 beyond the near plane, so the covered slice keeps some depth even when
    // ShadowDistance is shorter than the near distance.
    const float farZ = std::max(nearZ + 0.1f, std::min(settings.ShadowDistance, cam.FarClipPlane));
    const float tanY = std::tan(glm::radians(cam.FieldOfView) * 0.5f);
    const float tanX = tanY * cam.Aspect();
    const float midZ = (nearZ + farZ) * 0.5f;
    const glm::vec3 centreLocal(0.0f, 0.0f, midZ);
    float radius = 0.0f;
    // The radius reaches the farthest of the slice's eight corners. With near 0.3, distance 20, a
    // 60 degree field of view and aspect 1, midZ is 10.15 and a far corner lies at (11.55, 11.55,
    // 9.85) from the centre, so the radius is about 19.07.
    for (float z : {nearZ, farZ})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                radius =
                    std::max(radius, glm::length(glm::vec3(sx * tanX * z, sy * tanY * z, z) - centreLocal));
    glm::vec3 centre = view.Position + view.Forward * midZ;

    const glm::vec3 dir = sun.Direction();
    // With a nearly vertical sun, +Y would be parallel to the view direction and lookAt could not
    // derive its side axis.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Rotation only, without the eye's position: the texel grid used for snapping then stays fixed
    // in the world instead of travelling with the camera.
    const glm::mat4 rotation = glm::lookAtLH(glm::vec3(0.0f), dir, up);
    const int size = std::max(64, settings.ShadowMapSize);
    const float texel = 2.0f * radius / static_cast<float>(size);
    glm::vec3 lightSpace = glm::vec3(rotation * glm::vec4(centre, 1.0f));
    // Radius 19.07 at 1024 texels gives a texel of about 0.037 m, and the centre moves in steps of
    // that size. Z is left alone, as depth does not shift the texels.
    lightSpace.x = std::floor(lightSpace.x / texel) * texel;
    lightSpace.y = std::floor(lightSpace.y / texel) * texel;
    centre = glm::vec3(glm::inverse(rotation) * glm::vec4(lightSpace, 1.0f));

    // Casters up to this far behind the covered sphere still throw shadows into it.
    constexpr float Reach = 40.0f;
    // The eye sits radius + Reach before the centre, so the sphere fills depths Reach to 2 *
    // radius + Reach, and the latter is the far plane below.
    const glm::vec3 eye = centre - dir * (radius + Reach);
    const glm::mat4 lightView = glm::lookAtLH(eye, centre, up);
    const glm::mat4 lightProjection =
        glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + Reach);
    out.Shadow.LightViewProjection = lightProjection * lightView;
    out.Shadow.MapSize = size;
    out.Shadow.Strength = glm::clamp(sun.ShadowStrength, 0.0f, 1.0f);

    CameraView lightCamera;
    lightCamera.Position = eye;
    lightCamera.Forward = dir;
    ViewBuilder builder(lightCamera, out.Shadow.LightViewProjection, out.Shadow.Casters);
    // Flagged renderers are already part of the merged batch; submitting them here as well would
    // draw them twice.
    for (std::size_t i = 0; i < renderers.size(); ++i)
        if (!mergedCasters[i]) renderers[i]->Submit(builder);
    staticCasters.SubmitShadowCasters(builder);
    // At zero strength, or without casters, the pass stays off.
    out.Shadow.Enabled = !out.Shadow.Casters.empty() && out.Shadow.Strength > 0.0f;
}

} // namespace platform
