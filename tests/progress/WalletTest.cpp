// The wallet's adding assignment and labels, the purchase with enough and too little cash,
// the character shown and the outfits.

#include "support/TestWorld.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/prefs/Prefs.hpp"
#include "progress/Wallet.hpp"

#include <gtest/gtest.h>

#include <climits>

using namespace platform;
using testing_support::TestWorld;

namespace {

// A wallet with two labels and one character for sale, wired as a scene would do it. The pointers
// refer to objects created in `w`; `selected` counts how often the character's click event fired.
struct Shop {
    TestWorld w;
    SaveManager* wallet;
    Text* labels[2];
    BuyCharacter* buy;
    GameObject *lock, *panel, *notEnough, *price;
    BoxCollider *buyTrigger, *selectTrigger;
    int selected = 0;

    explicit Shop(int cash, int cost) {
        // SaveManager is a single shared instance, so one left by an earlier test is dropped
        // before the new one is made. The balance is stored first, for the new wallet to find.
        SaveManager::ResetInstance();
        Prefs::Global().SetInt("Cash", cash);
        GameObject& w1 = w.Create("Wallet");
        labels[0] = &w.Create("Cash A").AddComponent<Text>();
        labels[1] = &w.Create("Cash B").AddComponent<Text>();
        wallet = &w1.AddComponent<SaveManager>(); // labels set before it wakes, as a scene does
        wallet->Cashtxt = {labels[0], labels[1]};
        // The labels were attached just above, after the component was added, so the starting
        // balance is written to them by this call.
        wallet->UpdateCashText();
        GameObject& display = w.Create("Nanny");
        buy = &display.AddComponent<BuyCharacter>();
        buy->Price = cost;
        lock = &w.Create("Lock");
        panel = &w.Create("BuyPanel");
        notEnough = &w.Create("NotEnoughCash");
        // Hidden at first, so a test that finds it shown knows that Buy showed it.
        notEnough->SetActive(false);
        price = &w.Create("Price");
        buyTrigger = &w.Create("BuyTrigger").AddComponent<BoxCollider>();
        selectTrigger = &w.Create("SelectTrigger").AddComponent<BoxCollider>();
        auto& events = display.AddComponent<OnMouseDownEvents>();
        // The listener keeps `this`, so a Shop must stay where it was constructed and not be
        // copied or moved.
        events.OnClick.AddListener([this] { ++selected; });
        buy->CharacterLock = lock;
        buy->BuyPanel = panel;
        buy->NotEnoughCash = notEnough;
        buy->PriceText = price;
        buy->BuyTrigger = buyTrigger;
        buy->SelectTrigger = selectTrigger;
        buy->Events = &events;
        // Runs a frame only once all references are set; the tests expect the locked look straight
        // after construction.
        w.Step();
    }
    ~Shop() { SaveManager::ResetInstance(); }
    // The two triggers are switched in different ways: the buy trigger by its whole object, the
    // select trigger by the component alone. This is not the opposite of BoughtLook: a
    // half-changed display matches neither.
    bool LockedLook() const {
        return lock->ActiveSelf() && buyTrigger->gameObject().ActiveSelf() && !selectTrigger->Enabled() &&
               price->ActiveSelf();
    }
    bool BoughtLook() const {
        return !lock->ActiveSelf() && !buyTrigger->gameObject().ActiveSelf() && selectTrigger->Enabled() &&
               !price->ActiveSelf();
    }
};

} // namespace

// The sum is held within the range of int: INT_MAX - 1 plus 5 stays at INT_MAX and does not wrap
// to a negative balance. A negative balance is allowed, with the sign after the dollar: 100 - 130
// shows $-30.
TEST(Wallet, AssigningCashAddsToTheBalanceAndEveryLabelShowsIt) {
    struct Case {
        int balance, assigned, after;
        const char* label;
    } cases[] = {{250, 100, 350, "$350"},
                 {0, 0, 0, "$0"},
                 {100, -130, -30, "$-30"},
                 {INT_MAX - 1, 5, INT_MAX, "$2147483647"},
                 {INT_MIN + 1, -5, INT_MIN, "$-2147483648"}};
    for (const Case& c : cases) {
        Shop s(c.balance, 0);
        s.wallet->SetCash(c.assigned);
        EXPECT_EQ(SaveManager::Cash(), c.after) << c.balance << " + " << c.assigned;
        for (Text* label : s.labels)
            EXPECT_EQ(label->Content, c.label);
    }
}

TEST(Wallet, AFreshInstallShowsNoCash) {
    Shop s(0, 500);
    for (Text* label : s.labels)
        EXPECT_EQ(label->Content, "$0");
    // Having exactly the amount is enough: 0 covers 0 but not 1.
    EXPECT_FALSE(s.wallet->HaveCash(1));
    EXPECT_TRUE(s.wallet->HaveCash(0));
}

// Cash equal to the price buys and leaves 0; one less is refused and nothing is taken. A negative
// price is refused as well, since taking -50 from 10 would raise the cash to 60.
TEST(BuyCharacter, BuysWithEnoughCashAndRefusesWithTooLittle) {
    struct Case {
        int cash, price;
        bool bought;
        int left;
    } cases[] = {{500, 500, true, 0}, {499, 500, false, 499}, {900, 500, true, 400}, {10, -50, false, 10}};
    for (const Case& c : cases) {
        Shop s(c.cash, c.price);
        ASSERT_TRUE(s.LockedLook());
        s.buy->Buy();
        EXPECT_EQ(SaveManager::Cash(), c.left) << c.cash << "/" << c.price;
        // The row after a purchase expects 0 here, so the stored settings must start afresh with
        // each Shop.
        EXPECT_EQ(Prefs::Global().GetInt("Radod"), c.bought ? 1 : 0);
        EXPECT_EQ(s.selected, c.bought ? 1 : 0);
        EXPECT_TRUE(c.bought ? s.BoughtLook() : s.LockedLook());
        EXPECT_EQ(s.notEnough->ActiveSelf(), !c.bought);
        EXPECT_EQ(s.panel->ActiveSelf(), c.bought);
        EXPECT_EQ(s.labels[0]->Content, "$" + std::to_string(c.left));
    }
}

// With no cash at all, the unlocked look can come only from the stored purchase.
TEST(BuyCharacter, ABoughtCharacterStaysUnlockedInLaterScenes) {
    Shop s(0, 500);
    Prefs::Global().SetInt("Radod", 1);
    s.buy->ApplyLockState();
    EXPECT_TRUE(s.BoughtLook());
}

// Stored values outside the list, 7 and -1, fall back to the first character. For 1 the second
// model must also move to the front of its siblings.
TEST(CharacterPrefCheck, ShowsOnlyTheChosenCharacterFirstAmongItsSiblings) {
    struct Case {
        int stored, shown;
    } cases[] = {{0, 0}, {1, 1}, {7, 0}, {-1, 0}};
    for (const Case& c : cases) {
        TestWorld w;
        GameObject& parent = w.Create("Characters");
        GameObject* models[2] = {&w.Create("Mother", &parent.transform()),
                                 &w.Create("Nanny", &parent.transform())};
        Prefs::Global().SetInt("Character", c.stored);
        GameObject& holder = w.Create("Check");
        // Kept inactive until Characters is filled, so the component does not wake with an empty
        // list.
        holder.SetActive(false);
        holder.AddComponent<CharacterPrefCheck>().Characters = {models[0], models[1]};
        holder.SetActive(true);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(models[i]->ActiveSelf(), i == c.shown) << c.stored;
        EXPECT_EQ(parent.transform().GetChild(0), &models[c.shown]->transform());
    }
}

TEST(ClothesManager, ShowsOneOutfitAtATime) {
    TestWorld w;
    auto& clothes = w.Create("Nanny").AddComponent<ClothesManager>();
    GameObject *dress = &w.Create("Dress"), *shirt = &w.Create("Shirt"), *trousers = &w.Create("Trousers");
    clothes.Outfits.resize(2);
    clothes.Outfits[0].Clothes = {dress};
    clothes.Outfits[1].Clothes = {shirt, trousers};
    clothes.ChangeClothes(1);
    EXPECT_FALSE(dress->ActiveSelf());
    EXPECT_TRUE(shirt->ActiveSelf() && trousers->ActiveSelf());
    clothes.ChangeClothes(0);
    EXPECT_TRUE(dress->ActiveSelf());
    EXPECT_FALSE(shirt->ActiveSelf() || trousers->ActiveSelf());
    // Index 2 is past the two outfits: the current one stays on and the log says so.
    clothes.ChangeClothes(2);
    EXPECT_TRUE(dress->ActiveSelf());
    EXPECT_TRUE(w.Log().ContainsSubstring("no outfit 2"));
}
