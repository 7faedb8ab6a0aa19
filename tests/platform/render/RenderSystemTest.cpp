/*
 * Checks what the render system gathers from a scene and hands to its backend on each step. A
 * RecordingBackend takes the place of a real one: it keeps the last FrameData and logs the order
 * of frame and overlay calls, so the tests can read draw order, culling, lights, shadows, grading
 * and streamed vertices without a graphics device. A fixture test that looks at frames calls
 * UseRecorder, loads a scene, steps the world and then reads the backend's record. Screenshots go
 * through ReadPixels, which serves a fixed picture.
 */
#include "support/TestWorld.hpp"

#include "app/GameApp.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/NullBackend.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "platform/render/RenderSystem.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stb_image.h>

using namespace platform;
using namespace testing_support;

namespace {

// Keeps what it was asked to draw, and has a small picture to read back.
class RecordingBackend final : public RenderBackend {
  public:
    // Belongs to the test, whose overlay callbacks push into the same list; that is how their
    // order relative to the frame becomes visible.
    std::vector<std::string>* Calls;
    // A copy of the frame, readable after the step has ended. Its items still refer to objects in
    // the world, so read their names while the scene is loaded.
    FrameData Last;
    explicit RecordingBackend(std::vector<std::string>* calls) : Calls(calls) {}
    const char* Name() const override { return "recording"; }
    // Answering true is what makes the render system gather the world and call DrawFrame; the null
    // backend answers false.
    bool Draws() const override { return true; }
    void DrawFrame(const FrameData& frame) override {
        Calls->push_back("frame");
        Last = frame;
    }
    void DrawOverlay(const std::function<void()>& draw) override {
        Calls->push_back("overlay begin");
        // The callbacks run inside this call, so their entries land between begin and end.
        draw();
        Calls->push_back("overlay end");
    }
    // 2x2, bottom row first: bottom row black, top row white.
    bool ReadPixels(int& w, int& h, std::vector<std::uint8_t>& rgba) override {
        w = h = 2;
        // All four alphas are 0 on purpose, so the screenshot test can tell that the written file
        // was made opaque.
        rgba = {0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0, 255, 255, 255, 0};
        return true;
    }
    void* OverlayTexture(Texture&) override { return nullptr; }
};

// A camera at the origin looking along +Z and boxes at the given distances in front.
const char* Row = R"({"objects": [
  {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Light", "AmbientColor": [0.1, 0.2, 0.3, 1]}]},
  {"name": "Mid", "position": [0, 0, 6], "components": [{"type": "MeshRenderer"}]},
  {"name": "Far", "position": [0, 0, 9], "components": [{"type": "MeshRenderer"}]},
  {"name": "Near", "position": [0, 0, 3], "components": [{"type": "MeshRenderer"}]},
  {"name": "GlassNear", "position": [1, 0, 4], "components": [{"type": "MeshRenderer", "CastShadows": true,
                                                               "Material": {"Blended": true}}]},
  {"name": "GlassFar", "position": [1, 0, 8], "components": [{"type": "MeshRenderer", "Material": {"Color": [1, 1, 1, 0.5]}}]},
  {"name": "Behind", "position": [0, 0, -5], "components": [{"type": "MeshRenderer"}]},
  {"name": "NoShadow", "position": [-1, 0, 7], "components": [{"type": "MeshRenderer", "CastShadows": false}]},
  {"name": "Off", "position": [0, 1, 5], "components": [{"type": "MeshRenderer", "enabled": false}]},
  {"name": "Hidden", "active": false, "position": [0, 1, 5], "components": [{"type": "MeshRenderer"}]}
]})";

// Turns a queue into object names in draw order, so a test can compare it with a plain list.
std::vector<std::string> Names(const std::vector<DrawItem>& items) {
    std::vector<std::string> out;
    for (const DrawItem& i : items)
        out.push_back(i.Source->ObjectName());
    return out;
}

// Starts out with the engine's own backend, which draws nothing; a test calls UseRecorder when it
// wants to see frames.
struct RenderFixture : ::testing::Test {
    TestWorld w;
    std::vector<std::string> calls;
    // Does not own the backend. It stays null until UseRecorder has run, so a test must call that
    // before reading Last.
    RecordingBackend* backend = nullptr;
    // Declared after w because its initialiser asks the engine inside w for the system.
    RenderSystem& render = w.Engine().System<RenderSystem>();

    void UseRecorder() {
        auto b = std::make_unique<RecordingBackend>(&calls);
        // The raw pointer is taken before the move, which hands ownership to the render system and
        // leaves b empty.
        backend = b.get();
        render.SetBackend(std::move(b));
    }
    void Load(const char* json) {
        w.WriteScene("S", json);
        // A failed assertion ends this helper but not the calling test, which then goes on without
        // its scene.
        ASSERT_TRUE(w.Scenes().LoadScene("S"));
    }
};

} // namespace

TEST_F(RenderFixture, NullBackendDoesNothingPerFrame) {
    Load(Row);
    EXPECT_FALSE(render.Backend().Draws());
    int overlays = 0;
    render.AddOverlay([&] { ++overlays; });
    render.RequestScreenshot(w.Data().File("never.png"));
    // The overlay and the screenshot are both requested before these frames, so there was work
    // waiting that a drawing backend would have done.
    w.RunFrames(10);
    EXPECT_EQ(overlays, 0);
    EXPECT_EQ(render.FramesDrawn(), 0u);
    EXPECT_TRUE(render.LastFrame().Views.empty()) << "the world was not even gathered";
    EXPECT_FALSE(std::filesystem::exists(w.Data().File("never.png")));
    EXPECT_EQ(&w.Engine().System<RenderSystem>(), &render) << "one render system per engine";
}

// A floor under the whole view and a wall behind the furniture draw after the things before
// them, however near their edges come: what those things cover is then never shaded.
TEST_F(RenderFixture, TheFloorAndWallsDrawAfterWhatStandsBeforeThem) {
    UseRecorder();
    // The floor is 12 deep around z 4 and so runs from -2 to 10, passing under the camera. Sorted
    // by its nearest edge it would come before the chair at 2.5.
    Load(R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}]},
      {"name": "Floor", "position": [0, -0.5, 4], "scale": [16, 1, 12], "components": [{"type": "MeshRenderer"}]},
      {"name": "Wall", "position": [0, 1.4, 7], "scale": [12, 2.8, 0.2], "components": [{"type": "MeshRenderer"}]},
      {"name": "Sofa", "position": [1, 0.4, 5], "scale": [2.2, 0.8, 1], "components": [{"type": "MeshRenderer"}]},
      {"name": "Chair", "position": [-1, 0.4, 2.5], "scale": [0.5, 0.8, 0.5], "components": [{"type": "MeshRenderer"}]},
      {"name": "Shelf", "position": [-2, 0.4, 6.6], "scale": [1.5, 0.8, 0.5], "components": [{"type": "MeshRenderer"}]}
    ]})");
    w.Step();
    ASSERT_EQ(backend->Last.Views.size(), 1u);
    const std::vector<std::string> order = Names(backend->Last.Views[0].Opaque);
    // Gives the place in the draw order; a smaller number draws earlier.
    const auto at = [&](const char* name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    EXPECT_LT(at("Chair"), at("Sofa")) << "small things still draw front to back";
    EXPECT_LT(at("Sofa"), at("Shelf"));
    EXPECT_LT(at("Chair"), at("Floor"));
    EXPECT_LT(at("Sofa"), at("Wall"));
}

TEST_F(RenderFixture, OpaqueDrawsFrontToBackBlendedBackToFrontAndUnseenOrOffIsLeftOut) {
    UseRecorder();
    Load(Row);
    w.Step();
    ASSERT_EQ(backend->Last.Views.size(), 1u);
    const CameraView& view = backend->Last.Views[0];
    // Distances of 3, 6, about 7.1 and 9. Behind lies outside the view, Off has its component
    // disabled and Hidden is an inactive object, so none of them appear.
    EXPECT_EQ(Names(view.Opaque), (std::vector<std::string>{"Near", "Mid", "NoShadow", "Far"}));
    // Two ways into this queue: GlassNear sets Blended, while GlassFar gets there by its alpha of
    // 0.5. The far one at z 8 comes first, so that the near one blends over it.
    EXPECT_EQ(Names(view.Blended), (std::vector<std::string>{"GlassFar", "GlassNear"}));
    EXPECT_TRUE(view.ClearColor);
    EXPECT_TRUE(backend->Last.Sun.Present);
    // A light shines along its +Z, which a turn of 90 degrees about X points straight down.
    EXPECT_NEAR(glm::distance(backend->Last.Sun.Direction, glm::vec3(0, -1, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(backend->Last.Ambient, glm::vec3(0.1f, 0.2f, 0.3f));
    // Only opaque shadow casters go into the shadow pass.
    ASSERT_TRUE(backend->Last.Shadow.Enabled);
    std::vector<std::string> casters = Names(backend->Last.Shadow.Casters);
    // Sorted because the order of casters is not under test. GlassNear stays out although it sets
    // CastShadows, since it is blended, and NoShadow has the flag off.
    std::sort(casters.begin(), casters.end());
    // Behind the camera, but it can still throw a shadow into view.
    EXPECT_EQ(casters, (std::vector<std::string>{"Behind", "Far", "Mid", "Near"}));

    render.Settings().Shadows = false;
    // Settings are read again for the next frame, so no reload is needed.
    w.Step();
    EXPECT_FALSE(backend->Last.Shadow.Enabled);
}

// A covering laid on a surface draws before it whatever the distances, so the depth test hides
// the surface under it; the light's two ambient colours reach the frame.
TEST_F(RenderFixture, LowerDrawOrdersDrawFirstAndTheAmbientHasASkyAndAGround) {
    UseRecorder();
    Load(R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Sun", "components": [{"type": "Light", "AmbientColor": [0.6, 0.6, 0.7, 1],
                                      "GroundColor": [0.4, 0.3, 0.2, 1]}]},
      {"name": "Wall", "position": [0, 0, 4], "components": [{"type": "MeshRenderer"}]},
      {"name": "Tiles", "position": [0, 0, 8], "components": [{"type": "MeshRenderer", "DrawOrder": -1}]},
      {"name": "Glass", "position": [0, 0, 3], "components": [{"type": "MeshRenderer", "DrawOrder": -1,
                                                               "Material": {"Blended": true}}]},
      {"name": "Mist", "position": [0, 0, 9], "components": [{"type": "MeshRenderer",
                                                              "Material": {"Blended": true}}]}]})");
    w.Step();
    const CameraView& view = backend->Last.Views.at(0);
    // By distance the wall at 4 would draw before the tiles at 8; the order of -1 puts the tiles
    // first.
    EXPECT_EQ(Names(view.Opaque), (std::vector<std::string>{"Tiles", "Wall"}));
    // Back to front alone would give Mist at 9 before Glass at 3. Distance decides only between
    // items of equal order.
    EXPECT_EQ(Names(view.Blended), (std::vector<std::string>{"Glass", "Mist"}))
        << "by order before back to front";
    EXPECT_EQ(backend->Last.Ambient, glm::vec3(0.6f, 0.6f, 0.7f));
    EXPECT_EQ(backend->Last.GroundAmbient, glm::vec3(0.4f, 0.3f, 0.2f));
}

TEST_F(RenderFixture, CamerasDrawByDepthAndOnlyTheFirstClearsColour) {
    UseRecorder();
    // The camera with the higher depth is listed first, so the expected order can't come from the
    // order in the scene.
    Load(R"({"objects": [
      {"name": "Overlay Cam", "components": [{"type": "Camera", "Depth": 5}]},
      {"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera", "Depth": -1}]},
      {"name": "Box", "position": [0, 0, 4], "components": [{"type": "MeshRenderer"}]}]})");
    w.Step();
    const auto& views = backend->Last.Views;
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].Source->ObjectName(), "Main");
    EXPECT_TRUE(views[0].ClearColor);
    // A second clear would wipe out what the first camera drew. The later camera still gathers its
    // own queue, so the box appears in both views.
    EXPECT_FALSE(views[1].ClearColor);
    EXPECT_EQ(views[1].Opaque.size(), 1u);
    EXPECT_FALSE(backend->Last.Sun.Present);
    // With no light in the scene the ambient colour falls back to the settings.
    EXPECT_EQ(backend->Last.Ambient, render.Settings().DefaultAmbient);
}

TEST_F(RenderFixture, OverlaysRunAfterTheSceneEveryFrameAndCanBeRemoved) {
    UseRecorder();
    Load(Row);
    // The returned number is the handle that RemoveOverlay takes. Overlays run in the order they
    // were added, all inside one DrawOverlay call.
    const int first = render.AddOverlay([&] { calls.push_back("hud"); });
    render.AddOverlay([&] { calls.push_back("debug"); });
    w.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"frame", "overlay begin", "hud", "debug", "overlay end"}));
    // Empties the log so that the second comparison sees one frame alone.
    calls.clear();
    render.RemoveOverlay(first);
    w.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"frame", "overlay begin", "debug", "overlay end"}));
}

TEST_F(RenderFixture, PostProcessVolumesBlendTheirProfilesByWeightAndSwap) {
    UseRecorder();
    Load(R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Grade", "components": [{"type": "PostProcessVolume", "Profile": "Night", "Weight": 0.5}]}]})");
    w.Step();
    // A weight of 0.5 applies the profile in part, so these are blended values and not the
    // profile's own.
    EXPECT_NEAR(backend->Last.Grade.Exposure, 0.8f, 1e-5f);
    EXPECT_NEAR(backend->Last.Grade.Vignette, 0.225f, 1e-5f);
    auto* volume = w.World().Find("Grade")->GetComponent<PostProcessVolume>();
    // Swapping the profile takes effect at the next step.
    volume->SetProfile("Default");
    w.Step();
    EXPECT_TRUE(backend->Last.Grade.IsIdentity());
    volume->SetProfile("NoSuchLook");
    // An unknown profile leaves the picture ungraded. Two steps are run because a message logged
    // per frame would then be counted twice.
    w.Step();
    w.Step();
    EXPECT_TRUE(backend->Last.Grade.IsIdentity());
    EXPECT_EQ(w.Log().Count("RENDER: Grade: no post-processing profile 'NoSuchLook'"), 1u) << "reported once";
}

TEST_F(RenderFixture, ParticlesAndSpritesStreamIntoTheBlendedQueue) {
    UseRecorder();
    Load(R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Sprite", "position": [0, 0, 5], "components": [{"type": "SpriteRenderer", "Billboard": true}]},
      {"name": "Fx", "position": [0, 0, 3], "components": [{"type": "ParticleSystem", "PlayOnAwake": false}]}]})");
    // The system does not play on awake, so the four particles emitted here are all there are.
    w.World().Find("Fx")->GetComponent<ParticleSystem>()->Emit(4);
    w.Step();
    const CameraView& view = backend->Last.Views.at(0);
    // The sprite at 5 is farther away than the particles at 3 and draws first. The assertion also
    // guards the two indexed reads below.
    ASSERT_EQ(Names(view.Blended), (std::vector<std::string>{"Sprite", "Fx"}));
    // One quad is two triangles, so 6 indices; four particles make 4 * 6 = 24.
    EXPECT_EQ(view.Blended[0].IndexCount, 6u);
    EXPECT_EQ(view.Blended[1].IndexCount, 24u);
    EXPECT_TRUE(view.Blended[1].SoftParticle);
    // Both objects put their quads into the view's one stream: 4 corners for the sprite and 4 * 4
    // = 16 for the particles.
    EXPECT_EQ(view.StreamVertices.size(), 4u + 16u);
}

TEST_F(RenderFixture, ScreenshotWritesTheNextDrawnFrameTopRowFirstAndOpaque) {
    UseRecorder();
    Load(Row);
    const std::string path = w.Data().File("shots/frame.png");
    render.RequestScreenshot(path);
    // The request waits for a drawn frame; the next step writes the file and clears it.
    EXPECT_TRUE(render.ScreenshotPending());
    w.Step();
    EXPECT_FALSE(render.ScreenshotPending());
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels fixes the layout whatever the file holds: 2 pixels of 4 bytes make a
    // row of 8, so px[8] begins the second row.
    stbi_uc* px = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(width, 2);
    // The backend delivers the white row last and the file must have it first, which shows that
    // the rows were flipped.
    EXPECT_EQ(px[0], 255) << "top row is white";
    EXPECT_EQ(px[3], 255) << "opaque";
    EXPECT_EQ(px[8], 0) << "bottom row is black";
    // The pixels were allocated by stb_image and have to go back through its own function.
    stbi_image_free(px);
    EXPECT_TRUE(w.Log().ContainsSubstring("RENDER: screenshot 2x2 written to " + path));
}

TEST(RenderTestScene, LoadsAndFillsAFrame) {
    // Uses the content folder that FindContentDir locates, so this loads a stored scene instead of
    // JSON written by the test.
    TestWorld w(app::FindContentDir(""));
    std::vector<std::string> calls;
    auto backend = std::make_unique<RecordingBackend>(&calls);
    RecordingBackend* b = backend.get();
    w.Engine().System<RenderSystem>().SetBackend(std::move(backend));
    ASSERT_TRUE(w.Scenes().LoadScene("RenderTest"));
    // Last is overwritten on each frame, so the checks below describe the final one of the thirty.
    w.RunFrames(30);
    ASSERT_EQ(b->Last.Views.size(), 1u);
    // Lower bounds, so objects can be added to the scene without breaking the test.
    EXPECT_GE(b->Last.Views[0].Opaque.size(), 5u);
    EXPECT_GE(b->Last.Views[0].Blended.size(), 3u); // glass, sprite, particles
    EXPECT_TRUE(b->Last.Sun.Present);
    EXPECT_TRUE(b->Last.Shadow.Enabled);
    // Covers the loading as well as the thirty frames: neither may log an error.
    EXPECT_EQ(w.Log().ErrorCount(), 0u);
}
