#pragma once
// TweenSystem: advances every enabled Tween once a frame in FramePhase::PreUpdate (after
// the fixed steps, before Update), by the frame's scaled time, or its unscaled time for
// presets that ask for it. A time scale of 0 holds scaled tweens where they are; tweens on
// inactive objects or disabled components hold too, and go on when they come back.

#include "platform/runtime/Engine.hpp"

#include <vector>

namespace platform {

class Tween;

class TweenSystem : public EngineSystem {
  public:
    explicit TweenSystem(Engine& engine) : engine(engine) {}

    static constexpr int Order = SystemOrder::Tween;

    void OnPhase(FramePhase phase) override;
    void Join(Tween& tween);
    std::size_t Count() const { return tweens.size(); }

  private:
    Engine& engine;
    std::vector<Ref<Tween>> tweens;
    std::vector<Ref<Tween>> walk; // the frame's snapshot, kept so that no frame allocates
};

} // namespace platform
