#pragma once
// disable_em: switches its own object off on its first frame (content that is only there to
// be found, or shown later).

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

class disable_em : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<disable_em>&) {}
    void Start() override;
};
