#pragma once
// The wallet ("Cash" in the settings store, shown as "$<balance>" on every label of the
// scene's SaveManager), the purchase of the second character ("Radod"), the choice of the
// character shown ("Character") and the outfit switcher.

#include "core/OnMouseDownEvents.hpp"
#include "core/SingleInstance.hpp"
#include "platform/object/Component.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <vector>

class SaveManager : public platform::Behaviour, public Nook::SingleInstance<SaveManager> {
  public:
    std::vector<platform::Ref<platform::Text>> Cashtxt;

    static void Describe(platform::TypeInfo<SaveManager>& t);
    void Awake() override;

    // The balance. Assigning adds: SetCash(100) on 250 leaves 350; a negative value spends.
    // The sum stops at the ends of the int range rather than wrapping round.
    static int Cash();
    void SetCash(int value);
    void AddCash(int cash) { SetCash(cash); }
    bool HaveCash(int cost) const { return Cash() >= cost; }
    void UpdateCashText();
    void Init() { UpdateCashText(); }
};

class BuyCharacter : public platform::Behaviour {
  public:
    platform::Ref<platform::BoxCollider> BuyTrigger;
    platform::Ref<platform::BoxCollider> SelectTrigger;
    platform::Ref<platform::GameObject> CharacterLock;
    int Price = 0;
    platform::Ref<platform::GameObject> NotEnoughCash;
    platform::Ref<platform::GameObject> BuyPanel;
    platform::Ref<platform::GameObject> PriceText;
    platform::Ref<OnMouseDownEvents> Events;
    platform::Ref<platform::ParticleSystem> Poof;

    static void Describe(platform::TypeInfo<BuyCharacter>& t);
    void Start() override { ApplyLockState(); }
    void Buy();
    void ApplyLockState();
};

class CharacterPrefCheck : public platform::Behaviour {
  public:
    std::vector<platform::Ref<platform::GameObject>> Characters;

    static void Describe(platform::TypeInfo<CharacterPrefCheck>& t);
    void Awake() override;
};

struct Outfit {
    std::vector<platform::Ref<platform::GameObject>> Clothes;
    static void Describe(platform::TypeInfo<Outfit>& t);
};

class ClothesManager : public platform::Behaviour {
  public:
    std::vector<Outfit> Outfits;

    static void Describe(platform::TypeInfo<ClothesManager>& t);
    void ChangeClothes(int outfitindex);
};
