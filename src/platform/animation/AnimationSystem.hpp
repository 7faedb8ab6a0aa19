#pragma once
// AnimationSystem: the engine system that advances every enabled animator in the animation
// phase (with the scaled frame time, or the unscaled one for UnscaledTime animators) and runs
// the IK solvers in the inverse kinematics phase. Animators and solvers join when enabled
// and leave when disabled, in enable order. The first one enabled in an engine adds the
// system; nothing else needs to.
//
// Lists are never changed while walked: a member that leaves during a walk blanks its slot,
// one that joins is first run in the next frame.

#include "platform/runtime/Engine.hpp"

#include <cstddef>
#include <vector>

namespace platform {

class Animator;
class IKSolver;
class World;

class AnimationSystem : public EngineSystem {
  public:
    static constexpr int Order = SystemOrder::Animation;
    explicit AnimationSystem(Engine& engine) : engine(engine) {}
    void OnPhase(FramePhase phase) override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(IKSolver& solver);
    void Remove(IKSolver& solver);
    std::size_t AnimatorCount() const { return animators.Count; }
    std::size_t SolverCount() const { return solvers.Count; }

  private:
    template <class T> struct SlotList {
        std::vector<T*> Items;
        std::size_t Count = 0;
        int Walking = 0;
        void Add(T& item, int& slot);
        void Remove(int& slot);
        void Sweep();
    };
    Engine& engine;
    SlotList<Animator> animators;
    SlotList<IKSolver> solvers;
};

} // namespace platform
