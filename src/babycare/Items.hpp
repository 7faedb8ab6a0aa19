#pragma once
// Items: the data on every pickable object (the baby too): its id ("bottle", "pacifier",
// "plane", "train", "bear", "baby") and the flags the stations and the baby's needs checker
// read and write. PickableTable marks a surface items rest on. ItemLook shows those flags on
// the item's model.

#include "platform/object/Component.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/ParticleSystem.hpp"

#include <glm/glm.hpp>

#include <string>
#include <vector>

class Items : public platform::Behaviour {
  public:
    std::string id;
    platform::Ref<platform::GameObject> item; // its animator runs once the item is washed
    bool washable = false;
    bool canBeFilled = false;
    bool isWashed = false;
    bool isFull = false;
    bool isToy = false;
    bool useable = false;
    bool baby = false;

    static void Describe(platform::TypeInfo<Items>& t);
};

class PickableTable : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<PickableTable>&) {}
};

// Shows the item's state on its model: `FullLook` (the milk in a bottle) while it is full and
// `DirtyLook` (the smudges) until it is washed. Either may be left empty. Until it is washed
// the `Tinted` renderers' first colour is dulled by `DirtyTint`; washing brings the clean
// colour back and, `SparkleDelay` seconds later (when the item is out of the water), plays
// the `Sparkle` burst once.
class ItemLook : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> FullLook;
    platform::Ref<platform::GameObject> DirtyLook;
    std::vector<platform::Ref<platform::Renderer>> Tinted;
    glm::vec4 DirtyTint{1.0f};
    platform::Ref<platform::ParticleSystem> Sparkle;
    float SparkleDelay = 0.0f;

    static void Describe(platform::TypeInfo<ItemLook>& t);
    void Start() override;
    void LateUpdate() override;

  private:
    void Refresh();
    void Tint(bool washed);

    std::vector<glm::vec4> cleanColors; // the Tinted renderers' own colours
    bool washedShown = false;
    float sparkleIn = -1.0f; // seconds until the sparkle; below 0: none pending
};
