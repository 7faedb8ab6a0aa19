/*
 * Drives a character's HumanoidBehavior through a small animator controller and checks that
 * actions start, fade and end as states of the same name. Actions come from DefaultAction on the
 * first frame, from an ActionTrigger, or from a direct SetAction call. Clip events take the
 * reverse path: ActionEvents passes a name to the callbacks that the current action brought along.
 * Since fades take time, tests run the world between a call and its check.
 */
#include "support/TestWorld.hpp"

#include "core/ActionTrigger.hpp"
#include "core/AnimationEventTriggers.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/object/GameObject.hpp"
#include "player/HumanoidBehavior.hpp"

#include <gtest/gtest.h>

using namespace platform;
using Nook::ActionTrigger;
using Nook::HumanoidBehavior;

namespace {

// A character whose animator (on a child) knows the states "None", "Wave" and "Sit".
struct Character {
    testing_support::TestWorld w;
    GameObject* root;
    Animator* anim;
    HumanoidBehavior* body;

    Character() {
        // The file has to be written before Load asks for "Person". It defines no transitions
        // between the states, so a change of state must come from the behavior's own calls.
        w.Content().Write("assets/Person.json", R"({"type": "AnimatorController",
            "Parameters": [{"Name": "Action", "Type": "Bool"}],
            "Layers": [{"Name": "Base", "States": [{"Name": "None"}, {"Name": "Wave"}, {"Name": "Sit"}]}]})");
        root = &w.Create("Nanny");
        GameObject& model = w.Create("Model", &root->transform());
        anim = &model.AddComponent<Animator>();
        LoadContext ctx;
        anim->Controller = w.Engine().Assets().Load<AnimatorController>("Person", ctx);
        body = &root->AddComponent<HumanoidBehavior>();
    }
    // The name doubles as the animator state to play, so it has to be one of the controller's
    // states.
    ActionTrigger& Action(const std::string& name) {
        auto& t = w.Create(name + "Action").AddComponent<ActionTrigger>();
        t.ActionToPerform = name;
        t.Behavior = body;
        return t;
    }
    bool Playing(const std::string& state) { return anim->GetCurrentAnimatorStateInfo(0).IsName(state); }
};

} // namespace

TEST(HumanoidBehavior, StartsTheDefaultActionOnItsFirstFrame) {
    Character c;
    ActionTrigger& sit = c.Action("Sit");
    // The world has not been stepped yet, so the default is in place before the behavior's first
    // frame.
    c.body->DefaultAction = &sit;
    c.w.RunFor(0.3);
    EXPECT_EQ(c.body->m_Animator.Get(), c.anim) << "the animator below the character";
    EXPECT_EQ(c.body->ActionPerforming, "Sit");
    EXPECT_EQ(c.body->CurrentTrigger.Get(), &sit);
    EXPECT_TRUE(c.Playing("Sit"));
    EXPECT_TRUE(c.anim->GetBool("Action"));
}

TEST(HumanoidBehavior, WithoutADefaultActionStartsIdle) {
    Character c;
    c.w.RunFor(0.3);
    EXPECT_TRUE(c.Playing("None"));
    EXPECT_TRUE(c.body->ActionPerforming.empty());
}

TEST(HumanoidBehavior, AnActionFadesInWithTheActionFlagAndStopFadesBackToNone) {
    Character c;
    c.w.Step();
    c.body->SetAction("Wave", nullptr);
    c.w.Step();
    EXPECT_TRUE(c.anim->IsInTransition(0)) << "a 0.1 s cross-fade";
    c.w.RunFor(0.15);
    EXPECT_TRUE(c.Playing("Wave"));
    EXPECT_FALSE(c.anim->IsInTransition(0));
    c.body->StopAction();
    EXPECT_FALSE(c.anim->GetBool("Action"));
    c.w.RunFor(0.15);
    EXPECT_TRUE(c.Playing("None"));
}

TEST(HumanoidBehavior, ClipEventsReachTheActionsCallbacksFirstMatchOnly) {
    Character c;
    auto& callbacks = c.w.Create("Callbacks").AddComponent<Nook::AnimationEventTriggers>();
    callbacks.AnimationCallBacks.resize(3);
    std::vector<std::string> heard;
    const char* names[] = {"Step", "Kiss", "Step"};
    for (int i = 0; i < 3; ++i) {
        callbacks.AnimationCallBacks[i].EventCallBack = names[i];
        // Each listener captures its index by value and records it, which keeps the two "Step"
        // entries apart.
        callbacks.AnimationCallBacks[i].OnEventCallBack.AddListener(
            [&heard, i] { heard.push_back(std::to_string(i)); });
    }
    ActionTrigger& wave = c.Action("Wave");
    c.body->ActionEvents("Step");
    EXPECT_TRUE(heard.empty()) << "no target before an action sets one";
    wave.AnimationEvents = &callbacks;
    wave.SetAction();
    EXPECT_EQ(c.body->AnimationTriggers.Get(), &callbacks);
    // "Step" matches entries 0 and 2 but runs only 0, "Kiss" runs 1, and "Jump" matches nothing
    // and is ignored, which leaves {"0", "1"}.
    c.body->ActionEvents("Step");
    c.body->ActionEvents("Kiss");
    c.body->ActionEvents("Jump");
    EXPECT_EQ(heard, (std::vector<std::string>{"0", "1"}));
}
