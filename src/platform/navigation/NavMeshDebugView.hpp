#pragma once
// NavMeshDebugView: draws the navmesh (its polygons, translucent, just above the floor) and
// every agent's path ahead, while switched on. The N key switches it in windowed play; the
// window's session installs it. It draws through ordinary renderers on one object kept
// across scene loads, so it costs nothing while off.

#include "platform/object/Ref.hpp"
#include "platform/runtime/Engine.hpp"

#include <vector>

namespace platform {

class GameObject;
class LineRenderer;
class MeshRenderer;

class NavMeshDebugView : public EngineSystem {
  public:
    explicit NavMeshDebugView(Engine& engine) : engine(engine) {}
    ~NavMeshDebugView() override;

    static constexpr int Order = SystemOrder::Physics + 60; // after the agents moved
    void OnPhase(FramePhase phase) override;

    void SetShown(bool shown);
    bool Shown() const { return shown; }
    // The drawing object while shown, for tests.
    GameObject* Overlay() const { return overlay.Get(); }

  private:
    void Refresh();

    Engine& engine;
    bool shown = false;
    int drawnBuild = -1;
    Ref<GameObject> overlay;
    Ref<MeshRenderer> polygons;
    std::vector<Ref<LineRenderer>> paths;
};

} // namespace platform
