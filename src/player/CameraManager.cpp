/*
 * Feeds the free-look camera's two axes from the player's look input and offers one-shot calls for
 * shake, blend, update method and orbit angle. Awake claims the single instance and either leaves
 * Init to the game manager's m_InitAllBehavior list or, with InitFromGameManager off, to Start.
 * Init caches the camera and the player's Controller. From OnEnable to OnDisable the manager sits
 * in m_TickUpdate, and each tick runs CameraInputCheck on those cached references.
 */
#include "player/CameraManager.hpp"

#include "core/GameManager.hpp"
#include "platform/input/Input.hpp"
#include "player/ControllerInputManager.hpp"
#include "progress/GameSettings.hpp"

namespace Nook {

void CameraManager::Describe(platform::TypeInfo<CameraManager>& t) {
    t.Field("InitFromGameManager", &CameraManager::InitFromGameManager);
    t.Field("CameraBrain", &CameraManager::CameraBrain);
    t.Field("MainCamera", &CameraManager::MainCamera);
    t.Field("DefaultCameraShaker", &CameraManager::DefaultCameraShaker);
    t.Operation<&CameraManager::Init>("Init");
    t.Operation<&CameraManager::Shake>("Shake");
    t.Operation<&CameraManager::ChangeCameraUpdateMode>("ChangeCameraUpdateMode");
    t.Operation<&CameraManager::CameraRotateTo>("CameraRotateTo");
}

void CameraManager::Awake() {
    Claim(this);
    if (InitFromGameManager)
        if (GameManager* gm = GameManager::Instance()) gm->m_InitAllBehavior.Join<&CameraManager::Init>(this);
}

void CameraManager::Start() {
    if (!InitFromGameManager) Init();
}

void CameraManager::Init() {
    gameManager = GameManager::Instance();
    camera = CameraBrain ? CameraBrain->GetComponent<platform::Camera>() : nullptr;
    if (MainCamera) {
        // Only this manager drives the orbit.
        MainCamera->XAxis.InputAxisName.clear();
        // With no axis name left, the orbit turns only by the InputValue that CameraInputCheck
        // writes.
        MainCamera->YAxis.InputAxisName.clear();
    }
    // Without a player at this moment Controller is null, and CameraInputCheck then feeds zeros.
    Controller = gameManager && gameManager->Player
                     ? gameManager->Player->GetComponent<ControllerInputManager>()
                     : nullptr;
}

void CameraManager::Shake() {
    // The player may turn the shake off; the rest of the moment (splash, flinch) stays.
    if (!progress::GameSettings::ScreenShake()) return;
    if (DefaultCameraShaker) DefaultCameraShaker->GenerateImpulse();
}

void CameraManager::ChangeCameraUpdateMode(platform::CameraUpdateMethod m_UpdateMethod) {
    if (CameraBrain) CameraBrain->UpdateMethod = m_UpdateMethod;
}

void CameraManager::CameraRotateTo(float X) {
    // Writes the axis position itself rather than its input, so the horizontal orbit jumps to X.
    if (MainCamera) MainCamera->XAxis.Value = X;
}

void CameraManager::BlendModeChange(const platform::CameraBlendDefinition& Blend) {
    if (CameraBrain) CameraBrain->DefaultBlend = Blend;
}

void CameraManager::CameraInputCheck() {
    if (!MainCamera) return;
    if (Controller && Controller->CanControl) {
        const glm::vec2 look = ControllerInputManager::LookAxes();
        MainCamera->YAxis.InputValue = look.y;
        MainCamera->XAxis.InputValue = look.x;
    } else {
        // The zeros overwrite the last look values, which would otherwise stay in the axes and
        // keep the orbit turning.
        MainCamera->YAxis.InputValue = 0.0f;
        MainCamera->XAxis.InputValue = 0.0f;
    }
}

void CameraManager::AddUpdate() {
    if (GameManager* gm = GameManager::Instance()) gm->m_TickUpdate.Join<&CameraManager::TickUpdate>(this);
}

void CameraManager::RemoveUpdate() {
    if (GameManager* gm = GameManager::Instance()) gm->m_TickUpdate.Leave<&CameraManager::TickUpdate>(this);
}

} // namespace Nook
