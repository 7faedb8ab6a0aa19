/*
 * Tests a trigger volume that fires reactions when an object with a listed tag enters or leaves,
 * and a helper on the same object that lends out a button for one click. Volume wires the events
 * to a journal, so a test calls the trigger handlers or clicks the button and then compares the
 * order of the entries. The two parts meet on leaving: a matching exit also hides the lent button.
 * Beside the fixed event lists, each side has room for one replaceable conditional reaction, which
 * runs after its list.
 */
#include "support/TestWorld.hpp"

#include "core/TriggerEvents.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/ui/Button.hpp"
#include "support/TestHud.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using Nook::ButtonEventsAssign;
using Nook::TriggerEvents;

namespace {

// A volume with its reactions and, on the same object, the lent action button; a visitor
// with a collider walks in and out.
struct Volume {
    testing_support::TestWorld w;
    TriggerEvents* events;
    ButtonEventsAssign* assign;
    Button* button;
    Collider* visitor;
    ConditionalTriggerEvents* first;
    ConditionalTriggerEvents* second;
    std::vector<std::string> journal;

    Volume() {
        GameObject& volume = w.Create("Volume");
        events = &volume.AddComponent<TriggerEvents>();
        assign = &volume.AddComponent<ButtonEventsAssign>();
        // The TestHud helper ends with this statement and just the button pointer is kept; the HUD
        // objects it made live on in the world.
        button = testing_support::TestHud(w).hud->ActionButton.Get();
        // Hidden from the start, so that seeing it later means AssignEvents has shown it.
        button->gameObject().SetActive(false);
        visitor = &w.Create("Visitor").AddComponent<BoxCollider>();
        first = &w.Create("First").AddComponent<ConditionalTriggerEvents>();
        second = &w.Create("Second").AddComponent<ConditionalTriggerEvents>();
        // The listeners capture this, so a Volume has to stay where it was built and must not be
        // copied or moved.
        events->OnTriggerEnterEvent.AddListener([this] { journal.push_back("enter"); });
        events->OnTriggerExitEvent.AddListener([this] { journal.push_back("exit"); });
        first->OnTriggerEvent.AddListener([this] { journal.push_back("first"); });
        second->OnTriggerEvent.AddListener([this] { journal.push_back("second"); });
        assign->OnButtonClick.AddListener([this] { journal.push_back("click"); });
    }
    bool ButtonShown() const { return button->gameObject().ActiveSelf(); }
};

} // namespace

// Which reactions an entering and leaving object fires, by its tag and the volume's tags.
struct TagCase {
    const char* Name;
    std::vector<std::string> Tags;
    const char* VisitorTag;
    const char* Conditional; // "none", "first", "second then first" (replaces), "removed"
    std::vector<std::string> OnEnter;
    std::vector<std::string> OnExit;
};

class TagsAndReactions : public ::testing::TestWithParam<TagCase> {};

TEST_P(TagsAndReactions, FireOncePerMatchingTagAndOnlyTheLastConditionalReaction) {
    const TagCase& c = GetParam();
    Volume v;
    v.events->TriggerTags = c.Tags;
    v.visitor->gameObject().SetTag(c.VisitorTag);
    const std::string cond = c.Conditional;
    if (cond == "first") {
        v.events->AddOnEnterConditionalEvent(v.first);
        v.events->AddOnExitConditionalEvent(v.first);
    } else if (cond == "second then first") {
        // The second reaction is put in first and then replaced, on entering and on leaving alike,
        // so its name must not appear in the journal at all.
        v.events->AddOnEnterConditionalEvent(v.second);
        v.events->AddOnEnterConditionalEvent(v.first);
        v.events->AddOnExitConditionalEvent(v.second);
        v.events->AddOnExitConditionalEvent(v.first);
    } else if (cond == "removed") {
        v.events->AddOnEnterConditionalEvent(v.first);
        v.events->AddOnExitConditionalEvent(v.first);
        v.events->RemoveOnEnterConditionalEvent();
        v.events->RemoveOnExitConditionalEvent();
    }
    // Set directly, so that these cases do not depend on the fallback to the HUD's button. It is
    // shown before anyone enters, so that hiding it on leaving can be seen.
    v.assign->Button = v.button;
    v.assign->AssignEvents();
    ASSERT_TRUE(v.ButtonShown());

    v.events->OnTriggerEnter(*v.visitor);
    EXPECT_TRUE(v.events->hasEvents) << "set by any object, listed tag or not";
    EXPECT_EQ(v.journal, c.OnEnter);
    // Emptied between the two halves, so that the exit list is compared on its own.
    v.journal.clear();
    v.events->OnTriggerExit(*v.visitor);
    EXPECT_FALSE(v.events->hasEvents);
    EXPECT_EQ(v.journal, c.OnExit);
    // An empty exit list means here that no tag matched, and then the button must still be
    // showing.
    EXPECT_EQ(v.ButtonShown(), c.OnExit.empty()) << "a matching leave hides the lent button";
}

// With a tag listed twice the expected order is enter, first, enter, first: each match runs the
// list and then the conditional, and not both lists before both conditionals.
INSTANTIATE_TEST_SUITE_P(
    Cases, TagsAndReactions,
    ::testing::Values(TagCase{"PlayerEnters", {"Player"}, "Player", "none", {"enter"}, {"exit"}},
                      TagCase{"TagsAreCaseSensitive", {"Player"}, "player", "first", {}, {}},
                      TagCase{"UntaggedFiresNothing", {"Player"}, "Untagged", "first", {}, {}},
                      TagCase{"SecondTagMatches", {"Baby", "Player"}, "Player", "none", {"enter"}, {"exit"}},
                      TagCase{"ATagListedTwiceFiresTwice",
                              {"Player", "Player"},
                              "Player",
                              "first",
                              {"enter", "first", "enter", "first"},
                              {"exit", "first", "exit", "first"}},
                      TagCase{"NoTagsFireNothing", {}, "Player", "first", {}, {}},
                      TagCase{"ConditionalRunsAfterTheList",
                              {"Player"},
                              "Player",
                              "first",
                              {"enter", "first"},
                              {"exit", "first"}},
                      TagCase{"OnlyTheLastConditionalRuns",
                              {"Player"},
                              "Player",
                              "second then first",
                              {"enter", "first"},
                              {"exit", "first"}},
                      TagCase{
                          "ARemovedConditionalIsGone", {"Player"}, "Player", "removed", {"enter"}, {"exit"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TriggerEvents, AVolumeSwitchedOnAgainForgetsWhoWasInside) {
    Volume v;
    v.events->OnTriggerEnter(*v.visitor);
    // The visitor has not left when the volume goes off. The flag survives that and is cleared on
    // the way back on.
    v.events->gameObject().SetActive(false);
    EXPECT_TRUE(v.events->hasEvents) << "switching off is no leave: a drop reads the flag after hiding";
    v.events->gameObject().SetActive(true);
    EXPECT_FALSE(v.events->hasEvents);
}

TEST(ButtonEventsAssign, LendsTheHudActionButtonForOneClick) {
    Volume v;
    int authored = 0;
    // Added before AssignEvents, which clears the button's run-time listeners before putting in
    // its own.
    v.button->OnClick.AddListener([&] { ++authored; }); // run-time listener of someone else
    v.assign->AddConditionalEvent(v.second);
    v.assign->AssignEvents();
    EXPECT_EQ(v.assign->Button.Get(), v.button) << "an empty Button takes the HUD's action button";
    EXPECT_TRUE(v.ButtonShown());

    // A click runs the event list first and the conditional reaction after it, then hides the
    // button and ends the offer.
    v.button->OnClick.Invoke();
    EXPECT_EQ(authored, 0) << "earlier run-time listeners were removed";
    EXPECT_EQ(v.journal, (std::vector<std::string>{"click", "second"}));
    EXPECT_FALSE(v.ButtonShown());
    v.button->OnClick.Invoke();
    EXPECT_EQ(v.journal.size(), 2u) << "one click per AssignEvents";

    v.assign->RemoveConditionalEvent();
    v.assign->AssignEvents();
    v.assign->CancelEvents();
    EXPECT_FALSE(v.ButtonShown());
    v.button->OnClick.Invoke();
    EXPECT_EQ(v.journal.size(), 2u) << "a cancelled offer does nothing when clicked";
    // Cancelling ends one offer, not the helper: a new AssignEvents makes the button work again.
    // With the conditional still in place, "second" would be the last entry and not "click".
    v.assign->AssignEvents();
    v.button->OnClick.Invoke();
    EXPECT_EQ(v.journal.back(), "click") << "without the conditional only the list runs";
}

TEST(ButtonEventsAssign, WithoutAHudThereIsNoButtonAndNothingFails) {
    Volume v;
    // The HUD goes away together with its action button, so from here on the test does not touch
    // the fixture's button pointer.
    v.w.World().Destroy(&Nook::UIManager::Instance()->gameObject());
    v.w.Step();
    v.assign->AssignEvents();
    // Called directly in place of a click, as there is no button to press; the event list must
    // still run once.
    v.assign->Events();
    v.assign->CancelEvents();
    EXPECT_EQ(v.journal, (std::vector<std::string>{"click"}));
    EXPECT_EQ(v.w.Log().ErrorCount(), 0u);
}
