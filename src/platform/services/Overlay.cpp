/*
 * Builds small widget trees in the running engine's world and tears them down again. Root makes
 * the canvas object, and the other builders then hang boxes, labels and buttons below whichever
 * parent they are given, in that parent's own world. Close takes the whole tree away through its
 * root and tells the caller whether it was the one to close it. CloseCountdown sits on such a tree
 * and swaps a text for a button when its time is up.
 */
#include "platform/services/Overlay.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/object/World.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiRect.hpp"

#include <cmath>

namespace platform::overlay {

GameObject* Root(const std::string& name, int sortingOrder, float scaleFactor) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    World& world = engine->GetWorld();
    GameObject& root = world.CreateObject(name);
    world.KeepAcrossLoads(root);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SortingOrder = sortingOrder;
    // Zero or less leaves the canvas on its own screen scaling. A positive factor fixes the scale:
    // at 2, a box 100 units wide covers 200 pixels.
    if (scaleFactor > 0.0f) {
        canvas.ScaleWithScreenSize = false;
        canvas.ScaleFactor = scaleFactor;
    }
    return &root;
}

GameObject& Box(GameObject& parent, const std::string& name, glm::vec4 color, glm::vec2 anchor, glm::vec2 pos,
                glm::vec2 size, bool stretch, bool catchesPointer) {
    GameObject& box = parent.world().CreateObject(name, &parent.transform());
    UiRect& rect = box.AddComponent<UiRect>();
    if (stretch) {
        rect.AnchorMin = {0.0f, 0.0f};
        rect.AnchorMax = {1.0f, 1.0f};
        rect.SizeDelta = {0.0f, 0.0f};
    } else {
        // Anchors and pivot share one point, so {1, 1} lays the box's top right corner on the
        // parent's, and pos shifts it from there.
        rect.AnchorMin = rect.AnchorMax = anchor;
        rect.Pivot = anchor;
        rect.AnchoredPosition = pos;
        rect.SizeDelta = size;
    }
    Image& image = box.AddComponent<Image>();
    image.Color = color;
    image.RaycastTarget = catchesPointer;
    return box;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
            glm::vec4 color, glm::vec2 pos, glm::vec2 size) {
    GameObject& label = parent.world().CreateObject(name, &parent.transform());
    UiRect& rect = label.AddComponent<UiRect>();
    rect.AnchoredPosition = pos;
    rect.SizeDelta = size;
    Text& t = label.AddComponent<Text>();
    t.Content = text;
    t.FontSize = fontSize;
    t.Color = color;
    t.Alignment = TextAnchor::MiddleCenter;
    return t;
}

Button& AddButton(GameObject& parent, const std::string& name, const std::string& label, glm::vec2 pos,
                  glm::vec2 size, glm::vec4 color, std::function<void()> onClick) {
    GameObject& box = Box(parent, name, color, {0.5f, 0.5f}, pos, size);
    box.GetComponent<Image>()->Sprite = "ui_round_rect";
    // The font follows the button's height: 110 high gives 46.2.
    Label(box, "Label", label, size.y * 0.42f, glm::vec4(1.0f), {0.0f, 0.0f}, size);
    Button& button = box.AddComponent<Button>();
    button.OnClick.AddListener(std::move(onClick));
    return button;
}

bool Close(const Ref<GameObject>& root) {
    if (!root || root->world().IsPendingDestroy(*root)) return false;
    root->world().Destroy(root.Get());
    return true;
}

void CloseCountdown::Start() {
    if (CloseButton) CloseButton->SetActive(false);
    // Update returns at once when nothing remains, so a countdown that begins at zero has to be
    // finished here or its button would stay hidden.
    if (Remaining <= 0.0f) Show();
}

void CloseCountdown::Update() {
    if (Remaining <= 0.0f) return;
    Remaining -= Engine::Current().GetTime().UnscaledDeltaTime();
    if (Remaining <= 0.0f) {
        Show();
        return;
    }
    // Rounding up makes 2.1 seconds read as 3 and 0.4 as 1, so the text does not reach 0 before
    // the button appears.
    if (Label)
        Label->SetText("You can close this in " + std::to_string(static_cast<int>(std::ceil(Remaining))));
}

void CloseCountdown::Show() {
    Remaining = 0.0f;
    if (Label) Label->SetText("");
    if (CloseButton) CloseButton->SetActive(true);
}

} // namespace platform::overlay
