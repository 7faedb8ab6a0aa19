/*
 * Runs a timeline: it keeps the clock and play state, and on each evaluation hands every track's
 * clip weights and local times to that track's mixer. Play builds the mixers and evaluates at
 * once, Advance moves the clock and deals with the end, and Stop lets the mixers settle their
 * objects before it resets the clock and notifies listeners. A mixer can call back into the
 * director, even to stop it, so mixers taken out of use wait in a retired list until no evaluation
 * is running.
 */
#include "platform/timeline/PlayableDirector.hpp"

#include "platform/log/Log.hpp"
#include "platform/object/World.hpp"
#include "platform/reflect/TypeInfo.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/timeline/SignalTrack.hpp"
#include "platform/timeline/TimelineSystem.hpp"
#include "platform/timeline/TrackRegistry.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void TrackBinding::Describe(TypeInfo<TrackBinding>& t) {
    t.Field("Track", &TrackBinding::Track);
    t.Field("Object", &TrackBinding::Object);
}

// Copies the settings and leaves out the playback: mixers are owned by unique pointers and belong
// to one run. A new setting has to be added here as well, or copies lose it.
PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Behaviour(other), Timeline(other.Timeline), PlayOnAwake(other.PlayOnAwake),
      ExtrapolationMode(other.ExtrapolationMode), Bindings(other.Bindings), Stopped(other.Stopped) {}

// Defaulted here, where TrackMixer is a complete type, as the unique pointers need to delete their
// mixers.
PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::Describe(TypeInfo<PlayableDirector>& t) {
    t.Field("Timeline", &PlayableDirector::Timeline);
    t.Field("PlayOnAwake", &PlayableDirector::PlayOnAwake);
    t.Field("ExtrapolationMode", &PlayableDirector::ExtrapolationMode);
    // The bindings load with a check, once every object of the file exists, that each signal
    // of a bound signal track names an operation its object has: a bad name is a load error.
    t.Desc().Fields.push_back({"Bindings", [](void* object, const Json& value, LoadContext& ctx) {
                                   auto* director = static_cast<PlayableDirector*>(object);
                                   FieldCodec<std::vector<TrackBinding>>::Load(director->Bindings, value,
                                                                               ctx);
                                   ctx.Defer([director](LoadContext& c) { director->CheckSignals(c); });
                               }});
    t.Field("Stopped", &PlayableDirector::Stopped);
    t.Operation<&PlayableDirector::Play>("Play");
    t.Operation<&PlayableDirector::Stop>("Stop");
    t.Operation<&PlayableDirector::Pause>("Pause");
}

void PlayableDirector::OnEnable() {
    if (Engine* engine = world().GetEngine()) engine->System<TimelineSystem>().Join(*this);
}

void PlayableDirector::Start() {
    if (PlayOnAwake) Play();
}

void PlayableDirector::OnDisable() {
    // A director going with its scene does not play its end onto objects going with it.
    if (world().TearingDown() || gameObject().IsBeingDestroyed()) {
        // Retired rather than deleted, since a mixer in the middle of its frame may have caused
        // this. Neither OnPlaybackStop nor Stopped is called on this path.
        for (auto& m : mixers)
            retired.push_back(std::move(m));
        mixers.clear();
        state = PlayState::Stopped;
        return;
    }
    Stop();
}

void PlayableDirector::CheckSignals(LoadContext& ctx) const {
    if (!Timeline) return;
    for (const TrackAsset& track : Timeline->Tracks) {
        GameObject* bound = GetGenericBinding(track.Name);
        if (!bound || !track.Type || track.Type->Name != "Signal") continue;
        for (std::size_t i = 0; i < track.Clips.size(); ++i) {
            const auto* data = dynamic_cast<const TrackData<SignalClip>*>(track.Clips[i].Data.get());
            if (!data) continue;
            const SignalClip& clip = data->Value;
            // A signal without a component name is aimed at the bound object itself. The operation
            // is resolved just for its error text; nothing is called.
            Object* target = bound;
            if (!clip.Component.empty()) target = bound->GetComponentByTypeName(clip.Component);
            std::string error;
            if (!target)
                error = "no component " + clip.Component + " on '" + bound->Name() + "'";
            else
                EventList::ResolveOperation(*target, clip.Operation, clip.Args.Values, error);
            if (!error.empty())
                ctx.Error("signal " + std::to_string(i) + " of track '" + track.Name + "': " + error);
        }
    }
}

double PlayableDirector::Duration() const {
    return Timeline ? Timeline->Duration : 0.0;
}

// Takes effect at the next evaluation, which passes the jump on to the mixers. On a stopped
// director the time becomes the starting point of Play, which drops the jump mark.
void PlayableDirector::SetTime(double seconds) {
    time = std::max(0.0, seconds);
    jumped = true;
}

// Keeps one slot per track, null when the track has no type, because the rest of the class pairs
// mixers and tracks by index.
void PlayableDirector::BuildMixers() {
    mixers.clear();
    if (!evaluating) retired.clear();
    for (const TrackAsset& track : Timeline->Tracks)
        mixers.push_back(track.Type ? track.Type->CreateMixer(track) : nullptr);
}

void PlayableDirector::Play() {
    if (state == PlayState::Playing) return;
    // Resuming keeps the mixers, the clock and the previous time, so the playback goes on where it
    // paused.
    if (state == PlayState::Paused) {
        state = PlayState::Playing;
        return;
    }
    if (!Timeline) {
        LogWarning("TIMELINE: '" + gameObject().Name() + "' has no timeline to play");
        return;
    }
    BuildMixers();
    state = PlayState::Playing;
    // -1 lies before any time the clock can hold, so even something at time 0 still counts as
    // ahead.
    previous = -1.0;
    jumped = false;
    EvaluateAt(time);
}

void PlayableDirector::Pause() {
    if (state == PlayState::Playing) state = PlayState::Paused;
}

void PlayableDirector::Stop() {
    // The state stays unchanged until the mixers have finished, so the flag is what turns away a
    // second Stop, for instance when a mixer switches off the director's own object.
    if (state == PlayState::Stopped || stopping) return;
    stopping = true;
    // The mixers go first, so the end notification sees the scene as the timeline left it.
    std::vector<std::unique_ptr<TrackMixer>> ending = std::move(mixers);
    // A moved-from vector has no promised content. Once it is surely empty, an EvaluateAt called
    // by an ending mixer has nothing to run.
    mixers.clear();
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (ending[i]) ending[i]->OnPlaybackStop(GetGenericBinding(Timeline->Tracks[i].Name));
    // A mixer may be what stopped the playback (a signal): it goes once the frame is over.
    for (auto& m : ending)
        retired.push_back(std::move(m));
    state = PlayState::Stopped;
    time = 0.0;
    previous = -1.0;
    jumped = false;
    stopping = false;
    // Comes last, after the reset, so a listener may call Play again and start from 0.
    Stopped.Invoke();
}

void PlayableDirector::Advance(double deltaTime) {
    if (!evaluating) retired.clear();
    if (state != PlayState::Playing || !Timeline) return;
    time += deltaTime;
    const double duration = Duration();
    if (time < duration) return EvaluateAt(time);
    // With a duration of 4 and the clock at 4.2, Loop goes on at 0.2, Hold stays at 4 and keeps
    // evaluating there, and None evaluates 4 and stops. A loop of zero duration ends like None.
    switch (ExtrapolationMode) {
    case DirectorWrapMode::Loop:
        if (duration > 0.0) {
            time = std::fmod(time, duration);
            previous = -1.0; // a new lap: its signals fire again
            return EvaluateAt(time);
        }
        break;
    case DirectorWrapMode::Hold:
        time = duration;
        return EvaluateAt(time);
    case DirectorWrapMode::None:
        break;
    }
    // The last step rarely lands on the end, so the mixers get one frame at exactly that time. If
    // one of them stops the playback there, the Stop below returns at once.
    EvaluateAt(duration);
    Stop();
}

// Applies the present time without moving the clock, for example after SetTime while paused.
void PlayableDirector::Evaluate() {
    if (state != PlayState::Stopped) EvaluateAt(time);
}

void PlayableDirector::EvaluateAt(double at) {
    if (!Timeline || mixers.size() != Timeline->Tracks.size()) return;
    // Cleared before the mixers run, so a SetTime made by one of them marks the next evaluation
    // and not this one.
    const bool wasJump = jumped;
    jumped = false;
    // A count rather than a flag, since a mixer may start another evaluation inside this one. The
    // guard lowers it on the early return too.
    ++evaluating;
    struct Done {
        int& depth;
        ~Done() { --depth; }
    } done{evaluating};
    for (std::size_t i = 0; i < Timeline->Tracks.size(); ++i) {
        const TrackAsset& track = Timeline->Tracks[i];
        TrackMixer* mixer = mixers[i].get();
        if (!mixer) continue;
        weights.resize(track.Clips.size());
        localTimes.resize(track.Clips.size());
        for (std::size_t c = 0; c < track.Clips.size(); ++c) {
            const TimelineClip& clip = track.Clips[c];
            weights[c] = clip.Weight(at);
            // For a clip from 2 to 5, time 1 gives 0, time 4 gives 2 and time 9 gives 3.
            localTimes[c] =
                static_cast<float>(std::clamp(at - clip.Start, 0.0, static_cast<double>(clip.Duration)));
        }
        MixFrame frame{track,    *this,  GetGenericBinding(track.Name), weights, localTimes, at,
                       previous, wasJump};
        mixer->ProcessFrame(frame);
        // A mixer's call may have stopped this playback.
        if (state == PlayState::Stopped) return;
    }
    previous = at;
}

std::vector<std::string> PlayableDirector::OutputNames() const {
    std::vector<std::string> names;
    if (Timeline)
        for (const TrackAsset& t : Timeline->Tracks)
            names.push_back(t.Name);
    return names;
}

// The first entry with the name wins. Null means either no entry or an entry whose object is not
// there.
GameObject* PlayableDirector::GetGenericBinding(const std::string& track) const {
    for (const TrackBinding& b : Bindings)
        if (b.Track == track) return b.Object.Get();
    return nullptr;
}

// Changes the same entry the getter reads. Evaluations look bindings up afresh, so a new object is
// used from the next one on.
void PlayableDirector::SetGenericBinding(const std::string& track, GameObject* object) {
    for (TrackBinding& b : Bindings)
        if (b.Track == track) {
            b.Object = object;
            return;
        }
    Bindings.push_back({track, Ref<GameObject>(object)});
}

} // namespace platform
