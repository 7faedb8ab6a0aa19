#pragma once
// TimelineHandler: on a character's root, hands the character's animation to a cutscene and
// back. In a cutscene its animator loses its state machine (so the timeline alone poses it),
// its foot-grounding solver is off and its model is detached to the scene root (so the
// timeline may move it freely); afterwards all comes back and the model is the root's first
// child again. Each frame after animation and the timeline, the root follows the model while
// a cutscene plays, and a model back home is set upright at the root.

#include "platform/animation/Animator.hpp"
#include "platform/animation/FootGroundingIK.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/timeline/TimelineSystem.hpp"

namespace Nook {
class TimelineManager;
}

class TimelineHandler : public platform::Behaviour, public platform::AfterTimelineStep {
  public:
    platform::Ref<platform::Animator> m_Character; // the model, normally a child of this object
    platform::AssetRef<platform::AnimatorController> AnimatorController; // saved at set-up
    platform::Ref<platform::Animator> m_Animator;                        // the animator on this object
    platform::Ref<platform::FootGroundingIK> m_Grounder;
    platform::Ref<Nook::TimelineManager> m_TimelineManager;
    bool isInit = false;

    static void Describe(platform::TypeInfo<TimelineHandler>& t);
    void OnEnable() override;
    void Init();
    void IsTimeLine(bool timeline);
    void AfterTimeline() override;
};
