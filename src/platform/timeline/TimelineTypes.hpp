#pragma once
// Registers the timeline asset, the director and the built-in track types.

namespace platform {

class TypeRegistry;
class TrackRegistry;

void RegisterTimelineTypes(TypeRegistry& registry);
void RegisterBuiltinTracks(TrackRegistry& tracks);

} // namespace platform
