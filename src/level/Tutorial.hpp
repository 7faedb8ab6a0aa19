#pragma once
// The first-run tutorial's two parts. TutorialPrefCheck runs its reactions only the first
// time, remembered under its own settings key. Tutorial_ is a pointer on a pixel-laid-out HUD
// canvas (the hand) that sits over a target in the world, or sweeps back and forth between
// two targets to show a drag or a path.

#include "platform/object/Component.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>

#include <string>

namespace platform {
class Transform;
}

class TutorialPrefCheck : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<TutorialPrefCheck>& t);

    std::string Pref; // 0 or missing: this step has not been shown yet
    platform::EventList IfFirstTime;

    void Check();
    // 0 shows the step again next time.
    void ChangeStatus(int status);
};

class Tutorial_ : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<Tutorial_>& t);

    float Lerp_Speed = 1.0f; // sweeps per second
    bool canMove = true;
    platform::Ref<platform::Transform> singleTarget;
    bool multipleTarget = false;
    float timer = 0.0f;
    platform::Ref<platform::Transform> target_1;
    platform::Ref<platform::Transform> target_2;
    glm::vec3 offset_t1{0.0f};
    glm::vec3 offset_t2{0.0f};

    void OnEnable() override { canMove = true; }
    void Update() override;

    void Target1(platform::Transform* target) { target_1 = target; }
    void Target2(platform::Transform* target) { target_2 = target; }
    void MoveStatus(bool moveStatus) { canMove = moveStatus; }

    // 0 rising to 1 and falling back to 0, one sweep per unit of `t`.
    static float PingPong(float t);
};

// WorldToScreen: keeps its HUD element over a point of the world, projected through the main
// camera every frame. A point behind the camera lands on its mirror image and one outside the
// view off the screen: the marker is neither hidden nor clamped.
class WorldToScreen : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<WorldToScreen>& t);

    platform::Ref<platform::Transform> ObjectToFollow;

    void Update() override;
};
