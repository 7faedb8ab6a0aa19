/*
 * Publishes the four lists under their member names; the lifecycle overrides that fire them are
 * inline.
 */
#include "core/EventTriggers.hpp"

void EventTriggers::Describe(platform::TypeInfo<EventTriggers>& t) {
    t.Field("OnAwakeEvent", &EventTriggers::OnAwakeEvent);
    t.Field("OnEnableEvent", &EventTriggers::OnEnableEvent);
    t.Field("OnStartEvent", &EventTriggers::OnStartEvent);
    t.Field("OnDisableEvents", &EventTriggers::OnDisableEvents);
}
