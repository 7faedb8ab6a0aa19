#pragma once
// Scene flow: the splash that opens the main menu after 8 seconds, the loading routine with
// its bar that the menus share, and the small components of loading screens and dressing
// (a timed overlay, a random loading background, the music kept across scenes).

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/runtime/Routine.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Image.hpp"

#include <memory>
#include <string>
#include <vector>

namespace progress {

// The bar's fill for a load's progress: loads report up to 0.9 before they activate.
float LoadingFill(float progress);

// Shows `panel`, starts a single asynchronous load of `scene` (kept in `operation`) and
// fills `bar` once a frame until the load is done; with `normalSpeed` the time scale is set
// to 1 first. A load that fails hides the panel again, so the screen stays usable.
platform::Routine LoadWithBar(std::string scene, platform::Ref<platform::GameObject> panel,
                              platform::Ref<platform::Image> bar, bool normalSpeed,
                              std::shared_ptr<platform::AsyncOperation>* operation);

// Whether a load started by its owner is still running (a second request is then ignored).
inline bool Loading(const std::shared_ptr<platform::AsyncOperation>& op) {
    return op && !op->IsDone();
}

} // namespace progress

class Splash : public platform::Behaviour {
  public:
    static constexpr float Wait = 8.0f; // seconds of game time before the menu loads
    std::shared_ptr<platform::AsyncOperation> operation;

    static void Describe(platform::TypeInfo<Splash>& t);
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void Quit();

  private:
    platform::Routine LoadScene(std::string scene);
};

// Hides its object 3 seconds (game time) after the scene opens.
class load : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<load>&) {}
    void Start() override;
};

// Gives the image on its object a loading background picked at random each time it shows.
class RandomBG : public platform::Behaviour {
  public:
    std::vector<std::string> LoadingBgs; // sprite names

    static void Describe(platform::TypeInfo<RandomBG>& t);
    void OnEnable() override;
};

// Keeps the background music playing across scenes.
class BGM : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<BGM>&) {}
    void Start() override;
};

// Switches its environment on when created.
class CityActivator : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> Environment;
    static void Describe(platform::TypeInfo<CityActivator>& t);
    void Awake() override;
};

// Swings its renderer's material from material1 to material2 and back, every 2 x duration
// seconds of game time. A duration of 0 or less holds material1.
class MaterialLerp : public platform::Behaviour {
  public:
    std::shared_ptr<const platform::Material> material1;
    std::shared_ptr<const platform::Material> material2;
    float duration = 2.5f;
    platform::Ref<platform::Renderer> rend;

    static void Describe(platform::TypeInfo<MaterialLerp>& t);
    // The blend factor at `time`: pingpong(time, duration) / duration.
    static float Factor(double time, float duration);
    void Start() override;
    void Update() override;
};
