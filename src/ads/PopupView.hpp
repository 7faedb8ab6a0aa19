#pragma once
// PopupView: the rate-us popup, RateUsDelay seconds after its first frame once the menu's
// panel was closed ("POP") and unless it was turned off ("MGRU"), with the screen view
// "RUR"; and "No Internet!" the first time in the run that the device has no network. The
// pressed buttons go to the debug log while it is enabled.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

class PopupView : public platform::Behaviour {
  public:
    static constexpr float RateUsDelay = 2.0f; // seconds
    // Cleared once "No Internet!" was shown: at most once per run.
    static inline bool internet = true;

    static void Describe(platform::TypeInfo<PopupView>& t);
    void Start() override;
    void Update() override;
    void RateUs();
};
