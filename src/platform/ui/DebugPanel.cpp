/*
 * Wraps ImGui widgets so that calls outside a frame do nothing and return false, and keeps a list
 * of buttons that Draw shows in one window.
 */
#include "platform/ui/DebugPanel.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace platform {

bool DebugPanel::Available() {
    const ImGuiContext* ctx = ImGui::GetCurrentContext();
    // ImGui asserts on widgets submitted outside NewFrame and EndFrame; this flag comes from its
    // internal header.
    return ctx && ctx->WithinFrameScope;
}

bool DebugPanel::Begin(const std::string& title) {
    if (!Available()) return false;
    return ImGui::Begin(title.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize);
}

void DebugPanel::End() {
    // ImGui needs End after every Begin, even one that returned false for a collapsed window.
    if (Available()) ImGui::End();
}

bool DebugPanel::Button(const std::string& label) {
    return Available() && ImGui::Button(label.c_str());
}

bool DebugPanel::Toggle(const std::string& label, bool& value) {
    return Available() && ImGui::Checkbox(label.c_str(), &value);
}

bool DebugPanel::Slider(const std::string& label, float& value, float min, float max) {
    return Available() && ImGui::SliderFloat(label.c_str(), &value, min, max);
}

void DebugPanel::Label(const std::string& text) {
    if (Available()) ImGui::TextUnformatted(text.c_str());
}

int DebugPanel::AddButton(std::string label, std::function<void()> onClick) {
    // Ids count up and are not reused here, so an old id cannot remove a newer button.
    const int id = nextId++;
    buttons.push_back({id, std::move(label), std::move(onClick)});
    return id;
}

void DebugPanel::RemoveButton(int id) {
    buttons.erase(std::remove_if(buttons.begin(), buttons.end(), [id](const Entry& e) { return e.Id == id; }),
                  buttons.end());
}

void DebugPanel::Draw(const std::string& title) {
    if (buttons.empty() || !Available()) return;
    // Callbacks may add or remove buttons: run them after the walk.
    std::vector<std::function<void()>> clicked;
    if (Begin(title)) {
        for (const Entry& e : buttons) {
            // The id keeps buttons with equal labels apart.
            ImGui::PushID(e.Id);
            // An empty callback is skipped, as calling an empty std::function throws.
            if (ImGui::Button(e.Label.c_str()) && e.OnClick) clicked.push_back(e.OnClick);
            ImGui::PopID();
        }
    }
    End();
    for (auto& call : clicked)
        call();
}

} // namespace platform
