#pragma once
// ControlsLayout: lays the HUD's on-screen controls out by the player's settings: their size
// and opacity, and which side of the screen the stick and the buttons go to. Each entry is a
// control's rect: Swaps mirrors it to the other side for a left-handed layout (the stick to
// the right, the buttons and the look pad to the left); Resizes scales it about its own pivot;
// Fades takes the opacity (through a canvas group of its own, added when it has none, so the
// HUD's fade of the whole group still multiplies on top). The authored layout is the right-handed one at
// 100%. A change of the settings shows on the next frame, the pause panel included.
//
// Controls that come with the level's environment (another scene, so no reference reaches
// them) are named by path in Named; each is taken in, swapped and resized, from the frame it
// appears.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/UiRect.hpp"

#include <glm/glm.hpp>

#include <cstdint>

#include <string>
#include <vector>

namespace Nook {

struct LayoutControl {
    platform::Ref<platform::UiRect> Control;
    bool Swaps = true;
    bool Resizes = true;
    bool Fades = true;
    static void Describe(platform::TypeInfo<LayoutControl>& t);
};

class ControlsLayout : public platform::Behaviour {
  public:
    std::vector<LayoutControl> Controls;
    std::vector<std::string> Named; // paths of the environment's controls

    static void Describe(platform::TypeInfo<ControlsLayout>& t);
    void Awake() override;
    void Update() override;
    void Apply();

  private:
    void Take(platform::UiRect* control, bool fades);
    void TakeNamed();

    struct Authored {
        glm::vec2 AnchorMin, AnchorMax, Pivot, Position;
        glm::vec3 Scale;
        platform::Ref<platform::CanvasGroup> Group;
    };
    std::vector<Authored> authored;
    std::vector<bool> namedTaken;
    std::uint64_t namedLookedAt = 0; // the world's structure when Named was last looked for
    unsigned applied = 0;
    bool hasApplied = false;
};

} // namespace Nook
