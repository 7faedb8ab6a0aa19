/*
 * Opens an OpenAL device and context and maps voices to sources and clips to buffers. Open settles
 * the driver before the process makes its first ALC call, then the constructor binds the context
 * and sets the distance model. OpenAL calls act on whichever context is current, so the methods
 * bind their own before using it. Voice 0 stands for "no voice": CreateVoice returns it on failure
 * and the other voice methods ignore it.
 */
#include "platform/audio/OpenALBackend.hpp"

#include "platform/audio/AudioClip.hpp"

#include <AL/al.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#if defined(__unix__)
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// OpenAL Soft reads ALSOFT_DRIVERS and picks its playback driver once, on the first ALC
// call of the process; a device that fails to open on that driver cannot be retried on
// another. So the default device is tried in a short-lived child process first, and only
// the outcome decides which driver this process starts with.
bool g_alcInitialised = false;

#if defined(__unix__)
bool DefaultDeviceOpensInChild() {
    const pid_t child = fork();
    if (child < 0) return true; // cannot ask; let this process try it directly
    if (child == 0) {
        // The driver's complaints about a missing sound card are expected here.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        // _exit skips the exit handlers and stream flushing the child inherited, which belong to
        // the parent. Status 0 means the device opened.
        _exit(alcOpenDevice(nullptr) ? 0 : 1);
    }
    // A sound server that does not answer counts as no device.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        // A child that crashed on a signal did not exit normally and counts as no device.
        if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0) return false;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Collects the killed child, which would otherwise stay behind as a zombie.
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
#else
bool DefaultDeviceOpensInChild() {
    return true;
}
#endif

// The game's world is left-handed, OpenAL's right-handed: mirroring Z keeps left and right.
void ToAl(const glm::vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

} // namespace

std::unique_ptr<OpenALBackend> OpenALBackend::Open(std::string& report) {
    report.clear();
    // The probe runs only before the first open and only when the environment does not already
    // choose a driver.
    if (!g_alcInitialised && !std::getenv("ALSOFT_DRIVERS") && !DefaultDeviceOpensInChild()) {
        // Has to be set before alcOpenDevice below, which is when the library reads it.
        setenv("ALSOFT_DRIVERS", "null", 0);
        report = "the default sound device does not open; OpenAL Soft's null driver plays silently instead";
    }
    // Set even if the open below fails, because the library has picked its driver by then.
    g_alcInitialised = true;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        const char* drivers = std::getenv("ALSOFT_DRIVERS");
        report = std::string("OpenAL opened no device (ALSOFT_DRIVERS=") + (drivers ? drivers : "") + ")";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        report = "OpenAL made no context on its device";
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(device, context));
}

OpenALBackend::OpenALBackend(ALCdevice* d, ALCcontext* c) : device(d), context(c) {
    Bind();
    // Gain falls as reference / distance between the two limits: with 1 and 500, a source at 4 m
    // plays at a quarter and anything past 500 m stays at 1/500.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    const ALCchar* deviceName = alcGetString(device, ALC_DEVICE_SPECIFIER);
    name = std::string("OpenAL Soft on '") + (deviceName ? deviceName : "?") + "'";
}

OpenALBackend::~OpenALBackend() {
    // A current context must be let go before it is destroyed; another backend's context is left
    // current. The device closes last, since it cannot close while it has contexts.
    if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void OpenALBackend::Bind() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
}

bool OpenALBackend::PrepareClip(AudioClip& clip) {
    Bind();
    // OpenAL keeps an error until it is read, so an old one is cleared here to keep it from being
    // blamed on the calls below.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return false;
    const auto& samples = clip.Samples();
    alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(samples[0])), clip.SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return false;
    }
    // Stored only once the data was accepted, so a refused clip holds no buffer for ReleaseClip to
    // delete.
    clip.SetDeviceBuffer(buffer);
    return true;
}

void OpenALBackend::ReleaseClip(AudioClip& clip) {
    if (!clip.DeviceBuffer()) return;
    Bind();
    const ALuint buffer = clip.DeviceBuffer();
    alDeleteBuffers(1, &buffer);
    clip.SetDeviceBuffer(0);
}

VoiceId OpenALBackend::CreateVoice() {
    Bind();
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    return alGetError() == AL_NO_ERROR ? source : 0;
}

void OpenALBackend::DestroyVoice(VoiceId voice) {
    if (!voice) return;
    Bind();
    alSourceStop(voice);
    alDeleteSources(1, &voice);
}

void OpenALBackend::Start(VoiceId voice, const AudioClip& clip, const VoiceParams& params) {
    if (!voice) return;
    Bind();
    // A buffer can only be swapped on a stopped source.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(clip.DeviceBuffer()));
    // Applied before playing, so the first samples already have the right gain, pitch and place.
    Apply(voice, params);
    alSourcePlay(voice);
}

void OpenALBackend::Stop(VoiceId voice) {
    if (!voice) return;
    Bind();
    alSourceStop(voice);
    // Rewinding leaves the source in its initial state, which State reports as Stopped.
    alSourceRewind(voice);
}

void OpenALBackend::SetPaused(VoiceId voice, bool paused) {
    if (!voice) return;
    Bind();
    // alSourcePlay restarts a source that is already playing and starts a stopped one, so the
    // state is checked to let it only resume.
    const VoiceState state = State(voice);
    if (paused && state == VoiceState::Playing) alSourcePause(voice);
    if (!paused && state == VoiceState::Paused) alSourcePlay(voice);
}

void OpenALBackend::Apply(VoiceId voice, const VoiceParams& p) {
    if (!voice) return;
    Bind();
    ALfloat position[3];
    ToAl(p.Position, position);
    alSourcef(voice, AL_GAIN, std::max(0.0f, p.Gain));
    // OpenAL accepts only a pitch above 0, so 0 or less becomes 0.01.
    alSourcef(voice, AL_PITCH, std::max(0.01f, p.Pitch));
    alSourcei(voice, AL_LOOPING, p.Loop ? AL_TRUE : AL_FALSE);
    // A relative source has its position read as an offset from the listener.
    alSourcei(voice, AL_SOURCE_RELATIVE, p.Relative ? AL_TRUE : AL_FALSE);
    alSourcefv(voice, AL_POSITION, position);
    alSourcef(voice, AL_REFERENCE_DISTANCE, std::max(0.0f, p.MinDistance));
    // Keeps the limits in order: MinDistance 10 with MaxDistance 5 gives 10 for both.
    alSourcef(voice, AL_MAX_DISTANCE, std::max(p.MinDistance, p.MaxDistance));
}

VoiceState OpenALBackend::State(VoiceId voice) const {
    if (!voice) return VoiceState::Stopped;
    Bind();
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    return VoiceState::Stopped;
}

double OpenALBackend::Offset(VoiceId voice) const {
    if (!voice) return 0.0;
    Bind();
    ALfloat seconds = 0.0f;
    alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALBackend::SetListener(const ListenerPose& pose, float masterGain) {
    Bind();
    ALfloat position[3], orientation[6];
    ToAl(pose.Position, position);
    // OpenAL takes the orientation as six floats, forward first and then up.
    ToAl(pose.Forward, orientation);
    ToAl(pose.Up, orientation + 3);
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, std::clamp(masterGain, 0.0f, 1.0f));
}

} // namespace platform
