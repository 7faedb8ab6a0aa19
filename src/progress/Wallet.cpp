/*
 * Keeps purchases and choices in the global Prefs store and makes the scene match them. Balance
 * changes go through SetCash, which refreshes the labels; BuyCharacter asks the SaveManager
 * instance for the balance, pays, sets the "Radod" flag and derives the lock's look from that
 * flag. CharacterPrefCheck reads the stored choice once, in Awake, while ClothesManager switches
 * objects and stores nothing.
 */
#include "progress/Wallet.hpp"

#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/prefs/Prefs.hpp"

#include <climits>

void SaveManager::Describe(platform::TypeInfo<SaveManager>& t) {
    t.Field("Cashtxt", &SaveManager::Cashtxt);
    t.Operation<&SaveManager::AddCash>("AddCash");
    t.Operation<&SaveManager::UpdateCashText>("UpdateCashText");
    t.Operation<&SaveManager::Init>("Init");
}

void SaveManager::Awake() {
    Claim(this);
    UpdateCashText();
}

int SaveManager::Cash() {
    return platform::Prefs::Global().GetInt("Cash");
}

void SaveManager::SetCash(int value) {
    // Added in long long so the sum cannot overflow: 2147483600 + 100 is held exactly and then cut
    // to 2147483647. Zero is no floor here, 250 with -300 gives -50, so a spender asks HaveCash
    // first.
    const long long sum = static_cast<long long>(Cash()) + value;
    platform::Prefs::Global().SetInt("Cash", static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
    UpdateCashText();
}

void SaveManager::UpdateCashText() {
    const std::string text = "$" + std::to_string(Cash());
    for (auto& label : Cashtxt)
        if (label) label->SetText(text);
}

void BuyCharacter::Describe(platform::TypeInfo<BuyCharacter>& t) {
    t.Field("BuyTrigger", &BuyCharacter::BuyTrigger);
    t.Field("SelectTrigger", &BuyCharacter::SelectTrigger);
    t.Field("CharacterLock", &BuyCharacter::CharacterLock);
    t.Field("Price", &BuyCharacter::Price);
    t.Field("NotEnoughCash", &BuyCharacter::NotEnoughCash);
    t.Field("BuyPanel", &BuyCharacter::BuyPanel);
    t.Field("PriceText", &BuyCharacter::PriceText);
    t.Field("Events", &BuyCharacter::Events);
    t.Field("Poof", &BuyCharacter::Poof);
    t.Operation<&BuyCharacter::Buy>("Buy");
}

void BuyCharacter::ApplyLockState() {
    const bool locked = platform::Prefs::Global().GetInt("Radod") == 0;
    if (CharacterLock) CharacterLock->SetActive(locked);
    if (BuyTrigger) BuyTrigger->gameObject().SetActive(locked);
    if (SelectTrigger) SelectTrigger->SetEnabled(!locked);
    if (PriceText) PriceText->SetActive(locked);
}

void BuyCharacter::Buy() {
    SaveManager* wallet = SaveManager::Instance();
    if (!wallet) platform::LogWarning("WALLET: no SaveManager in the scene; nothing can be bought");
    // A price below zero would pay the player for buying; such a price buys nothing.
    if (wallet && Price >= 0 && wallet->HaveCash(Price)) {
        if (Poof) Poof->Play();
        // Price is 0 or more here, so negating it cannot overflow, and HaveCash has made sure the
        // balance does not drop below 0.
        wallet->AddCash(-Price);
        platform::Prefs::Global().SetInt("Radod", 1);
        // Runs after the payment and the flag, so handlers see the reduced balance and the
        // character as bought.
        if (Events) Events->OnClick.Invoke();
        ApplyLockState();
        return;
    }
    // A missing wallet, a negative price and a short balance all end here.
    if (BuyPanel) BuyPanel->SetActive(false);
    if (NotEnoughCash) NotEnoughCash->SetActive(true);
}

void CharacterPrefCheck::Describe(platform::TypeInfo<CharacterPrefCheck>& t) {
    t.Field("Characters", &CharacterPrefCheck::Characters);
}

void CharacterPrefCheck::Awake() {
    if (Characters.empty()) return;
    int index = platform::Prefs::Global().GetInt("Character");
    // The range tests come first so that the slot is read only at a valid index. The stored choice
    // itself is not corrected.
    if (index < 0 || index >= static_cast<int>(Characters.size()) || !Characters[index]) {
        // A stored choice this scene does not have shows the first character, not nobody.
        platform::LogWarning("CHARACTER: no character " + std::to_string(index) + " here; showing the first");
        index = 0;
    }
    for (auto& c : Characters)
        if (c) c->SetActive(false);
    // The first slot may itself be empty; then every character stays hidden.
    if (platform::GameObject* chosen = Characters[index].Get()) {
        chosen->transform().SetAsFirstSibling();
        chosen->SetActive(true);
    }
}

void Outfit::Describe(platform::TypeInfo<Outfit>& t) {
    t.Field("Clothes", &Outfit::Clothes);
}

void ClothesManager::Describe(platform::TypeInfo<ClothesManager>& t) {
    t.Field("Outfits", &ClothesManager::Outfits);
    t.Operation<&ClothesManager::ChangeClothes>("ChangeClothes");
}

void ClothesManager::ChangeClothes(int outfitindex) {
    // Refused before anything is switched off, so a bad index leaves the present outfit on.
    if (outfitindex < 0 || outfitindex >= static_cast<int>(Outfits.size())) {
        platform::LogWarning("CLOTHES: no outfit " + std::to_string(outfitindex));
        return;
    }
    for (auto& outfit : Outfits)
        for (auto& piece : outfit.Clothes)
            if (piece) piece->SetActive(false);
    // Comes after all the switching off, so a piece shared by two outfits ends up on when either
    // is chosen.
    for (auto& piece : Outfits[outfitindex].Clothes)
        if (piece) piece->SetActive(true);
}
