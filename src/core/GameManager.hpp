#pragma once
// Nook::GameManager: the play scene's spine. It owns the init, per-frame and fixed-step
// callback lists that the other managers join, holds the references to the player, and
// offers the scene-wide operations that scene events call by name.

#include "core/CallbackList.hpp"
#include "core/SingleInstance.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/FullBodyBipedIK.hpp"
#include "platform/object/Component.hpp"
#include "platform/object/Transform.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/runtime/Routine.hpp"

#include <functional>
#include <string>

namespace Nook {

class ControllerInputManager;

class GameManager : public platform::Behaviour, public SingleInstance<GameManager> {
  public:
    CallbackList m_InitAllBehavior;
    CallbackList m_TickUpdate;
    CallbackList m_FixedTickUpdate;

    platform::Ref<platform::FullBodyBipedIK> Body;
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::Transform> PlayerLookAtTarget;
    platform::Ref<platform::Transform> Player;
    platform::Ref<platform::GameObject> PlayerMesh;
    platform::Ref<platform::GameObject> playerArms;
    platform::Ref<ControllerInputManager> Controller; // set on the first frame from Player

    static void Describe(platform::TypeInfo<GameManager>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void SetControlls(bool value);
    void SetPlayerPosition(platform::Transform* t);
    void TimeScale(float time);
    void MyFocus(float t);
    platform::Routine MyFocusRoutine(float t);
    void ResetGame();
    void ShowAdds();
    void RewardedAds();
    void LogAnalyticsEvent(const std::string& str);

    // Whether the first-frame routine has run the init list.
    bool Initialised() const { return initialised; }

  private:
    platform::Routine InitAllBehavior();
    bool initialised = false;
};

} // namespace Nook
