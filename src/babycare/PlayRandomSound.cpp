#include "babycare/PlayRandomSound.hpp"

#include "platform/log/Log.hpp"

#include <random>

void PlayRandomSound::Describe(platform::TypeInfo<PlayRandomSound>& t) {
    t.Field("audiosos", &PlayRandomSound::audiosos);
    t.SoundField("babySounds", &PlayRandomSound::babySounds);
}

void PlayRandomSound::Start() {
    // Without a source the babble would be silent without a word.
    if (!audiosos)
        platform::LogWarning("PlayRandomSound on '" + gameObject().Name() + "': no audiosos to play on");
    else
        for (const std::string& name : babySounds)
            audiosos->Preload(name);
    Pick();
}

void PlayRandomSound::Pick() {
    if (babySounds.empty()) {
        platform::LogWarning("PlayRandomSound on '" + gameObject().Name() + "': no baby sounds");
        return;
    }
    StartRoutine(PlayRandomSfx(RandomIndex()));
}

int PlayRandomSound::RandomIndex() const {
    static std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(babySounds.size()) - 1);
    return pick(engine);
}

// One routine babbles for the baby's whole life, so no coroutine is made per clip.
platform::Routine PlayRandomSound::PlayRandomSfx(int i) {
    for (;;) {
        if (audiosos) audiosos->PlayOneShot(babySounds[static_cast<std::size_t>(i)]);
        co_await platform::WaitSeconds(Interval);
        i = RandomIndex();
    }
}
