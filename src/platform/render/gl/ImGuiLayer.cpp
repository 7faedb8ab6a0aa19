/*
 * Runs ImGui on top of the window's GL context: the constructor brings up the context, the SDL2
 * backend, the OpenGL3 backend and then an event listener, and the destructor undoes them in
 * reverse. If a backend fails to start, the constructor unwinds what it had built and leaves ok
 * false, which turns Frame and the destructor into no-ops.
 */
#include "platform/render/gl/ImGuiLayer.hpp"

#include "platform/log/Log.hpp"
#include "platform/render/OverlayFonts.hpp"
#include "platform/window/Window.hpp"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>

namespace platform {

ImGuiLayer::ImGuiLayer(Window& w) : window(w) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // No imgui.ini next to wherever the game was started.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    LoadOverlayFonts();
    if (!ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.GlContext())) {
        LogError("RENDER: ImGui cannot start on this window; no overlays");
        ImGui::DestroyContext();
        return;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        LogError("RENDER: ImGui cannot start on this OpenGL context; no overlays");
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return;
    }
    // Registered last, so the failure paths above have no listener to remove and events only reach
    // a working backend.
    listener = window.AddEventListener([](const SDL_Event& e) { ImGui_ImplSDL2_ProcessEvent(&e); });
    ok = true;
}

ImGuiLayer::~ImGuiLayer() {
    if (!ok) return;
    // Goes first, so no event is passed to a backend that has been shut down.
    window.RemoveEventListener(listener);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

int ImGuiLayer::Frame(const std::function<void()>& draw) {
    // The callback is not run either, since its ImGui calls would have no context.
    if (!ok) return 0;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    draw();
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    ImGui_ImplOpenGL3_RenderDrawData(data);
    // The OpenGL3 backend issues one draw for each command that is not a callback and whose
    // clip rectangle is not empty on the display.
    const ImVec2 lo = data->DisplayPos;
    const ImVec2 hi(lo.x + data->DisplaySize.x, lo.y + data->DisplaySize.y);
    int draws = 0;
    for (int i = 0; i < data->CmdListsCount; ++i)
        for (const ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer) {
            const ImVec4& c = cmd.ClipRect;
            // On a display spanning 0 to 1280, a clip from 1300 to 1400 gives 1280 > 1300, so it
            // is not counted.
            const bool shown =
                std::min(c.z, hi.x) > std::max(c.x, lo.x) && std::min(c.w, hi.y) > std::max(c.y, lo.y);
            draws += cmd.UserCallback == nullptr && shown ? 1 : 0;
        }
    return draws;
}

} // namespace platform
