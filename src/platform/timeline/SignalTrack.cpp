/*
 * Turns a signal clip's JSON arguments into typed values and calls each marker's operation when
 * playback passes its Start. ProcessFrame resolves the clips into event lists whenever the bound
 * object differs from the last one, then invokes those whose Start falls within the frame's time
 * step. The lists run parallel to the track's clips, so one index serves both.
 */
#include "platform/timeline/SignalTrack.hpp"

#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/reflect/TypeInfo.hpp"
#include "platform/timeline/PlayableDirector.hpp"
#include "platform/timeline/TrackRegistry.hpp"

namespace platform {

void FieldCodec<SignalArgs>::Load(SignalArgs& out, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) return ReportWrongType(ctx, "a list of arguments", j);
    if (j.size() > 2) ctx.Error("an operation takes at most two arguments, not " + std::to_string(j.size()));
    out.Values.clear();
    for (const Json& v : j) {
        // Integers must be tested before is_number, which holds for them too: 3 becomes an int
        // argument, 3.0 a float.
        if (v.is_boolean())
            out.Values.push_back(Arg::Of(v.get<bool>()));
        else if (v.is_number_integer())
            out.Values.push_back(Arg::Of(v.get<int>()));
        else if (v.is_number())
            out.Values.push_back(Arg::Of(v.get<float>()));
        else if (v.is_string())
            out.Values.push_back(Arg::Of(v.get<std::string>()));
        else if (v.is_array() && v.size() == 3)
            out.Values.push_back(Arg::Of(glm::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>())));
        else
            ReportWrongType(ctx, "true, 3, 0.5, \"text\" or [x, y, z]", v);
    }
}

void SignalClip::Describe(TypeInfo<SignalClip>& t) {
    t.Field("Component", &SignalClip::Component);
    t.Field("Operation", &SignalClip::Operation);
    t.Field("Args", &SignalClip::Args);
    t.Field("Retroactive", &SignalClip::Retroactive);
}

void SignalMixer::Resolve(const MixFrame& frame) {
    // Recorded before anything can fail, so a signal that does not resolve is logged once per
    // bound object and not every frame.
    boundTo = frame.Binding;
    calls.assign(frame.Weights.size(), EventList{});
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const SignalClip* clip = ClipData<SignalClip>(frame, i);
        if (!clip) continue;
        Object* target = frame.Binding;
        if (!clip->Component.empty()) target = frame.Binding->GetComponentByTypeName(clip->Component);
        std::string error;
        if (!target)
            error = "no component " + clip->Component + " on '" + frame.Binding->Name() + "'";
        else
            calls[i].AddCall(*target, clip->Operation, clip->Args.Values, &error);
        if (!error.empty())
            LogError("TIMELINE: signal " + std::to_string(i) + " of track '" + frame.Track.Name + "' of '" +
                     frame.Director.gameObject().Name() + "': " + error);
    }
}

void SignalMixer::ProcessFrame(const MixFrame& frame) {
    if (!frame.Binding) return;
    if (boundTo.Get() != frame.Binding) Resolve(frame);
    // Invoke below can destroy the director, so its state is read through this Ref and not through
    // the frame's reference.
    const Ref<PlayableDirector> director(&frame.Director);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const float at = frame.Track.Clips[i].Start;
        // Open at the previous time, closed at this one: a marker at 2.5 fires on the step from
        // 2.4 to 2.5 and not again on the step from 2.5 to 2.6. The negative PreviousTime of a
        // first frame lets a marker at 0 fire.
        if (!(at > frame.PreviousTime && at <= frame.Time)) continue;
        const SignalClip* clip = ClipData<SignalClip>(frame, i);
        if (frame.Jumped && !(clip && clip->Retroactive)) continue;
        calls[i].Invoke();
        // A signal may stop or destroy its own timeline.
        if (!director || director->State() == PlayState::Stopped) return;
    }
}

} // namespace platform
