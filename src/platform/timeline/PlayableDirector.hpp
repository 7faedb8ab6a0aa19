#pragma once
// PlayableDirector: plays a TimelineAsset on the scene. Each track is bound by its name to
// a scene object (the authored Bindings, replaceable at run time); while it plays, the
// timeline system advances it once a frame in the timeline phase (after animation and the
// solvers, before the camera brain) by the scaled frame time, and every track's mixer gets
// that frame's clip weights.
//
// States: Stopped -> Play -> Playing <-> Paused (Pause / Play). Play from Stopped builds one
// mixer per track and evaluates the start at once. At the end (time >= duration) the
// ExtrapolationMode decides: None evaluates the last frame and stops, Hold stays on the
// last frame playing, Loop wraps. Stop (or the end) calls every mixer's OnPlaybackStop,
// puts the time back to 0 and then invokes Stopped, the end notification.
//
// Setting Time jumps: the next frame evaluates the new time with MixFrame::Jumped set (a
// signal between the two times is not fired unless it is retroactive). A time past the end
// ends the playback on the next frame as if it had played there.

#include "platform/object/Component.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/AssetDatabase.hpp"
#include "platform/timeline/TimelineAsset.hpp"
#include "platform/timeline/TrackMixer.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class PlayState { Stopped, Paused, Playing };
enum class DirectorWrapMode { None, Hold, Loop };
template <> struct EnumNames<DirectorWrapMode> {
    static constexpr const char* const Values[] = {"None", "Hold", "Loop"};
    static constexpr const char* const* Names = Values;
    static constexpr int Count = 3;
};

// One authored binding: the track named Track plays onto Object.
struct TrackBinding {
    std::string Track;
    Ref<GameObject> Object;
    static void Describe(TypeInfo<TrackBinding>& t);
};

class PlayableDirector : public Behaviour {
  public:
    AssetRef<TimelineAsset> Timeline; // null: Play warns and does nothing
    bool PlayOnAwake = false;         // plays on its first frame
    DirectorWrapMode ExtrapolationMode = DirectorWrapMode::None;
    std::vector<TrackBinding> Bindings;
    EventList Stopped; // after every stop, also the one at the end

    PlayableDirector() = default;
    PlayableDirector(const PlayableDirector& other);
    ~PlayableDirector() override;
    static void Describe(TypeInfo<PlayableDirector>& t);

    void OnEnable() override;
    void Start() override;
    // Deactivating the director's object stops its playback; destroying it ends the playback
    // without the mixers' stop and the end notification.
    void OnDisable() override;

    void Play();
    void Stop();
    void Pause();
    PlayState State() const { return state; }
    bool IsPlaying() const { return state == PlayState::Playing; }

    double Time() const { return time; } // seconds
    void SetTime(double seconds);        // negative reads as 0
    double Duration() const;             // seconds; 0 without a timeline

    // The track names in the asset's order (the outputs that bindings name).
    std::vector<std::string> OutputNames() const;
    // The object bound to `track`; null when none or gone. A component binds its object.
    GameObject* GetGenericBinding(const std::string& track) const;
    void SetGenericBinding(const std::string& track, GameObject* object);
    void SetGenericBinding(const std::string& track, Component* component) {
        SetGenericBinding(track, component ? &component->gameObject() : nullptr);
    }

    // Moves playback on by `deltaTime` seconds and evaluates; the timeline system calls it.
    void Advance(double deltaTime);
    // Evaluates the current time again without moving on (while playing or paused).
    void Evaluate();
    // Reports each signal of a bound signal track whose operation its object lacks.
    void CheckSignals(LoadContext& ctx) const;

  private:
    void EvaluateAt(double at);
    void BuildMixers();
    std::vector<std::unique_ptr<TrackMixer>> mixers;  // one per track while not stopped
    std::vector<std::unique_ptr<TrackMixer>> retired; // stopped during an evaluation
    int evaluating = 0;
    std::vector<float> weights;
    std::vector<float> localTimes;
    PlayState state = PlayState::Stopped;
    double time = 0.0;
    double previous = -1.0; // time of the last evaluation; < 0 before the first
    bool jumped = false;
    bool stopping = false;
};

} // namespace platform
