#pragma once
// DebugPanel: developer buttons over ImGui, for windowed runs.
//  - Immediate calls (Button, Toggle, Slider, Label) for code that runs inside an ImGui
//    frame, such as the render side's overlay; outside one (headless, or between frames)
//    they draw nothing and report no click.
//  - Retained buttons (AddButton) for game code that runs outside the ImGui frame: they are
//    drawn, and their callbacks run, when the panel's Draw is called from the overlay.

#include <functional>
#include <string>
#include <vector>

namespace platform {

class DebugPanel {
  public:
    // An ImGui frame is being built, so immediate calls draw.
    static bool Available();
    // Opens a window; always pair with End (also when Begin returned false).
    static bool Begin(const std::string& title);
    static void End();
    static bool Button(const std::string& label);
    static bool Toggle(const std::string& label, bool& value);
    static bool Slider(const std::string& label, float& value, float min, float max);
    static void Label(const std::string& text);

    // Returns an id for RemoveButton.
    int AddButton(std::string label, std::function<void()> onClick);
    void RemoveButton(int id);
    std::size_t ButtonCount() const { return buttons.size(); }
    // Draws the retained buttons in a "Debug" window; does nothing without buttons or
    // outside an ImGui frame.
    void Draw(const std::string& title = "Debug");

  private:
    struct Entry {
        int Id;
        std::string Label;
        std::function<void()> OnClick;
    };
    std::vector<Entry> buttons;
    int nextId = 1;
};

} // namespace platform
