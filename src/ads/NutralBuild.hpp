#pragma once
// NutralBuild: turns the running build into the family (neutral) one, five seconds after its
// first frame or when it is disabled, whichever comes first: no in-house ads, no rate-us
// popup, no banner, and the in-house ad objects gone.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

class NutralBuild : public platform::Behaviour {
  public:
    static constexpr float AfterSeconds = 5.0f;

    static void Describe(platform::TypeInfo<NutralBuild>& t);
    void Start() override;
    void OnDisable() override;
    void Neutral();
};
