#pragma once
// Signal track: markers that call a named operation on the bound object (a component of it
// named by "Component", or the object itself) once, when playback passes their time. The
// call goes through an event list, resolved on the first frame the track is bound. A name
// the authored binding's object cannot take is a load error of the scene (the director
// checks its signals when it loads); one bound at run time is an error naming the track,
// once. A jump of the time (skip) passes a marker silently unless it is Retroactive. Each
// lap of a looping timeline fires its markers again.
//
//   {"Name": "Signals", "Type": "Signal", "Clips": [
//     {"Start": 2.5, "Component": "AudioSource", "Operation": "PlayOneShot", "Args": ["cry", 1.0]}]}

#include "platform/reflect/Arg.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/timeline/TrackMixer.hpp"

#include <string>
#include <vector>

namespace platform {

struct SignalArgs {
    std::vector<Arg> Values; // bool, int, float, text or [x, y, z]
};
template <> struct FieldCodec<SignalArgs> {
    static void Load(SignalArgs& out, const Json& j, LoadContext& ctx);
};

struct SignalClip {
    std::string Component; // registered type name; empty: the object's own operations
    std::string Operation;
    SignalArgs Args;
    bool Retroactive = false; // fired also when a jump passes it
    static void Describe(TypeInfo<SignalClip>& t);
};

class SignalMixer : public TrackMixer {
  public:
    void ProcessFrame(const MixFrame& frame) override;

  private:
    void Resolve(const MixFrame& frame);
    Ref<GameObject> boundTo;
    std::vector<EventList> calls; // one per marker, empty when it could not be resolved
};

} // namespace platform
