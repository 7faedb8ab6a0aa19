// The layout is kept while nothing it was built from changes, and every kind of change
// shows in the next look at it: frames, pointers and look-ups share one build.

#include "platform/ui/UiFixture.hpp"

#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"

#include <functional>

using namespace platform;
using namespace ui_test;

namespace {

// The tree is Hud, Panel, Icon. Panel stretches over the whole canvas and Icon is 50 pixels
// square, centred 100 to the right of the middle, so its rectangle is x 1035-1085, y 515-565.
class UiLayoutCache : public UiFixture {
  protected:
    // Pointers rather than references, because SetUp runs again inside the change loop and has to
    // aim them at new objects.
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* icon = nullptr;
    void SetUp() override {
        canvas = &MakeCanvas("Hud");
        panel = &MakeWidget("Panel", *canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        icon = &MakeWidget("Icon", *panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {50, 50}});
        icon->AddComponent<Image>();
        w.Step();
    }
};

TEST_F(UiLayoutCache, SteadyFramesPointersAndLookUpsReuseOneBuild) {
    // Read after the step in SetUp, so the first build is already counted and the loop must add
    // none.
    const auto before = ui.LayoutBuilds();
    for (int i = 0; i < 5; ++i) {
        w.Step();
        ui.IsPointerOverUi({985, 540});
        ui.ScreenRectOf(*icon);
        ui.HandlePointer(PointerInput::Down(0, {10, 10}));
        ui.HandlePointer(PointerInput::Up(0, {10, 10}));
    }
    EXPECT_EQ(ui.LayoutBuilds(), before);
}

// An IconRect with equal corners switches the check to the number of nodes left in the layout, for
// instance 2 when the canvas and the panel remain.
struct Change {
    const char* Name;
    std::function<void(UiLayoutCache&, GameObject& canvas, GameObject& panel, GameObject& icon)> Make;
    RectF IconRect; // where the icon is afterwards, in pixels; empty: not laid out
    std::size_t NodesWhenGone = 0;
};

TEST_F(UiLayoutCache, EveryKindOfChangeShowsInTheNextLayout) {
    const RectF home{{1035, 515}, {1085, 565}};
    const std::vector<Change> changes = {
        {"rectangle moved",
         [](auto&, auto&, auto&, GameObject& i) {
             i.GetComponent<UiRect>()->AnchoredPosition = {0, 0};
         },
         {{935, 515}, {985, 565}}},
        {"rectangle resized",
         [](auto&, auto&, auto&, GameObject& i) {
             i.GetComponent<UiRect>()->SizeDelta = {10, 10};
         },
         {{1055, 535}, {1065, 545}}},
        {"transform scaled",
         [](auto&, auto&, auto&, GameObject& i) {
             i.transform().SetLocalScale({2, 2, 1});
         },
         {{1010, 490}, {1110, 590}}},
        {"canvas rescaled",
         [](auto&, GameObject& c, auto&, auto&) {
             // Half the reference size doubles the scale: the offset becomes 200 and the width
             // 100, so the left edge is 960 + 200 - 50 = 1110.
             c.GetComponent<Canvas>()->ReferenceResolution = {960, 540};
         },
         {{1110, 490}, {1210, 590}}},
        {"parent deactivated", [](auto&, auto&, GameObject& p, auto&) { p.SetActive(false); }, {}, 1},
        {"canvas disabled",
         [](auto&, GameObject& c, auto&, auto&) { c.GetComponent<Canvas>()->SetEnabled(false); },
         {},
         0},
        {"moved out of the canvas",
         [](auto&, auto&, auto&, GameObject& i) { i.transform().SetParent(nullptr); },
         {},
         2},
        {"destroyed", [](auto&, auto&, auto&, GameObject& i) { i.world().DestroyImmediate(&i); }, {}, 2},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.Name);
        // This look also makes sure a layout is already held before the change, so a change that
        // went unnoticed would show the old rectangle.
        ASSERT_EQ(ui.ScreenRectOf(*icon).Min, home.Min);
        c.Make(*this, *canvas, *panel, *icon);
        if (c.IconRect.Min == c.IconRect.Max) {
            EXPECT_EQ(ui.Layout().Nodes().size(), c.NodesWhenGone);
        } else {
            EXPECT_EQ(ui.ScreenRectOf(*icon).Min, c.IconRect.Min);
            EXPECT_EQ(ui.ScreenRectOf(*icon).Max, c.IconRect.Max);
        }
        // Fresh widgets for the next case.
        w.World().DestroyImmediate(canvas);
        // An icon moved to the scene root does not go with the canvas, and would be left beside
        // the one SetUp makes.
        if (GameObject* loose = w.World().Find("Icon")) w.World().DestroyImmediate(loose);
        SetUp();
    }
}

TEST_F(UiLayoutCache, AGroupFadedToNothingStopsCatchingThePointer) {
    icon->GetComponent<Image>()->RaycastTarget = true;
    ASSERT_TRUE(ui.IsPointerOverUi({1060, 540}));
    panel->AddComponent<CanvasGroup>();
    ASSERT_TRUE(ui.IsPointerOverUi({1060, 540}));
    // The field is written directly, with no setter to announce it, and the next query must still
    // notice.
    panel->GetComponent<CanvasGroup>()->Alpha = 0.0f;
    EXPECT_FALSE(ui.IsPointerOverUi({1060, 540}));
}

} // namespace
