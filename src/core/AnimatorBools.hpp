#pragma once
// Animator-state helpers that keep a boolean parameter in step with a state:
//  - m_AnimatorSetBool sets `BoolString` to one value when its state starts, another on every
//    update of the state and a third when the state stops;
//  - m_AnimatorExitBool clears `BoolString` when its state stops.
// A controller attaches them to a state: {"Name": "None", "Behaviours": [{"type":
// "m_AnimatorSetBool", "BoolString": "Action"}]}.

#include "platform/animation/StateMachineBehaviour.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <string>

namespace Nook {

class m_AnimatorSetBool : public platform::StateMachineBehaviour {
  public:
    std::string BoolString = "StickToGround";
    bool BoolEnterValue = false;
    bool BoolUpdate = false;
    bool BoolExitValue = false;

    static void Describe(platform::TypeInfo<m_AnimatorSetBool>& t);
    void OnStateEnter(platform::Animator& a, const platform::AnimatorStateInfo&, int) override;
    void OnStateUpdate(platform::Animator& a, const platform::AnimatorStateInfo&, int) override;
    void OnStateExit(platform::Animator& a, const platform::AnimatorStateInfo&, int) override;
};

class m_AnimatorExitBool : public platform::StateMachineBehaviour {
  public:
    std::string BoolString;

    static void Describe(platform::TypeInfo<m_AnimatorExitBool>& t);
    void OnStateExit(platform::Animator& a, const platform::AnimatorStateInfo&, int) override;
};

} // namespace Nook
