#pragma once
// PostProcessVolume: blends a post-processing profile over the whole view by its weight.
// Volumes apply in scene order, each `Weight` of the way from what came before to its
// profile. Swap profiles at run time by assigning Profile (or SetProfile from content).

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/PostProcessProfile.hpp"

#include <memory>
#include <string>

namespace platform {

class PostProcessVolume : public Behaviour {
  public:
    std::string Profile = "Default"; // a built-in profile or a PostProcessProfile asset
    float Weight = 1.0f;             // 0..1
    int Priority = 0;                // higher priorities apply later, over lower ones

    static void Describe(TypeInfo<PostProcessVolume>& t);
    void SetProfile(std::string name) { Profile = std::move(name); }
    void SetWeight(float weight) { Weight = weight; }

    // The profile now named; null (reported once per name) when there is no such profile.
    const PostProcessProfile* Resolved() const;

    void Awake() override { Resolved(); }

  private:
    mutable std::string resolvedName;
    mutable std::shared_ptr<const PostProcessProfile> resolved;
};

} // namespace platform
