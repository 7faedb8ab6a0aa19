#pragma once
// ImGuiLayer: the ImGui context of a GL window, with the SDL2 and OpenGL3 backends and the
// overlay fonts. Overlay code only issues ImGui calls inside Frame's callback.

#include <functional>

namespace platform {

class Window;

class ImGuiLayer {
  public:
    explicit ImGuiLayer(Window& window);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    bool Ok() const { return ok; }
    // One ImGui frame: new frame, `draw`, render into the current framebuffer. Returns the
    // draw calls it took.
    int Frame(const std::function<void()>& draw);

  private:
    Window& window;
    int listener = 0;
    bool ok = false;
};

} // namespace platform
