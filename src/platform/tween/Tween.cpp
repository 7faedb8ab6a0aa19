/*
 * Plays presets by pairing each entry of Presets with the Run at the same index: SyncRuns matches
 * the two lengths, Begin arms a run, Advance moves its clock and Finish puts the end value in
 * place. Values come from ValueAt or EndValue and reach the object through Write, which looks the
 * target up afresh on every call. Completion lists run last: the indices of finished presets are
 * collected during the walk, then RunCompletions copies their lists, sweeps out discarded presets
 * and invokes the copies. Nothing that resizes Presets may run inside a walk, because the loops
 * hold references into both vectors.
 */
#include "platform/tween/Tween.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "platform/tween/TweenSystem.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UiRect.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool IsPunch(TweenType t) {
    return t == TweenType::PunchPosition || t == TweenType::PunchScale || t == TweenType::PunchRotation;
}

// A decaying swing that starts and ends at 0: half-swings of alternating sign, each back
// swing shortened by the elasticity.
glm::vec3 PunchOffset(const TweenPreset& p, float t) {
    // At least one half-swing, so a Vibrato of 0 or less still shakes. A whole number of
    // half-swings brings the sine back to zero at t = 1.
    const float swings = static_cast<float>(std::max(p.Vibrato, 1));
    float s = std::sin(glm::pi<float>() * swings * t);
    if (s < 0.0f) s *= std::clamp(p.Elasticity, 0.0f, 1.0f);
    // With Vibrato 10 and Elasticity 0.5, t = 0.05 has a sine of 1 and gives 0.95 * To; t = 0.15
    // has a sine of -1, halved to -0.5, and gives -0.425 * To.
    return p.To * ((1.0f - t) * s);
}

} // namespace

void TweenPreset::Describe(TypeInfo<TweenPreset>& t) {
    t.Field("Type", &TweenPreset::Type);
    t.Field("Id", &TweenPreset::Id);
    t.Field("Target", &TweenPreset::Target);
    t.Field("Delay", &TweenPreset::Delay);
    t.Field("Duration", &TweenPreset::Duration);
    t.Field("Ease", &TweenPreset::Easing);
    t.Field("From", &TweenPreset::From);
    t.Field("To", &TweenPreset::To);
    t.Field("Loops", &TweenPreset::Loops);
    t.Field("LoopType", &TweenPreset::LoopMode);
    t.Field("UnscaledTime", &TweenPreset::UnscaledTime);
    t.Field("AutoPlay", &TweenPreset::AutoPlay);
    t.Field("Vibrato", &TweenPreset::Vibrato);
    t.Field("Elasticity", &TweenPreset::Elasticity);
    t.Field("OnComplete", &TweenPreset::OnComplete);
}

// Play state (runs, joined) is not registered, only the presets and the calls on them.
void Tween::Describe(TypeInfo<Tween>& t) {
    t.Field("Presets", &Tween::Presets);
    t.Operation("PlayById", &Tween::PlayById);
    t.Operation("RestartById", &Tween::RestartById);
    t.Operation("PauseById", &Tween::PauseById);
    t.Operation("CompleteById", &Tween::CompleteById);
    t.Operation("KillById", &Tween::KillById);
    t.Operation("PlayAll", &Tween::PlayAll);
    t.Operation("RestartAll", &Tween::RestartAll);
    t.Operation("CompleteAll", &Tween::CompleteAll);
    t.Operation("KillAll", &Tween::KillAll);
}

void Tween::OnEnable() {
    // Disabling does not leave the system, so a second enable must not join again, or the tween
    // would advance twice a frame. Without an engine the flag stays false and the next enable
    // tries again.
    if (joined.Value) return;
    if (Engine* engine = world().GetEngine()) {
        engine->System<TweenSystem>().Join(*this);
        joined.Value = true;
    }
}

void Tween::Start() {
    SyncRuns();
    // A preset that code has already started is no longer Idle and keeps its progress.
    for (std::size_t i = 0; i < Presets.size(); ++i)
        if (Presets[i].AutoPlay && runs->at(i).Phase == State::Idle) Begin(i);
}

void Tween::SyncRuns() {
    // Presets is public and may have grown since the last call; new entries get a default Run,
    // which is Idle.
    runs->resize(Presets.size());
}

template <class Pick, class Act> void Tween::ForEach(Pick pick, Act act) {
    SyncRuns();
    for (std::size_t i = 0; i < Presets.size(); ++i)
        if (pick(Presets[i])) act(i, runs->at(i));
}

void Tween::PlayById(std::string id) {
    ForEach([&](const TweenPreset& p) { return p.Id == id; },
            [&](std::size_t i, Run& r) {
                // A finished preset takes the else branch too, where nothing changes because
                // Finish has already cleared Paused.
                if (r.Phase == State::Idle)
                    Begin(i);
                else
                    r.Paused = false;
            });
}

void Tween::RestartById(std::string id) {
    ForEach([&](const TweenPreset& p) { return p.Id == id; }, [&](std::size_t i, Run&) { Begin(i); });
}

void Tween::PauseById(std::string id) {
    ForEach([&](const TweenPreset& p) { return p.Id == id; },
            [](std::size_t, Run& r) {
                // Clock is kept, so a pause during the delay later resumes with only the rest of
                // the delay.
                if (r.Phase == State::Running) r.Paused = true;
            });
}

void Tween::CompleteById(std::string id) {
    std::vector<std::size_t> finished;
    ForEach([&](const TweenPreset& p) { return p.Id == id; },
            [&](std::size_t i, Run& r) {
                // A paused preset is still Running and is completed too; idle and finished ones
                // are passed over, so their OnComplete does not run.
                if (r.Phase != State::Running) return;
                Finish(i);
                finished.push_back(i);
            });
    RunCompletions(finished);
}

void Tween::KillById(std::string id) {
    ForEach([&](const TweenPreset& p) { return p.Id == id; },
            [](std::size_t, Run& r) {
                // The next Begin resets the clock, but Base stays: a punch killed in mid-swing
                // still shakes around its first rest value when played again.
                r.Phase = State::Idle;
                r.Paused = false;
            });
}

void Tween::PlayAll() {
    ForEach([](const TweenPreset&) { return true; },
            [&](std::size_t i, Run& r) {
                if (r.Phase == State::Idle)
                    Begin(i);
                else
                    r.Paused = false;
            });
}

void Tween::RestartAll() {
    ForEach([](const TweenPreset&) { return true; }, [&](std::size_t i, Run&) { Begin(i); });
}

void Tween::CompleteAll() {
    std::vector<std::size_t> finished;
    ForEach([](const TweenPreset&) { return true; },
            [&](std::size_t i, Run& r) {
                if (r.Phase != State::Running) return;
                Finish(i);
                finished.push_back(i);
            });
    RunCompletions(finished);
}

void Tween::KillAll() {
    ForEach([](const TweenPreset&) { return true; },
            [&](std::size_t i, Run& r) {
                r.Phase = State::Idle;
                r.Paused = false;
                // Only marked here, since removing entries would upset the walk; Sweep takes them
                // out afterwards.
                r.Discard = Presets[i].Id.empty();
            });
    Sweep();
}

std::size_t Tween::Add(TweenPreset preset, bool play) {
    // Must come before the push: if runs were shorter than Presets, the new run would land at
    // another preset's index.
    SyncRuns();
    Presets.push_back(std::move(preset));
    runs->emplace_back();
    const std::size_t i = Presets.size() - 1;
    if (play) Begin(i);
    // The index holds only until a Sweep removes an earlier preset.
    return i;
}

bool Tween::IsPlaying(const std::string& id) const {
    // A const method cannot call SyncRuns, so the loop stops at the shorter list; a preset without
    // a run has not started.
    for (std::size_t i = 0; i < Presets.size() && i < runs->size(); ++i)
        if (Presets[i].Id == id && runs.Value[i].Phase == State::Running && !runs.Value[i].Paused)
            return true;
    return false;
}

bool Tween::IsComplete(const std::string& id) const {
    bool any = false;
    for (std::size_t i = 0; i < Presets.size() && i < runs->size(); ++i) {
        if (Presets[i].Id != id) continue;
        // Every preset sharing the id has to be complete; an id that matches nothing gives false.
        if (runs.Value[i].Phase != State::Complete) return false;
        any = true;
    }
    return any;
}

void Tween::Begin(std::size_t i) {
    const TweenPreset& p = Presets[i];
    Run& r = runs->at(i);
    // The rest value is read once and then kept. Reading it on each restart would take a
    // half-shaken value as the new rest, and the object would drift.
    if (IsPunch(p.Type) && !r.HasBase) {
        r.Base = Read(p);
        r.HasBase = true;
    }
    r.Phase = State::Running;
    r.Paused = false;
    r.Discard = false;
    r.Clock = 0.0f;
    Write(p, ValueAt(p, r, 0.0f));
}

void Tween::Finish(std::size_t i) {
    const TweenPreset& p = Presets[i];
    Run& r = runs->at(i);
    Write(p, EndValue(p, r));
    r.Phase = State::Complete;
    r.Paused = false;
    r.Discard = p.Id.empty();
}

void Tween::RunCompletions(const std::vector<std::size_t>& finished) {
    // Copies: a completion may add presets (moving the list) or restart this very one.
    std::vector<EventList> lists;
    // Must happen before Sweep, which shifts the indices in finished.
    for (std::size_t i : finished)
        if (!Presets[i].OnComplete.Empty()) lists.push_back(Presets[i].OnComplete);
    Sweep();
    for (const EventList& list : lists)
        list.Invoke();
}

void Tween::Sweep() {
    // Closes the gaps in place and keeps the order, moving each run along with its preset. With
    // three presets and the second discarded, index 2 moves to 1 and both lists shrink to 2.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < Presets.size(); ++i) {
        if (runs->at(i).Discard) continue;
        if (kept != i) {
            Presets[kept] = std::move(Presets[i]);
            runs->at(kept) = runs->at(i);
        }
        ++kept;
    }
    Presets.resize(kept);
    runs->resize(kept);
}

void Tween::Advance(float scaledDelta, float unscaledDelta) {
    SyncRuns();
    std::vector<std::size_t> finished;
    for (std::size_t i = 0; i < Presets.size(); ++i) {
        const TweenPreset& p = Presets[i];
        Run& r = runs->at(i);
        if (r.Phase != State::Running || r.Paused) continue;
        r.Clock += p.UnscaledTime ? unscaledDelta : scaledDelta;
        if (r.Clock < p.Delay) continue;
        const float played = r.Clock - p.Delay;
        // Any negative count plays forever, and 0 counts as one play.
        const int plays = p.Loops < 0 ? -1 : std::max(p.Loops, 1);
        // A Duration of 0 or less finishes as soon as the delay is over, even with endless loops,
        // which also keeps the divisions below away from zero.
        if (p.Duration <= 0.0f || (plays > 0 && played >= p.Duration * static_cast<float>(plays))) {
            Finish(i);
            finished.push_back(i);
            continue;
        }
        // With Delay 0.5, Duration 2 and Clock 3.0, played is 2.5, loop is 1 and t is 0.25; Yoyo
        // plays odd loops backwards, so t becomes 0.75. With Loops 3 the preset finishes once
        // played reaches 6.
        const float loop = std::floor(played / p.Duration);
        float t = (played - loop * p.Duration) / p.Duration;
        if (p.LoopMode == LoopType::Yoyo && static_cast<long>(loop) % 2 == 1) t = 1.0f - t;
        Write(p, ValueAt(p, r, t));
    }
    RunCompletions(finished);
}

glm::vec3 Tween::ValueAt(const TweenPreset& p, const Run& r, float t) const {
    const float e = Evaluate(p.Easing, t);
    // For punches the curve bends the progress of the shake, not the path from From to To. Base is
    // valid because Begin fills it before the first call.
    if (IsPunch(p.Type)) return r.Base + PunchOffset(p, e);
    return p.From + (p.To - p.From) * e;
}

glm::vec3 Tween::EndValue(const TweenPreset& p, const Run& r) const {
    if (IsPunch(p.Type)) return r.Base;
    // A yoyo that plays an even number of times ends where it began.
    if (p.LoopMode == LoopType::Yoyo && p.Loops > 1 && p.Loops % 2 == 0) return p.From;
    return p.To;
}

GameObject* Tween::TargetOf(const TweenPreset& p) const {
    // Tested before the fallback, so a tween whose target is gone does not start moving its own
    // object. Its clock still runs and it still completes.
    if (p.Target.IsDangling()) return nullptr;
    return p.Target ? p.Target.Get() : &gameObject();
}

glm::vec3 Tween::Read(const TweenPreset& p) const {
    GameObject* go = TargetOf(p);
    if (!go) return glm::vec3(0.0f);
    Transform& t = go->transform();
    switch (p.Type) {
    case TweenType::Move:
    case TweenType::PunchPosition:
        // Read and Write must prefer the same component, or a punch would write back a rest value
        // taken from a different property.
        if (const UiRect* rect = go->GetComponent<UiRect>()) return glm::vec3(rect->AnchoredPosition, 0.0f);
        return t.LocalPosition();
    case TweenType::Scale:
    case TweenType::PunchScale:
        return t.LocalScale();
    case TweenType::Rotate:
    case TweenType::PunchRotation:
        return t.LocalEulerAngles();
    case TweenType::Fade:
        if (const CanvasGroup* g = go->GetComponent<CanvasGroup>()) return glm::vec3(g->Alpha, 0.0f, 0.0f);
        if (const Graphic* g = go->GetComponent<Graphic>()) return glm::vec3(g->Color.a, 0.0f, 0.0f);
        return glm::vec3(0.0f);
    }
    return glm::vec3(0.0f);
}

void Tween::Write(const TweenPreset& p, const glm::vec3& v) const {
    GameObject* go = TargetOf(p);
    if (!go) return;
    Transform& t = go->transform();
    switch (p.Type) {
    case TweenType::Move:
    case TweenType::PunchPosition:
        if (UiRect* rect = go->GetComponent<UiRect>())
            rect->AnchoredPosition = glm::vec2(v);
        else
            t.SetLocalPosition(v);
        return;
    case TweenType::Scale:
    case TweenType::PunchScale:
        t.SetLocalScale(v);
        return;
    case TweenType::Rotate:
    case TweenType::PunchRotation:
        t.SetLocalEulerAngles(v);
        return;
    case TweenType::Fade:
        // Back and elastic curves can carry the value outside From to To, hence the clamp on
        // alpha.
        if (CanvasGroup* g = go->GetComponent<CanvasGroup>())
            g->Alpha = std::clamp(v.x, 0.0f, 1.0f);
        else if (Graphic* g = go->GetComponent<Graphic>())
            g->Color.a = std::clamp(v.x, 0.0f, 1.0f);
        return;
    }
}

} // namespace platform
