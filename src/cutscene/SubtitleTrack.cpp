/*
 * Drives one text label, and the image in its parents, from weighted subtitle clips. ProcessFrame
 * collects the clip data and hands it to Mix, which shows the heaviest line, blends the font size
 * and hides the label in gaps. The first Mix of a playback stores the label's own look, and
 * OnPlaybackStop puts colour, size and text back and clears the flag, so the next playback stores
 * them afresh.
 */
#include "cutscene/SubtitleTrack.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/reflect/TypeInfo.hpp"
#include "platform/timeline/TrackRegistry.hpp"
#include "progress/GameSettings.hpp"

#include <cmath>
#include <vector>

void SubtitleBehaviour::Describe(platform::TypeInfo<SubtitleBehaviour>& t) {
    t.Field("color", &SubtitleBehaviour::color);
    t.Field("fontSize", &SubtitleBehaviour::fontSize);
    t.Field("text", &SubtitleBehaviour::text);
    t.Field("Background", &SubtitleBehaviour::Background);
}

namespace {

bool ApproximatelyZero(float v) {
    return std::fabs(v) < 1e-5f;
}

} // namespace

void SubtitleMixerBehaviour::ProcessFrame(const platform::MixFrame& frame) {
    platform::Text* label = frame.Binding ? frame.Binding->GetComponent<platform::Text>() : nullptr;
    if (!label) return;
    // Entries stay index-matched to the weights; a clip without data is null and Mix skips it.
    std::vector<const SubtitleBehaviour*> lines(frame.Weights.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = platform::ClipData<SubtitleBehaviour>(frame, i);
    Mix(*label, frame.Weights.data(), lines.data(), lines.size());
}

void SubtitleMixerBehaviour::Mix(platform::Text& label, const float* weights,
                                 const SubtitleBehaviour* const* lines, std::size_t count) {
    m_TrackBinding = &label;
    platform::Image* background = label.GetComponentInParent<platform::Image>();
    // Must come before any change to the label, or a subtitle's look would be stored as the
    // default.
    if (!m_FirstFrameHappened) {
        m_DefaultColor = label.Color;
        m_DefaultFontSize = static_cast<int>(label.FontSize);
        m_DefaultText = label.Content;
        if (background) m_DefaultSprite = background->Sprite;
        m_FirstFrameHappened = true;
    }
    // The player's subtitle size scales every line, and their backing box shows behind a
    // line that brings no background of its own.
    const float scale = progress::GameSettings::SubtitleScale();
    const float backing = progress::GameSettings::SubtitleBackground();
    glm::vec4 blendedColor{0.0f};
    float totalWeight = 0.0f;
    float blendedFontSize = 0.0f;
    float greatestWeight = 0.0f;
    int currentInputs = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float w = weights[i];
        if (!lines[i]) continue;
        const SubtitleBehaviour& b = *lines[i];
        blendedColor += b.color * w;
        currentAlpha = w;
        // Strictly greater, so a weightless line is never shown and a tie keeps the earlier one.
        // The colour is the sum so far: with weights 0.3 then 0.7, the second line shows with both
        // colours mixed and alpha 0.7.
        if (w > greatestWeight) {
            label.gameObject().SetActive(true);
            label.SetText(b.text);
            label.Color = glm::vec4(blendedColor.r, blendedColor.g, blendedColor.b, w);
            greatestWeight = w;
            if (!b.Background.empty() && background) {
                background->SetEnabled(true);
                background->Color = glm::vec4(1.0f, 1.0f, 1.0f, w);
                background->SetSprite(b.Background);
            } else if (background && backing > 0.0f) {
                background->SetEnabled(true);
                // The black box fades with its line: a backing of 0.6 at weight 0.5 gives alpha
                // 0.3.
                background->Color = glm::vec4(0.0f, 0.0f, 0.0f, backing * w);
                background->SetSprite(m_DefaultSprite);
            }
        }
        blendedFontSize += w * static_cast<float>(b.fontSize);
        totalWeight += w;
        if (!ApproximatelyZero(w)) ++currentInputs;
    }
    // Weight not used by clips goes to the default size: default 40 with one size 60 clip at 0.5
    // gives 30 + 20 = 50, then scaled and rounded.
    label.FontSize =
        std::round(scale * (blendedFontSize + (1.0f - totalWeight) * static_cast<float>(m_DefaultFontSize)));
    // Hidden in the gaps between lines, and while two lines cross with little weight each.
    if (currentInputs != 1 && 1.0f - totalWeight > greatestWeight) {
        // Two lines at 0.3 each leave 0.4, more than 0.3, so the label hides; at 0.5 each nothing
        // is left and it stays. A single fading line counts as one input and is not hidden.
        label.SetText(m_DefaultText);
        if (background) {
            background->SetEnabled(false);
            background->SetSprite(m_DefaultSprite);
        }
        label.gameObject().SetActive(false);
    }
}

void SubtitleMixerBehaviour::OnPlaybackStop(platform::GameObject*) {
    // The label is held by a Ref, as it may be gone by the time playback stops.
    platform::Text* label = m_TrackBinding.Get();
    if (!label) return;
    label->Color = m_DefaultColor;
    label->FontSize = static_cast<float>(m_DefaultFontSize);
    label->SetText(m_DefaultText);
    m_FirstFrameHappened = false;
}

void RegisterSubtitleTrack() {
    platform::RegisterTrack<SubtitleBehaviour, SubtitleMixerBehaviour>("Subtitle");
}
