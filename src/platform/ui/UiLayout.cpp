/*
 * Turns canvases and their object trees into a flat list of nodes with matrices, rects and
 * inherited group state, and answers pointer queries on it. Build sorts the root canvases and adds
 * each tree depth first, recording beside every node the settings it was made from. Holds compares
 * those records with the live components to tell whether the list can be kept. Locate computes one
 * object's node through the same helpers without touching the list.
 */
#include "platform/ui/UiLayout.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/UiRect.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Local-to-parent matrix of a widget: move to the pivot, then turn and scale about it.
glm::mat3 PivotMatrix(const glm::vec2& pivot, const Transform& t) {
    // Only the turn in the canvas plane counts: the rotated x axis is projected to xy and its
    // angle taken. A 90 degree turn about z gives (0, 1), so atan2 returns 90 degrees.
    const glm::vec3 axis = t.LocalRotation() * glm::vec3(1, 0, 0);
    const float angle = std::atan2(axis.y, axis.x);
    const float c = std::cos(angle), s = std::sin(angle);
    const glm::vec3& scale = t.LocalScale();
    // glm matrices are indexed by column: the first two are the turned and scaled axes, the third
    // moves the origin to the pivot.
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    m[2] = glm::vec3(pivot, 1.0f);
    return m;
}

// The UI components of an object, found in one pass of type-id compares.
struct Parts {
    UiRect* Rect = nullptr;
    CanvasGroup* Group = nullptr;
    Canvas* OwnCanvas = nullptr;
    Graphic* Visual = nullptr;
    PointerTarget* Handler = nullptr;
};

// The first component of each kind wins, and the enabled check comes after that choice, so a
// disabled first one is not replaced by a later one of the same kind.
Parts Scan(const GameObject& object) {
    Parts p;
    for (const auto& c : object.Components()) {
        Component* raw = c.get();
        if (raw == &object.transform()) continue;
        if (auto* rect = raw->As<UiRect>()) {
            if (!p.Rect) p.Rect = rect;
        } else if (auto* group = raw->As<CanvasGroup>()) {
            if (!p.Group) p.Group = group;
        } else if (auto* canvas = raw->As<Canvas>()) {
            if (!p.OwnCanvas) p.OwnCanvas = canvas;
        } else if (auto* g = raw->As<Graphic>()) {
            if (!p.Visual) p.Visual = g;
        } else if (auto* h = raw->As<PointerTarget>()) {
            if (!p.Handler) p.Handler = h;
        }
    }
    // Disabled parts count for nothing.
    if (p.Group && !p.Group->Enabled()) p.Group = nullptr;
    if (p.OwnCanvas && !p.OwnCanvas->Enabled()) p.OwnCanvas = nullptr;
    if (p.Visual && !p.Visual->Enabled()) p.Visual = nullptr;
    if (p.Handler && !p.Handler->Enabled()) p.Handler = nullptr;
    return p;
}

void ApplyParts(const Parts& parts, UiNode& node) {
    if (const CanvasGroup* group = parts.Group) {
        node.Alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
        node.Interactable = node.Interactable && group->Interactable;
        node.BlocksRaycasts = node.BlocksRaycasts && group->BlocksRaycasts;
    }
    node.Visual = parts.Visual;
    node.Handler = parts.Handler;
}

UiNode CanvasNode(Canvas& canvas, const Parts& parts, const glm::vec2& screenSize) {
    const float scale = canvas.ScaleFor(screenSize);
    UiNode root;
    root.Object = &canvas.gameObject();
    root.OwnerCanvas = &canvas;
    root.CanvasScale = scale;
    // The rect is the screen in canvas units: 1920 x 1080 pixels at scale 2 make 960 x 540.
    // Through the matrix below, y 0 lands on pixel row 1080 and y 540 on row 0.
    root.Rect = {glm::vec2(0.0f), screenSize / scale};
    // Canvas space has y up from the bottom-left; pixels have y down from the top-left.
    root.ToScreen = glm::mat3(glm::vec3(scale, 0, 0), glm::vec3(0, -scale, 0), glm::vec3(0, screenSize.y, 1));
    root.FromScreen = glm::inverse(root.ToScreen);
    ApplyParts(parts, root);
    return root;
}

// The parent index is merely stored; geometry and group state come from the parent node itself. An
// object without a UiRect shares its parent's space and rect, so its children are laid out as if
// it were not there.
UiNode ChildNode(const UiNode& parent, int parentIndex, GameObject& object, const Parts& parts) {
    UiNode node;
    node.Object = &object;
    node.Parent = parentIndex;
    node.OwnerCanvas = parent.OwnerCanvas;
    node.CanvasScale = parent.CanvasScale;
    node.Alpha = parent.Alpha;
    node.Interactable = parent.Interactable;
    node.BlocksRaycasts = parent.BlocksRaycasts;
    if (const UiRect* rect = parts.Rect) {
        const UiRect::Placement placed = rect->PlaceIn(parent.Rect);
        node.Rect = placed.Rect;
        // The parent matrix stands on the left, so a point is first taken into the parent's space
        // and then to pixels.
        node.ToScreen = parent.ToScreen * PivotMatrix(placed.PivotPosition, object.transform());
        // A scale of zero on x or y makes the determinant zero, and inverting would divide by it.
        // Such a node gets an identity inverse as a placeholder, and ContainsPixel rejects it
        // through the flag.
        const float det = glm::determinant(node.ToScreen);
        node.Invertible = std::abs(det) > 1e-12f;
        node.FromScreen = node.Invertible ? glm::inverse(node.ToScreen) : glm::mat3(1.0f);
    } else {
        node.Rect = parent.Rect;
        node.ToScreen = parent.ToScreen;
        node.FromScreen = parent.FromScreen;
        node.Invertible = parent.Invertible;
    }
    ApplyParts(parts, node);
    return node;
}

} // namespace

glm::vec2 UiNode::ToLocal(const glm::vec2& pixel) const {
    return glm::vec2(FromScreen * glm::vec3(pixel, 1.0f));
}
glm::vec2 UiNode::ToPixel(const glm::vec2& local) const {
    return glm::vec2(ToScreen * glm::vec3(local, 1.0f));
}

std::array<glm::vec2, 4> UiNode::ScreenCorners() const {
    return {ToPixel(Rect.Min), ToPixel({Rect.Max.x, Rect.Min.y}), ToPixel(Rect.Max),
            ToPixel({Rect.Min.x, Rect.Max.y})};
}

RectF UiNode::ScreenBounds() const {
    const auto corners = ScreenCorners();
    // Min and max are taken over all four corners because the y flip and any rotation change which
    // corner is lowest or leftmost.
    RectF r{corners[0], corners[0]};
    for (const glm::vec2& c : corners) {
        r.Min = glm::min(r.Min, c);
        r.Max = glm::max(r.Max, c);
    }
    return r;
}

float UiNode::PixelScale() const {
    // The first column is the image of one unit along x, so its length ignores rotation: canvas
    // scale 2 with a local x scale of 1.5 gives 3.
    return glm::length(glm::vec2(ToScreen[0]));
}

bool UiNode::ContainsPixel(const glm::vec2& pixel) const {
    return Invertible && Rect.Contains(ToLocal(pixel));
}

bool UiNode::IsRaycastTarget() const {
    if (!BlocksRaycasts || Alpha <= 0.0f) return false;
    return Handler || (Visual && Visual->RaycastTarget);
}

namespace {

// Where an object stands in World::Walk order: its scene (loaded scenes in load order, the
// kept scene last), then its sibling index at every level from the root down.
void ScenePath(const World& world, const GameObject& object, std::vector<std::size_t>& out) {
    // Indices are gathered from the object up to its root and reversed at the end, so paths
    // compare from the scene down. The third child of the second root in the first scene gives 0,
    // 1, 2.
    out.clear();
    const Transform* t = &object.transform();
    for (; t->Parent(); t = t->Parent()) {
        const auto& siblings = t->Parent()->Children();
        out.push_back(
            static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
    }
    const GameObject& root = t->gameObject();
    const Scene* scene = root.GetScene();
    // One past the last loaded scene's index, which places the kept scene, or an object with no
    // scene, after the loaded ones.
    std::size_t rank = world.Scenes().size();
    if (scene) {
        out.push_back(static_cast<std::size_t>(std::find(scene->Roots.begin(), scene->Roots.end(), &root) -
                                               scene->Roots.begin()));
        if (scene != &const_cast<World&>(world).KeptScene())
            for (std::size_t i = 0; i < world.Scenes().size(); ++i)
                if (world.Scenes()[i].get() == scene) rank = i;
    }
    out.push_back(rank);
    std::reverse(out.begin(), out.end());
}

// A canvas below another enabled canvas is an ordinary node of the outer one.
bool UnderAnotherCanvas(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().Parent(); t; t = t->Parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->Enabled()) return true;
    return false;
}

} // namespace

// Fields of an absent component keep their defaults, so two records of the same unchanged node
// compare equal.
UiLayout::Inputs UiLayout::InputsOf(const GameObject& object, const UiRect* rect, const CanvasGroup* group,
                                    const Canvas* canvas) {
    Inputs in;
    in.Rect = rect;
    if (rect) {
        in.AnchorMin = rect->AnchorMin;
        in.AnchorMax = rect->AnchorMax;
        in.Pivot = rect->Pivot;
        in.Position = rect->AnchoredPosition;
        in.Size = rect->SizeDelta;
        in.Rotation = object.transform().LocalRotation();
        in.Scale = object.transform().LocalScale();
    }
    in.Group = group;
    if (group) {
        in.Alpha = group->Alpha;
        in.Interactable = group->Interactable;
        in.BlocksRaycasts = group->BlocksRaycasts;
    }
    in.OwnCanvas = canvas;
    if (canvas) {
        in.ScaleWithScreenSize = canvas->ScaleWithScreenSize;
        in.ReferenceResolution = canvas->ReferenceResolution;
        in.MatchWidthOrHeight = canvas->MatchWidthOrHeight;
        in.ScaleFactor = canvas->ScaleFactor;
        in.SortingOrder = canvas->SortingOrder;
    }
    return in;
}

void UiLayout::Build(const World& world, const std::vector<Canvas*>& canvases, const glm::vec2& screenSize) {
    nodes.clear();
    inputs.clear();
    screen = screenSize;
    builtVersion = world.StructureVersion();
    // Ascending sorting order; equal orders draw in scene order.
    std::size_t used = 0;
    for (Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled() || UnderAnotherCanvas(*canvas)) continue;
        // The scratch list keeps its entries between builds to reuse their path storage; only the
        // first `used` entries belong to this build, so the sort and the loop stop there.
        if (order.size() <= used) order.emplace_back();
        ScenePath(world, canvas->gameObject(), order[used].first);
        order[used++].second = canvas;
    }
    std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(used),
              [](const auto& a, const auto& b) {
                  if (a.second->SortingOrder != b.second->SortingOrder)
                      return a.second->SortingOrder < b.second->SortingOrder;
                  // Paths compare element by element and a prefix comes first: {0, 1} is before
                  // {0, 1, 2}, which is before {0, 2}.
                  return a.first < b.first;
              });
    for (std::size_t i = 0; i < used; ++i) {
        Canvas* canvas = order[i].second;
        GameObject& object = canvas->gameObject();
        const Parts parts = Scan(object);
        nodes.push_back(CanvasNode(*canvas, parts, screenSize));
        // The rect is passed as null because a root canvas takes its rect from the screen, not
        // from a UiRect. Each node push is paired with an inputs push, since Holds reads both
        // lists by the same index.
        inputs.push_back(InputsOf(object, nullptr, parts.Group, canvas));
        const int index = static_cast<int>(nodes.size()) - 1;
        for (Transform* child : object.transform().Children())
            if (child->gameObject().ActiveInHierarchy()) AddTree(child->gameObject(), index);
    }
}

bool UiLayout::Holds(const World& world, const glm::vec2& screenSize) const {
    // Checked before the loop, which follows stored object and component pointers: those are good
    // only while the structure is the one that was built.
    if (builtVersion != world.StructureVersion() || screen != screenSize) return false;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Inputs& was = inputs[i];
        // Reads the components remembered in the record instead of scanning the object again; one
        // differing value is enough to require a rebuild.
        if (!(InputsOf(*nodes[i].Object, was.Rect, was.Group, was.OwnCanvas) == was)) return false;
    }
    return true;
}

void UiLayout::AddTree(GameObject& object, int parent) {
    const Parts parts = Scan(object);
    // ChildNode returns by value, so its reference into the list is finished with before the push
    // can move the storage. Below, the recursion passes an index for the same reason.
    nodes.push_back(ChildNode(nodes[static_cast<std::size_t>(parent)], parent, object, parts));
    // A nested canvas is recorded as null because its scale and sorting settings play no part in
    // an inner node.
    inputs.push_back(InputsOf(object, parts.Rect, parts.Group, nullptr));
    const int index = static_cast<int>(nodes.size()) - 1;
    for (Transform* child : object.transform().Children())
        if (child->gameObject().ActiveInHierarchy()) AddTree(child->gameObject(), index);
}

bool UiLayout::Locate(const GameObject& object, const glm::vec2& screenSize, UiNode& out) {
    if (!object.ActiveInHierarchy()) return false;
    // The outermost enabled canvas above (or on) the object roots the chain.
    std::vector<GameObject*> chain;
    std::size_t canvasAt = 0;
    Canvas* canvas = nullptr;
    // The climb does not stop at the first canvas; later matches overwrite earlier ones, which
    // leaves the outermost.
    for (Transform* t = &const_cast<Transform&>(object.transform()); t; t = t->Parent()) {
        chain.push_back(&t->gameObject());
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->Enabled()) {
            canvas = c;
            canvasAt = chain.size() - 1;
        }
    }
    if (!canvas) return false;
    UiNode node = CanvasNode(*canvas, Scan(*chain[canvasAt]), screenSize);
    // Runs from just below the canvas down to the object at index 0. With a label, a panel and a
    // canvas in the chain, canvasAt is 2 and the loop visits 1, then 0. If the object is the
    // canvas itself, it does not run. Parent is -1 because these nodes are in no list.
    for (std::size_t i = canvasAt; i-- > 0;)
        node = ChildNode(node, -1, *chain[i], Scan(*chain[i]));
    out = node;
    return true;
}

int UiLayout::Raycast(const glm::vec2& pixel) const {
    // Goes backwards because later nodes are drawn on top, so the first match is the topmost.
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
        const UiNode& n = nodes[static_cast<std::size_t>(i)];
        if (n.IsRaycastTarget() && n.ContainsPixel(pixel)) return i;
    }
    return -1;
}

int UiLayout::HandlerFor(int node) const {
    // A parent is added before its children, so the index falls with each step and the climb ends
    // at the canvas's -1. A negative start returns -1 at once.
    for (int i = node; i >= 0; i = nodes[static_cast<std::size_t>(i)].Parent)
        if (nodes[static_cast<std::size_t>(i)].Handler) return i;
    return -1;
}

int UiLayout::HandlerAt(const glm::vec2& pixel) const {
    const int hit = Raycast(pixel);
    // Only the topmost hit is followed upwards. A graphic that catches the pointer but has no
    // handler at or above it gives -1, even if a button lies beneath it.
    return hit >= 0 ? HandlerFor(hit) : -1;
}

int UiLayout::Find(const GameObject& object) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].Object == &object) return static_cast<int>(i);
    return -1;
}

} // namespace platform
