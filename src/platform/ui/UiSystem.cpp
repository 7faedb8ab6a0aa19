/*
 * Keeps one shared layout of the enabled canvases and uses it to route pointers, run the widgets'
 * frame work and draw. Code that reads the layout calls Rebuild first, which builds again only
 * when the old layout no longer holds. A down creates a pointer record and may give it a holder;
 * moves and the up go to that holder, and the up or a cancel erases the record. Axis and button
 * values leave through the sinks.
 */
#include "platform/ui/UiSystem.hpp"

#include "platform/runtime/Screen.hpp"
#include "platform/scene/AssetDatabase.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UiDraw.hpp"

#include <imgui.h>

#include <algorithm>

namespace platform {

UiSystem::UiSystem(Engine& e) : engine(e) {}

UiSystem::~UiSystem() = default;

glm::vec2 UiSystem::ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void UiSystem::Rebuild() {
    const glm::vec2 screen = ScreenSize();
    // The counter forces the first build, before there is a layout that Holds could judge.
    if (layoutBuilds > 0 && layout.Holds(engine.GetWorld(), screen)) return;
    layout.Build(engine.GetWorld(), canvases, screen);
    ++layoutBuilds;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // Adding a canvas twice leaves one entry, so it is not laid out twice. The world is told of a
    // change either way.
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) canvases.push_back(&canvas);
    engine.GetWorld().StructureChanged();
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    canvases.erase(std::remove(canvases.begin(), canvases.end(), &canvas), canvases.end());
    engine.GetWorld().StructureChanged();
}

const UiLayout& UiSystem::Layout() {
    Rebuild();
    return layout;
}

RectF UiSystem::ScreenRectOf(const GameObject& object) {
    Rebuild();
    const int n = layout.Find(object);
    // An object outside the layout has a negative index and gets the empty rectangle.
    return n >= 0 ? layout.Nodes()[static_cast<std::size_t>(n)].ScreenBounds() : RectF{};
}

void UiSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::UserInterface) return;
    Rebuild();
    // A holder that was disabled or deactivated loses the pointer here, but the record stays, so
    // the press still counts as on the UI until its up.
    for (auto& [id, p] : pointers)
        if (PointerTarget* t = p.Holder.Get(); t && !t->IsActiveAndEnabled()) p.Holder.Reset();
    // Refs, because a target's frame work may change the tree or destroy objects.
    std::vector<std::pair<Ref<PointerTarget>, bool>> targets = std::move(frameTargets);
    // The list is filled and walked as a local, apart from the member, and moved back at the end
    // so the next frame reuses its storage.
    targets.clear();
    for (const UiNode& n : layout.Nodes())
        if (n.Handler) targets.emplace_back(n.Handler, n.Interactable && n.Handler->Interactable);
    // A target destroyed by an earlier one is skipped through its Ref. Its own Interactable is
    // read again at the call, since an earlier target may have switched it off.
    for (auto& [ref, interactable] : targets)
        if (PointerTarget* t = ref.Get()) t->OnUiFrame(UiFrame{this, interactable && t->Interactable});
    frameTargets = std::move(targets);
}

UiPointerEvent UiSystem::MakeEvent(const UiNode& node, int id, const glm::vec2& position,
                                   const glm::vec2& previous, const glm::vec2& press) {
    UiPointerEvent e;
    e.PointerId = id;
    e.Position = position;
    e.PressPosition = press;
    e.LocalPosition = node.ToLocal(position);
    // Both points go through the node's current transform, so movement of the widget itself
    // between two events does not show up in the delta.
    e.LocalDelta = e.LocalPosition - node.ToLocal(previous);
    e.LocalRect = node.Rect;
    e.Interactable = node.Interactable && node.Handler && node.Handler->Interactable;
    e.System = this;
    return e;
}

bool UiSystem::HandlePointer(const PointerInput& input) {
    switch (input.Phase) {
    case PointerPhase::Down:
        return Down(input);
    case PointerPhase::Move:
        return Move(input);
    case PointerPhase::Up:
        return Release(input.Id, input.Position, false);
    case PointerPhase::Cancel:
        return Release(input.Id, input.Position, true);
    }
    return false;
}

bool UiSystem::Down(const PointerInput& input) {
    // A second down for a pointer that is still down means its up was lost.
    if (auto it = pointers.find(input.Id); it != pointers.end()) {
        // Copied because Release takes the position by reference and erases the record it would
        // point into.
        const glm::vec2 last = it->second.Last;
        Release(input.Id, last, true);
    }
    Rebuild();
    const int hit = layout.Raycast(input.Position);
    Pointer& p = pointers[input.Id];
    p.Press = p.Last = input.Position;
    p.OnUi = hit >= 0;
    const int h = hit >= 0 ? layout.HandlerFor(hit) : -1;
    // A hit without a handler still counts as UI: the down is consumed and the record has no
    // holder. A miss keeps a record too, with OnUi false, so later moves report false.
    if (h < 0) return p.OnUi;
    const UiNode& node = layout.Nodes()[static_cast<std::size_t>(h)];
    UiPointerEvent e = MakeEvent(node, input.Id, input.Position, input.Position, input.Position);
    if (!e.Interactable) return true;
    Ref<PointerTarget> target = node.Handler;
    // The target's code may reach back into the system; hold nothing across the call.
    if (target->OnPointerDown(e))
        if (auto it = pointers.find(input.Id); it != pointers.end() && target) it->second.Holder = target;
    return true;
}

bool UiSystem::Move(const PointerInput& input) {
    auto it = pointers.find(input.Id);
    if (it == pointers.end()) return false;
    Pointer& p = it->second;
    const glm::vec2 previous = p.Last;
    // Last advances even when the event is not delivered, so the next delta covers one step only.
    p.Last = input.Position;
    const bool onUi = p.OnUi;
    PointerTarget* target = p.Holder.Get();
    if (!target) return onUi;
    if (!target->IsActiveAndEnabled()) {
        p.Holder.Reset();
        return onUi;
    }
    UiPointerEvent e;
    // Hover trackers need to know whether they are the topmost handler, which takes the full
    // layout. For the others only their own node is located, without a rebuild, and Over is a
    // plain containment test that ignores widgets on top.
    if (target->TracksHover()) {
        Rebuild();
        const int n = layout.Find(target->gameObject());
        if (n < 0) return onUi;
        e = MakeEvent(layout.Nodes()[static_cast<std::size_t>(n)], input.Id, input.Position, previous,
                      p.Press);
        e.Over = layout.HandlerAt(input.Position) == n;
    } else {
        UiNode node;
        if (!UiLayout::Locate(target->gameObject(), ScreenSize(), node)) return onUi;
        e = MakeEvent(node, input.Id, input.Position, previous, p.Press);
        e.Over = node.ContainsPixel(input.Position);
    }
    target->OnPointerDrag(e);
    return onUi;
}

bool UiSystem::Release(int id, const glm::vec2& position, bool cancelled) {
    auto it = pointers.find(id);
    if (it == pointers.end()) return false;
    const Pointer p = it->second;
    // The record is copied and erased before the callback, so code run by OnPointerUp already
    // finds the pointer gone and can begin a new press with the same id.
    pointers.erase(it);
    PointerTarget* target = p.Holder.Get();
    if (!target || !target->IsActiveAndEnabled()) return p.OnUi;
    // A cancel uses the last known position instead of the one passed in, which makes its delta
    // zero.
    const glm::vec2 at = cancelled ? p.Last : position;
    Rebuild();
    const int n = layout.Find(target->gameObject());
    if (n < 0) return p.OnUi;
    UiPointerEvent e = MakeEvent(layout.Nodes()[static_cast<std::size_t>(n)], id, at, p.Last, p.Press);
    e.Over = !cancelled && layout.HandlerAt(at) == n;
    target->OnPointerUp(e);
    return p.OnUi;
}

void UiSystem::CancelAllPointers() {
    // The ids are copied first because Release erases from the map and can run widget code that
    // changes it.
    std::vector<int> ids;
    for (auto& [id, p] : pointers)
        ids.push_back(id);
    for (int id : ids)
        Release(id, {}, true);
}

bool UiSystem::IsPointerOverUi(const glm::vec2& pixel) {
    Rebuild();
    return layout.Raycast(pixel) >= 0;
}

bool UiSystem::IsPointerOnUi(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it != pointers.end() && it->second.OnUi;
}

PointerTarget* UiSystem::PointerHolder(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it != pointers.end() ? it->second.Holder.Get() : nullptr;
}

void UiSystem::EmitAxis(const std::string& axis, float value) const {
    // Calling an empty std::function throws, so values are dropped while no sink is set.
    if (axisSink) axisSink(axis, value);
}

void UiSystem::EmitButton(const std::string& button, bool down) const {
    if (buttonSink) buttonSink(button, down);
}

void UiSystem::Draw(ImDrawList* list) {
    if (!list) return;
    Rebuild();
    sprites.SetFolder(engine.Assets().ContentDir() + "/sprites");
    UiDrawContext ctx{list, &sprites};
    // Nodes are painted in layout order, so later ones cover earlier ones.
    for (const UiNode& n : layout.Nodes())
        if (n.Visual && n.Alpha > 0.0f) n.Visual->Draw(ctx, n);
}

void UiSystem::DrawOverlay() {
    if (!DebugPanel::Available()) return;
    Draw(ImGui::GetBackgroundDrawList());
    debug.Draw();
}

} // namespace platform
