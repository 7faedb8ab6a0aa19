#include "support/TestWorld.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/gl/GlBackend.hpp"
#include "platform/runtime/Screen.hpp"
#include "platform/window/Window.hpp"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace platform;
using namespace testing_support;

namespace {

// Draws nothing; keeps the last frame it was given.
class KeepingBackend final : public RenderBackend {
  public:
    FrameData Last;
    const char* Name() const override { return "keeping"; }
    bool Draws() const override { return true; }
    void DrawFrame(const FrameData& frame) override { Last = frame; }
    void DrawOverlay(const std::function<void()>&) override {}
    bool ReadPixels(int&, int&, std::vector<std::uint8_t>&) override { return false; }
    void* OverlayTexture(Texture&) override { return nullptr; }
};

// A camera over a floor, a row of three boxes, a box on a rigid body and one that keeps turning.
const char* Row = R"({"objects": [
  {"name": "Cam", "tag": "MainCamera", "position": [0, 4, -8], "rotation": [25, 0, 0], "components": [{"type": "Camera"}]},
  {"name": "Sun", "rotation": [50, -35, 0], "components": [{"type": "Light"}]},
  {"name": "Floor", "scale": [2, 1, 2], "components": [{"type": "MeshRenderer", "Mesh": "Plane", "CastShadows": false}]},
  {"name": "A", "position": [-2, 0.5, 0], "components": [{"type": "MeshRenderer"}]},
  {"name": "B", "position": [0, 0.5, 0], "components": [{"type": "MeshRenderer"}]},
  {"name": "C", "position": [2, 0.5, 0], "components": [{"type": "MeshRenderer"}]},
  {"name": "Crate", "position": [0, 0.5, 2], "components": [{"type": "MeshRenderer"}, {"type": "BoxCollider"},
                                                           {"type": "Rigidbody", "IsKinematic": true}]},
  {"name": "Spinner", "position": [-2, 0.5, 2], "components": [{"type": "MeshRenderer"}]}
]})";

struct Ranges {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Merged; // first index, count
    std::vector<std::string> Own;                                // casters drawn one by one
};

std::uint32_t Covered(const Ranges& r) {
    std::uint32_t n = 0;
    for (auto [first, count] : r.Merged)
        n += count;
    return n;
}

Ranges CastersOf(const FrameData& frame) {
    Ranges r;
    for (const DrawItem& item : frame.Shadow.Casters)
        if (item.Source)
            r.Own.push_back(item.Source->ObjectName());
        else
            r.Merged.emplace_back(item.FirstIndex, item.IndexCount);
    return r;
}

struct StaticBatchFixture : ::testing::Test {
    TestWorld w;
    RenderSystem& render = w.Engine().System<RenderSystem>();
    KeepingBackend* backend = nullptr;

    void SetUp() override {
        auto b = std::make_unique<KeepingBackend>();
        backend = b.get();
        render.SetBackend(std::move(b));
        w.WriteScene("S", Row);
        ASSERT_TRUE(w.Scenes().LoadScene("S"));
    }
    // Frames in which the spinner keeps turning, so it never settles.
    void Run(int frames) {
        Transform& spinner = w.World().Find("Spinner")->transform();
        for (int i = 0; i < frames; ++i) {
            spinner.Rotate({0, 3, 0});
            w.Step();
        }
    }
};

} // namespace

TEST_F(StaticBatchFixture, StillCastersMergeAndWhatLeavesDisappearsFromTheRanges) {
    Run(1);
    EXPECT_EQ(CastersOf(backend->Last).Own.size(), 5u) << "nothing has settled yet";
    Run(int(StaticBatches::SettleFrames + StaticBatches::RebuildInterval));
    // The floor, boxes A, B, C and the resting crate merge; the spinner never stands still.
    const std::uint32_t box = 36;
    ASSERT_EQ(render.StaticCasters().MemberCount(), 5u);
    Ranges r = CastersOf(backend->Last);
    EXPECT_EQ(r.Own, (std::vector<std::string>{"Spinner"}));
    ASSERT_EQ(r.Merged.size(), 1u);
    EXPECT_EQ(r.Merged[0].second, 4 * box);
    const std::uint64_t builds = render.StaticCasters().Builds();

    // Find which range of indices each box owns by taking them away one at a time.
    auto without = [&](const char* name, auto&& change, auto&& undo) {
        GameObject& go = *w.World().Find(name);
        change(go);
        Run(1);
        const Ranges after = CastersOf(backend->Last);
        undo(go);
        Run(1);
        return after;
    };
    auto deactivate = [](GameObject& go) { go.SetActive(false); };
    auto activate = [](GameObject& go) { go.SetActive(true); };
    r = without("B", deactivate, activate);
    EXPECT_EQ(r.Merged.size(), 2u) << "the ranges either side of it";
    EXPECT_EQ(Covered(r), 3 * box) << "a deactivated member casts no shadow in the very next frame";
    EXPECT_EQ(r.Own.size(), 1u) << "and is not drawn on its own either";

    auto disable = [](GameObject& go) { go.GetComponent<Renderer>()->SetEnabled(false); };
    auto enable = [](GameObject& go) { go.GetComponent<Renderer>()->SetEnabled(true); };
    EXPECT_EQ(Covered(without("A", disable, enable)), 3 * box);
    auto noShadow = [](GameObject& go) { go.GetComponent<Renderer>()->CastShadows = false; };
    auto shadow = [](GameObject& go) { go.GetComponent<Renderer>()->CastShadows = true; };
    EXPECT_EQ(Covered(without("C", noShadow, shadow)), 3 * box);
    EXPECT_EQ(CastersOf(backend->Last).Merged[0].second, 4 * box) << "all back";
    EXPECT_EQ(render.StaticCasters().Builds(), builds) << "coming and going needs no rebuild";

    // A member that moves is drawn on its own from that frame, and the batch is rebuilt without it.
    w.World().Find("Crate")->transform().SetPosition({0, 0.5f, 2.5f});
    Run(1);
    r = CastersOf(backend->Last);
    EXPECT_EQ(r.Own, (std::vector<std::string>{"Crate", "Spinner"}));
    EXPECT_EQ(Covered(r), 3 * box);
    Run(int(StaticBatches::RebuildInterval));
    EXPECT_EQ(render.StaticCasters().MemberCount(), 4u);
    EXPECT_GT(render.StaticCasters().Builds(), builds);
    Run(int(StaticBatches::SettleFrames + StaticBatches::RebuildInterval));
    EXPECT_EQ(render.StaticCasters().MemberCount(), 4u) << "once it has moved it stays out";

    // A destroyed member's shadow goes with it (Destroy takes effect at the end of the frame).
    w.World().Destroy(w.World().Find("A"));
    Run(2);
    EXPECT_EQ(Covered(CastersOf(backend->Last)), 2 * box);
}

// Rugs, panes and wall decorations that cast nothing sit among the furniture in the scene;
// in the batch they must not split the casters into many ranges.
TEST(StaticBatches, RenderersThatCastNothingDoNotSplitTheCastersRanges) {
    TestWorld w;
    RenderSystem& render = w.Engine().System<RenderSystem>();
    auto b = std::make_unique<KeepingBackend>();
    KeepingBackend* backend = b.get();
    render.SetBackend(std::move(b));
    std::string objects =
        R"({"name": "Cam", "tag": "MainCamera", "position": [0, 4, -8], "rotation": [25, 0, 0],
                              "components": [{"type": "Camera"}]},
                             {"name": "Sun", "rotation": [50, -35, 0], "components": [{"type": "Light"}]})";
    for (int i = 0; i < 8; ++i)
        objects += ", {\"name\": \"Piece" + std::to_string(i) + "\", \"position\": [" +
                   std::to_string(i - 4) +
                   ", 0.5, 0], \"components\": [{\"type\": \"MeshRenderer\", \"CastShadows\": " +
                   (i % 2 ? "false" : "true") + ", \"Material\": {\"Color\": [1, 1, 1, 1]}}]}";
    w.WriteScene("S", "{\"objects\": [" + objects + "]}");
    ASSERT_TRUE(w.Scenes().LoadScene("S"));
    w.RunFrames(int(StaticBatches::SettleFrames + 2 * StaticBatches::RebuildInterval));
    ASSERT_EQ(render.StaticCasters().MemberCount(), 8u);
    const Ranges r = CastersOf(backend->Last);
    EXPECT_TRUE(r.Own.empty());
    ASSERT_EQ(r.Merged.size(), 1u) << "the four casters lie side by side";
    EXPECT_EQ(r.Merged[0].second, 4u * 36u);
}

TEST_F(StaticBatchFixture, SwitchedOffEveryCasterIsDrawnOnItsOwn) {
    render.Settings().MergeStaticCasters = false;
    Run(int(StaticBatches::SettleFrames + StaticBatches::RebuildInterval));
    const Ranges r = CastersOf(backend->Last);
    EXPECT_TRUE(r.Merged.empty());
    EXPECT_EQ(r.Own.size(), 5u);
    EXPECT_EQ(render.StaticCasters().MemberCount(), 0u);
}

namespace {

// The real GL backend in an offscreen window: a box out of the camera's sight throws its
// shadow across the floor in view, beside boxes in view.
const char* ShadowScene = R"({"objects": [
  {"name": "Cam", "tag": "MainCamera", "position": [0, 6, -3], "rotation": [70, 0, 0],
   "components": [{"type": "Camera", "FieldOfView": 50}]},
  {"name": "Sun", "rotation": [35, 90, 0], "components": [{"type": "Light", "ShadowStrength": 1}]},
  {"name": "Floor", "scale": [3, 1, 3], "components": [{"type": "MeshRenderer", "Mesh": "Plane", "CastShadows": false}]},
  {"name": "Tower", "position": [-7, 2.5, 0], "scale": [1, 5, 1], "components": [{"type": "MeshRenderer"}]},
  {"name": "Box", "position": [1, 0.5, 0], "rotation": [0, 30, 0], "components": [{"type": "MeshRenderer"}]},
  {"name": "Ball", "position": [2, 0.5, 1.5], "components": [{"type": "MeshRenderer", "Mesh": "Sphere"}]},
  {"name": "Mirrored", "position": [-1, 0.5, 1.5], "scale": [-1, 1, 1], "components": [{"type": "MeshRenderer"}]}
]})";

// llvmpipe keeps what it compiles at the first draw for as long as the process lives and
// unloads before the leak check, which then cannot tell it from ours; while this fixture
// draws, the leak check looks away (the headless tests above check our own leaks).
struct DriverDraws {
#if defined(__SANITIZE_ADDRESS__)
    DriverDraws() {
        __lsan_disable();
    }
    ~DriverDraws() {
        __lsan_enable();
    }
#endif
};

struct StaticBatchGlFixture : ::testing::Test {
    DriverDraws driver; // first: looks away until everything below is gone
    TestWorld w;
    Window window;
    RenderSystem* render = nullptr;
    int savedWidth = Screen::Width(), savedHeight = Screen::Height();

    void SetUp() override {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions o;
        o.Width = 160;
        o.Height = 120;
        o.Title = "static batches";
        if (!window.Open(o)) GTEST_SKIP() << "no window with OpenGL can be made here: " << window.Error();
        auto gl = std::make_unique<GlBackend>(window);
        if (!gl->Ok()) GTEST_SKIP() << "the OpenGL backend did not start";
        render = &w.Engine().System<RenderSystem>();
        render->SetBackend(std::move(gl));
        w.WriteScene("S", ShadowScene);
        ASSERT_TRUE(w.Scenes().LoadScene("S"));
    }
    void TearDown() override {
        if (render) render->SetBackend(nullptr); // while the context lives
        Screen::Set(savedWidth, savedHeight);
    }
    std::vector<std::uint8_t> Picture() {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(render->Backend().ReadPixels(width, height, rgba));
        return rgba;
    }
};

// Pixels that differ by more than a rounding step in any channel.
std::size_t Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < std::min(a.size(), b.size()); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(a[i + c]) - int(b[i + c])) > 2) {
                ++n;
                break;
            }
    return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) / 4;
}

} // namespace

TEST_F(StaticBatchGlFixture, MergedCastersDrawTheSamePictureAndADeactivatedOneLeavesNoShadow) {
    render->Settings().MergeStaticCasters = false;
    w.RunFrames(2);
    const std::vector<std::uint8_t> unmerged = Picture();
    const int ownDraws = render->Backend().LastDrawCounts().Shadow;

    render->Settings().MergeStaticCasters = true;
    w.RunFrames(int(StaticBatches::SettleFrames + StaticBatches::RebuildInterval));
    ASSERT_EQ(render->StaticCasters().MemberCount(), 5u) << "the floor, the tower and the three in view";
    const std::vector<std::uint8_t> merged = Picture();
    EXPECT_EQ(render->Backend().LastDrawCounts().Shadow, 1) << "against " << ownDraws << " one by one";
    EXPECT_LE(Differing(merged, unmerged), merged.size() / 4 / 500)
        << "the same picture, give or take rounding";

    // The tower is out of sight; only its shadow on the floor shows that it is there.
    GameObject& tower = *w.World().Find("Tower");
    tower.SetActive(false);
    w.RunFrames(1);
    const std::vector<std::uint8_t> gone = Picture();
    EXPECT_GT(Differing(gone, merged), merged.size() / 4 / 50) << "the tower's shadow went away";
    render->Settings().MergeStaticCasters = false;
    w.RunFrames(1);
    EXPECT_LE(Differing(gone, Picture()), gone.size() / 4 / 500)
        << "the same picture as drawing the rest one by one";
}
