#pragma once
// The headless test world: an engine with null back ends, a fixed frame time, a temporary
// data folder, log capture and helpers to run frames and load fixtures.

#include "platform/log/Log.hpp"
#include "platform/object/World.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/SceneManager.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A temporary folder removed with the object.
// The whole of a file's bytes ("" when it cannot be read).
std::string ReadWholeFile(const std::filesystem::path& file);

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path; }
    std::string File(const std::string& name) const { return (path / name).string(); }
    // Writes `text` to the relative path (folders made as needed) and returns the full path.
    std::string Write(const std::string& relative, const std::string& text) const;

  private:
    std::filesystem::path path;
};

class TestWorld {
  public:
    // Content comes from `contentDir` (empty: a fresh temporary content folder).
    explicit TestWorld(std::string contentDir = {});
    ~TestWorld();

    platform::Engine& Engine() { return *engine; }
    platform::World& World() { return engine->GetWorld(); }
    platform::Time& Time() { return engine->GetTime(); }
    platform::SceneManager& Scenes() { return engine->Scenes(); }
    platform::LogCapture& Log() { return *log; }
    TempDir& Data() { return data; }
    TempDir& Content() { return content; }
    const std::string& ContentDir() const { return contentDir; }

    void Step(double dt = 1.0 / 60.0) { StepOne(dt); }
    void RunFrames(int n, double dt = 1.0 / 60.0);
    void RunFor(double seconds, double dt = 1.0 / 60.0);
    // Steps until `done` is true; false when `limitSeconds` of game time passed first.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds, double dt = 1.0 / 60.0);

    // Writes a scene file into the content folder and returns its name.
    std::string WriteScene(const std::string& name, const std::string& json);
    std::string WriteTemplate(const std::string& name, const std::string& json);

    platform::GameObject& Create(const std::string& name, platform::Transform* parent = nullptr) {
        return World().CreateObject(name, parent);
    }

    // When set, the wall time of every frame stepped from here on is appended to it, in
    // microseconds: benchmarks that play through the tests' helpers time each frame.
    std::vector<double>* FrameMicros = nullptr;

  private:
    void StepOne(double dt);

    TempDir data;
    TempDir content;
    std::string contentDir;
    std::unique_ptr<platform::LogCapture> log;
    std::unique_ptr<platform::Engine> engine;
};

} // namespace testing_support
