/*
 * Loads the environment scene chosen by "EnironmentIndex" on top of the running one and connects
 * the two. Start leads through Init and LoadScene to the LoadingScene routine, which updates the
 * loading panel every frame until the load is done. Only then does it start the activity and pass
 * on the cutscene canvas, because the activity manager and the facade are looked up as instances
 * that the environment brings with it.
 */
#include "level/EnvironmentSceneLoadManager.hpp"

#include "core/InstanceManager.hpp"
#include "core/WarnOnce.hpp"
#include "level/ActivityManager.hpp"
#include "level/UIManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/runtime/Engine.hpp"

#include <algorithm>
#include <cmath>

namespace Nook {

namespace {

// A progress of 0.9 already counts as a full bar, and anything above it is held at 1: 0.45 gives
// 0.5, and 0.9 and 1.0 both give 1.
float Fill(float progress) {
    return std::clamp(progress / 0.9f, 0.0f, 1.0f);
}

} // namespace

void EnvironmentSceneLoadManager::Describe(platform::TypeInfo<EnvironmentSceneLoadManager>& t) {
    t.Field("sceneName", &EnvironmentSceneLoadManager::sceneName);
    t.Field("Loading", &EnvironmentSceneLoadManager::Loading);
    t.Field("LoadingSlider", &EnvironmentSceneLoadManager::LoadingSlider);
    t.Field("LoadingText", &EnvironmentSceneLoadManager::LoadingText);
    t.Operation<&EnvironmentSceneLoadManager::LoadScene>("LoadScene");
    t.Operation<&EnvironmentSceneLoadManager::InitActivtityManager>("InitActivtityManager");
}

std::string EnvironmentSceneLoadManager::PercentText(float progress) {
    return std::to_string(static_cast<int>(std::lround(Fill(progress) * 100.0f))) + "%";
}

void EnvironmentSceneLoadManager::Init() {
    if (sceneName.empty()) {
        platform::LogWarning("EnvironmentSceneLoadManager: no environment scenes listed, nothing to load");
        return;
    }
    int index = platform::Prefs::Global().GetInt("EnironmentIndex");
    if (index < 0 || index >= static_cast<int>(sceneName.size())) {
        // A stale or damaged value would leave the level without its rooms.
        platform::LogWarning("EnvironmentSceneLoadManager: \"EnironmentIndex\" " + std::to_string(index) +
                             " is outside the " + std::to_string(sceneName.size()) +
                             " environments; loading the first");
        // Only the local index is corrected; the stored preference keeps its value, so the warning
        // returns at the next load.
        index = 0;
    }
    LoadScene(sceneName[static_cast<std::size_t>(index)]);
}

void EnvironmentSceneLoadManager::LoadScene(const std::string& str) {
    StartRoutine(LoadingScene(str));
}

// The name is taken by value so that the routine owns a copy for as long as it runs; a reference
// could outlive the caller's string.
platform::Routine EnvironmentSceneLoadManager::LoadingScene(std::string scene) {
    platform::Engine& engine = platform::Engine::Current();
    // The time scale is engine-wide, so a level left paused at 0 would otherwise hold up the
    // scaled waits of the next one, such as an activity's start delay.
    engine.GetTime().SetTimeScale(1.0f);
    if (Loading) Loading->SetActive(true);
    operation = engine.Scenes().LoadSceneAsync(scene, platform::LoadSceneMode::Additive);
    while (operation && !operation->IsDone()) {
        const float p = Fill(operation->Progress());
        if (LoadingSlider) LoadingSlider->SetValue(p);
        // PercentText gets the raw progress because it calls Fill itself. Given p instead, a
        // progress of 0.45 would be divided twice and read "56%", not "50%".
        if (LoadingText) LoadingText->SetText(PercentText(operation->Progress()));
        co_await platform::NextFrame();
    }
    if (Loading) Loading->SetActive(false);
    InitActivtityManager();
    InstanceManager* facade = InstanceManager::Instance();
    UIManager* hud = UIManager::For("handing over the cutscene canvas");
    // An environment without a cutscene canvas of its own leaves the HUD's in place.
    if (hud && facade) {
        if (facade->TimelineCanvas) hud->TimelineCanvas = facade->TimelineCanvas;
    } else if (hud)
        WarnOnce("HUD: the environment has no facade, its cutscene canvas is not handed over");
}

void EnvironmentSceneLoadManager::InitActivtityManager() {
    if (ActivityManager* activities = ActivityManager::Instance())
        activities->NextActivity();
    else
        WarnOnce("LEVEL: no activity manager in the environment, no activity started");
}

} // namespace Nook
