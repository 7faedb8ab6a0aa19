/*
 * Rewrites the stored flags and removes the in-house ad objects, from a timer or on disabling.
 */
#include "ads/NutralBuild.hpp"

#include "ads/AdFlags.hpp"
#include "platform/runtime/Routine.hpp"

void NutralBuild::Describe(platform::TypeInfo<NutralBuild>& t) {
    t.Operation<&NutralBuild::Neutral>("Neutral");
}

void NutralBuild::Start() {
    Invoke([this] { Neutral(); }, AfterSeconds);
}

void NutralBuild::OnDisable() {
    Neutral();
}

// Writes the same values each time, so both callers may run it. "MGRU" at 1 makes
// PopupView::RateUs return early.
void NutralBuild::Neutral() {
    ads::SetFlag("IsFamily", 1);
    ads::SetFlag("MGRU", 1);
    ads::SetFlag("banner", 0);
    for (const char* name : {"Big(Clone)", "Ban(Clone)", "Inhouse_Ads(Clone)"})
        ads::DestroyNamed(name);
}
