/*
 * Places the on-screen controls by the player's settings, working from a copy of their authored
 * layout. Awake takes that copy and applies the settings once; Update then compares the settings'
 * revision each frame and calls Apply when it has moved. Update also looks for the controls listed
 * in Named and adds those it finds to Controls. Controls and authored are parallel lists joined by
 * index, so an entry added to one needs its partner in the other.
 */
#include "level/ControlsLayout.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/object/World.hpp"
#include "progress/GameSettings.hpp"

#include <algorithm>

namespace Nook {

void LayoutControl::Describe(platform::TypeInfo<LayoutControl>& t) {
    t.Field("Control", &LayoutControl::Control);
    t.Field("Swaps", &LayoutControl::Swaps);
    t.Field("Resizes", &LayoutControl::Resizes);
    t.Field("Fades", &LayoutControl::Fades);
}

void ControlsLayout::Describe(platform::TypeInfo<ControlsLayout>& t) {
    t.Field("Controls", &ControlsLayout::Controls);
    t.Field("Named", &ControlsLayout::Named);
    t.Operation<&ControlsLayout::Apply>("Apply");
}

void ControlsLayout::Awake() {
    // The copy must be taken before Apply, which overwrites the very values it is taken from.
    authored.clear();
    for (const LayoutControl& entry : Controls)
        Take(entry.Control.Get(), entry.Fades);
    namedTaken.assign(Named.size(), false);
    Apply();
}

// A missing rect still pushes an empty record; skipping it would shift the later records onto the
// wrong controls.
void ControlsLayout::Take(platform::UiRect* r, bool fades) {
    Authored a{};
    if (r) {
        a = {r->AnchorMin, r->AnchorMax, r->Pivot, r->AnchoredPosition, r->transform().LocalScale(), nullptr};
        if (fades) {
            platform::GameObject& object = r->gameObject();
            a.Group = object.GetComponent<platform::CanvasGroup>();
            if (!a.Group) a.Group = &object.AddComponent<platform::CanvasGroup>();
        }
    }
    authored.push_back(a);
}

void ControlsLayout::TakeNamed() {
    for (std::size_t i = 0; i < Named.size(); ++i) {
        if (namedTaken[i]) continue;
        platform::GameObject* object = world().Find(Named[i]);
        platform::UiRect* r = object ? object->GetComponent<platform::UiRect>() : nullptr;
        if (!r) continue;
        namedTaken[i] = true;
        Controls.push_back({r, true, true, true});
        Take(r, true);
        // Makes Update run Apply in this same frame, although the settings' revision has not
        // changed.
        hasApplied = false;
    }
}

void ControlsLayout::Update() {
    // The named controls come with another scene: look again only when the tree has changed.
    if (world().StructureVersion() != namedLookedAt &&
        std::find(namedTaken.begin(), namedTaken.end(), false) != namedTaken.end()) {
        // Stored before the search, so a change of the tree made during the search leads to
        // another look on the next frame.
        namedLookedAt = world().StructureVersion();
        TakeNamed();
    }
    if (!hasApplied || applied != progress::GameSettings::Revision()) Apply();
}

void ControlsLayout::Apply() {
    using progress::GameSettings;
    const bool left = GameSettings::LeftHanded();
    const float size = GameSettings::ControlsScale(), opacity = GameSettings::ControlsOpacity();
    for (std::size_t i = 0; i < Controls.size() && i < authored.size(); ++i) {
        platform::UiRect* r = Controls[i].Control.Get();
        if (!r) continue;
        // Each pass starts from the authored values, so repeated calls do not mirror a control
        // back or multiply its scale again.
        const Authored& a = authored[i];
        r->AnchorMin = a.AnchorMin;
        r->AnchorMax = a.AnchorMax;
        r->Pivot = a.Pivot;
        r->AnchoredPosition = a.Position;
        // Minimum and maximum trade places so that the minimum stays the smaller. Anchors 0 to
        // 0.25 with pivot 0 and x 40 become anchors 0.75 to 1 with pivot 1 and x -40.
        if (left && Controls[i].Swaps) {
            // The mirror image across the screen's middle.
            r->AnchorMin.x = 1.0f - a.AnchorMax.x;
            r->AnchorMax.x = 1.0f - a.AnchorMin.x;
            r->Pivot.x = 1.0f - a.Pivot.x;
            r->AnchoredPosition.x = -a.Position.x;
        }
        if (Controls[i].Resizes)
            r->transform().SetLocalScale({a.Scale.x * size, a.Scale.y * size, a.Scale.z});
        if (a.Group) a.Group->SetAlpha(opacity);
    }
    applied = GameSettings::Revision();
    hasApplied = true;
}

} // namespace Nook
