#pragma once
// The move track: walks the bound object from one place to another over each clip, turned
// to a heading, so a cutscene's actor crosses a room while an animation track moves her
// legs. The heaviest clip places the object; between clips it stays where the last left it.
//
//   {"Name": "Actor Path", "Type": "Move", "Clips": [{"Start": 3, "Duration": 4,
//     "From": [2, 0, -3.6], "To": [-1.6, 0, -3.6], "Yaw": -90}]}

#include "platform/reflect/TypeRegistry.hpp"
#include "platform/timeline/TrackMixer.hpp"

#include <glm/glm.hpp>

struct MoveClip {
    glm::vec3 From{0.0f}; // world position at the clip's start, metres
    glm::vec3 To{0.0f};   // world position at its end
    float Yaw = 0.0f;     // heading, degrees about +Y
    static void Describe(platform::TypeInfo<MoveClip>& t);
};

class MoveTrackMixer : public platform::TrackMixer {
  public:
    void ProcessFrame(const platform::MixFrame& frame) override;
};

void RegisterMoveTrack();
