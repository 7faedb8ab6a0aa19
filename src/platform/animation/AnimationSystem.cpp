/*
 * Keeps two lists of pointers, animators and solvers, and runs them when the engine announces
 * their phase. Each member stores its own list position in systemSlot, so leaving needs no search.
 * A removed member leaves a null behind, and Sweep later closes the gaps and renumbers the rest.
 */
#include "platform/animation/AnimationSystem.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/animation/IKSolver.hpp"
#include "platform/object/World.hpp"

namespace platform {

template <class T> void AnimationSystem::SlotList<T>::Add(T& item, int& slot) {
    // A slot of 0 or more means the item is already listed, so a second Add changes nothing.
    if (slot >= 0) return;
    slot = static_cast<int>(Items.size());
    Items.push_back(&item);
    ++Count;
}

template <class T> void AnimationSystem::SlotList<T>::Remove(int& slot) {
    if (slot < 0) return;
    Items[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    --Count;
    // Sweeps once more than half the slots are null: with 10 slots, 5 members stay put, 4 trigger
    // it.
    if (!Walking && Count * 2 < Items.size()) Sweep();
}

template <class T> void AnimationSystem::SlotList<T>::Sweep() {
    std::size_t out = 0;
    for (T* item : Items) {
        if (!item) continue;
        item->systemSlot = static_cast<int>(out);
        Items[out++] = item;
    }
    Items.resize(out);
}

void AnimationSystem::Add(Animator& animator) {
    animators.Add(animator, animator.systemSlot);
}
void AnimationSystem::Remove(Animator& animator) {
    animators.Remove(animator.systemSlot);
}
void AnimationSystem::Add(IKSolver& solver) {
    solvers.Add(solver, solver.systemSlot);
}
void AnimationSystem::Remove(IKSolver& solver) {
    solvers.Remove(solver.systemSlot);
}

void AnimationSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Animation) {
        const Time& time = engine.GetTime();
        const float scaled = time.DeltaTime(), unscaled = time.UnscaledDeltaTime();
        ++animators.Walking;
        // The count is taken before the walk, and items are reached by index because a push_back
        // may move the vector's storage.
        const std::size_t n = animators.Items.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Animator* a = animators.Items[i])
                a->Evaluate(a->UpdateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
        if (--animators.Walking == 0 && animators.Count < animators.Items.size()) animators.Sweep();
    } else if (phase == FramePhase::InverseKinematics) {
        ++solvers.Walking;
        const std::size_t n = solvers.Items.size();
        // Every Body solver runs before the first Look solver, whatever order they were enabled
        // in.
        for (IKSolver::Stage stage : {IKSolver::Stage::Body, IKSolver::Stage::Look})
            for (std::size_t i = 0; i < n; ++i)
                if (IKSolver* s = solvers.Items[i]; s && s->SolverStage() == stage) s->Solve();
        if (--solvers.Walking == 0 && solvers.Count < solvers.Items.size()) solvers.Sweep();
    }
}

} // namespace platform
