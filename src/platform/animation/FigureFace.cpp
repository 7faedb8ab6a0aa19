/*
 * Turns the state on the animator's first layer into an expression and hands it to the head's
 * FigurePart as a variant number. Without an Animator on the same object nothing changes.
 */
#include "platform/animation/FigureFace.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/animation/FigurePart.hpp"
#include "platform/runtime/Engine.hpp"

namespace platform {

void FaceForState::Describe(TypeInfo<FaceForState>& t) {
    t.Field("State", &FaceForState::State);
    t.Field("Expression", &FaceForState::Expression);
}

void FigureFace::Describe(TypeInfo<FigureFace>& t) {
    t.Field("States", &FigureFace::States);
    t.Field("BlinkEvery", &FigureFace::BlinkEvery);
}

void FigureFace::Update() {
    Animator* animator = GetComponent<Animator>();
    if (!animator) return;
    // The state being faded to already sets the face: a cry reads from its first frame.
    const AnimatorStateInfo info = animator->IsInTransition(0) ? animator->GetNextAnimatorStateInfo(0)
                                                               : animator->GetCurrentAnimatorStateInfo(0);
    current = FaceExpression::Neutral;
    // The first matching entry wins; later duplicates are ignored.
    for (const FaceForState& entry : States)
        if (info.IsName(entry.State)) {
            current = entry.Expression;
            break;
        }
    if (BlinkEvery > 0.0f) {
        sinceBlink += Engine::Current().GetTime().DeltaTime();
        // With BlinkEvery at 4 the timer runs to 4.12 and the eyes are shut for the last 0.12
        // seconds. It also runs under other expressions, where the blink does not show.
        if (sinceBlink >= BlinkEvery + BlinkLength) sinceBlink = 0.0f;
        if (current == FaceExpression::Neutral && sinceBlink >= BlinkEvery) current = FaceExpression::Sleep;
    }
    if (Transform* head = animator->GetBoneTransform(HumanBodyBones::Head))
        if (auto* part = head->gameObject().GetComponent<FigurePart>())
            part->Variant = static_cast<int>(current);
}

} // namespace platform
