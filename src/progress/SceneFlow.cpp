/*
 * Loads scenes as routines that poll an asynchronous operation once a frame, and runs the small
 * behaviours shown around those loads. LoadWithBar hands its operation to the caller before the
 * first wait, so the caller can test it with Loading() and refuse a second request; Splash polls
 * the same way, without a bar, after its delay. MaterialLerp needs its Start to find the renderer
 * that Update then blends.
 */
#include "progress/SceneFlow.hpp"

#include "platform/app/Application.hpp"
#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "platform/runtime/Engine.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace progress {

float LoadingFill(float progress) {
    // Half fill comes at progress 0.45 (0.45 / 0.9 = 0.5); the clamp keeps a finished load, 1 /
    // 0.9 = 1.11, at a full bar.
    return std::clamp(progress / 0.9f, 0.0f, 1.0f);
}

// The routine runs on over many frames, so scene and references are taken by value; `operation` is
// a plain pointer and its target must still exist when the routine writes to it.
platform::Routine LoadWithBar(std::string scene, platform::Ref<platform::GameObject> panel,
                              platform::Ref<platform::Image> bar, bool normalSpeed,
                              std::shared_ptr<platform::AsyncOperation>* operation) {
    platform::Engine& engine = platform::Engine::Current();
    if (normalSpeed) engine.GetTime().SetTimeScale(1.0f);
    if (panel) panel->SetActive(true);
    std::shared_ptr<platform::AsyncOperation> op = engine.Scenes().LoadSceneAsync(scene);
    *operation = op;
    while (!op->IsDone()) {
        if (bar) bar->SetFillAmount(LoadingFill(op->Progress()));
        co_await platform::NextFrame();
    }
    if (op->Failed()) {
        platform::LogError("LOADING: scene '" + scene + "' could not be loaded");
        if (panel) panel->SetActive(false);
    }
}

} // namespace progress

void Splash::Describe(platform::TypeInfo<Splash>& t) {
    t.Operation<&Splash::Quit>("Quit");
}

void Splash::Start() {
    platform::Application::SetSleepTimeout(platform::SleepTimeout::NeverSleep);
    StartRoutine(LoadScene("MainMenu"));
}

platform::Routine Splash::LoadScene(std::string scene) {
    co_await platform::WaitSeconds(Wait);
    operation = platform::Engine::Current().Scenes().LoadSceneAsync(scene);
    while (!operation->IsDone())
        co_await platform::NextFrame();
    if (operation->Failed()) platform::LogError("SPLASH: scene '" + scene + "' could not be loaded");
}

void Splash::OnApplicationPause(bool paused) {
    // Sent to the background before the menu: the game closes rather than wait unseen.
    if (paused) Quit();
}

void Splash::Quit() {
    platform::Application::Quit();
}

void load::Start() {
    Invoke([this] { gameObject().SetActive(false); }, 3.0f);
}

void RandomBG::Describe(platform::TypeInfo<RandomBG>& t) {
    t.Field("LoadingBgs", &RandomBG::LoadingBgs);
}

void RandomBG::OnEnable() {
    // An empty list has to stop here, since size() - 1 would wrap to the largest size_t and the
    // pick would index past the end.
    if (LoadingBgs.empty()) return;
    auto* image = gameObject().GetComponent<platform::Image>();
    if (!image) return;
    static std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, LoadingBgs.size() - 1);
    image->SetSprite(LoadingBgs[pick(engine)]);
}

void BGM::Start() {
    world().KeepAcrossLoads(gameObject());
}

void CityActivator::Describe(platform::TypeInfo<CityActivator>& t) {
    t.Field("Environment", &CityActivator::Environment);
}

void CityActivator::Awake() {
    if (Environment) Environment->SetActive(true);
}

void MaterialLerp::Describe(platform::TypeInfo<MaterialLerp>& t) {
    t.Field("material1", &MaterialLerp::material1);
    t.Field("material2", &MaterialLerp::material2);
    t.Field("duration", &MaterialLerp::duration);
}

float MaterialLerp::Factor(double time, float duration) {
    // The negated test also catches NaN; a zero duration would make the period zero and fmod
    // return NaN.
    if (!(duration > 0.0f)) return 0.0f;
    const double period = 2.0 * duration;
    // With a duration of 2.5 the period is 5: time 1 gives 1 / 2.5 = 0.4, and time 4 is on the way
    // back, (5 - 4) / 2.5 = 0.4 again. Times below 0 count as 0.
    const double phase = std::fmod(std::max(time, 0.0), period);
    return static_cast<float>((phase <= duration ? phase : period - phase) / duration);
}

void MaterialLerp::Start() {
    rend = gameObject().GetComponent<platform::Renderer>();
    if (rend && material1) rend->SetMaterial(material1);
}

void MaterialLerp::Update() {
    if (!rend || !material1 || !material2) return;
    const float t = Factor(platform::Engine::Current().GetTime().TimeSinceStart(), duration);
    rend->GetMaterial() = platform::Material::Lerp(*material1, *material2, t);
}
