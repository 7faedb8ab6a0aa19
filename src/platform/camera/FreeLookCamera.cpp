/*
 * Turns two input-driven axes into a camera position around the follow target, then aims the
 * camera. ComputeState advances the axes first, reads the orbit's height and radius from the
 * vertical one and the angle from the horizontal one, and adds the shoulder offset. KeepClear may
 * then shorten the distance from the pivot, and only after that is the camera turned. The arm
 * length carries over between calls, so ComputeState should run once per update.
 */
#include "platform/camera/FreeLookCamera.hpp"

#include "platform/input/Input.hpp"
#include "platform/physics/Collider.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void CameraAxis::Describe(TypeInfo<CameraAxis>& t) {
    t.Field("Value", &CameraAxis::Value);
    t.Field("InputValue", &CameraAxis::InputValue);
    t.Field("InputAxisName", &CameraAxis::InputAxisName);
    t.Field("MaxSpeed", &CameraAxis::MaxSpeed);
    t.Field("MinValue", &CameraAxis::MinValue);
    t.Field("MaxValue", &CameraAxis::MaxValue);
    t.Field("Wrap", &CameraAxis::Wrap);
    t.Field("InvertInput", &CameraAxis::InvertInput);
}

void CameraAxis::Update(float dt) {
    // A named axis overwrites whatever was written to InputValue.
    if (!InputAxisName.empty()) InputValue = Input::GetAxis(InputAxisName);
    const float input = InvertInput ? -InputValue : InputValue;
    Value += input * MaxSpeed * dt;
    const float range = MaxValue - MinValue;
    // An empty range would make the loops below endless, so it is clamped instead.
    if (Wrap && range > 0.0f) {
        // Wrapping keeps the overshoot: 190 in -180..180 becomes -170. The loops cover a step
        // longer than the whole range.
        while (Value > MaxValue)
            Value -= range;
        while (Value < MinValue)
            Value += range;
    } else {
        Value = std::clamp(Value, MinValue, MaxValue);
    }
}

void CameraOrbit::Describe(TypeInfo<CameraOrbit>& t) {
    t.Field("Height", &CameraOrbit::Height);
    t.Field("Radius", &CameraOrbit::Radius);
}

void FreeLookCamera::Describe(TypeInfo<FreeLookCamera>& t) {
    t.Field("XAxis", &FreeLookCamera::XAxis);
    t.Field("YAxis", &FreeLookCamera::YAxis);
    t.Field("TopRig", &FreeLookCamera::TopRig);
    t.Field("MiddleRig", &FreeLookCamera::MiddleRig);
    t.Field("BottomRig", &FreeLookCamera::BottomRig);
    t.Field("ShoulderOffset", &FreeLookCamera::ShoulderOffset);
    t.Field("AvoidObstacles", &FreeLookCamera::AvoidObstacles);
    t.Field("CollisionRadius", &FreeLookCamera::CollisionRadius);
    t.Field("PivotHeight", &FreeLookCamera::PivotHeight);
    t.Field("CollisionLayers", &FreeLookCamera::CollisionLayers);
    t.Field("EaseOutTime", &FreeLookCamera::EaseOutTime);
}

CameraOrbit FreeLookCamera::OrbitAt(float y) const {
    y = std::clamp(y, 0.0f, 1.0f);
    // Each half of the range spans two rigs, and 0.5 gives exactly the middle one. With the
    // default rigs, y = 0.25 gives u = 0.5, so height 1.45 and radius 2.15.
    const CameraOrbit& a = y < 0.5f ? BottomRig : MiddleRig;
    const CameraOrbit& b = y < 0.5f ? MiddleRig : TopRig;
    const float u = y < 0.5f ? y * 2.0f : (y - 0.5f) * 2.0f;
    return {a.Height + (b.Height - a.Height) * u, a.Radius + (b.Radius - a.Radius) * u};
}

CameraState FreeLookCamera::ComputeState(float dt) {
    // The axes advance even without a follow target, so their values keep changing while unused.
    XAxis.Update(dt);
    YAxis.Update(dt);
    Transform& t = transform();
    if (Follow) {
        const CameraOrbit orbit = OrbitAt(YAxis.Value);
        const float yaw = glm::radians(XAxis.Value);
        // Angle 0 puts the camera behind the target (towards -Z), looking along +Z.
        const glm::vec3 offset(-std::sin(yaw) * orbit.Radius, orbit.Height, -std::cos(yaw) * orbit.Radius);
        // Turned by the orbit's yaw, not the target's rotation, so the offset stays at the same
        // side of the view as the camera circles.
        const glm::vec3 shoulder = glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * ShoulderOffset;
        const glm::vec3 wanted = Follow->Position() + offset + shoulder;
        t.SetPosition(AvoidObstacles ? KeepClear(wanted, dt) : wanted);
    }
    // Must follow the position change, as the direction depends on where the camera ended up. With
    // neither target the rotation is left alone.
    if (const Transform* target = LookAt ? LookAt.Get() : Follow.Get()) t.LookAt(target->Position());
    return {t.Position(), t.Rotation(), FieldOfView};
}

glm::vec3 FreeLookCamera::KeepClear(const glm::vec3& wanted, float dt) {
    const glm::vec3 pivot = Follow->Position() + glm::vec3(0.0f, PivotHeight, 0.0f);
    const glm::vec3 arm = wanted - pivot;
    const float full = glm::length(arm);
    // Too short an arm has no usable direction, and dividing by its length could give NaN. The
    // negated test catches a NaN length as well.
    if (!(full > 1e-4f)) {
        armLength = full;
        return wanted;
    }
    const glm::vec3 direction = arm / full;
    const Transform* self = Follow.Get();
    // Moving bodies are let through, so one crossing the arm does not pull the camera in.
    const ColliderFilter staticWorld = [self](const Collider& c) {
        return !c.AttachedRigidbody() && !c.transform().IsChildOf(*self);
    };
    float clear = full;
    RaycastHit hit;
    // Bullet rounds the edges and corners of boxes by its collision margin (4 cm), which lets
    // a sphere come up to 3 cm too near a corner; the skin keeps the full radius clear.
    constexpr float Skin = 0.03f;
    if (Physics::SphereCast(pivot, CollisionRadius + Skin, direction, hit, full, CollisionLayers,
                            QueryTriggerInteraction::Ignore, staticWorld))
        clear = hit.Distance;
    // In at once, so no frame shows the inside of a wall; out gently, so the view does not
    // jump back each time the camera slides past a corner.
    if (!hasArm || clear <= armLength || !(EaseOutTime > 0.0f))
        armLength = clear;
    else
        armLength = clear + (armLength - clear) * std::exp(-std::max(dt, 0.0f) / EaseOutTime);
    hasArm = true;
    // Just the distance is eased; a change of angle shows at once.
    return pivot + direction * armLength;
}

} // namespace platform
