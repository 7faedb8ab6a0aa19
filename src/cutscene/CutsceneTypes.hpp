#pragma once
// Registers the cutscene types: the manager and its start and end hooks, the character
// handler, the camera target picker and the subtitle and post-processing tracks.

namespace platform {
class TypeRegistry;
}

namespace Nook {

void RegisterCutsceneTypes(platform::TypeRegistry& registry);

} // namespace Nook
