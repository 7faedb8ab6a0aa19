#pragma once
// Nook::EnvironmentSceneLoadManager: adds the level's environment scene beside the play
// scene, shows its progress on the loading panel, and when it is in starts the level's
// activity and lends the environment's cutscene canvas to the HUD.

#include "core/SingleInstance.hpp"
#include "platform/object/Component.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/runtime/Routine.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

#include <memory>
#include <string>
#include <vector>

namespace Nook {

class EnvironmentSceneLoadManager : public platform::Behaviour,
                                    public SingleInstance<EnvironmentSceneLoadManager> {
  public:
    std::vector<std::string> sceneName; // the environments, one per "EnironmentIndex"
    std::shared_ptr<platform::AsyncOperation> operation;
    platform::Ref<platform::GameObject> Loading;
    platform::Ref<platform::Slider> LoadingSlider;
    platform::Ref<platform::Text> LoadingText;

    static void Describe(platform::TypeInfo<EnvironmentSceneLoadManager>& t);
    void Awake() override { Claim(this); }
    void Start() override { Init(); }

    void Init();
    void LoadScene(const std::string& str);
    void InitActivtityManager();

    // The percentage shown for a load's progress ("50%" at 0.45).
    static std::string PercentText(float progress);

  private:
    platform::Routine LoadingScene(std::string scene);
};

} // namespace Nook
