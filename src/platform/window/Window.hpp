#pragma once
// Window: the SDL2 window with its OpenGL 3.3 core context, and the event pump.
//
// Every SDL event goes to the registered listeners (input, the overlay), then the window
// applies what it means to the engine: closing quits, focus changes reach
// OnApplicationFocus, minimising and the app going to the background reach
// OnApplicationPause, and size changes keep Screen at the drawable size.

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace platform {

class Engine;

struct WindowOptions {
    int Width = 1280; // pixels, when windowed
    int Height = 720;
    bool Fullscreen = false; // the desktop's size, borderless
    std::string Title = "Baby Care";
    bool VSync = true; // a request; frames are paced by the frame limiter either way
};

class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False, with the reason logged and in Error(), when there is no display or no GL 3.3
    // context; the session then runs headless.
    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const { return window != nullptr; }
    const std::string& Error() const { return error; }

    int AddEventListener(std::function<void(const SDL_Event&)> listener);
    void RemoveEventListener(int id);
    // Handles every pending event. `engine` may be null (nothing is forwarded to a world).
    void PumpEvents(Engine* engine);
    // Shows the frame drawn since the last call.
    void Present();

    SDL_Window* Handle() const { return window; }
    void* GlContext() const { return context; }
    glm::ivec2 DrawableSize() const;
    bool Minimised() const { return minimised; }

  private:
    void UpdateScreen();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool sdlVideo = false;
    bool minimised = false;
    std::string error;
    std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> listeners;
    int nextListenerId = 1;
};

} // namespace platform
