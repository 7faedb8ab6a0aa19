/*
 * Passes a foot's trigger contacts to the StepsManager found in Awake and tracks whether the foot
 * has contact.
 */
#include "player/StepTrigger.hpp"

#include "platform/object/GameObject.hpp"

void StepTrigger::Describe(platform::TypeInfo<StepTrigger>& t) {
    t.Field("m_SoundType", &StepTrigger::m_SoundType);
    t.Field("_StepsManager", &StepTrigger::_StepsManager);
    t.Field("StepAudio", &StepTrigger::StepAudio);
    t.Field("Wait", &StepTrigger::Wait);
    t.Field("hastrack", &StepTrigger::hastrack);
}

void StepTrigger::Awake() {
    _StepsManager = GetComponentInParent<StepsManager>();
    StepAudio = GetComponent<platform::AudioSource>();
    if (!StepAudio) {
        StepAudio = &gameObject().AddComponent<platform::AudioSource>();
        StepAudio->PlayOnAwake = false;
    }
    // The enum's number is the blend itself: TwoDimensionSound gives 0 and ThreeDimensionSound
    // gives 1.
    StepAudio->SpatialBlend = static_cast<float>(static_cast<int>(m_SoundType));
    if (_StepsManager) StepAudio->Volume = _StepsManager->StepsVolume;
}

void StepTrigger::OnTriggerEnter(platform::Collider&) {
    if (!_StepsManager) return;
    // EnterStep must run before hastrack is set, because it makes no step for a foot whose
    // hastrack is already true.
    _StepsManager->EnterStep(*this, Wait);
    hastrack = true;
}

void StepTrigger::OnTriggerExit(platform::Collider&) {
    hastrack = false;
}
