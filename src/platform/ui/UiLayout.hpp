#pragma once
// UiLayout: the flattened widget trees of every canvas, laid out for one screen size.
// Nodes are in drawing order: canvases by ascending sorting order, each tree depth first
// with parents before children and earlier siblings first, so the last node under a point
// is the topmost. Pure maths over the object tree: no ImGui, no GL, no input, which is what
// lets headless runs and tests route the pointer exactly as a windowed run does.
//
// Node pointers are valid until the next Build or until the scene changes; keep a Ref for
// anything that must last.

#include "platform/ui/RectF.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

class Canvas;
class CanvasGroup;
class GameObject;
class UiRect;
class Graphic;
class PointerTarget;
class World;

struct UiNode {
    GameObject* Object = nullptr;
    Canvas* OwnerCanvas = nullptr;
    int Parent = -1;          // index of the parent node; -1 for a canvas
    float CanvasScale = 1.0f; // pixels per canvas unit
    // Node space (canvas units, y up, pivot at the origin) to screen pixels (top-left
    // origin, y down), and back.
    glm::mat3 ToScreen{1.0f};
    glm::mat3 FromScreen{1.0f};
    RectF Rect;                       // in node space
    float Alpha = 1.0f;               // canvas-group alpha, multiplied down the tree
    bool Interactable = true;         // every canvas group above allows interaction
    bool BlocksRaycasts = true;       // every canvas group above blocks the pointer
    bool Invertible = true;           // false when a zero scale collapses the node
    Graphic* Visual = nullptr;        // the enabled graphic of the object, if any
    PointerTarget* Handler = nullptr; // the enabled pointer target of the object, if any

    glm::vec2 ToLocal(const glm::vec2& pixel) const;
    glm::vec2 ToPixel(const glm::vec2& local) const;
    // Corners in pixels: bottom-left, bottom-right, top-right, top-left of the node's rect.
    std::array<glm::vec2, 4> ScreenCorners() const;
    // The axis-aligned pixel box around the corners.
    RectF ScreenBounds() const;
    // Pixels per canvas unit along the node's own x axis (canvas scale times the scales above).
    float PixelScale() const;
    bool ContainsPixel(const glm::vec2& pixel) const;
    // Catches the pointer: a raycast-target graphic or a pointer target, visible, blocking.
    bool IsRaycastTarget() const;
};

class UiLayout {
  public:
    // Lays out the trees of `canvases` (the enabled canvases on active objects, in any
    // order): canvases under another canvas belong to the outer one's tree.
    void Build(const World& world, const std::vector<Canvas*>& canvases, const glm::vec2& screenSize);
    // The layout still describes the tree: nothing was made, destroyed, moved, activated,
    // enabled or disabled in the world since the build, the screen is the same size, and no
    // rectangle, transform, canvas group or canvas setting the nodes were built from changed.
    bool Holds(const World& world, const glm::vec2& screenSize) const;
    const std::vector<UiNode>& Nodes() const { return nodes; }
    const glm::vec2& ScreenSize() const { return screen; }

    // The topmost node that catches the pointer at `pixel`; -1 when none does.
    int Raycast(const glm::vec2& pixel) const;
    // The node at or above `node` (within its canvas) whose pointer target gets its events;
    // -1 when none has one.
    int HandlerFor(int node) const;
    // The handler that would take a pointer at `pixel`; -1 when none.
    int HandlerAt(const glm::vec2& pixel) const;
    int Find(const GameObject& object) const;

    // Lays out one object alone, through its parents up to its canvas: what a drag needs,
    // without the cost of the whole tree. False when the object is not under an enabled
    // canvas or not active.
    static bool Locate(const GameObject& object, const glm::vec2& screenSize, UiNode& out);

  private:
    // What a node was laid out from, beyond the tree itself.
    struct Inputs {
        const UiRect* Rect = nullptr;
        glm::vec2 AnchorMin{0.0f}, AnchorMax{0.0f}, Pivot{0.0f}, Position{0.0f}, Size{0.0f};
        glm::quat Rotation{1, 0, 0, 0};
        glm::vec3 Scale{1.0f};
        const CanvasGroup* Group = nullptr;
        float Alpha = 1.0f;
        bool Interactable = true, BlocksRaycasts = true;
        const Canvas* OwnCanvas = nullptr;
        bool ScaleWithScreenSize = true;
        glm::vec2 ReferenceResolution{0.0f};
        float MatchWidthOrHeight = 0.0f, ScaleFactor = 0.0f;
        int SortingOrder = 0;
        bool operator==(const Inputs&) const = default;
    };
    static Inputs InputsOf(const GameObject& object, const UiRect* rect, const CanvasGroup* group,
                           const Canvas* canvas);
    void AddTree(GameObject& object, int parent);
    std::vector<UiNode> nodes;
    std::vector<Inputs> inputs;                                      // one per node
    std::vector<std::pair<std::vector<std::size_t>, Canvas*>> order; // scratch: scene path, canvas
    glm::vec2 screen{0.0f};
    std::uint64_t builtVersion = 0;
};

} // namespace platform
