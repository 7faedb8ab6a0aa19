/*
 * Owns an SDL window with its GL context and turns SDL events into engine and screen updates. Open
 * brings up the video subsystem, the window and the context in that order, and a failure at any of
 * these steps goes through Close, which undoes whatever exists. PumpEvents drains the queue,
 * showing each event to the listeners before acting on it. Screen is refreshed after opening and
 * on size, restore and maximise events.
 */
#include "platform/window/Window.hpp"

#include "platform/log/Log.hpp"
#include "platform/object/World.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/runtime/Screen.hpp"

#include <SDL.h>

#include <algorithm>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

namespace {

// The GL driver keeps some allocations made while a context is created for as long as the
// process lives, and unloads itself before the leak check runs, so its frames cannot be
// suppressed by name. A bare SDL window with a context shows the same; ours are not hidden.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    // LeakSanitizer ignores what this thread allocates between the two calls, so the object's
    // lifetime marks the exempt span. Without AddressSanitizer the struct is empty.
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#endif
};

} // namespace

Window::~Window() {
    Close();
}

bool Window::Open(const WindowOptions& options) {
    // Lets Open be called on a window that is already open: the old one is torn down first.
    Close();
    error.clear();
    auto fail = [&](const std::string& what) {
        // The SDL error text is copied before Close, whose own SDL calls could replace it.
        error = what + " (" + SDL_GetError() + ")";
        LogWarning("WINDOW: " + error);
        Close();
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("no display");
    sdlVideo = true;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    // Stays alive until Open returns, so it covers both window and context creation, on the
    // failure paths too.
    [[maybe_unused]] const DriverAllocations driver;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Zero or negative sizes are raised to 1.
    const int w = std::max(1, options.Width), h = std::max(1, options.Height);
    window =
        SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) return fail("cannot create a window");
    context = SDL_GL_CreateContext(window);
    if (!context) return fail("no OpenGL 3.3 core context");
    SDL_GL_MakeCurrent(window, context);
    // A refused swap interval is logged only when vsync was asked for, and Open still succeeds.
    if (SDL_GL_SetSwapInterval(options.VSync ? 1 : 0) != 0 && options.VSync)
        Log(std::string("WINDOW: no vsync (") + SDL_GetError() + "); the frame limiter paces frames");
    UpdateScreen();
    return true;
}

// Undoes Open in reverse: context, window, then subsystem. Each part is checked and cleared, so a
// repeated call or a half-finished Open does no double release. Listeners and the error text are
// kept.
void Window::Close() {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    context = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlVideo = false;
    minimised = false;
}

int Window::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    // Ids only count up, so an id that was already removed does not come to mean a newer listener.
    listeners.emplace_back(nextListenerId, std::move(listener));
    return nextListenerId++;
}

void Window::RemoveEventListener(int id) {
    listeners.erase(
        std::remove_if(listeners.begin(), listeners.end(), [id](auto& l) { return l.first == id; }),
        listeners.end());
}

// In pixels, which can exceed the window's size on high-DPI displays; zero by zero without a
// window.
glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    if (window) SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

void Window::UpdateScreen() {
    const glm::ivec2 size = DrawableSize();
    float dpi = 96.0f;
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    // Falls back to 96 when there is no window or the query fails, assigning it again in case the
    // failed call wrote to dpi.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 96.0f;
    Screen::Set(size.x, size.y, dpi);
}

void Window::PumpEvents(Engine* engine) {
    World* world = engine ? &engine->GetWorld() : nullptr;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A listener may add or remove listeners; that counts from the next event.
        const auto current = listeners;
        // Because the copy is walked, a listener removed during this event can still be called for
        // it.
        for (const auto& [id, listener] : current)
            listener(e);
        switch (e.type) {
        case SDL_QUIT:
            if (engine) engine->RequestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (world) world->BroadcastApplicationPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (world) world->BroadcastApplicationPause(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                if (engine) engine->RequestQuit();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (world) world->BroadcastApplicationFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (world) world->BroadcastApplicationFocus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                // The flag pairs pause with resume: a second minimise in a row sends nothing, and
                // restoring a maximised window that was not minimised sends no resume.
                if (!minimised && world) world->BroadcastApplicationPause(true);
                minimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                if (minimised && world) world->BroadcastApplicationPause(false);
                minimised = false;
                UpdateScreen();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                UpdateScreen();
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
}

void Window::Present() {
    if (window) SDL_GL_SwapWindow(window);
}

} // namespace platform
