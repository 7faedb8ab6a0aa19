/*
 * Checks two cutscene mixers: one turns weighted subtitle clips into the text, size, colour and
 * background of a single label, the other hands a volume the profile of one clip. Some tests call
 * Mix directly with weights chosen by hand; others load a small JSON timeline and drive it through
 * a PlayableDirector. The look that Panel gives its label at the start is the yardstick for what a
 * mixer must leave alone or put back.
 */
#include "support/TestWorld.hpp"

#include "cutscene/PostProcessTrack.hpp"
#include "cutscene/SubtitleTrack.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "platform/timeline/PlayableDirector.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using testing_support::TestWorld;

namespace {

// A subtitle panel (an image) holding its label, as on the cutscene canvas.
struct Panel {
    // The order of these members matters, since each one is initialised from those above it.
    TestWorld w;
    GameObject& panel = w.Create("Panel");
    Image& background = panel.AddComponent<Image>();
    GameObject& labelObject = w.Create("Label", &panel.transform());
    Text& label = labelObject.AddComponent<Text>();
    // The size and grey tone differ from those of the lines in the tests, so a restored default
    // cannot be mistaken for a clip's own value.
    Panel() {
        background.Sprite = "panel";
        label.Content = "default";
        label.FontSize = 30.0f;
        label.Color = {0.5f, 0.5f, 0.5f, 1.0f};
    }
};

SubtitleBehaviour Line(const std::string& text, int size, glm::vec4 color = glm::vec4(1.0f),
                       std::string bg = {}) {
    SubtitleBehaviour b;
    b.text = text;
    b.fontSize = size;
    b.color = color;
    b.Background = std::move(bg);
    return b;
}

} // namespace

TEST(SubtitleMixer, WeightsPickTheLineBlendTheSizeAndHideTheLabelInTheGaps) {
    const SubtitleBehaviour hello = Line("Hello", 20, glm::vec4(1.0f), "bubble");
    const SubtitleBehaviour bye = Line("Bye", 40, glm::vec4(1, 0, 0, 1));
    const struct Case {
        const char* Name;
        float A, B;
        bool Shown;
        const char* Text;
        float FontSize;
        float Alpha;
        bool BackgroundOn;
    } cases[] = {
        {"one line at full weight, on its background", 1.0f, 0.0f, true, "Hello", 20.0f, 1.0f, true},
        {"between lines", 0.0f, 0.0f, false, "default", 30.0f, 1.0f, false},
        {"a line fading in takes the rest of the size from the label", 0.5f, 0.0f, true, "Hello", 25.0f, 0.5f,
         true},
        {"a cross-fade at one half each keeps the first", 0.5f, 0.5f, true, "Hello", 30.0f, 0.5f, true},
        {"the heavier of two wins", 0.3f, 0.7f, true, "Bye", 34.0f, 0.7f, true},
        {"two faint lines hide", 0.2f, 0.2f, false, "default", 30.0f, 0.2f, false},
    };
    for (const Case& c : cases) {
        // Both are new for each case because the mixer keeps the label's defaults from its first
        // mix.
        Panel p;
        SubtitleMixerBehaviour mixer;
        const float weights[] = {c.A, c.B};
        const SubtitleBehaviour* lines[] = {&hello, &bye};
        mixer.Mix(p.label, weights, lines, 2);
        EXPECT_EQ(p.labelObject.ActiveSelf(), c.Shown) << c.Name;
        EXPECT_EQ(p.label.Content, c.Text) << c.Name;
        EXPECT_FLOAT_EQ(p.label.FontSize, c.FontSize) << c.Name;
        // The alpha column counts only for a visible label; a hidden one may hold any colour.
        if (c.Shown) {
            EXPECT_FLOAT_EQ(p.label.Color.a, c.Alpha) << c.Name;
        }
        EXPECT_EQ(p.background.Enabled(), c.BackgroundOn) << c.Name;
        EXPECT_EQ(p.background.Sprite, c.BackgroundOn ? "bubble" : "panel") << c.Name;
    }
}

TEST(SubtitleMixer, TheLabelGetsItsOwnLookBackWhenThePlaybackStops) {
    Panel p;
    SubtitleMixerBehaviour mixer;
    const SubtitleBehaviour line = Line("Shh...", 50, glm::vec4(0, 1, 0, 1));
    const float full[] = {1.0f};
    const SubtitleBehaviour* lines[] = {&line};
    mixer.Mix(p.label, full, lines, 1);
    ASSERT_EQ(p.label.Content, "Shh...");
    EXPECT_EQ(p.label.Color, glm::vec4(0, 1, 0, 1));
    // No label is passed in, so the mixer restores the one it remembered from Mix, with the text,
    // size and colour it had before the first mix.
    mixer.OnPlaybackStop(nullptr);
    EXPECT_EQ(p.label.Content, "default");
    EXPECT_FLOAT_EQ(p.label.FontSize, 30.0f);
    EXPECT_EQ(p.label.Color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_FALSE(mixer.m_FirstFrameHappened) << "the next playback takes fresh defaults";
}

TEST(SubtitleMixer, AnUnboundOrNonTextTrackChangesNothing) {
    Panel p;
    TestWorld& w = p.w;
    w.Content().Write("assets/Lines.json", R"({"type": "TimelineAsset", "Tracks": [{"Name": "Subtitles",
        "Type": "Subtitle", "Clips": [{"Start": 0, "Duration": 1, "text": "Hi", "fontSize": 20}]}]})");
    LoadContext ctx;
    auto& director = w.Create("Cutscene").AddComponent<PlayableDirector>();
    director.Timeline = w.Engine().Assets().Load<TimelineAsset>("Lines", ctx);
    ASSERT_FALSE(ctx.Failed());
    director.SetGenericBinding("Subtitles", &p.panel); // an image, no text
    director.Play();
    // Half way into the one-second clip its line is due, so an unchanged label comes from the
    // binding and not from a gap.
    w.RunFor(0.5);
    EXPECT_EQ(p.label.Content, "default");
    director.Stop();
    // Bindings go by track name, so this replaces the panel; it is done while stopped and takes
    // effect with the next Play.
    director.SetGenericBinding("Subtitles", &p.labelObject);
    director.Play();
    w.Step();
    EXPECT_EQ(p.label.Content, "Hi");
    EXPECT_FLOAT_EQ(p.label.FontSize, 20.0f);
    // Together with the earlier step this passes the end of the clip, so the director stops by
    // itself and the mixer gives the label its text back.
    w.RunFor(1.0);
    EXPECT_EQ(director.State(), PlayState::Stopped);
    EXPECT_EQ(p.label.Content, "default") << "its own text back at the end";
}

// The clips overlap from 1.5 s to 2 s. At 1.55 s "Cold" is only a tenth of the way through its
// ease-in while "Warm" has barely begun to fade, yet "Cold" wins, because the later clip counts as
// soon as it has some weight. At 3 s both are over and the profile is emptied; the timeline's
// duration of 4 s keeps that moment inside it.
TEST(PostProcessMixer, TheLastClipWithAnyWeightGivesTheVolumeItsProfile) {
    TestWorld w;
    w.Content().Write("assets/Grades.json",
                      R"({"type": "TimelineAsset", "Duration": 4, "Tracks": [{"Name": "Grade",
        "Type": "PostProcess", "Clips": [{"Start": 0, "Duration": 2, "EaseOut": 0.5, "Profile": "Warm"},
                                         {"Start": 1.5, "Duration": 1, "EaseIn": 0.5, "Profile": "Cold"}]}]})");
    LoadContext ctx;
    GameObject& volumeObject = w.Create("Volume");
    auto& volume = volumeObject.AddComponent<PostProcessVolume>();
    auto& director = w.Create("Cutscene").AddComponent<PlayableDirector>();
    director.Timeline = w.Engine().Assets().Load<TimelineAsset>("Grades", ctx);
    ASSERT_FALSE(ctx.Failed());
    director.SetGenericBinding("Grade", &volumeObject);
    const struct {
        double At;
        const char* Profile;
    } cases[] = {{0.5, "Warm"}, {1.55, "Cold"}, {2.2, "Cold"}, {3.0, ""}};
    director.Play();
    for (const auto& c : cases) {
        // Setting the time and evaluating samples the timeline at an exact moment, without running
        // frames.
        director.SetTime(c.At);
        director.Evaluate();
        EXPECT_EQ(volume.Profile, c.Profile) << "at " << c.At << " s";
    }
}
