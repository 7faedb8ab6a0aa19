#pragma once
// The post-processing track: while its clips play, the bound volume takes the profile of
// the last clip with any weight (none when no clip has weight).
//
//   {"Name": "Grade", "Type": "PostProcess", "Clips": [{"Start": 0, "Duration": 4, "Profile": "Dream"}]}

#include "platform/reflect/TypeRegistry.hpp"
#include "platform/timeline/TrackMixer.hpp"

#include <string>

struct PostProcessBehaviour {
    std::string Profile; // a built-in profile or a PostProcessProfile asset; empty: none
    static void Describe(platform::TypeInfo<PostProcessBehaviour>& t);
};

class PostProcessTrackMixer : public platform::TrackMixer {
  public:
    void ProcessFrame(const platform::MixFrame& frame) override;
};

void RegisterPostProcessTrack();
