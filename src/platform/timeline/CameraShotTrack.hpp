#pragma once
// Camera shot track: each clip names a virtual camera (a path below the director's object,
// or else a path in the loaded scenes). While clips play, the camera of the heaviest clip
// gets the track's ShotPriority and the other shots go back to their own priority, so the
// camera brain (the track's binding, through "Camera") cuts or blends to it with its
// default blend. When the playback stops every shot gets its own priority back.
//
//   {"Name": "Camera", "Type": "CameraShot", "Settings": {"ShotPriority": 100},
//    "Clips": [{"Start": 0, "Duration": 4, "Camera": "Cameras/Wide"}]}

#include "platform/camera/VirtualCamera.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/timeline/TrackMixer.hpp"

#include <string>
#include <vector>

namespace platform {

struct CameraShotClip {
    std::string Camera; // path of an object with a VirtualCamera
    static void Describe(TypeInfo<CameraShotClip>& t);
};

struct CameraShotSettings {
    int ShotPriority = 100; // above every gameplay camera
    static void Describe(TypeInfo<CameraShotSettings>& t);
};

class CameraShotMixer : public TrackMixer {
  public:
    explicit CameraShotMixer(const TrackAsset& track);
    void ProcessFrame(const MixFrame& frame) override;
    void OnPlaybackStop(GameObject* binding) override;
    // The camera of clip i (null when the path names none), resolved on the first frame.
    VirtualCamera* ShotOf(std::size_t clip) const;

  private:
    struct Shot {
        Ref<VirtualCamera> Camera;
        int OwnPriority = 0;
    };
    int shotPriority;
    bool resolved = false;
    std::vector<Shot> shots;
};

} // namespace platform
