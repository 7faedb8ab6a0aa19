#pragma once
// Nook::Fading: the full-screen cover that darkens and clears the picture. A mode fade
// (DoFading) blocks touches while it runs, replaces any fade under way and reports its end;
// the plain darkening and revealing routines run alongside others and report nothing.
// Nook::FadeCall: a darken-wait-clear sequence for scene events.

#include "core/SingleInstance.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/runtime/Routine.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace Nook {

// The value is also the cover opacity at which a fade of that mode ends.
enum class FadingMode { FadeOut = 0, FadeIn = 1 };

class Fading : public platform::Behaviour, public SingleInstance<Fading> {
  public:
    bool InitFromGameManager = true;
    platform::Ref<platform::CanvasGroup> Fader; // the cover: opacity 0 clear, 1 hidden
    bool FadeOutOnLoad = false;                 // start covered and reveal the scene
    platform::EventList OnFadeEnd;              // after a fade started by DoFading

    static void Describe(platform::TypeInfo<Fading>& t);
    void Awake() override;
    void Start() override;

    void Init();
    void DoFading(FadingMode Mode, float Speed, float wait);
    void DoFadingDo() { DoFading(FadingMode::FadeOut, 1.0f, 1.0f); }
    void DoFadeIn(float speed);
    void DoFadeOut(float speed);

    platform::Routine FadingNumerator(FadingMode Mode, float Speed, float wait);
    platform::Routine FadingIn(float Speed);
    platform::Routine FadingOut(float Speed);

  private:
    platform::Routine Plain(float target, float Speed);
};

class FadeCall : public platform::Behaviour {
  public:
    float Speed = 1.0f; // opacity per second, both halves

    static void Describe(platform::TypeInfo<FadeCall>& t);
    // Darken, wait t seconds of game time, clear. t should be at least 1 / Speed.
    void Fade(float t);

  private:
    platform::Routine FadeIn(float t);
};

} // namespace Nook
