#pragma once
// Activation track: its bound object is active while any clip plays and inactive in the
// gaps. What happens when the playback stops is the track's PostPlayback setting, so an
// object switched off at the end runs its disable hooks there.
//
//   {"Name": "Events", "Type": "Activation", "Settings": {"PostPlayback": "Inactive"},
//    "Clips": [{"Start": 0, "Duration": 12}]}

#include "platform/reflect/TypeRegistry.hpp"
#include "platform/timeline/TrackMixer.hpp"

namespace platform {

enum class PostPlaybackState { Active, Inactive, Revert, LeaveAsIs };
template <> struct EnumNames<PostPlaybackState> {
    static constexpr const char* const Values[] = {"Active", "Inactive", "Revert", "LeaveAsIs"};
    static constexpr const char* const* Names = Values;
    static constexpr int Count = 4;
};

struct ActivationSettings {
    PostPlaybackState PostPlayback = PostPlaybackState::Revert; // Revert: as it was at the start
    static void Describe(TypeInfo<ActivationSettings>& t);
};

class ActivationMixer : public TrackMixer {
  public:
    explicit ActivationMixer(const TrackAsset& track);
    void ProcessFrame(const MixFrame& frame) override;
    void OnPlaybackStop(GameObject* binding) override;

  private:
    PostPlaybackState post;
    bool seen = false;
    bool wasActive = false;
};

} // namespace platform
