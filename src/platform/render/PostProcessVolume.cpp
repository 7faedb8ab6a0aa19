/*
 * Looks up the profile a volume names and caches it until the name changes.
 */
#include "platform/render/PostProcessVolume.hpp"

#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "platform/runtime/Engine.hpp"

namespace platform {

void PostProcessVolume::Describe(TypeInfo<PostProcessVolume>& t) {
    t.Field("Profile", &PostProcessVolume::Profile);
    t.Field("Weight", &PostProcessVolume::Weight);
    t.Field("Priority", &PostProcessVolume::Priority);
    t.Operation("SetProfile", &PostProcessVolume::SetProfile);
    t.Operation("SetWeight", &PostProcessVolume::SetWeight);
}

const PostProcessProfile* PostProcessVolume::Resolved() const {
    if (resolvedName != Profile) {
        // Recorded before the lookup, so a failed name is warned about once and not searched for
        // again on each call.
        resolvedName = Profile;
        Engine* engine = world().GetEngine();
        std::string error;
        resolved = PostProcessProfile::Find(Profile, engine ? &engine->Assets() : nullptr, error);
        if (!resolved) LogWarning("RENDER: " + gameObject().Path() + ": " + error);
    }
    // The volume keeps ownership; a later call after Profile changes may release what this pointer
    // refers to.
    return resolved.get();
}

} // namespace platform
