/*
 * Simulates playback as bookkeeping: Start records a clip's name and length, Advance moves the
 * offset of playing voices, and State and Offset report the result. Destroyed voices leave their
 * map node in a spare list that CreateVoice draws from, always under a new id. Calls with an
 * unknown id do nothing or report a stopped voice at 0.
 */
#include "platform/audio/NullAudioBackend.hpp"

#include "platform/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

VoiceId NullAudioBackend::CreateVoice() {
    const VoiceId id = nextId++;
    if (spare.empty()) {
        voices.emplace(id, Voice{});
        return id;
    }
    auto node = std::move(spare.back());
    spare.pop_back();
    // A node outside the map may change its key, so the storage is reused while the old id stays
    // unknown.
    node.key() = id;
    Voice& v = node.mapped();
    v.Clip.clear(); // keeps its buffer for the next name
    v.Length = 0.0;
    v.Offset = 0.0;
    v.State = VoiceState::Stopped;
    v.Params = VoiceParams{};
    voices.insert(std::move(node));
    return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) {
    // Extracting an unknown id gives an empty node, so destroying a voice twice adds nothing to
    // the spares.
    if (auto node = voices.extract(voice)) spare.push_back(std::move(node));
}

void NullAudioBackend::Start(VoiceId voice, const AudioClip& clip, const VoiceParams& params) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    Voice& v = it->second;
    v.Clip = clip.Name();
    v.Length = clip.Length();
    v.Offset = 0.0;
    v.Params = params;
    // An empty clip ends at once, as it would on a device.
    v.State = v.Length > 0.0 ? VoiceState::Playing : VoiceState::Stopped;
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (auto it = voices.find(voice); it != voices.end()) {
        it->second.State = VoiceState::Stopped;
        it->second.Offset = 0.0;
    }
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    VoiceState& s = it->second.State;
    // Only playing and paused swap places; unpausing a stopped voice does not start it.
    if (paused && s == VoiceState::Playing) s = VoiceState::Paused;
    if (!paused && s == VoiceState::Paused) s = VoiceState::Playing;
}

void NullAudioBackend::Apply(VoiceId voice, const VoiceParams& params) {
    if (auto it = voices.find(voice); it != voices.end()) it->second.Params = params;
}

VoiceState NullAudioBackend::State(VoiceId voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? VoiceState::Stopped : it->second.State;
}

double NullAudioBackend::Offset(VoiceId voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? 0.0 : it->second.Offset;
}

void NullAudioBackend::SetListener(const ListenerPose& pose, float gain) {
    listener = pose;
    masterGain = gain;
}

void NullAudioBackend::Advance(double seconds) {
    if (seconds <= 0.0) return;
    for (auto& [id, v] : voices) {
        if (v.State != VoiceState::Playing) continue;
        // Offset counts clip seconds: 0.5 s at pitch 2 moves it by 1.0. A negative pitch holds it
        // still.
        v.Offset += seconds * std::max(0.0f, v.Params.Pitch);
        if (v.Offset < v.Length) continue;
        if (v.Params.Loop) {
            // The overshoot carries into the next round: a 2 s clip at 1.9 moved by 0.3 lands on
            // 0.2. Length is above 0 here, since Start plays no empty clip.
            v.Offset = std::fmod(v.Offset, v.Length);
        } else {
            v.State = VoiceState::Stopped;
            v.Offset = 0.0;
        }
    }
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? nullptr : &it->second;
}

} // namespace platform
