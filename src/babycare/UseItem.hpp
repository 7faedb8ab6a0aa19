#pragma once
// UseItem: a wash station or a milk station (or both, by its two flags). It takes the held
// item out of the mother's hands, glides it to the station's point while the water (or
// milk) runs, marks it washed (or full), leaves it at a resting point and frees her hands.

#include "platform/object/Component.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/runtime/Routine.hpp"

#include <glm/glm.hpp>

#include <string>

class Items;

class UseItem : public platform::Behaviour {
  public:
    static constexpr float StationHold = 5.0f;   // seconds the station holds the item
    static constexpr float PauseAtTarget = 2.0f; // seconds at the station's point
    static constexpr float FinalGlide = 1.0f;    // seconds to the resting point
    // The glide to the station's point is cut to this so that all glides end within the hold.
    static constexpr float LongestLerp = StationHold - PauseAtTarget - FinalGlide - 0.1f;

    platform::Ref<platform::GameObject> washTrigger;
    platform::Ref<platform::GameObject> milkTrigger;
    platform::Ref<platform::ParticleSystem> runningWaterFx;
    platform::Ref<platform::Transform> target;
    platform::Ref<platform::Transform> finalPos;
    float lerpDuration = 0.0f; // seconds; set in the scene, below 2
    bool washStation = false;
    bool milkStation = false;
    platform::Ref<platform::GameObject> bottleCap;
    platform::Ref<platform::GameObject> item;
    glm::vec3 positionToMoveTo{0.0f};
    glm::vec3 finalPosition{0.0f};

    static void Describe(platform::TypeInfo<UseItem>& t);

    void Start() override;
    // Hiding the station (a drop or a give while it works) ends its routines: the work is
    // finished at once instead, so the item is not left half-done.
    void OnDisable() override;
    void Wash();
    // The station is washing or filling `obj` right now.
    bool IsWorkingOn(const platform::GameObject* obj) const { return working && obj && item.Get() == obj; }
    platform::Routine WashObjRoutine();
    platform::Routine FillMilk();
    platform::Routine LerpPosition(glm::vec3 targetPosition, float duration);
    platform::Routine LerpFinal(glm::vec3 targetPosition, float duration);

  private:
    bool working = false; // between the start of a wash or fill and its end

    void SetWaterFx(bool on);
    void Finish();
    float GlideSeconds();
    // The item's data when this station takes it; a toy is refused with `refusal`.
    Items* StationItem(const std::string& refusal);
    // Moves the item from where it is to `target`; `arrived` is false when it went meanwhile.
    platform::Routine Glide(glm::vec3 target, float duration, bool keepUpright, bool& arrived);
};
