#pragma once
// Button: runs its "onClick" list when a pointer goes down and comes up on it while it is
// interactable. Dragging off before the up, or a button made non-interactable during the
// press, gives no click. Only one pointer presses a button at a time.

#include "platform/reflect/EventList.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Transient.hpp"

namespace platform {

class Button : public Selectable {
  public:
    EventList OnClick; // the "onClick" field; run-time listeners go here too

    static void Describe(TypeInfo<Button>& t);

    // Clicks in code, as a pointer would (nothing when not interactable).
    void Click();
    bool IsPressed() const { return press->Held; }

    bool OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerDrag(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;
    bool ShowsPressed() const override { return press->Held && press->Over; }
    bool TracksHover() const override { return true; }
    // Game code may hide a button and show it again within one frame (the aiming does, every
    // frame): a press survives that, and only a hide that lasts past the frame drops it.
    void OnDisable() override;
    void OnEnable() override;

  protected:
    // A click, by a pointer or in code; a toggle flips itself first.
    virtual void Clicked() { OnClick.Invoke(); }

  private:
    struct Press {
        bool Held = false;
        bool Over = false;
        int Pointer = MousePointerId;
    };
    Transient<Press> press;
    std::uint64_t disabledInFrame = 0;
};

} // namespace platform
