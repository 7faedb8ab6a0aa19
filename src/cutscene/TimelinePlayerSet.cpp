/*
 * Aims a virtual camera at the target that matches the stored character index. This is done once,
 * in Start, so a character chosen later does not change the camera's targets.
 */
#include "cutscene/TimelinePlayerSet.hpp"

#include "platform/log/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/reflect/TypeInfo.hpp"

void TimelinePlayerSet::Describe(platform::TypeInfo<TimelinePlayerSet>& t) {
    t.Field("Camera", &TimelinePlayerSet::Camera);
    t.Field("Targets", &TimelinePlayerSet::Targets);
    t.Field("LookAt", &TimelinePlayerSet::LookAt);
    t.Field("Follow", &TimelinePlayerSet::Follow);
}

void TimelinePlayerSet::Start() {
    const int character = platform::Prefs::Global().GetInt("Character", 0);
    // With three targets the valid indices are 0 to 2; a stored 3 or -1 is logged and the camera
    // keeps the targets it had.
    if (character < 0 || character >= static_cast<int>(Targets.size())) {
        platform::LogError("CUTSCENE: '" + gameObject().Name() + "' has no target for character " +
                           std::to_string(character) + " (" + std::to_string(Targets.size()) + " targets)");
        return;
    }
    platform::Transform* target = Targets[static_cast<std::size_t>(character)].Get();
    if (!Camera || !target) return;
    if (LookAt) Camera->LookAt = target;
    if (Follow) Camera->Follow = target;
}
