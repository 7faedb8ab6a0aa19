#include "core/InstanceManager.hpp"

#include "core/GameManager.hpp"
#include "core/HudBridge.hpp"

namespace Nook {

void InstanceManager::Describe(platform::TypeInfo<InstanceManager>& t) {
    t.Field("WashStation", &InstanceManager::WashStation);
    t.Field("MilkStation", &InstanceManager::MilkStation);
    t.Field("TimelineCanvas", &InstanceManager::TimelineCanvas);
    t.Operation<&InstanceManager::ChangeHint>("ChangeHint");
    t.Operation<&InstanceManager::ChangeTask>("ChangeTask");
    t.Operation<&InstanceManager::ChangeError>("ChangeError");
    t.Operation<&InstanceManager::ChangeLevel>("ChangeLevel");
    t.Operation<&InstanceManager::SkipLevel>("SkipLevel");
    t.Operation<&InstanceManager::Pause>("Pause");
    t.Operation<&InstanceManager::SwitchPlayer>("SwitchPlayer");
    t.Operation<&InstanceManager::LastLevel>("LastLevel");
    t.Operation<&InstanceManager::MyFocus>("MyFocus");
    t.Operation<&InstanceManager::ShowAds>("ShowAds");
    t.Operation<&InstanceManager::ShowRewarded>("ShowRewarded");
}

void InstanceManager::Awake() {
    if (!_Instance) _Instance = this;
}

void InstanceManager::ChangeHint(const std::string& str) {
    HudBridge::ChangeHint(str);
}
void InstanceManager::ChangeTask(const std::string& str) {
    HudBridge::ChangeTask(str);
}
void InstanceManager::ChangeError(const std::string& str) {
    HudBridge::ChangeError(str);
}
void InstanceManager::ChangeLevel(const std::string& str) {
    HudBridge::ChangeLevel(str);
}

void InstanceManager::SkipLevel() {
    HudBridge::PressButton();
    HudBridge::SkipLevel();
}

void InstanceManager::Pause() {
    HudBridge::PressButton();
    if (platform::GameObject* panel = HudBridge::PausePanel()) panel->SetActive(true);
    if (TimelineCanvas) TimelineCanvas->SetActive(false);
}

void InstanceManager::SwitchPlayer(bool State) {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->Player) gm->Player->gameObject().SetActive(State);
}

void InstanceManager::LastLevel() {
    if (platform::GameObject* next = HudBridge::NextLevelBtn()) next->SetActive(false);
    if (platform::GameObject* random = HudBridge::RandomLevelBtn()) random->SetActive(true);
}

void InstanceManager::MyFocus(float t) {
    if (GameManager* gm = GameManager::Instance()) gm->StartRoutine(gm->MyFocusRoutine(t));
}

} // namespace Nook
