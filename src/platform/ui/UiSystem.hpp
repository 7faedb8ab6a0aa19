#pragma once
// UiSystem: lays out the canvases, routes pointers to widgets and draws the widget trees.
//
// Frame: it runs in FramePhase::UserInterface, where it lays the canvases out and gives
// every laid-out pointer target its OnUiFrame (button tints, slider visuals, the look pad
// closing its frame). Pointer events may arrive at any time (the input module feeds them in
// its Input phase, tests feed them directly); each is routed against the layout of that
// moment. Drawing happens when the render side calls Draw or DrawOverlay from its ImGui
// overlay; headless runs never draw, and everything else works the same.
//
// Routing: a down goes to the topmost widget that catches the pointer there (higher canvas
// sorting order first, then later siblings, children over parents), skipping inactive
// objects, disabled components, canvas groups with BlocksRaycasts off or alpha 0; it bubbles
// up to the nearest pointer target. That target then gets that pointer's moves and up, each
// pointer id on its own. A down on a widget that is not interactable is swallowed.
//
// On-screen controls report through two sinks, which do nothing until the app wires them
// to the input module (SetVirtualAxis / SetVirtualButton).

#include "platform/input/PointerEvent.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/ui/DebugPanel.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/SpriteCache.hpp"
#include "platform/ui/UiLayout.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

struct ImDrawList;

namespace platform {

struct PointerInput {
    PointerPhase Phase = PointerPhase::Down;
    int Id = MousePointerId;
    glm::vec2 Position{0.0f}; // pixels, top-left origin

    static PointerInput Down(int id, glm::vec2 p) { return {PointerPhase::Down, id, p}; }
    static PointerInput Move(int id, glm::vec2 p) { return {PointerPhase::Move, id, p}; }
    static PointerInput Up(int id, glm::vec2 p) { return {PointerPhase::Up, id, p}; }
    static PointerInput Cancel(int id) { return {PointerPhase::Cancel, id, {}}; }
};

using AxisSink = std::function<void(const std::string& axis, float value)>;
using ButtonSink = std::function<void(const std::string& button, bool down)>;

class UiSystem : public EngineSystem {
  public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    static constexpr int Order = SystemOrder::UserInterface;

    void OnPhase(FramePhase phase) override;

    // Pointers. Returns true when the UI has this pointer: a down over a widget, or a move
    // or up of a pointer that went down over one (the look drag should then ignore it).
    bool HandlePointer(const PointerInput& input);
    // Cancels every held pointer (focus lost): widgets see an up that is not over them.
    void CancelAllPointers();
    // A widget catches the pointer at `pixel` (top-left origin).
    bool IsPointerOverUi(const glm::vec2& pixel);
    // The pointer is down and went down over the UI.
    bool IsPointerOnUi(int pointerId) const;
    // The widget holding the pointer, if any.
    PointerTarget* PointerHolder(int pointerId) const;

    void SetAxisSink(AxisSink sink) { axisSink = std::move(sink); }
    void SetButtonSink(ButtonSink sink) { buttonSink = std::move(sink); }
    void EmitAxis(const std::string& axis, float value) const;
    void EmitButton(const std::string& button, bool down) const;

    // The layout for the current screen size: rebuilt only when something it was built from
    // changed since (see UiLayout::Holds); drawing, pointers and look-ups share it.
    const UiLayout& Layout();
    // Canvases enter while enabled on an active object, so no frame searches the world.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // How many times the layout was built (for tests and benchmarks).
    std::uint64_t LayoutBuilds() const { return layoutBuilds; }
    // Pixel box of a laid-out object (top-left origin); empty when it is not under a canvas.
    RectF ScreenRectOf(const GameObject& object);

    // Draws every canvas, in sorting order, into `list` (skipped when null).
    void Draw(ImDrawList* list);
    // For the render side's ImGui overlay: the canvases behind ImGui's own windows, then the
    // debug panel. Does nothing outside an ImGui frame.
    void DrawOverlay();

    void SetTextureProvider(TextureProvider provider) { sprites.SetProvider(std::move(provider)); }
    SpriteCache& Sprites() { return sprites; }
    DebugPanel& Debug() { return debug; }

  private:
    struct Pointer {
        Ref<PointerTarget> Holder;
        glm::vec2 Press{0.0f};
        glm::vec2 Last{0.0f};
        bool OnUi = false;
    };
    void Rebuild();
    static glm::vec2 ScreenSize();
    UiPointerEvent MakeEvent(const UiNode& node, int id, const glm::vec2& position, const glm::vec2& previous,
                             const glm::vec2& press);
    bool Down(const PointerInput& input);
    bool Move(const PointerInput& input);
    bool Release(int id, const glm::vec2& position, bool cancelled);

    Engine& engine;
    UiLayout layout;
    std::vector<Canvas*> canvases; // enabled canvases, in the order they were enabled
    std::uint64_t layoutBuilds = 0;
    std::vector<std::pair<Ref<PointerTarget>, bool>> frameTargets; // kept to reuse its storage
    std::map<int, Pointer> pointers;
    AxisSink axisSink;
    ButtonSink buttonSink;
    SpriteCache sprites;
    DebugPanel debug;
};

} // namespace platform
