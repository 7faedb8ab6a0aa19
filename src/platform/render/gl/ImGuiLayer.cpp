#include "platform/render/gl/ImGuiLayer.hpp"

#include "platform/log/Log.hpp"
#include "platform/render/OverlayFonts.hpp"
#include "platform/window/Window.hpp"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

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
    listener = window.AddEventListener([](const SDL_Event& e) { ImGui_ImplSDL2_ProcessEvent(&e); });
    ok = true;
}

ImGuiLayer::~ImGuiLayer() {
    if (!ok) return;
    window.RemoveEventListener(listener);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiLayer::Frame(const std::function<void()>& draw) {
    if (!ok) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    draw();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace platform
