#pragma once
// PlayRandomSound: the baby's idle babble, one random clip of its list every 11 seconds
// while its object is active.

#include "platform/audio/AudioSource.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/runtime/Routine.hpp"

#include <string>
#include <vector>

class PlayRandomSound : public platform::Behaviour {
  public:
    static constexpr float Interval = 11.0f; // seconds between clips

    platform::Ref<platform::AudioSource> audiosos;
    std::vector<std::string> babySounds; // clip names; must not be empty

    static void Describe(platform::TypeInfo<PlayRandomSound>& t);
    void Start() override;
    platform::Routine PlayRandomSfx(int i);

  private:
    void Pick();
    int RandomIndex() const;
};
