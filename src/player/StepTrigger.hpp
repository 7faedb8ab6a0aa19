#pragma once
// StepTrigger: the trigger volume on one foot. Every contact it enters is offered to the
// character's StepsManager as a possible step; HasTrack says the foot is touching something.

#include "platform/audio/AudioSource.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "player/StepsManager.hpp"

class StepTrigger : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<StepTrigger>& t);

    SoundType m_SoundType = SoundType::TwoDimensionSound; // the foot audio's spatial blend
    platform::Ref<StepsManager> _StepsManager;            // on this object or a parent
    platform::Ref<platform::AudioSource> StepAudio;       // made when the foot has none
    float Wait = 0.2f;                                    // seconds of cool-down after a step
    bool hastrack = false;

    bool HasTrack() const { return hastrack; }

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};
