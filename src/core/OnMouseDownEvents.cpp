/*
 * Describes the click list under the name "OnClick" for the platform.
 */
#include "core/OnMouseDownEvents.hpp"

void OnMouseDownEvents::Describe(platform::TypeInfo<OnMouseDownEvents>& t) {
    t.Field("OnClick", &OnMouseDownEvents::OnClick);
}
