#pragma once
// Widget trees built in code for the UI tests, on a headless engine with a chosen screen size.

#include "support/TestWorld.hpp"

#include "platform/runtime/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ui_test {

// Sets the screen size for one test and puts the headless default back afterwards.
class ScreenSize {
  public:
    ScreenSize(int w, int h) { platform::Screen::Set(w, h); }
    ~ScreenSize() { platform::Screen::Set(1280, 720); }
};

struct Place {
    glm::vec2 AnchorMin{0.5f};
    glm::vec2 AnchorMax{0.5f};
    glm::vec2 Pivot{0.5f};
    glm::vec2 Position{0.0f};
    glm::vec2 Size{100.0f};
};

// Records what the on-screen controls report.
struct SinkLog {
    std::vector<std::pair<std::string, float>> Axes;
    std::vector<std::pair<std::string, bool>> Buttons;
    float Last(const std::string& axis) const {
        for (auto it = Axes.rbegin(); it != Axes.rend(); ++it)
            if (it->first == axis) return it->second;
        return 0.0f;
    }
};

class UiFixture : public ::testing::Test {
  protected:
    ScreenSize screen{1920, 1080};
    SinkLog sinks; // outlives the world: controls report their release when it goes
    testing_support::TestWorld w;
    platform::UiSystem& ui = w.Engine().System<platform::UiSystem>();

    UiFixture() {
        ui.SetAxisSink([this](const std::string& a, float v) { sinks.Axes.emplace_back(a, v); });
        ui.SetButtonSink([this](const std::string& b, bool d) { sinks.Buttons.emplace_back(b, d); });
    }

    // A canvas whose reference resolution is the test screen, so canvas units are pixels.
    platform::GameObject& MakeCanvas(const std::string& name, int order = 0) {
        platform::GameObject& go = w.Create(name);
        auto& c = go.AddComponent<platform::Canvas>();
        c.ReferenceResolution = {1920.0f, 1080.0f};
        c.SortingOrder = order;
        return go;
    }

    platform::GameObject& MakeWidget(const std::string& name, platform::GameObject& parent, const Place& p) {
        platform::GameObject& go = w.Create(name, &parent.transform());
        auto& r = go.AddComponent<platform::UiRect>();
        r.AnchorMin = p.AnchorMin;
        r.AnchorMax = p.AnchorMax;
        r.Pivot = p.Pivot;
        r.AnchoredPosition = p.Position;
        r.SizeDelta = p.Size;
        return go;
    }

    bool Down(int id, glm::vec2 p) { return ui.HandlePointer(platform::PointerInput::Down(id, p)); }
    bool Move(int id, glm::vec2 p) { return ui.HandlePointer(platform::PointerInput::Move(id, p)); }
    bool Up(int id, glm::vec2 p) { return ui.HandlePointer(platform::PointerInput::Up(id, p)); }
    void Tap(glm::vec2 p, int id = platform::MousePointerId) {
        Down(id, p);
        Up(id, p);
    }
    // Name of the object whose handler, or else raycast target, is under `p`; "" for none.
    std::string HitAt(glm::vec2 p) {
        const platform::UiLayout& layout = ui.Layout();
        const int n = layout.Raycast(p);
        return n < 0 ? "" : layout.Nodes()[static_cast<std::size_t>(n)].Object->Name();
    }
};

} // namespace ui_test
