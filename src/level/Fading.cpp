/*
 * Moves the cover's opacity towards 0 or 1 a little each frame, in routines started on the Fading
 * object. A mode fade sets the opposite opacity, waits, steps to its target, then releases touches
 * and raises OnFadeEnd. The plain fades share the same stepping but skip the wait, the touch
 * blocking and the event. FadeCall chains two plain fades around a wait, through the claimed
 * Fading instance.
 */
#include "level/Fading.hpp"

#include "core/GameManager.hpp"
#include "platform/runtime/Engine.hpp"

#include <algorithm>
#include <cmath>

namespace Nook {

namespace {

bool Approximately(float a, float b) {
    return std::abs(a - b) <= 1e-5f;
}

// Speed is opacity per second, and the result stops at the target: from 0.98 towards 1 at speed 1,
// a frame of 0.05 s gives 1, not 1.03.
float Step(float value, float target, float speed) {
    const float step = platform::Engine::Current().GetTime().DeltaTime() * speed;
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

} // namespace

void Fading::Describe(platform::TypeInfo<Fading>& t) {
    t.Field("InitFromGameManager", &Fading::InitFromGameManager);
    t.Field("Fader", &Fading::Fader);
    t.Field("FadeOutOnLoad", &Fading::FadeOutOnLoad);
    t.Field("OnFadeEnd", &Fading::OnFadeEnd);
    t.Operation<&Fading::Init>("Init");
    t.Operation<&Fading::DoFadingDo>("DoFadingDo");
    t.Operation<&Fading::DoFadeIn>("DoFadeIn");
    t.Operation<&Fading::DoFadeOut>("DoFadeOut");
}

void Fading::Awake() {
    Claim(this);
    if (InitFromGameManager)
        if (GameManager* gm = GameManager::Instance()) gm->m_InitAllBehavior.Join<&Fading::Init>(this);
}

// With InitFromGameManager set, Start leaves the opening fade to Init, which Awake has joined to
// the game manager's event; otherwise it could start twice.
void Fading::Start() {
    if (!InitFromGameManager && FadeOutOnLoad) DoFading(FadingMode::FadeOut, 1.0f, 1.0f);
}

void Fading::Init() {
    if (FadeOutOnLoad) DoFading(FadingMode::FadeOut, 1.0f, 1.0f);
}

void Fading::DoFading(FadingMode Mode, float Speed, float wait) {
    // A fade stopped here does not reach its OnFadeEnd; only the one that replaces it can report.
    StopAllRoutines(); // a new mode fade replaces whatever runs on the cover
    StartRoutine(FadingNumerator(Mode, Speed, wait));
}

void Fading::DoFadeIn(float speed) {
    StartRoutine(FadingIn(speed));
}

void Fading::DoFadeOut(float speed) {
    StartRoutine(FadingOut(speed));
}

platform::Routine Fading::FadingNumerator(FadingMode Mode, float Speed, float wait) {
    if (!Fader) co_return;
    Fader->SetBlocksRaycasts(true);
    Fader->SetAlpha(Mode == FadingMode::FadeOut ? 1.0f : 0.0f);
    Fader->gameObject().SetActive(true);
    co_await platform::WaitSeconds(wait);
    // The enum's values double as opacities, so renumbering FadingMode would change where the
    // fades end.
    const float target = static_cast<float>(static_cast<int>(Mode));
    while (Fader) {
        if (Approximately(Fader->Alpha, target)) {
            Fader->SetAlpha(target);
            Fader->SetBlocksRaycasts(false);
            OnFadeEnd.Invoke();
            co_return;
        }
        Fader->SetAlpha(Step(Fader->Alpha, target, Speed));
        co_await platform::NextFrame();
    }
}

platform::Routine Fading::FadingIn(float Speed) {
    return Plain(1.0f, Speed);
}

platform::Routine Fading::FadingOut(float Speed) {
    return Plain(0.0f, Speed);
}

platform::Routine Fading::Plain(float target, float Speed) {
    if (!Fader) co_return;
    // Jumps to the opposite end first, whatever the opacity was, so a reveal starts from full
    // cover.
    Fader->SetAlpha(1.0f - target);
    Fader->gameObject().SetActive(true);
    while (Fader && !Approximately(Fader->Alpha, target)) {
        Fader->SetAlpha(Step(Fader->Alpha, target, Speed));
        co_await platform::NextFrame();
    }
}

void FadeCall::Describe(platform::TypeInfo<FadeCall>& t) {
    t.Field("Speed", &FadeCall::Speed);
    t.Operation<&FadeCall::Fade>("Fade");
}

void FadeCall::Fade(float t) {
    StartRoutine(FadeIn(t));
}

// At Speed 2 darkening takes 0.5 s, so with t at 1 the picture stays hidden for about half a
// second before it clears. The instance is looked up again after the wait, as the cover may have
// gone meanwhile.
platform::Routine FadeCall::FadeIn(float t) {
    if (Fading* fader = Fading::Instance()) fader->DoFadeIn(Speed);
    co_await platform::WaitSeconds(t);
    if (Fading* fader = Fading::Instance()) fader->DoFadeOut(Speed);
}

} // namespace Nook
