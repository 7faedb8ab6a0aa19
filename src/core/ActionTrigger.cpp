/*
 * SetAction passes the named action to a humanoid and, if there is a spot to go to, joins the game
 * manager's tick list. TickUpdate then moves the body until its timer runs out and leaves the
 * list. `joined` mirrors membership of that list, which makes repeated joins and leaves harmless.
 * SetAction clears the timer and PositionSet, so each call begins a new move.
 */
#include "core/ActionTrigger.hpp"

#include "core/GameManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/runtime/Engine.hpp"
#include "player/HumanoidBehavior.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Nook {

void ActionTrigger::Describe(platform::TypeInfo<ActionTrigger>& t) {
    t.Field("IsPlayer", &ActionTrigger::IsPlayer);
    t.Field("ActionToPerform", &ActionTrigger::ActionToPerform);
    t.Field("Behavior", &ActionTrigger::Behavior);
    t.Field("AnimationEvents", &ActionTrigger::AnimationEvents);
    t.Field("TeleportPosition", &ActionTrigger::TeleportPosition);
    t.Field("Lerp", &ActionTrigger::Lerp);
    t.Field("LerpSpeed", &ActionTrigger::LerpSpeed);
    t.Field("Ik", &ActionTrigger::Ik);
    t.Field("OnActionStart", &ActionTrigger::OnActionStart);
    t.Field("OnActionStop", &ActionTrigger::OnActionStop);
    t.Field("PositionSetTimer", &ActionTrigger::PositionSetTimer);
    t.Field("PositionLerpTimer", &ActionTrigger::PositionLerpTimer);
    t.Field("PositionSet", &ActionTrigger::PositionSet);
    t.Field("timer", &ActionTrigger::timer);
    t.Operation<&ActionTrigger::SetAction>("SetAction");
    t.Operation<&ActionTrigger::StopAction>("StopAction");
    t.Operation<&ActionTrigger::AddUpdate>("AddUpdate");
    t.Operation<&ActionTrigger::RemoveUpdate>("RemoveUpdate");
}

void ActionTrigger::SetAction() {
    PositionSet = false;
    timer = 0.0f;
    // A Behavior set beforehand wins over the player lookup, and a player found here is kept for
    // later calls.
    if (IsPlayer && !Behavior) {
        GameManager* gm = GameManager::Instance();
        if (gm && gm->Player) Behavior = gm->Player->gameObject().GetComponent<HumanoidBehavior>();
    }
    if (!Behavior) {
        platform::LogWarning("ActionTrigger on '" + gameObject().Name() + "': no humanoid behaviour for '" +
                             ActionToPerform + "'");
        // Leaving here also skips OnActionStart, so the scene does not react to an action that
        // nobody performs.
        return;
    }
    Behavior->SetAction(ActionToPerform, this);
    if (AnimationEvents) Behavior->AnimationTriggers = AnimationEvents;
    if (Ik) Ik->SetIk(true);
    if (TeleportPosition) AddUpdate();
    OnActionStart.Invoke();
}

// OnActionStop is raised even when there is no Behavior to stop.
void ActionTrigger::StopAction() {
    if (Behavior) Behavior->StopAction();
    if (Ik) Ik->SetIk(false);
    OnActionStop.Invoke();
}

void ActionTrigger::AddUpdate() {
    if (joined || !IsActiveAndEnabled()) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        platform::LogWarning("ActionTrigger on '" + gameObject().Name() +
                             "': no game manager to tick the move");
        return;
    }
    gm->m_TickUpdate.Join<&ActionTrigger::TickUpdate>(this);
    joined = true;
}

void ActionTrigger::RemoveUpdate() {
    if (!joined) return;
    // Cleared even if the manager is already gone, so that a later AddUpdate can join again.
    joined = false;
    if (GameManager* gm = GameManager::Claimed()) gm->m_TickUpdate.Leave<&ActionTrigger::TickUpdate>(this);
}

void ActionTrigger::TickUpdate() {
    if (PositionSet) return;
    // The spot or the character is gone: there is nothing left to move, so stop ticking.
    if (!Behavior || !TeleportPosition) {
        RemoveUpdate();
        return;
    }
    platform::Transform& body = Behavior->transform();
    const float dt = platform::Engine::Current().GetTime().DeltaTime();
    if (!Lerp) {
        // Written again on every tick until PositionSetTimer is reached, which holds the body on
        // the spot against other movement. It comes before the timer check, so even a timer of 0
        // places the body once.
        body.SetPositionAndRotation(TeleportPosition->Position(), TeleportPosition->Rotation());
        timer += dt;
        if (timer >= PositionSetTimer) {
            PositionSet = true;
            RemoveUpdate();
        }
        return;
    }
    // A share of the remaining distance, not of the whole: at 60 frames a second and LerpSpeed 2
    // it is 1/30 per tick. After the default 2 s about 2% of the way is left, and the glide ends
    // there without a snap.
    const float k = std::clamp(dt * LerpSpeed, 0.0f, 1.0f);
    body.SetPositionAndRotation(glm::mix(body.Position(), TeleportPosition->Position(), k),
                                glm::slerp(body.Rotation(), TeleportPosition->Rotation(), k));
    timer += dt;
    if (timer >= PositionLerpTimer) {
        PositionSet = true;
        RemoveUpdate();
    }
}

} // namespace Nook
