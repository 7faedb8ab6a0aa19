#pragma once
// HoldButton: an on-screen button that is down for as long as a pointer holds it, wherever
// that pointer wanders ("Jump", "Pee"). It reports through the UI system's button sink;
// being disabled or deactivated while held reports the release.

#include "platform/ui/Selectable.hpp"
#include "platform/ui/Transient.hpp"

#include <string>

namespace platform {

class HoldButton : public Selectable {
  public:
    std::string ButtonName = "Jump";

    static void Describe(TypeInfo<HoldButton>& t);

    bool IsHeld() const { return hold->Held; }

    bool OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;
    bool ShowsPressed() const override { return hold->Held; }
    void OnDisable() override;

  private:
    struct Hold {
        bool Held = false;
        int Pointer = MousePointerId;
    };
    Transient<Hold> hold;
};

} // namespace platform
