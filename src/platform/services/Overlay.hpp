#pragma once
// Overlay: the screens the desktop services draw over the game with our own UI: a root with
// its own canvas above every scene canvas, kept across scene loads, and the few widgets the
// ad overlays and the dialogs are made of. A full-screen backdrop catches the pointer, so
// nothing under an overlay can be tapped while it shows.

#include "platform/object/Component.hpp"

#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace platform {

class Button;
class GameObject;
class Text;
class World;

namespace overlay {

// Sorting orders above any scene canvas: dialogs over ads over banners.
inline constexpr int BannerOrder = 900;
inline constexpr int AdOrder = 1000;
inline constexpr int DialogOrder = 1100;

// A new overlay root on the running engine's world (null when no engine runs). With a
// 1920 x 1080 reference canvas unless `scaleFactor` is given (pixels per unit, fixed).
GameObject* Root(const std::string& name, int sortingOrder, float scaleFactor = 0.0f);
// A box at `anchor` (both anchors) of `size`, at `pos` from it; `stretch` fills the parent.
GameObject& Box(GameObject& parent, const std::string& name, glm::vec4 color, glm::vec2 anchor, glm::vec2 pos,
                glm::vec2 size, bool stretch = false, bool catchesPointer = true);
Text& Label(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
            glm::vec4 color, glm::vec2 pos, glm::vec2 size);
Button& AddButton(GameObject& parent, const std::string& name, const std::string& label, glm::vec2 pos,
                  glm::vec2 size, glm::vec4 color, std::function<void()> onClick);
// Destroys an overlay root (at the end of the frame). False when it is already gone or
// closing, so that two presses in one frame answer once.
bool Close(const Ref<GameObject>& root);

// Counts down in real time (ads pause nothing else) and then shows the close button.
class CloseCountdown : public Behaviour {
  public:
    float Remaining = 3.0f; // seconds
    Ref<Text> Label;        // "You can close this in N"
    Ref<GameObject> CloseButton;
    void Start() override;
    void Update() override;

  private:
    void Show();
};

} // namespace overlay
} // namespace platform
