#pragma once
// Nook::CameraFocus: a timed focus shot. It raises its own virtual camera above the player's
// for FocusTimer seconds with its own blends, optionally takes control away meanwhile, and
// fires scene events at the start and the end.

#include "platform/camera/CameraBlend.hpp"
#include "platform/camera/CameraBrain.hpp"
#include "platform/camera/VirtualCamera.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/runtime/Routine.hpp"

namespace Nook {

class CameraFocus : public platform::Behaviour {
  public:
    float FocusTimer = 5.0f;
    int Priority = 11;
    platform::CameraBlendDefinition BlendModeStart{platform::BlendStyle::EaseInOut, 2.0f, {}};
    platform::CameraBlendDefinition BlendModeEnd{platform::BlendStyle::EaseInOut, 2.0f, {}};
    bool OffControls = true;
    bool OnControls = true;
    float StartDelay = 0.0f;
    float StartEventDelay = 0.0f;
    float EndEventDelay = 0.0f;
    bool EndManually = false;
    platform::Ref<platform::VirtualCamera> VirtualCameraFocus;
    bool FollowPlayer = false;
    bool LookAtPlayer = false;
    bool DisableAtEnd = true;
    platform::EventList On_VirtualCameraFocus_Start;
    platform::EventList On_VirtualCameraFocus_End;

    static void Describe(platform::TypeInfo<CameraFocus>& t);
    void Start() override;
    void Focus();
    void FocusEnd();

  private:
    platform::Routine FocusNumerator();
    platform::Routine EndManulayNumerator();
    void SetBrainBlend(const platform::CameraBlendDefinition& blend);
    void Release();
    void GiveControlBack();
    void SetControl(bool value);
};

// Points the virtual camera on its object at the player's animated model, once the game
// manager exists.
class CameraTargetSetPlayer : public platform::Behaviour {
  public:
    bool SetFollow = true;
    bool SetLookAt = true;
    static void Describe(platform::TypeInfo<CameraTargetSetPlayer>& t);
    void OnEnable() override;

  private:
    platform::Routine SetTargets();
};

// Switches the camera brain's update method when scene events ask.
class CameraUpdateChanger : public platform::Behaviour {
  public:
    platform::CameraUpdateMethod m_UpdateMethod = platform::CameraUpdateMethod::SmartUpdate;
    static void Describe(platform::TypeInfo<CameraUpdateChanger>& t);
    void ChangeCameraUpdateMode();
};

} // namespace Nook

// Swaps the camera brain's default blend when scene events ask.
class MainCameraBlendController : public platform::Behaviour {
  public:
    platform::CameraBlendDefinition Blend{platform::BlendStyle::HardIn, 0.5f, {}};
    static void Describe(platform::TypeInfo<MainCameraBlendController>& t);
    void setCamera();
};

// Removes the camera object it sits on as soon as it is created (an editor-only camera).
class DestroyThisCamera : public platform::Behaviour {
  public:
    void Awake() override;
};
