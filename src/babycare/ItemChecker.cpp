/*
 * Runs the baby's side of a request: AssignTask stores the wanted id, and a given item is later
 * compared with it. The giver appends the item to BabyObjects and calls CheckItem, whose routine
 * waits, judges the front entry and ends either in crying and a failed activity or in
 * TaskCompleteSequence, which counts the task and starts DiscardItem. The request is one static
 * string, so assigning it through one checker changes what the others expect.
 */
#include "babycare/ItemChecker.hpp"

#include "babycare/Items.hpp"
#include "babycare/PickableObjManager.hpp"
#include "core/ActionTrigger.hpp"
#include "core/WarnOnce.hpp"
#include "level/ActivityManager.hpp"
#include "level/TaskManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/object/Transform.hpp"
#include "platform/physics/Rigidbody.hpp"

#include <algorithm>

// The request and the audio source are not registered: both are filled in at run time.
void ItemChecker::Describe(platform::TypeInfo<ItemChecker>& t) {
    t.Field("BabyObjects", &ItemChecker::BabyObjects);
    t.Field("requiredItemSprite", &ItemChecker::requiredItemSprite);
    t.Field("thinkingCloud", &ItemChecker::thinkingCloud);
    t.Field("bottleContainer", &ItemChecker::bottleContainer);
    t.Field("pacifierContainer", &ItemChecker::pacifierContainer);
    t.Field("planeToyContainer", &ItemChecker::planeToyContainer);
    t.Field("trainToyContainer", &ItemChecker::trainToyContainer);
    t.Field("bearToyContainer", &ItemChecker::bearToyContainer);
    t.Field("babyCrib", &ItemChecker::babyCrib);
    t.Field("babyChair", &ItemChecker::babyChair);
    t.Field("bottleSprite", &ItemChecker::bottleSprite);
    t.Field("pacifierSprite", &ItemChecker::pacifierSprite);
    t.Field("planeToySprite", &ItemChecker::planeToySprite);
    t.Field("trainToySprite", &ItemChecker::trainToySprite);
    t.Field("bearToySprite", &ItemChecker::bearToySprite);
    t.Field("sleepSprite", &ItemChecker::sleepSprite);
    t.SoundField("happySound", &ItemChecker::happySound);
    t.SoundField("crySound", &ItemChecker::crySound);
    t.SoundField("cooSound1", &ItemChecker::cooSound1);
    t.SoundField("cooSound2", &ItemChecker::cooSound2);
    t.Operation<&ItemChecker::AssignTask>("AssignTask");
    t.Operation<&ItemChecker::ShowBabyCloud>("ShowBabyCloud");
    t.Operation<&ItemChecker::GiveToBaby>("GiveToBaby");
    t.Operation<&ItemChecker::PlaySound>("PlaySound");
    t.Operation<&ItemChecker::CheckItem>("CheckItem");
}

// A baby that wakes with a newly loaded House wants nothing until its level asks: the last
// level's request would otherwise carry over (level 4's nap into level 5, where laying the
// baby back in its crib would count as a task done).
void ItemChecker::Awake() {
    currentTask.clear();
}

// The source is looked up on the checker's own object. Until this has run, or if there is none,
// Play stays silent.
void ItemChecker::Start() {
    audiosos = GetComponent<platform::AudioSource>();
}

void ItemChecker::ShowPicture(const Sprite& sprite) {
    if (requiredItemSprite) requiredItemSprite->Sprite = sprite;
}

// The id is stored before a picture is chosen, so an unknown id still becomes the request while
// the old picture stays. "sleep" is the request that PickableObjManager::PutBabyToSleep compares
// with when the baby is laid down.
void ItemChecker::AssignTask(const std::string& task) {
    currentTask = task;
    if (task == "bottle")
        ShowPicture(bottleSprite);
    else if (task == "pacifier")
        ShowPicture(pacifierSprite);
    else if (task == "plane")
        ShowPicture(planeToySprite);
    else if (task == "train")
        ShowPicture(trainToySprite);
    else if (task == "bear")
        ShowPicture(bearToySprite);
    else if (task == "sleep")
        ShowPicture(sleepSprite);
    else
        platform::Log("Sprite not set.");
}

void ItemChecker::ShowBabyCloud(bool state) {
    if (thinkingCloud) thinkingCloud->SetActive(state);
}

// Shows the current request's picture again and logs it. It neither moves nor judges an item:
// PickableObjManager::GiveToBaby does the moving and CheckItem the judging.
void ItemChecker::GiveToBaby() {
    const std::string& task = currentTask;
    if (task == "bottle") {
        ShowPicture(bottleSprite);
        platform::Log("Feed the baby with milk bottle!");
    } else if (task == "pacifier") {
        ShowPicture(pacifierSprite);
        platform::Log("Pacifier Mission!");
    } else if (task == "plane") {
        ShowPicture(planeToySprite);
        platform::Log("Plane Mission!");
    } else if (task == "train") {
        ShowPicture(trainToySprite);
        platform::Log("Train Mission!");
    } else if (task == "bear") {
        ShowPicture(bearToySprite);
        platform::Log("Bear Mission!");
    } else {
        platform::Log("Incorrect intelligence level.");
    }
}

void ItemChecker::Play(const std::string& clip) {
    if (audiosos) audiosos->PlayOneShot(clip);
}

void ItemChecker::PlaySound() {
    Play(cooSound2);
}

// The coo answers the give at once; the verdict follows from a routine of its own after
// VerdictDelay.
void ItemChecker::CheckItem() {
    Play(cooSound1);
    StartRoutine(CheckIfItemIsOk());
}

// SetAction takes no argument, so the action's name has to be stored in the trigger first. Without
// a trigger only a warning is logged, and the calling routine goes on to count or fail as usual.
void ItemChecker::Perform(platform::GameObject& who, const std::string& action) {
    auto* trigger = who.GetComponent<Nook::ActionTrigger>();
    if (!trigger) {
        platform::LogWarning("'" + who.Name() + "' has no ActionTrigger for '" + action + "'");
        return;
    }
    trigger->ActionToPerform = action;
    trigger->SetAction();
}

void ItemChecker::FailActivity() {
    if (Nook::ActivityManager* activities = Nook::ActivityManager::Instance())
        activities->CurrentActivityFailed();
    else
        Nook::WarnOnce("LEVEL: no activity manager, CurrentActivityFailed skipped");
}

// Counted from the give, a wrong item brings the cry sound at 1.5 s, the crying action at 2.5 s
// and the failure at 4.3 s. A right but unready item brings sound and action together at 1.5 s and
// the failure at 3.3 s.
platform::Routine ItemChecker::CheckIfItemIsOk() {
    co_await platform::WaitSeconds(VerdictDelay);
    // The list is read only after the wait, so it may have been emptied or its object may be gone
    // by now.
    if (BabyObjects.empty() || !BabyObjects.front()) {
        platform::LogWarning("ItemChecker: nothing given to judge");
        co_return;
    }
    const Items* d = BabyObjects.front()->GetComponent<Items>();
    const std::string id = d ? d->id : std::string();
    if (id != currentTask) {
        Play(crySound);
        co_await platform::WaitSeconds(WrongItemCryDelay);
        platform::Log("it is not " + currentTask);
        Perform(gameObject(), "Cry");
        co_await platform::WaitSeconds(CryToFailure);
        FailActivity();
        co_return;
    }
    // For a bottle one flag is enough: full but unwashed passes, and so does washed but empty. The
    // id test also guards d, since id can be "bottle" only when an Items component was found.
    if (id == "bottle" && !d->isFull && !d->isWashed) {
        Play(crySound);
        Perform(gameObject(), "Cry");
        co_await platform::WaitSeconds(CryToFailure);
        FailActivity();
        platform::Log("bottle not full " + currentTask);
        co_return;
    }
    if (id == "pacifier" && !d->isWashed) {
        Play(crySound);
        Perform(gameObject(), "Cry");
        co_await platform::WaitSeconds(CryToFailure);
        FailActivity();
        co_return;
    }
    // The toys get here on a matching id alone; their flags are not looked at.
    StartRoutine(TaskCompleteSequence());
}

// With the default delays the clap comes 1.5 s after the give, the count at 3 s and the toss at 8
// s. A missing task manager skips the count but not the discard.
platform::Routine ItemChecker::TaskCompleteSequence() {
    Play(happySound);
    Perform(gameObject(), "Clap");
    co_await platform::WaitSeconds(ClapToTaskCount);
    if (TaskManager* tasks = Nook::ActivityManager::CurrentTasks()) tasks->CheckProgress();
    StartRoutine(DiscardItem(DiscardDelay));
}

platform::Routine ItemChecker::DiscardItem(float t) {
    if (BabyObjects.empty()) co_return;
    // Noted before the wait, so the toss acts on the item that was in front when the routine
    // began.
    platform::Ref<platform::GameObject> thrown = BabyObjects.front();
    co_await platform::WaitSeconds(t);
    // The list may have been emptied during the wait, and erasing from an empty vector is
    // undefined.
    if (!BabyObjects.empty()) BabyObjects.erase(BabyObjects.begin());
    if (!thrown) co_return;
    // Taken back off the baby in the meantime, it is hers now: tossing it would pull it out
    // of her hands.
    if (PickableObjManager* hands = PickableObjManager::Instance())
        if (std::find(hands->PickedItems.begin(), hands->PickedItems.end(), thrown) !=
            hands->PickedItems.end())
            co_return;
    thrown->transform().SetParent(nullptr, true);
    if (auto* body = thrown->GetComponent<platform::Rigidbody>()) {
        // Picking the item up made its body kinematic and switched gravity off, and the give
        // leaves that so. Both are undone before the force, because a kinematic body does not
        // respond to forces.
        body->IsKinematic = false;
        body->UseGravity = true;
        body->AddForce(DiscardImpulse, platform::ForceMode::VelocityChange);
    }
}
