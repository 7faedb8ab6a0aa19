#pragma once
// TimelineSystem: advances every playing director once a frame in FramePhase::Timeline,
// after animation and the solvers (so a timeline's pose wins over the animator's) and
// before the camera brain (so the brain sees this frame's shots). Behaviours that must act
// after the timeline join its late list (TimelineSystem::JoinLate) and get their
// AfterTimeline() call right after the directors, every frame.

#include "platform/object/Ref.hpp"
#include "platform/runtime/Engine.hpp"

#include <vector>

namespace platform {

class PlayableDirector;
class Behaviour;

// A behaviour that runs after animation and the timeline each frame.
class AfterTimelineStep {
  public:
    virtual ~AfterTimelineStep() = default;
    virtual void AfterTimeline() = 0;
};

class TimelineSystem : public EngineSystem {
  public:
    explicit TimelineSystem(Engine& engine) : engine(engine) {}
    static constexpr int Order = SystemOrder::Animation + 50;

    void OnPhase(FramePhase phase) override;
    void Join(PlayableDirector& director);
    // `step` must be `behaviour` seen through its AfterTimelineStep base; it runs while the
    // behaviour is active and enabled, and leaves when it is destroyed.
    void JoinLate(Behaviour& behaviour, AfterTimelineStep& step);
    std::size_t Count() const { return directors.size(); }

  private:
    struct Late {
        Ref<Behaviour> Owner;
        AfterTimelineStep* Step;
    };
    Engine& engine;
    std::vector<Ref<PlayableDirector>> directors;
    std::vector<Late> late;
    std::vector<Ref<PlayableDirector>> walk; // the frame's snapshots of the two lists
    std::vector<Late> after;
};

} // namespace platform
