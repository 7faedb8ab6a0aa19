/*
 * Hands a character's animator, foot solver and model over to a cutscene and takes them back.
 * IsTimeLine makes the switch, calling Init first if it has not run, since the controller saved
 * there is what gets restored afterwards. OnEnable joins the late timeline step, through which
 * AfterTimeline aligns root and model while the manager reports a cutscene.
 */
#include "cutscene/TimelineHandler.hpp"

#include "core/NookMethods.hpp"
#include "cutscene/TimelineManager.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "platform/reflect/TypeInfo.hpp"

void TimelineHandler::Describe(platform::TypeInfo<TimelineHandler>& t) {
    t.Field("m_Character", &TimelineHandler::m_Character);
    t.Operation<&TimelineHandler::Init>("Init");
    t.Operation<&TimelineHandler::IsTimeLine>("IsTimeLine");
}

void TimelineHandler::OnEnable() {
    if (platform::Engine* engine = world().GetEngine())
        engine->System<platform::TimelineSystem>().JoinLate(*this, *this);
}

void TimelineHandler::Init() {
    m_Animator = GetComponent<platform::Animator>();
    // Must be read while the animator still has its controller: a call made during a cutscene
    // would save the null that IsTimeLine put there.
    if (m_Animator) AnimatorController = m_Animator->Controller;
    m_Grounder = GetComponent<platform::FootGroundingIK>();
    m_TimelineManager = Nook::TimelineManager::Instance();
    isInit = true;
}

void TimelineHandler::IsTimeLine(bool timeline) {
    if (!isInit) Init();
    if (m_Animator) m_Animator->Controller = timeline ? nullptr : AnimatorController;
    // The solver may sit on the model, which is away from this object during a cutscene: the
    // one found last time stands in then.
    if (auto* found = GetComponentInChildren<platform::FootGroundingIK>(true)) m_Grounder = found;
    if (m_Grounder) m_Grounder->SetEnabled(!timeline);
    // The animator and solver are already switched by now; only the reparenting is dropped when
    // the model is unset or either object is being destroyed.
    if (!m_Character || gameObject().IsBeingDestroyed() || m_Character->gameObject().IsBeingDestroyed())
        return;
    platform::Transform& model = m_Character->transform();
    if (timeline && model.Parent()) {
        model.SetParent(nullptr, true);
        return;
    }
    gameObject().SetActive(false);
    model.SetParent(&transform(), true);
    model.SetAsFirstSibling();
    gameObject().SetActive(true);
}

void TimelineHandler::AfterTimeline() {
    // Before Init there is no saved manager to ask, so the character is left untouched.
    if (!isInit || !m_Character) return;
    platform::Transform& model = m_Character->transform();
    const Nook::TimelineManager* manager = m_TimelineManager.Get();
    const bool playing = manager && manager->IsTimelinePlaying;
    if (playing) Nook::NookMethods::Align(&transform(), &model);
    if (model.Parent() != &transform() && !playing) {
        model.SetLocalPosition(glm::vec3(0.0f));
        glm::quat r = model.LocalRotation();
        r.y = 0.0f;
        model.SetLocalRotation(r);
    }
}
