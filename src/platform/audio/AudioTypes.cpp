/*
 * Makes the two audio components known to the type registry by name, each with Behaviour as its
 * base.
 */
#include "platform/audio/AudioTypes.hpp"

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace platform {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Register<AudioSource, Behaviour>("AudioSource");
    registry.Register<AudioListener, Behaviour>("AudioListener");
}

} // namespace platform
