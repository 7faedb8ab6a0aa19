#pragma once
// ItemChecker: the baby's needs. It holds the current request (shared by every checker),
// shows its picture in the thought cloud, and judges each given item: after a pause the baby
// claps, a task is counted and the item is thrown away later, or the baby cries and the
// activity fails. It also carries the anchors where given items and the baby itself are put.

#include "platform/audio/AudioSource.hpp"
#include "platform/object/Component.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/runtime/Routine.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

class ItemChecker : public platform::Behaviour {
  public:
    static constexpr float VerdictDelay = 1.5f;      // seconds from the give to the verdict
    static constexpr float WrongItemCryDelay = 1.0f; // cry sound to crying action, wrong item
    static constexpr float CryToFailure = 1.8f;
    static constexpr float ClapToTaskCount = 1.5f;
    static constexpr float DiscardDelay = 5.0f;
    // The toss, in world axes: a velocity, the same for every item whatever it weighs (as an
    // impulse it threw the light toys over the walls).
    static constexpr glm::vec3 DiscardImpulse{1.0f, 5.0f, 2.0f}; // m/s

    using Sprite = std::shared_ptr<platform::Texture>;

    std::vector<platform::Ref<platform::GameObject>> BabyObjects;
    platform::Ref<platform::SpriteRenderer> requiredItemSprite;
    platform::Ref<platform::GameObject> thinkingCloud;
    platform::Ref<platform::GameObject> bottleContainer;
    platform::Ref<platform::GameObject> pacifierContainer;
    platform::Ref<platform::GameObject> planeToyContainer;
    platform::Ref<platform::GameObject> trainToyContainer;
    platform::Ref<platform::GameObject> bearToyContainer;
    platform::Ref<platform::GameObject> babyCrib;
    platform::Ref<platform::GameObject> babyChair;
    Sprite bottleSprite;
    Sprite pacifierSprite;
    Sprite planeToySprite;
    Sprite trainToySprite;
    Sprite bearToySprite;
    Sprite sleepSprite;
    std::string happySound; // clip names
    std::string crySound;
    std::string cooSound1;
    std::string cooSound2;
    platform::Ref<platform::AudioSource> audiosos;
    static inline std::string currentTask;

    static void Describe(platform::TypeInfo<ItemChecker>& t);

    void Awake() override;
    void Start() override;

    void AssignTask(const std::string& task);
    void ShowBabyCloud(bool state);
    void GiveToBaby();
    void PlaySound();
    void CheckItem();
    platform::Routine CheckIfItemIsOk();
    platform::Routine TaskCompleteSequence();
    platform::Routine DiscardItem(float t);

    // The character on `who` performs `action` through its action trigger.
    static void Perform(platform::GameObject& who, const std::string& action);

  private:
    static void FailActivity();
    void Play(const std::string& clip);
    void ShowPicture(const Sprite& sprite);
};
