/*
 * Chooses one output backend when built, then at each EndOfFrame advances it, passes it the
 * listener pose and lets every tracked source sync its voices. Clips load by name on first request
 * and stay cached until the destructor hands them back to the backend. Sources and listeners are
 * held as Refs that may read as null, so the walks drop or skip such entries.
 */
#include "platform/audio/AudioSystem.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/audio/OpenALBackend.hpp"
#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/scene/AssetDatabase.hpp"

#include <algorithm>
#include <filesystem>

namespace platform {

AudioSystem::AudioSystem(Engine& e)
    : AudioSystem(e, e.Options().Headless ? AudioOutput::Null : AudioOutput::Device) {}

AudioSystem::AudioSystem(Engine& e, AudioOutput output) : engine(e) {
    if (output == AudioOutput::Device) {
        std::string report;
        // A non-empty report does not mean failure: Open also fills it when it succeeds on the
        // silent driver. The returned pointer decides.
        backend = OpenALBackend::Open(report);
        if (backend) {
            if (!report.empty()) Log("AUDIO: " + report);
            usesOpenAL = true;
        } else {
            LogWarning("AUDIO: " + report + "; sound is off");
        }
    }
    // Covers both a requested null output and a device that did not open, so the rest of the class
    // uses backend without a null check.
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    Log(std::string("AUDIO: playing through ") + backend->Name());
}

AudioSystem::~AudioSystem() {
    // Sources normally released their voices when the world was cleared; any still held
    // die with the device.
    for (auto& source : sources)
        if (source) source->ForgetVoices();
    // Releasing a clip needs the backend, so it happens here, before the members are destroyed.
    for (auto& [name, clip] : clips)
        if (clip) backend->ReleaseClip(*clip);
}

const AudioClip* AudioSystem::Clip(const std::string& name) {
    // A cached null is returned as well, which keeps a missing clip from being searched on disk
    // and reported again.
    if (auto it = clips.find(name); it != clips.end()) return it->second.get();
    std::shared_ptr<AudioClip> clip;
    const std::filesystem::path path =
        std::filesystem::path(engine.Assets().ContentDir()) / "sounds" / (name + ".wav");
    std::error_code ec;
    // With the error_code overload a file system error reads as "not a file" instead of throwing.
    if (name.empty() || !std::filesystem::is_regular_file(path, ec)) {
        LogWarning("AUDIO: no clip '" + name + "'");
    } else {
        std::string error;
        clip = AudioClip::LoadWav(path.string(), error);
        if (!clip) {
            LogWarning("AUDIO: cannot read clip '" + name + "' (" + error + ")");
        } else if (!backend->PrepareClip(*clip)) {
            LogWarning("AUDIO: the sound device refused clip '" + name + "'");
            // Dropping the clip caches a null below, so a refused clip is treated like a missing
            // one from now on.
            clip.reset();
        }
    }
    return clips.emplace(name, std::move(clip)).first->second.get();
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
    groupVolumes[static_cast<int>(group)] = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSystem::GroupVolume(AudioGroup group) const {
    return groupVolumes[static_cast<int>(group)];
}

void AudioSystem::Track(AudioSource& source) {
    // A source listed twice would sync twice a frame, so a repeated Track changes nothing.
    if (std::find(sources.begin(), sources.end(), &source) == sources.end()) sources.emplace_back(&source);
}

void AudioSystem::Track(AudioListener& l) {
    if (std::find(listeners.begin(), listeners.end(), &l) == listeners.end()) listeners.emplace_back(&l);
}

void AudioSystem::Untrack(AudioListener& l) {
    listeners.erase(std::remove(listeners.begin(), listeners.end(), &l), listeners.end());
}

void AudioSystem::UpdateListener() {
    // Null Refs go first, because the loop below dereferences each entry unchecked.
    listeners.erase(std::remove(listeners.begin(), listeners.end(), nullptr), listeners.end());
    AudioListener* heard = nullptr;
    std::size_t enabled = 0;
    for (auto& l : listeners) {
        if (!l->IsActiveAndEnabled()) continue;
        if (!heard) heard = l.Get();
        ++enabled;
    }
    // Warn once for each new count above one, not every frame.
    if (enabled > 1 && enabled != listenersWarned)
        LogWarning("AUDIO: " + std::to_string(enabled) + " audio listeners are enabled; only '" +
                   heard->gameObject().Name() + "' is heard");
    // Counts of 2, 3, 3 warn twice; falling to one or none resets this, so a later second listener
    // warns again.
    listenersWarned = enabled > 1 ? enabled : 0;
    listener = ListenerPose{};
    if (heard) {
        const Transform& t = heard->transform();
        listener.Position = t.Position();
        listener.Forward = t.Forward();
        listener.Up = t.Up();
    }
    backend->SetListener(listener, AudioListener::Volume());
}

void AudioSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::EndOfFrame) return;
    // Advancing first lets SyncVoices see voices that ended during this frame.
    backend->Advance(engine.GetTime().UnscaledDeltaTime());
    UpdateListener();
    // A source that syncs may stop and leave; walk a copy. Both lists keep their storage from
    // frame to frame, so a steady frame allocates nothing.
    walkScratch.assign(sources.begin(), sources.end());
    keepScratch.clear();
    for (const auto& s : walkScratch)
        if (s && s->SyncVoices(*this)) keepScratch.push_back(s);
    sources.swap(keepScratch);
}

} // namespace platform
