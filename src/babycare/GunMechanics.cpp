/*
 * Runs the game as a chain of fixed steps: choose an aim position if none is active, read the
 * button, test the line, apply a hit or a miss, then check for the end. The glide is a routine
 * running beside those steps, and hasArrived links the two: choosing a position sets it, and the
 * routine clears it after its pause to ask for the next. Spray and damage are running totals that
 * Fire and Progress change and CheckStatus reads.
 */
#include "babycare/GunMechanics.hpp"

#include "platform/input/Input.hpp"
#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/runtime/Engine.hpp"
#include "player/CameraManager.hpp"

#include <algorithm>

void GunMechanics::Describe(platform::TypeInfo<GunMechanics>& t) {
    t.Field("TotalAmount", &GunMechanics::TotalAmount);
    t.Field("AttackAmount", &GunMechanics::AttackAmount);
    t.Field("Cooltime", &GunMechanics::Cooltime);
    t.Field("FireRate", &GunMechanics::FireRate);
    t.Field("Impact", &GunMechanics::Impact);
    t.Field("PeeParticle", &GunMechanics::PeeParticle);
    t.Field("AttackGuage", &GunMechanics::AttackGuage);
    t.Field("CrossHair", &GunMechanics::CrossHair);
    t.Field("movementDuration", &GunMechanics::movementDuration);
    t.Field("waitBeforeMoving", &GunMechanics::waitBeforeMoving);
    t.Field("hasArrived", &GunMechanics::hasArrived);
    t.Field("AimPoints", &GunMechanics::AimPoints);
    t.Field("onTarget", &GunMechanics::onTarget);
    t.Field("offTarget", &GunMechanics::offTarget);
    t.Field("currentPoint", &GunMechanics::currentPoint);
    t.Field("oldPoint", &GunMechanics::oldPoint);
    t.Field("TargetTag", &GunMechanics::TargetTag);
    t.Field("Target", &GunMechanics::Target);
    t.Field("layerMask", &GunMechanics::layerMask);
    t.Field("Damage", &GunMechanics::Damage);
    t.Field("EnemyDamageGuage", &GunMechanics::EnemyDamageGuage);
    t.Field("currentDamageStatus", &GunMechanics::currentDamageStatus);
    t.Field("OnCompleteEvents", &GunMechanics::OnCompleteEvents);
    t.Field("OnFailedEvents", &GunMechanics::OnFailedEvents);
    t.Field("m_Input", &GunMechanics::m_Input);
    t.Field("Dodge", &GunMechanics::Dodge);
    t.Field("Hit", &GunMechanics::Hit);
    t.Field("canPlaySound", &GunMechanics::canPlaySound);
    t.Field("hitpoint", &GunMechanics::hitpoint);
    t.Field("_audioSource", &GunMechanics::_audioSource);
    t.Field("BabyAudioSource", &GunMechanics::BabyAudioSource);
    t.SoundField("HitSfx", &GunMechanics::HitSfx);
    t.SoundField("DodgeSfx", &GunMechanics::DodgeSfx);
    t.SoundField("BabySfx", &GunMechanics::BabySfx);
    t.Field("WaitForNextSound", &GunMechanics::WaitForNextSound);
}

// Content mistakes that would leave the game silently dead are said once, here.
void GunMechanics::Start() {
    const std::string who = "GunMechanics on '" + gameObject().Name() + "': ";
    // With a single child each draw is 0, which equals the initial oldPoint, so no position would
    // ever be accepted.
    if (!AimPoints || AimPoints->ChildCount() < 2)
        platform::LogWarning(who + "AimPoints needs at least two aim positions, the aim never moves");
    if (!PeeParticle) platform::LogWarning(who + "no PeeParticle, the line test never meets the target");
    if (HitSfx.empty() || DodgeSfx.empty() || BabySfx.empty())
        platform::LogWarning(who + "HitSfx, DodgeSfx and BabySfx each need a clip");
}

void GunMechanics::FixedUpdate() {
    if (!hasArrived) {
        CalculatePoint();
        // Such a step ends here entirely: no button is read, no spray is used and no damage is
        // added.
        if (!hasArrived) return; // the draw repeated the last position; the next step draws anew
    }
    m_Input = platform::Input::GetButton("Pee");
    if (PeeParticle) {
        if (m_Input)
            PeeParticle->Play();
        else
            PeeParticle->Stop();
    }
    // Tested even when nothing is sprayed, so the crosshair shows beforehand whether the line
    // meets the target.
    RaycastCheck(&GunMechanics::AimIn, &GunMechanics::AimOut);
    if (m_Input) {
        // The same line is tested again, this time for its consequences: damage, spray, splash and
        // sound.
        RaycastCheck(&GunMechanics::PeeHit, &GunMechanics::PeeDefault);
        if (canPlaySound && BabyAudioSource && !BabyAudioSource->IsPlaying()) {
            if (const std::string* clip = RandomClip(BabySfx)) BabyAudioSource->PlayOneShot(*clip);
            // Cleared after the first attempt, so holding the button starts no second baby sound;
            // letting go allows one again.
            canPlaySound = false;
        }
    } else {
        Dodge = false;
        Hit = false;
        // Letting go also drops the spacing between sounds, so a new press need not wait out the
        // rest of it.
        WaitForNextSound = 0.0f;
        canPlaySound = true;
    }
    if (Target) {
        // Written after the tests, so the animator gets this step's outcome; both are false while
        // nothing is sprayed.
        Target->SetBool("Hit", Hit);
        Target->SetBool("Dodge", Dodge);
    }
    if (PeeParticle) PeeParticle->transform().LookAt(transform().Position());
    CheckStatus();
    if (WaitForNextSound > 0.0f) WaitForNextSound -= platform::Engine::Current().GetTime().FixedDeltaTime();
}

int GunMechanics::RandomIndex(std::mt19937& rng, int count) {
    // Zero and one give 0 without drawing from the generator. The guard also keeps the
    // distribution from getting an upper bound of -1.
    if (count <= 1) return 0;
    return std::uniform_int_distribution<int>(0, count - 1)(rng);
}

const std::string* GunMechanics::RandomClip(const std::vector<std::string>& clips) {
    if (clips.empty()) return nullptr;
    // Points into the caller's list, so it is good only while that list is unchanged.
    return &clips[static_cast<std::size_t>(RandomIndex(soundRng, static_cast<int>(clips.size())))];
}

// A draw that repeats the last index ends the step after one more draw, which the next
// step's draw replaces: a repeat costs a whole step, and so does every further one.
void GunMechanics::CalculatePoint() {
    const int count = AimPoints ? static_cast<int>(AimPoints->ChildCount()) : 0;
    currentPoint = RandomIndex(aimRng, count);
    // With three positions and oldPoint 1, drawing 0 or 2 starts a glide, while drawing 1 leaves
    // hasArrived false. oldPoint stays 1 in that case, so the next step still compares with the
    // last position really used.
    if (currentPoint == oldPoint || count == 0) {
        currentPoint = RandomIndex(aimRng, count);
        return;
    }
    // Set before the routine starts, so the following fixed steps play on instead of starting a
    // second glide.
    hasArrived = true;
    oldPoint = currentPoint;
    platform::Transform* point = AimPoints->GetChild(static_cast<std::size_t>(currentPoint));
    StartRoutine(MoveToPoint(point->Position(), point->Rotation()));
}

// The ray has no end, so a target behind the aim point counts as on the line too.
void GunMechanics::RaycastCheck(void (GunMechanics::*TrueAction)(), void (GunMechanics::*FalseAction)()) {
    bool met = false;
    if (PeeParticle) {
        const glm::vec3 from = PeeParticle->transform().Position();
        const glm::vec3 direction = transform().Position() - from;
        platform::RaycastHit hit;
        // When stream and aim point coincide there is no direction to cast along, and the step
        // counts as a miss.
        if (glm::dot(direction, direction) > 0.0f &&
            platform::Physics::Raycast(from, direction, hit, platform::Physics::Infinity, layerMask)) {
            // Changed only when the line meets something, so a miss keeps the previous point.
            hitpoint = hit.Point;
            met = true;
        }
    }
    (this->*(met ? TrueAction : FalseAction))();
}

// One hitting step both adds damage and uses spray. With the defaults, 112 hits win (111 * 0.9 =
// 99.9 falls just short), long before the spray is used up.
void GunMechanics::PeeHit() {
    Dodge = false;
    Hit = true;
    Progress();
    Fire();
    if (Impact) {
        Impact->transform().SetPosition(hitpoint);
        Impact->Play();
    }
    if (Nook::CameraManager* cameras = Nook::CameraManager::Instance()) cameras->Shake();
    if (const std::string* clip = RandomClip(HitSfx)) PlaySFX(*clip);
}

// A miss costs as much spray as a hit but adds no damage and stops the splash.
void GunMechanics::PeeDefault() {
    Dodge = true;
    Hit = false;
    Fire();
    if (Impact) Impact->Stop();
    if (const std::string* clip = RandomClip(DodgeSfx)) PlaySFX(*clip);
}

void GunMechanics::AimIn() {
    if (CrossHair) CrossHair->Color = onTarget;
}

void GunMechanics::AimOut() {
    if (CrossHair) CrossHair->Color = offTarget;
}

void GunMechanics::Fire() {
    TotalAmount -= AttackAmount;
    // The slider gets a fraction: 25 left shows as 0.25. The last step can take the amount
    // slightly below zero, and that is passed on as it is.
    if (AttackGuage) AttackGuage->SetValue(TotalAmount / GaugeFull);
}

void GunMechanics::Progress() {
    currentDamageStatus += Damage;
    if (EnemyDamageGuage) EnemyDamageGuage->SetValue(currentDamageStatus / GaugeFull);
}

void GunMechanics::PlaySFX(const std::string& clip) {
    // A sound that comes too early is dropped, not queued. Hits and misses share this one source
    // and one wait, so either can hold back the other.
    if (!_audioSource || _audioSource->IsPlaying() || WaitForNextSound > 0.0f) return;
    _audioSource->Clip = clip;
    _audioSource->Play();
    WaitForNextSound = SoundSpacing;
}

// Both can happen in one step: the failure list runs first, then the completion list.
void GunMechanics::CheckStatus() {
    if (TotalAmount <= 0.0f) {
        // The list is invoked before this object is switched off, and there is no return
        // afterwards, so the damage test below still runs.
        OnFailedEvents.Invoke();
        gameObject().SetActive(false);
    }
    if (currentDamageStatus >= GaugeFull) {
        OnCompleteEvents.Invoke();
        gameObject().SetActive(false);
    }
}

platform::Routine GunMechanics::MoveToPoint(glm::vec3 targetPosition, glm::quat targetRotation) {
    platform::Transform& self = transform();
    // The start pose is taken once, so each frame blends between two fixed ends rather than from
    // wherever the last frame stopped.
    const glm::vec3 startPosition = self.Position();
    const glm::quat startRotation = self.Rotation();
    float t = 0.0f;
    while (t < movementDuration) {
        t += platform::Engine::Current().GetTime().DeltaTime();
        // The clamp makes the glide end exactly on the target: with a duration of 2, a last frame
        // reaching t = 2.01 gives 1, not 1.005.
        const float f = movementDuration > 0.0f ? std::clamp(t / movementDuration, 0.0f, 1.0f) : 1.0f;
        self.SetPosition(glm::mix(startPosition, targetPosition, f));
        // Normalised linear interpolation, the shorter way round.
        const glm::quat to =
            glm::dot(startRotation, targetRotation) < 0.0f ? -targetRotation : targetRotation;
        // A weighted sum of two unit quaternions is generally shorter than one, so it is
        // normalised before it is used as a rotation.
        self.SetRotation(glm::normalize(startRotation * (1.0f - f) + to * f));
        co_await platform::NextFrame();
    }
    if (Impact) Impact->Stop();
    co_await platform::WaitSeconds(waitBeforeMoving);
    // Reached only after the pause; the next fixed step then chooses a new position.
    hasArrived = false;
}
