#pragma once
// Nook::CameraManager: the play scene's camera rig. It holds the brain, the player's
// free-look camera and the shake source, and every frame feeds the free-look axes from the
// look input while the player has control.

#include "core/CallbackList.hpp"
#include "core/SingleInstance.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/camera/CameraBrain.hpp"
#include "platform/camera/FreeLookCamera.hpp"
#include "platform/camera/ImpulseSource.hpp"
#include "platform/object/Component.hpp"

namespace Nook {

class GameManager;
class ControllerInputManager;

class CameraManager : public platform::Behaviour,
                      public SingleInstance<CameraManager>,
                      public IUpdateOptimizer {
  public:
    bool InitFromGameManager = true;
    platform::Ref<platform::CameraBrain> CameraBrain;
    platform::Ref<platform::FreeLookCamera> MainCamera;
    platform::Ref<platform::ImpulseSource> DefaultCameraShaker;
    platform::Ref<platform::Camera> camera;
    platform::Ref<GameManager> gameManager;
    platform::Ref<ControllerInputManager> Controller;

    static void Describe(platform::TypeInfo<CameraManager>& t);
    void Awake() override;
    void Start() override;
    void OnEnable() override { AddUpdate(); }
    void OnDisable() override { RemoveUpdate(); }

    void Init();
    void Shake();
    void ChangeCameraUpdateMode(platform::CameraUpdateMethod m_UpdateMethod);
    void CameraRotateTo(float X);
    void BlendModeChange(const platform::CameraBlendDefinition& Blend);
    void CameraInputCheck();

    void AddUpdate() override;
    void RemoveUpdate() override;
    void TickUpdate() override { CameraInputCheck(); }
};

} // namespace Nook
