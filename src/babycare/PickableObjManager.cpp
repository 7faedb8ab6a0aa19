/*
 * Lets the player aim at, pick up, carry, drop and give objects, and put the baby to bed or on its
 * chair. Update casts a ray from the middle of the view and notes the target in currObj, baby and
 * lookingAtKey, which the button operations then use. PickedItems, holdingObj and isBaby together
 * describe the hands and have to agree. A pick-up fills the hands at once but attaches the object
 * after a delay, so a drop or give can come in between. A given item is passed on to the baby's
 * ItemChecker for the verdict.
 */
#include "babycare/PickableObjManager.hpp"

#include "babycare/ItemChecker.hpp"
#include "babycare/Items.hpp"
#include "core/ActionTrigger.hpp"
#include "core/GameManager.hpp"
#include "core/InstanceManager.hpp"
#include "core/TriggerEvents.hpp"
#include "level/ActivityManager.hpp"
#include "level/TaskManager.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/log/Log.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "player/CameraManager.hpp"

#include <algorithm>

using platform::GameObject;
using platform::Transform;

// Of the state that describes the hands only PickedItems is registered; holdingObj, isBaby and the
// aiming notes live at run time only.
void PickableObjManager::Describe(platform::TypeInfo<PickableObjManager>& t) {
    t.Field("bottleContainer", &PickableObjManager::bottleContainer);
    t.Field("pacifierContainer", &PickableObjManager::pacifierContainer);
    t.Field("planeContainer", &PickableObjManager::planeContainer);
    t.Field("trainContainer", &PickableObjManager::trainContainer);
    t.Field("bearContainer", &PickableObjManager::bearContainer);
    t.Field("babyContainer", &PickableObjManager::babyContainer);
    t.Field("pickUpBtn", &PickableObjManager::pickUpBtn);
    t.Field("dropBtn", &PickableObjManager::dropBtn);
    t.Field("useBtn", &PickableObjManager::useBtn);
    t.Field("selectableTag", &PickableObjManager::selectableTag);
    t.Field("useObjectTag", &PickableObjManager::useObjectTag);
    t.Field("aimAnimation", &PickableObjManager::aimAnimation);
    t.Field("objName", &PickableObjManager::objName);
    t.Field("defaultLayer", &PickableObjManager::defaultLayer);
    t.Field("playerLayer", &PickableObjManager::playerLayer);
    t.Field("rayDistance", &PickableObjManager::rayDistance);
    t.Field("PickedItems", &PickableObjManager::PickedItems);
    t.Field("babyItemChecker", &PickableObjManager::babyItemChecker);
    t.Operation<&PickableObjManager::PickThisObject>("PickThisObject");
    t.Operation<&PickableObjManager::DropThisObject>("DropThisObject");
    t.Operation<&PickableObjManager::UseThisObject>("UseThisObject");
    t.Operation<&PickableObjManager::GiveToBaby>("GiveToBaby");
    t.Operation<&PickableObjManager::PutBabyToSleep>("PutBabyToSleep");
    t.Operation<&PickableObjManager::PutBabyDown>("PutBabyDown");
    t.Operation<&PickableObjManager::UnparentThisObject>("UnparentThisObject");
    t.Operation<&PickableObjManager::RemoveFromList>("RemoveFromList");
    t.Operation<&PickableObjManager::SetPickedItemPosition>("SetPickedItemPosition");
}

void PickableObjManager::Start() {
    SetShown(pickUpBtn.Get(), false);
    SetShown(useBtn.Get(), false);
    // Drop and give close the stations through the volume reactions on the station objects
    // themselves; reactions on a child would leave the station's Use button behind.
    if (Nook::InstanceManager* im = Nook::InstanceManager::Instance())
        for (GameObject* station : {im->WashStation.Get(), im->MilkStation.Get()})
            if (station && !station->GetComponent<Nook::TriggerEvents>())
                platform::LogWarning(
                    "PickableObjManager: station '" + station->Name() +
                    "' has no Nook::TriggerEvents of its own; a drop there leaves its Use button");
}

void PickableObjManager::Update() {
    Aim();
}

void PickableObjManager::SetShown(platform::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// What a use target writes into lookingAtKey: the label's own description, which never
// names a baby spot.
std::string PickableObjManager::LabelDescription() const {
    // A label object named "Name" gives "Name (Text)", which matches neither "bed" nor "chair" in
    // UseThisObject.
    return (objName ? objName->gameObject().Name() : std::string("objName")) + " (Text)";
}

// Setting _selection is what makes the next Aim take this display down again.
void PickableObjManager::ShowAimed(Transform& node, platform::Button* button) {
    if (objName) objName->SetText(node.gameObject().Name());
    if (aimAnimation) aimAnimation->SetBool("isPickable", true);
    SetShown(button, true);
    _selection = &node;
}

// Takes down the last display first and then decides afresh, so looking away hides the buttons
// with no separate check. currObj, baby and lookingAtKey are not reset: they keep the last target
// until another one replaces them.
void PickableObjManager::Aim() {
    if (_selection) {
        if (objName) objName->SetText(" ");
        if (aimAnimation) aimAnimation->SetBool("isPickable", false);
        SetShown(pickUpBtn.Get(), false);
        SetShown(useBtn.Get(), false);
        _selection = nullptr;
    }
    platform::Camera* cam = platform::Camera::Main();
    if (!cam) return;
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(cam->ViewportPointToRay({0.5f, 0.5f}), hit, rayDistance)) return;
    Transform& n = hit.Collider->transform();
    GameObject& obj = n.gameObject();
    // With free hands both tags offer the pick-up button, so the baby can be lifted like an item.
    if (!holdingObj) {
        if (obj.CompareTag(selectableTag)) {
            ShowAimed(n, pickUpBtn.Get());
            currObj = &obj;
        } else if (obj.CompareTag(useObjectTag)) {
            ShowAimed(n, pickUpBtn.Get());
            lookingAtKey = LabelDescription();
            currObj = &obj;
        }
    } else if (obj.CompareTag(useObjectTag)) {
        ShowAimed(n, useBtn.Get());
        lookingAtKey = LabelDescription();
        // Only baby is noted here; currObj is not moved to the target, because the hands already
        // hold something.
        baby = &obj;
        platform::Log("Raycast baby!!!!!!!!!!!!");
    }
    // While the baby is carried, objects tagged "Baby" are the spots to put it on. The spot's
    // object name becomes the key, so it must be "bed" or "chair" for UseThisObject to accept it.
    if (isBaby && obj.CompareTag("Baby")) {
        ShowAimed(n, useBtn.Get());
        lookingAtKey = obj.Name();
        currObj = &obj;
    }
}

void PickableObjManager::PickThisObject() {
    StartRoutine(PickUpObjWait());
}

// The hands count as full before the wait, so Aim stops offering pick-ups and a drop can already
// act on the object. Parenting, layer, physics and collider change only after it.
platform::Routine PickableObjManager::PickUpObjWait() {
    if (!currObj) {
        platform::LogWarning("PickThisObject(): nothing aimed at");
        co_return;
    }
    holdingObj = true;
    // The rest of the class treats the front entry as the held object, so the list has to be empty
    // here for the new object to be that one.
    PickedItems.push_back(currObj);
    Items* data = PickedItems.front() ? PickedItems.front()->GetComponent<Items>() : nullptr;
    currentKey = data ? data->id : std::string();
    if (data && data->baby) {
        isBaby = true;
        ShowArms(false);
    }
    // washable is the condition for both stations: a washable item opens the wash station, and one
    // that can also be filled opens the milk station too. An item that can only be filled opens
    // neither.
    if (data && data->washable) {
        if (Nook::InstanceManager* im = Nook::InstanceManager::Instance()) {
            if (im->WashStation) im->WashStation->SetActive(true);
            if (data->canBeFilled && im->MilkStation) im->MilkStation->SetActive(true);
        }
    }
    platform::Log("PickThisObject() was invoked!");
    if (Nook::GameManager* gm = Nook::GameManager::Instance(); gm && gm->animator)
        gm->animator->Play("Pickup");
    if (Nook::CameraManager* cams = Nook::CameraManager::Instance()) cams->Shake();

    // Aiming at a baby spot during the wait moves currObj to the spot; the attach is for
    // what was picked.
    platform::Ref<GameObject> picked = currObj;
    co_await platform::WaitSeconds(PickUpDelay);

    // A drop (or a station) during the wait has already taken the object out of the hands.
    if (!picked || PickedItems.empty() || PickedItems.front() != picked) co_return;
    // The aim may have moved currObj during the wait, and SetPickedItemPosition moves currObj.
    currObj = picked;
    SetPickedItemPosition();
    // Applied after the parenting, so the zero pose puts the object exactly on its container.
    currObj->transform().SetLocalPose(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    MoveToLayer(&currObj->transform(), HeldLayer);
    // The baby keeps its own body settings while carried.
    if (!isBaby) SetPhysicsHeld(*currObj, true);
    // With its box off, the carried object does not catch the aiming ray there.
    SetBoxCollider(*currObj, false);
    platform::Log("Holding " + currObj->Name() + " !");
}

// Gives null both for an unknown id and for a container that is not set, so callers need one test.
GameObject* PickableObjManager::ContainerFor(const std::string& id) const {
    const platform::Ref<GameObject>* containers[] = {&bottleContainer, &pacifierContainer, &planeContainer,
                                                     &trainContainer,  &bearContainer,     &babyContainer};
    // Paired with the array above by position: "train" is at index 3, and so is trainContainer. A
    // new id must be added at the same place in both.
    const char* const ids[] = {"bottle", "pacifier", "plane", "train", "bear", "baby"};
    for (std::size_t i = 0; i < std::size(ids); ++i)
        if (id == ids[i]) return containers[i]->Get();
    return nullptr;
}

// The container is chosen by the front entry's id, but the object moved is currObj, so both must
// be the same object. PickUpObjWait sees to that just before its call.
void PickableObjManager::SetPickedItemPosition() {
    if (PickedItems.empty() || !PickedItems.front() || !currObj) return;
    const Items* data = PickedItems.front()->GetComponent<Items>();
    GameObject* anchor = data ? ContainerFor(data->id) : nullptr;
    if (!anchor) {
        platform::Log("Container not found!");
        return;
    }
    currObj->transform().SetParent(&anchor->transform(), true);
}

// Drop acts on what is in the hands, never on what is merely aimed at: with free hands
// currObj is the aimed object (the baby, say), and after a give it is the item on the baby.
void PickableObjManager::DropThisObject() {
    if (PickedItems.empty() || !PickedItems.front()) return;
    // The exit reactions run inside this call and may change PickedItems, so the test above is no
    // longer enough after it.
    CloseStations(true);
    // A station that was working on the held item has just finished with it and freed the
    // hands: there is nothing left to drop.
    if (PickedItems.empty() || !PickedItems.front()) return;
    // This refers to the object itself and not to the list entry, so it stays usable after
    // RemovePicked has erased the entry.
    GameObject& held = *PickedItems.front();
    // The carried baby leaves the arms with its body settings untouched, as at pick-up.
    if (isBaby) {
        isBaby = false;
        ShowArms(true);
    } else {
        // Gravity comes back and the body stops being kinematic, so the item falls from where it
        // is let go.
        SetPhysicsHeld(held, false);
    }
    SetBoxCollider(held, true);
    held.transform().SetParent(nullptr, true);
    RemovePicked(&held);
    holdingObj = false;
}

// A drop passes true and so runs the stations' exit reactions; a give passes false and only
// switches the stations off. Without an InstanceManager nothing happens.
void PickableObjManager::CloseStations(bool runExitReactions) {
    Nook::InstanceManager* im = Nook::InstanceManager::Instance();
    if (!im) return;
    for (GameObject* station : {im->WashStation.Get(), im->MilkStation.Get()}) {
        if (!station) continue;
        station->SetActive(false);
        if (!runExitReactions) continue;
        // The exit list is invoked directly, whether or not anything has left the station's
        // volume, and after the station has been switched off.
        if (auto* events = station->GetComponent<Nook::TriggerEvents>(); events && events->hasEvents)
            events->OnTriggerExitEvent.Invoke();
    }
}

// One button serves two cases: with the baby in the arms it puts the baby on the spot aimed at,
// otherwise it gives the held item to the baby aimed at.
void PickableObjManager::UseThisObject() {
    if (isBaby) {
        // Any other key leaves the baby in the arms with the state unchanged, so the player can
        // aim again and retry.
        if (lookingAtKey != "bed" && lookingAtKey != "chair") {
            platform::Log("No place for the baby at '" + lookingAtKey + "'");
            return;
        }
        if (PickedItems.empty() || !PickedItems.front()) {
            platform::LogWarning("UseThisObject(): no baby in arms to put down");
            // The flag says the baby is carried but the hands are empty, so the carrying state is
            // reset; otherwise each later use would end here again.
            isBaby = false;
            ShowArms(true);
            holdingObj = false;
            return;
        }
        isBaby = false;
        // PutBabyToSleep and PutBabyDown work on baby, which may still refer to another target, so
        // it is pointed at the object in the arms first.
        baby = PickedItems.front();
        if (lookingAtKey == "bed")
            PutBabyToSleep();
        else
            PutBabyDown();
        return;
    }
    // Looked up before anything changes: with no checker on the target the item stays in the hands
    // and the stations stay as they are.
    ItemChecker* checker = CheckerOf(baby.Get());
    if (PickedItems.empty() || !PickedItems.front() || !holdingObj || !checker) {
        platform::LogWarning("UseThisObject(): no held item or no baby to give it to");
        return;
    }
    CloseStations(false);
    // A station that was working on the item has just put it down at its resting point:
    // it is no longer in the hands to give.
    if (PickedItems.empty() || !PickedItems.front()) return;
    // GiveToBaby works on currObj, which the aim may have moved since the pick-up.
    currObj = PickedItems.front();
    currObj->transform().SetParent(nullptr, true);
    RemovePicked(currObj.Get());
    holdingObj = false;
    GiveToBaby();
    // Must follow GiveToBaby, which parents the item to the baby's anchor; the zero pose then
    // places it exactly there.
    currObj->transform().SetLocalPose(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    // Listed before CheckItem is called, since the verdict reads the front of this list.
    checker->BabyObjects.push_back(currObj);
    checker->CheckItem();
    // With its box back on, the item can be aimed at again and taken back off the baby;
    // DiscardItem allows for that.
    SetBoxCollider(*currObj, true);
}

// Parents currObj to the checker's anchor for its id; the caller sets the pose. The layer is reset
// before the anchor is looked up, so an item with no anchor is on layer 0 too, but unparented.
void PickableObjManager::GiveToBaby() {
    ItemChecker* checker = CheckerOf(baby.Get());
    if (!currObj || !checker) return;
    MoveToLayer(&currObj->transform(), 0);
    const Items* data = currObj->GetComponent<Items>();
    const std::string id = data ? data->id : std::string();
    GameObject* anchor = nullptr;
    bool toy = false;
    if (id == "bottle")
        anchor = checker->bottleContainer.Get();
    else if (id == "pacifier")
        anchor = checker->pacifierContainer.Get();
    else if (id == "plane")
        anchor = checker->planeToyContainer.Get(), toy = true;
    else if (id == "train")
        anchor = checker->trainToyContainer.Get(), toy = true;
    else if (id == "bear")
        anchor = checker->bearToyContainer.Get(), toy = true;
    if (!anchor) {
        platform::Log("Position not found!");
        return;
    }
    currObj->transform().SetParent(&anchor->transform(), true);
    // Reached only when a toy has found its anchor. The bottle and the pacifier bring no action at
    // this point.
    if (toy) ItemChecker::Perform(checker->gameObject(), "ToyJoy");
}

// Callers must have checked baby, which is used here without a test. With no anchor the baby stays
// where it is but still performs the action; anchorName serves only the warning.
void PickableObjManager::PlaceBaby(const char* anchorName, GameObject* anchor, const char* action) {
    platform::Log("BLEH! " + lookingAtKey);
    if (anchor) {
        baby->transform().SetParent(&anchor->transform(), true);
        baby->transform().SetLocalPose(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    } else {
        platform::LogWarning(std::string("PickableObjManager: the baby has no ") + anchorName);
    }
    ItemChecker::Perform(*baby, action);
}

// Any laying down frees the hands, but only a "sleep" request makes it count. For another request
// the baby goes to layer 0, can be lifted again, and no task is checked.
void PickableObjManager::PutBabyToSleep() {
    if (!baby) return;
    ItemChecker* checker = CheckerOf(baby.Get());
    PlaceBaby("babyCrib", checker ? checker->babyCrib.Get() : nullptr, "sleep");
    SetBoxCollider(*baby, true);
    // Read from the static request, so it does not matter which checker the level assigned the
    // task through.
    const bool nap = ItemChecker::currentTask == "sleep";
    // Put to bed for the nap the level asked for, it is left to sleep: out of the crosshair's
    // reach, it cannot be carried off again before the level ends.
    MoveToLayer(&baby->transform(), nap ? platform::Physics::IgnoreRaycastLayer : 0);
    // Does nothing if the baby is not in the list, so this also works when the baby was not being
    // carried.
    RemovePicked(baby.Get());
    holdingObj = false;
    if (nap)
        if (TaskManager* tasks = Nook::ActivityManager::CurrentTasks()) tasks->CheckAllTaskComplete();
}

// The chair counterpart of PutBabyToSleep: the baby goes back to layer 0 with its box on, so it
// can be given items or lifted again. No task is checked here.
void PickableObjManager::PutBabyDown() {
    if (!baby) return;
    ShowArms(true);
    ItemChecker* checker = CheckerOf(baby.Get());
    PlaceBaby("babyChair", checker ? checker->babyChair.Get() : nullptr, "baby_sit");
    MoveToLayer(&baby->transform(), 0);
    SetBoxCollider(*baby, true);
    RemovePicked(baby.Get());
    holdingObj = false;
}

// The object's half of a release: it is detached and its box switched on, while PickedItems and
// holdingObj stay as they are until RemoveFromList runs.
void PickableObjManager::UnparentThisObject() {
    if (!currObj) return;
    SetBoxCollider(*currObj, true);
    currObj->transform().SetParent(nullptr, true);
}

// Looks for currObj, so that must still be the held object. If it is not in the list nothing is
// erased, yet holdingObj is cleared all the same.
void PickableObjManager::RemoveFromList() {
    RemovePicked(currObj.Get());
    holdingObj = false;
}

// Goes through the whole subtree, because each node has a layer of its own and a child left behind
// would still be treated by its old one.
void PickableObjManager::MoveToLayer(Transform* root, int layer) {
    if (!root) return;
    root->gameObject().SetLayer(layer);
    for (Transform* child : root->Children())
        MoveToLayer(child, layer);
}

// Compares by identity and erases the first match. An object that is not in the list is ignored,
// so callers need not check first.
void PickableObjManager::RemovePicked(const GameObject* obj) {
    auto it =
        std::find_if(PickedItems.begin(), PickedItems.end(), [obj](const auto& r) { return r.Get() == obj; });
    if (it != PickedItems.end()) PickedItems.erase(it);
}

// A held body is kinematic and without gravity, so the simulation does not pull it away from the
// container it is parented to.
void PickableObjManager::SetPhysicsHeld(GameObject& obj, bool held) {
    if (auto* body = obj.GetComponent<platform::Rigidbody>()) {
        body->UseGravity = !held;
        body->IsKinematic = held;
    }
}

// Acts on the box of this object only; boxes on its children keep their state.
void PickableObjManager::SetBoxCollider(GameObject& obj, bool enabled) {
    if (auto* box = obj.GetComponent<platform::BoxCollider>()) box->SetEnabled(enabled);
}

// The ray may hit a child of the baby, so the search starts on the object itself and then goes up
// through its parents.
ItemChecker* PickableObjManager::CheckerOf(GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* c = obj->GetComponent<ItemChecker>()) return c;
    return obj->GetComponentInParent<ItemChecker>();
}

// The player's arms are hidden while the baby is carried. Without a game manager or an arms object
// the call does nothing.
void PickableObjManager::ShowArms(bool shown) {
    Nook::GameManager* gm = Nook::GameManager::Instance();
    if (gm && gm->playerArms) gm->playerArms->SetActive(shown);
}
