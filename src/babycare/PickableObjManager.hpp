#pragma once
// PickableObjManager: what the mother does with the house through the crosshair. Every frame
// it casts a ray from the main camera through the screen centre and, by the aimed object's
// tag and what she already carries, shows the object's name and the pick-up or use button.
// Pick-up puts the object on the hand anchor for its item id, drop hands it back to physics,
// use gives the held item to the baby or puts the carried baby into its bed or chair.

#include "core/SingleInstance.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/object/Component.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/runtime/Routine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <vector>

class ItemChecker;
class Items;

class PickableObjManager : public platform::Behaviour, public Nook::SingleInstance<PickableObjManager> {
  public:
    static constexpr int HeldLayer = 9;
    static constexpr float PickUpDelay = 0.1f; // seconds between the pick-up animation and the attach

    platform::Ref<platform::GameObject> bottleContainer;
    platform::Ref<platform::GameObject> pacifierContainer;
    platform::Ref<platform::GameObject> planeContainer;
    platform::Ref<platform::GameObject> trainContainer;
    platform::Ref<platform::GameObject> bearContainer;
    platform::Ref<platform::GameObject> babyContainer;
    platform::Ref<platform::Button> pickUpBtn;
    platform::Ref<platform::Button> dropBtn; // shown and hidden by the scene
    platform::Ref<platform::Button> useBtn;
    std::string selectableTag = "Pickable";
    std::string useObjectTag = "UseObject";
    platform::Ref<platform::Animator> aimAnimation; // the crosshair; bool "isPickable"
    platform::Ref<platform::Text> objName;
    platform::LayerMask defaultLayer = 0;
    platform::LayerMask playerLayer = 0;
    float rayDistance = 0.0f; // metres; set in the scene
    platform::Ref<platform::Transform> _selection;
    platform::Ref<platform::GameObject> currObj;
    platform::Ref<platform::GameObject> baby;
    bool holdingObj = false;
    bool isBaby = false;
    std::string lookingAtKey;
    std::string currentKey;
    std::vector<platform::Ref<platform::GameObject>> PickedItems;
    platform::Ref<ItemChecker> babyItemChecker;

    static void Describe(platform::TypeInfo<PickableObjManager>& t);

    // The hand container that holds items of `id` ("bottle", "baby", ...); null for none.
    platform::GameObject* ContainerFor(const std::string& id) const;

    void Awake() override { Claim(this); }
    void Start() override;
    void Update() override;

    void PickThisObject();
    platform::Routine PickUpObjWait();
    void DropThisObject();
    void UseThisObject();
    void GiveToBaby();
    void PutBabyToSleep();
    void PutBabyDown();
    void UnparentThisObject();
    void RemoveFromList();
    void SetPickedItemPosition();
    static void MoveToLayer(platform::Transform* root, int layer);

  private:
    void Aim();
    void ShowAimed(platform::Transform& node, platform::Button* button);
    std::string LabelDescription() const;
    void RemovePicked(const platform::GameObject* obj);
    // Hides the wash and milk stations; with `runExitReactions`, a station the mother stands
    // in also runs its leave reactions (so its Use button goes away).
    void CloseStations(bool runExitReactions);
    static void SetShown(platform::Button* button, bool shown);
    static void SetPhysicsHeld(platform::GameObject& obj, bool held);
    static void SetBoxCollider(platform::GameObject& obj, bool enabled);
    static ItemChecker* CheckerOf(platform::GameObject* obj);
    void ShowArms(bool shown);
    void PlaceBaby(const char* anchorName, platform::GameObject* anchor, const char* action);
};
