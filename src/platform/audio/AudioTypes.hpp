#pragma once
// Registration of the audio components for scenes.

namespace platform {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

} // namespace platform
