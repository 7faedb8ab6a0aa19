#pragma once
// CarryHands: puts the mother's hands on what she carries. Each kind of load has a hand state
// (Nook::StateIK, with its hand targets on the carried thing's anchor); the one for what is
// in her hands now is on and the others are off. A load counts once it sits on its anchor, so
// the hands close when the pick-up attaches it and open when it is dropped, given away or
// taken by a station.

#include "platform/reflect/TypeRegistry.hpp"
#include "player/LookHelpers.hpp"

#include <string>

class CarryHands : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<CarryHands>& t);

    platform::Ref<Nook::StateIK> bottleHold;
    platform::Ref<Nook::StateIK> pacifierHold;
    platform::Ref<Nook::StateIK> toyHold; // the plane, the train and the bear
    platform::Ref<Nook::StateIK> babyHold;

    void Start() override;
    void LateUpdate() override;

    // The hand state on now, or null.
    Nook::StateIK* Current() const { return current.Get(); }

  private:
    Nook::StateIK* Wanted() const;
    platform::Ref<Nook::StateIK> current;
};
