#pragma once
// Toggle: a button that is on or off. A click (tap, or Click in code) flips IsOn, shows
// Checkmark while on, then runs "onValueChanged" and the button's own "onClick". SetIsOn sets
// it from code, running "onValueChanged" only when the state changed.

#include "platform/ui/Button.hpp"

namespace platform {

class Toggle : public Button {
  public:
    bool IsOn = false;
    Ref<GameObject> Checkmark; // shown while on; none: nothing shown
    EventList OnValueChanged;  // the "onValueChanged" field

    static void Describe(TypeInfo<Toggle>& t);

    void SetIsOn(bool on);
    void Start() override { Refresh(); }
    void Refresh() override;

  protected:
    void Clicked() override;
};

} // namespace platform
