#pragma once
// SceneManager: loads scenes by name or build index, single (replacing every scene but the
// objects kept across loads) or additive, at once or spread over frames.
//
// Async loads report Progress() below 0.9 while the file is read and its objects are built,
// hold at 0.9 while waiting for activation (AllowSceneActivation) and during it, and are
// done once the new scene's Awake and OnEnable steps have run. A scene with problems loads
// nothing: every problem is logged and the operation reports the failure.

#include "platform/object/World.hpp"
#include "platform/reflect/LoadContext.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
  public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool Failed() const { return !errors.empty(); }
    const std::vector<std::string>& Errors() const { return errors; }
    const std::string& SceneName() const { return sceneName; }
    bool AllowSceneActivation = true;
    // Called once when the operation is done (also on failure).
    std::vector<std::function<void(AsyncOperation&)>> Completed;

  private:
    friend class SceneManager;
    enum class Stage { Read, Build, Resolve, Activate, Done };
    Stage stage = Stage::Read;
    std::string sceneName;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    float progress = 0.0f;
    bool done = false;
    std::vector<std::string> errors;
    const Json* objects = nullptr;
    std::size_t nextRoot = 0;
    Scene* scene = nullptr;
    std::vector<GameObject*> roots;
    std::unique_ptr<LoadContext> ctx;
};

class SceneManager {
  public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // The scenes of content/build.json, in order (read on first use).
    const std::vector<std::string>& BuildScenes();
    // The problems of content/build.json, each naming the file (empty when it is sound).
    const std::vector<std::string>& BuildErrors() {
        BuildScenes();
        return buildErrors;
    }
    int SceneCountInBuildSettings() { return static_cast<int>(BuildScenes().size()); }
    int BuildIndexOf(const std::string& name);

    // Loads now when called between frames; during a frame, at its end. False, with the
    // problems logged (and in LastErrors), when the scene is missing or broken.
    bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    void UnloadScene(const std::string& name);
    const std::vector<std::string>& LastErrors() const { return lastErrors; }

    Scene* GetActiveScene() const;
    Scene* GetSceneByName(const std::string& name) const;

    // Places a copy of a template (content/templates/NAME.json) or of a live object tree.
    GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);
    GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);

    // Called when any scene finished loading.
    std::vector<std::function<void(Scene&, LoadSceneMode)>> SceneLoaded;

    // Checks a scene without keeping it: builds it unplaced and discards it. Problems go to ctx.
    void Validate(const std::string& name, LoadContext& ctx);

    // Frame hooks.
    void Tick();     // advances async loads (start of frame)
    void EndFrame(); // runs loads requested during the frame

    // Objects built per frame by async loads.
    std::size_t ObjectsPerFrame = 200;

  private:
    bool LoadNow(const std::string& name, LoadSceneMode mode);
    void Advance(AsyncOperation& op, bool allAtOnce);
    void Activate(AsyncOperation& op);
    void Fail(AsyncOperation& op);
    std::string NameFor(int buildIndex);

    Engine& engine;
    std::vector<std::string> build;
    std::vector<std::string> buildErrors;
    bool buildRead = false;
    std::vector<std::shared_ptr<AsyncOperation>> pending;
    std::vector<std::pair<std::string, LoadSceneMode>> queued;
    std::vector<std::string> lastErrors;
};

} // namespace platform
