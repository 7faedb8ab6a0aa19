/*
 * Relays scene events to the managers of the play scene. HUD requests look the HUD up afresh at
 * each call, and player requests go through GameManager::Instance() in the same way. A request
 * that finds no manager is dropped, not kept for later. No manager pointer is cached here, so
 * calls begin to work once a manager can be found.
 */
#include "core/InstanceManager.hpp"

#include "core/GameManager.hpp"
#include "level/UIManager.hpp"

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
    t.Operation<&InstanceManager::ShowSprayButton>("ShowSprayButton");
    t.Operation<&InstanceManager::ShowAds>("ShowAds");
    t.Operation<&InstanceManager::ShowRewarded>("ShowRewarded");
}

void InstanceManager::Awake() {
    Claim(this);
}

void InstanceManager::ChangeHint(const std::string& str) {
    if (UIManager* hud = UIManager::For("ChangeHint")) hud->ChangeHint(str);
}
void InstanceManager::ChangeTask(const std::string& str) {
    if (UIManager* hud = UIManager::For("ChangeTask")) hud->ChangeTask(str);
}
void InstanceManager::ChangeError(const std::string& str) {
    if (UIManager* hud = UIManager::For("ChangeError")) hud->ChangeError(str);
}
void InstanceManager::ChangeLevel(const std::string& str) {
    if (UIManager* hud = UIManager::For("ChangeLevel")) hud->ChangeLevel(str);
}

void InstanceManager::SkipLevel() {
    if (UIManager* hud = UIManager::For("SkipLevel")) {
        hud->PressButton();
        hud->SkipLevel();
    }
}

void InstanceManager::Pause() {
    if (UIManager* hud = UIManager::For("Pause")) {
        hud->PressButton();
        if (hud->PausePanel) hud->PausePanel->SetActive(true);
    }
    // Outside the HUD check: the cutscene canvas is hidden even when no HUD is found.
    if (TimelineCanvas) TimelineCanvas->SetActive(false);
}

void InstanceManager::SwitchPlayer(bool State) {
    GameManager* gm = GameManager::Instance();
    // Switches the whole player object, unlike MyFocus, which hides only the mesh.
    if (gm && gm->Player) gm->Player->gameObject().SetActive(State);
}

void InstanceManager::LastLevel() {
    UIManager* hud = UIManager::For("LastLevel");
    if (!hud) return;
    // Swaps the two buttons; each is checked alone, so a missing one does not stop the other from
    // switching.
    if (hud->NextLevelBtn) hud->NextLevelBtn->gameObject().SetActive(false);
    if (hud->RandomLevelBtn) hud->RandomLevelBtn->gameObject().SetActive(true);
}

void InstanceManager::MyFocus(float t) {
    // Started on the game manager, whose PlayerMesh the routine hides and shows, so the wait
    // belongs to it and not to this component.
    if (GameManager* gm = GameManager::Instance()) gm->StartRoutine(gm->MyFocusRoutine(t));
}

void InstanceManager::ShowSprayButton(bool show) {
    if (UIManager* hud = UIManager::For("ShowSprayButton")) hud->ShowSprayButton(show);
}

} // namespace Nook
