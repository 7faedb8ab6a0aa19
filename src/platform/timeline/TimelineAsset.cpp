/*
 * Reads tracks and clips from JSON, puts a loaded asset in order and computes clip weights. The
 * track codec finds the track's type in TrackRegistry first, because that type's own loaders parse
 * the Settings and whatever keys of a clip are not timing. OnLoaded works on the finished tracks:
 * it sorts their clips and settles the Duration.
 */
#include "platform/timeline/TimelineAsset.hpp"

#include "platform/timeline/TrackRegistry.hpp"

#include <algorithm>
#include <set>

namespace platform {

float TimelineClip::Weight(double time) const {
    // The end is exclusive, so of two clips that meet at a cut only the later one has weight
    // there, and a clip of Duration 0 has none at any time.
    if (time < Start || time >= End()) return 0.0f;
    float w = 1.0f;
    const double in = time - Start;
    const double out = End() - time;
    if (EaseIn > 0.0f && in < EaseIn) w = std::min(w, static_cast<float>(in / EaseIn));
    // With Start 0, Duration 4 and EaseOut 0.5, time 3.75 leaves 0.25 s, which gives a weight of
    // 0.5.
    if (EaseOut > 0.0f && out < EaseOut) w = std::min(w, static_cast<float>(out / EaseOut));
    return std::clamp(w, 0.0f, 1.0f);
}

void TimelineAsset::Describe(TypeInfo<TimelineAsset>& t) {
    t.Field("Duration", &TimelineAsset::Duration);
    t.Field("Tracks", &TimelineAsset::Tracks);
}

void TimelineAsset::OnLoaded(LoadContext& ctx) {
    std::set<std::string> names;
    float end = 0.0f;
    for (TrackAsset& track : Tracks) {
        // Tracks without a name are exempt from the check and may be several.
        if (!track.Name.empty() && !names.insert(track.Name).second)
            ctx.Error("two tracks are named '" + track.Name + "'; bindings name a track by its name");
        // Stable, so clips with the same Start keep their authored order. Clip indices after this
        // point count in sorted order, while the load errors of a clip count in authored order.
        std::stable_sort(track.Clips.begin(), track.Clips.end(),
                         [](const TimelineClip& a, const TimelineClip& b) { return a.Start < b.Start; });
        // The clip that starts last need not end last: clips over 0..10 and 5..7 give 10.
        for (const TimelineClip& c : track.Clips)
            end = std::max(end, c.End());
    }
    if (Duration < 0.0f) {
        ctx.Error("Duration " + std::to_string(Duration) + " is negative; 0 takes the end of the last clip");
        Duration = 0.0f;
    }
    // Runs after the reset above, so a negative Duration also takes the clips' end. Without clips
    // it stays 0.
    if (Duration == 0.0f) Duration = end;
}

const TrackAsset* TimelineAsset::FindTrack(const std::string& name) const {
    for (const TrackAsset& t : Tracks)
        if (t.Name == name) return &t;
    return nullptr;
}

namespace {

constexpr const char* TimingKeys[] = {"Start", "Duration", "EaseIn", "EaseOut"};

void LoadClip(TimelineClip& clip, const TrackType& type, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) return ReportWrongType(ctx, "a clip object", j);
    // A copy, from which the timing keys are removed so that the type's loader sees only its own
    // fields.
    Json data = j;
    float* timing[] = {&clip.Start, &clip.Duration, &clip.EaseIn, &clip.EaseOut};
    for (int i = 0; i < 4; ++i) {
        if (auto it = j.find(TimingKeys[i]); it != j.end()) {
            LoadScope at(ctx, std::string("field '") + TimingKeys[i] + "'");
            FieldCodec<float>::Load(*timing[i], *it, ctx);
            data.erase(TimingKeys[i]);
        }
    }
    if (clip.Start < 0.0f || clip.Duration < 0.0f || clip.EaseIn < 0.0f || clip.EaseOut < 0.0f)
        ctx.Error("a clip's Start, Duration, EaseIn and EaseOut are seconds >= 0");
    // The small slack lets eases that fill the clip exactly pass despite float rounding.
    if (clip.EaseIn + clip.EaseOut > clip.Duration + 1e-4f)
        ctx.Error("EaseIn + EaseOut (" + std::to_string(clip.EaseIn + clip.EaseOut) +
                  " s) is longer than the clip (" + std::to_string(clip.Duration) + " s)");
    clip.Data = type.LoadClip(data, ctx);
}

} // namespace

void FieldCodec<TrackAsset>::Load(TrackAsset& out, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) return ReportWrongType(ctx, "a track object", j);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "Name" && it.key() != "Type" && it.key() != "Clips" && it.key() != "Settings")
            ctx.Error("unknown key '" + it.key() + "' of a track (Name, Type, Settings, Clips)");
    // Read before the scope below opens, so that the errors that follow can carry the track's
    // name.
    if (auto it = j.find("Name"); it != j.end()) FieldCodec<std::string>::Load(out.Name, *it, ctx);
    LoadScope at(ctx, "track '" + out.Name + "'");
    auto type = j.find("Type");
    if (type == j.end() || !type->is_string())
        return ctx.Error("needs a \"Type\": " + TrackRegistry::Global().Names());
    out.Type = TrackRegistry::Global().Find(type->get<std::string>());
    if (!out.Type)
        return ctx.Error("unknown track type '" + type->get<std::string>() + "', not one of " +
                         TrackRegistry::Global().Names());
    {
        LoadScope settings(ctx, "Settings");
        auto s = j.find("Settings");
        // Called even when the key is absent, with an empty object, so the type still supplies a
        // payload with its default settings.
        out.Settings = out.Type->LoadSettings(s == j.end() ? Json::object() : *s, ctx);
    }
    if (auto clips = j.find("Clips"); clips != j.end()) {
        if (!clips->is_array()) return ReportWrongType(ctx, "a list of clips", *clips);
        // Sized up front: an entry that is not an object keeps its slot as a default clip with
        // null Data.
        out.Clips.resize(clips->size());
        for (std::size_t i = 0; i < clips->size(); ++i) {
            LoadScope clip(ctx, "clip " + std::to_string(i));
            LoadClip(out.Clips[i], *out.Type, (*clips)[i], ctx);
        }
    }
}

} // namespace platform
