#include "level/UIManager.hpp"

#include "core/WarnOnce.hpp"

namespace Nook {

namespace {
void NotBuilt(const char* what) {
    WarnOnce(std::string("HUD: ") + what + " is not built yet");
}
} // namespace

void UIManager::Describe(platform::TypeInfo<UIManager>& t) {
    t.Operation("ChangeHint", &UIManager::ChangeHint);
    t.Operation("ChangeTask", &UIManager::ChangeTask);
    t.Operation("ChangeError", &UIManager::ChangeError);
    t.Operation("ChangeLevel", &UIManager::ChangeLevel);
    t.Operation("MissionComplete", &UIManager::MissionComplete);
    t.Operation("MissionFailed", &UIManager::MissionFailed);
    t.Operation("Focus", &UIManager::Focus);
    t.Operation("Next", &UIManager::Next);
    t.Operation("RandomLevel", &UIManager::RandomLevel);
    t.Operation("SkipLevel", &UIManager::SkipLevel);
    t.Operation("Restart", &UIManager::Restart);
    t.Operation("LoadScene", &UIManager::LoadScene);
    t.Operation("PressButton", &UIManager::PressButton);
    t.Operation("Resume", &UIManager::Resume);
    t.Operation("TimelineCanvasHandle", &UIManager::TimelineCanvasHandle);
}

void UIManager::ChangeHint(const std::string&) {
    NotBuilt("ChangeHint");
}
void UIManager::ChangeTask(const std::string&) {
    NotBuilt("ChangeTask");
}
void UIManager::ChangeError(const std::string&) {
    NotBuilt("ChangeError");
}
void UIManager::ChangeLevel(const std::string&) {
    NotBuilt("ChangeLevel");
}
void UIManager::MissionComplete(int) {
    NotBuilt("MissionComplete");
}
void UIManager::MissionFailed() {
    NotBuilt("MissionFailed");
}
void UIManager::Focus(bool) {
    NotBuilt("Focus");
}
void UIManager::Next() {
    NotBuilt("Next");
}
void UIManager::RandomLevel() {
    NotBuilt("RandomLevel");
}
void UIManager::SkipLevel() {
    NotBuilt("SkipLevel");
}
void UIManager::Restart() {
    NotBuilt("Restart");
}
void UIManager::LoadScene(const std::string&) {
    NotBuilt("LoadScene");
}
void UIManager::PressButton() {
    NotBuilt("PressButton");
}
void UIManager::Resume() {
    NotBuilt("Resume");
}
void UIManager::TimelineCanvasHandle(bool) {
    NotBuilt("TimelineCanvasHandle");
}

} // namespace Nook
