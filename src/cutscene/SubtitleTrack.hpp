#pragma once
// The subtitle track: timed lines of text, each optionally on its own background picture,
// shown on the text label the track is bound to. The background is the image on the
// label's object or its nearest ancestor with one (the subtitle panel).
//
//   {"Name": "Subtitles", "Type": "Subtitle", "Clips": [{"Start": 0.5, "Duration": 3,
//     "EaseIn": 0.25, "EaseOut": 0.25, "text": "The baby is crying...", "fontSize": 40,
//     "color": [1, 1, 1, 1], "Background": "ui_round_rect"}]}

#include "platform/object/Ref.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/timeline/TrackMixer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <glm/glm.hpp>

#include <string>

// One clip's line.
struct SubtitleBehaviour {
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    int fontSize = 14;
    std::string text;
    std::string Background; // sprite name; empty: the panel keeps its own
    static void Describe(platform::TypeInfo<SubtitleBehaviour>& t);
};

// Called every evaluated frame with every clip's weight: the heaviest line shows, its colour
// and the font size blend by weight with the label's own, and the label hides in the gaps.
class SubtitleMixerBehaviour : public platform::TrackMixer {
  public:
    glm::vec4 m_DefaultColor{1.0f};
    int m_DefaultFontSize = 0;
    std::string m_DefaultText;
    std::string m_DefaultSprite;
    float currentAlpha = 0.0f;
    platform::Ref<platform::Text> m_TrackBinding;
    bool m_FirstFrameHappened = false;

    void ProcessFrame(const platform::MixFrame& frame) override;
    void OnPlaybackStop(platform::GameObject* binding) override;
    // The mix itself, for a label and a list of (weight, line) pairs.
    void Mix(platform::Text& label, const float* weights, const SubtitleBehaviour* const* lines,
             std::size_t count);
};

void RegisterSubtitleTrack();
