/*
 * Plays timed camera shots and changes camera settings on request. CameraFocus works through
 * routines: it brings up a virtual camera, switches player control and the HUD, and later hands
 * them back, either by itself or when FocusEnd is called. The smaller components aim a virtual
 * camera at the player's model, change the camera update mode, set the brain's blend or destroy
 * their own object.
 */
#include "player/CameraFocus.hpp"

#include "core/GameManager.hpp"
#include "level/UIManager.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "player/CameraManager.hpp"
#include "player/CharacterController.hpp"
#include "player/ControllerInputManager.hpp"

namespace Nook {

namespace {

// The manager's brain comes first, then the one on the main camera. The result can be null, so
// callers check it.
platform::CameraBrain* Brain() {
    if (CameraManager* cm = CameraManager::Instance(); cm && cm->CameraBrain) return cm->CameraBrain.Get();
    if (platform::Camera* main = platform::Camera::Main()) return main->GetComponent<platform::CameraBrain>();
    return nullptr;
}

} // namespace

void CameraFocus::Describe(platform::TypeInfo<CameraFocus>& t) {
    t.Field("FocusTimer", &CameraFocus::FocusTimer);
    t.Field("Priority", &CameraFocus::Priority);
    t.Field("BlendModeStart", &CameraFocus::BlendModeStart);
    t.Field("BlendModeEnd", &CameraFocus::BlendModeEnd);
    t.Field("OffControls", &CameraFocus::OffControls);
    t.Field("OnControls", &CameraFocus::OnControls);
    t.Field("StartDelay", &CameraFocus::StartDelay);
    t.Field("StartEventDelay", &CameraFocus::StartEventDelay);
    t.Field("EndEventDelay", &CameraFocus::EndEventDelay);
    t.Field("EndManually", &CameraFocus::EndManually);
    t.Field("VirtualCameraFocus", &CameraFocus::VirtualCameraFocus);
    t.Field("FollowPlayer", &CameraFocus::FollowPlayer);
    t.Field("LookAtPlayer", &CameraFocus::LookAtPlayer);
    t.Field("DisableAtEnd", &CameraFocus::DisableAtEnd);
    t.Field("On_VirtualCameraFocus_Start", &CameraFocus::On_VirtualCameraFocus_Start);
    t.Field("On_VirtualCameraFocus_End", &CameraFocus::On_VirtualCameraFocus_End);
    t.Operation<&CameraFocus::Focus>("Focus");
    t.Operation<&CameraFocus::FocusEnd>("FocusEnd");
}

void CameraFocus::Start() {
    // Keeps the shot's camera inactive until a focus begins.
    if (VirtualCameraFocus) VirtualCameraFocus->gameObject().SetActive(false);
}

void CameraFocus::Focus() {
    StartRoutine(FocusNumerator());
}

void CameraFocus::FocusEnd() {
    StartRoutine(EndManulayNumerator());
}

void CameraFocus::SetBrainBlend(const platform::CameraBlendDefinition& blend) {
    if (platform::CameraBrain* brain = Brain()) brain->DefaultBlend = blend;
}

void CameraFocus::SetControl(bool value) {
    if (GameManager* gm = GameManager::Instance(); gm && gm->Controller) gm->Controller->CanControl = value;
}

// Follow and LookAt are not cleared, so the camera keeps its targets for the next shot.
void CameraFocus::Release() {
    if (!VirtualCameraFocus) return;
    VirtualCameraFocus->gameObject().SetActive(false);
    VirtualCameraFocus->Priority = 0;
}

void CameraFocus::GiveControlBack() {
    // Listeners of the end event run before the HUD and the controls change back.
    On_VirtualCameraFocus_End.Invoke();
    // The HUD gets the opposite of the control flag: OnControls true means Focus(false) and
    // CanControl true.
    if (UIManager* hud = UIManager::For("Focus")) hud->Focus(!OnControls);
    SetControl(OnControls);
}

// With StartDelay 1, StartEventDelay 0.5 and FocusTimer 3, the camera comes up at about 1 s, the
// start event fires at 1.5 s, the end blend is set at 4.5 s and the camera is released at 4.6 s.
platform::Routine CameraFocus::FocusNumerator() {
    co_await platform::WaitSeconds(StartDelay);
    // Set before the camera becomes active, so the brain already has this blend when the shot
    // starts.
    SetBrainBlend(BlendModeStart);
    if (VirtualCameraFocus) {
        VirtualCameraFocus->gameObject().SetActive(true);
        VirtualCameraFocus->Priority = Priority;
        GameManager* gm = GameManager::Instance();
        if (gm && gm->Player) {
            if (FollowPlayer) VirtualCameraFocus->Follow = gm->Player;
            if (LookAtPlayer) VirtualCameraFocus->LookAt = gm->Player;
        }
    }
    // OffControls true puts the HUD in focus mode and takes control from the player; false does
    // the reverse.
    if (UIManager* hud = UIManager::For("Focus")) hud->Focus(OffControls);
    SetControl(!OffControls);
    co_await platform::WaitSeconds(StartEventDelay);
    On_VirtualCameraFocus_Start.Invoke();
    co_await platform::WaitSeconds(FocusTimer);
    // The return blend is put on the brain shortly before the camera is released.
    SetBrainBlend(BlendModeEnd);
    co_await platform::WaitSeconds(0.1f);
    // With EndManually the camera stays up and the controls stay as set above until FocusEnd runs
    // the remaining steps.
    if (EndManually) co_return;
    Release();
    co_await platform::WaitSeconds(EndEventDelay);
    GiveControlBack();
}

platform::Routine CameraFocus::EndManulayNumerator() {
    // No blend is set here, so the return uses whatever the brain holds by now, which is
    // BlendModeEnd once FocusNumerator has got that far.
    Release();
    co_await platform::WaitSeconds(EndEventDelay);
    GiveControlBack();
    // Comes last, after the end event and the return of control.
    gameObject().SetActive(!DisableAtEnd);
}

void CameraTargetSetPlayer::Describe(platform::TypeInfo<CameraTargetSetPlayer>& t) {
    t.Field("SetFollow", &CameraTargetSetPlayer::SetFollow);
    t.Field("SetLookAt", &CameraTargetSetPlayer::SetLookAt);
}

void CameraTargetSetPlayer::OnEnable() {
    StartRoutine(SetTargets());
}

platform::Routine CameraTargetSetPlayer::SetTargets() {
    // The manager may not exist yet when this component is enabled, so it is polled once a frame.
    while (!GameManager::Instance())
        co_await platform::NextFrame();
    auto* cam = GetComponent<platform::VirtualCamera>();
    GameManager* gm = GameManager::Instance();
    CharacterController* character = gm->Player ? gm->Player->GetComponent<CharacterController>() : nullptr;
    // Aims at the transform of m_Character, not at the player object that CameraFocus follows.
    platform::Transform* model =
        character && character->m_Character ? &character->m_Character->transform() : nullptr;
    // Without a camera or a model the existing targets are left alone.
    if (!cam || !model) co_return;
    if (SetFollow) cam->Follow = model;
    if (SetLookAt) cam->LookAt = model;
}

void CameraUpdateChanger::Describe(platform::TypeInfo<CameraUpdateChanger>& t) {
    t.Field("m_UpdateMethod", &CameraUpdateChanger::m_UpdateMethod);
    t.Operation<&CameraUpdateChanger::ChangeCameraUpdateMode>("ChangeCameraUpdateMode");
}

void CameraUpdateChanger::ChangeCameraUpdateMode() {
    if (CameraManager* cm = CameraManager::Instance()) cm->ChangeCameraUpdateMode(m_UpdateMethod);
}

} // namespace Nook

void MainCameraBlendController::Describe(platform::TypeInfo<MainCameraBlendController>& t) {
    t.Field("Blend", &MainCameraBlendController::Blend);
    t.Operation<&MainCameraBlendController::setCamera>("setCamera");
}

void MainCameraBlendController::setCamera() {
    platform::CameraBrain* brain = Nook::Brain();
    if (!brain) return;
    // The blend is swapped while the brain is disabled. The brain ends up enabled even if it was
    // off before, and the blend stays until something else, such as CameraFocus, writes
    // DefaultBlend.
    brain->SetEnabled(false);
    brain->DefaultBlend = Blend;
    brain->SetEnabled(true);
}

void DestroyThisCamera::Awake() {
    // Passes the whole object to Destroy, not just this component.
    world().Destroy(&gameObject());
}
