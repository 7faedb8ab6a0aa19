/*
 * Both helpers write a single animator bool from the callbacks of the state they sit on, and keep
 * nothing between calls. The values come from the described fields.
 */
#include "core/AnimatorBools.hpp"

#include "platform/animation/Animator.hpp"

namespace Nook {

void m_AnimatorSetBool::Describe(platform::TypeInfo<m_AnimatorSetBool>& t) {
    t.Field("BoolString", &m_AnimatorSetBool::BoolString);
    t.Field("BoolEnterValue", &m_AnimatorSetBool::BoolEnterValue);
    t.Field("BoolUpdate", &m_AnimatorSetBool::BoolUpdate);
    t.Field("BoolExitValue", &m_AnimatorSetBool::BoolExitValue);
}

void m_AnimatorSetBool::OnStateEnter(platform::Animator& a, const platform::AnimatorStateInfo&, int) {
    a.SetBool(BoolString, BoolEnterValue);
}

// Repeated on every update, so it replaces the enter value: with enter true and update false, the
// bool is true only until the first update.
void m_AnimatorSetBool::OnStateUpdate(platform::Animator& a, const platform::AnimatorStateInfo&, int) {
    a.SetBool(BoolString, BoolUpdate);
}

void m_AnimatorSetBool::OnStateExit(platform::Animator& a, const platform::AnimatorStateInfo&, int) {
    a.SetBool(BoolString, BoolExitValue);
}

void m_AnimatorExitBool::Describe(platform::TypeInfo<m_AnimatorExitBool>& t) {
    t.Field("BoolString", &m_AnimatorExitBool::BoolString);
}

// Only ever clears the bool; something else has to raise it.
void m_AnimatorExitBool::OnStateExit(platform::Animator& a, const platform::AnimatorStateInfo&, int) {
    a.SetBool(BoolString, false);
}

} // namespace Nook
