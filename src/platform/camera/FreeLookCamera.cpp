#include "platform/camera/FreeLookCamera.hpp"

#include "platform/input/Input.hpp"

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
    if (!InputAxisName.empty()) InputValue = Input::GetAxis(InputAxisName);
    const float input = InvertInput ? -InputValue : InputValue;
    Value += input * MaxSpeed * dt;
    const float range = MaxValue - MinValue;
    if (Wrap && range > 0.0f) {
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
}

CameraOrbit FreeLookCamera::OrbitAt(float y) const {
    y = std::clamp(y, 0.0f, 1.0f);
    const CameraOrbit& a = y < 0.5f ? BottomRig : MiddleRig;
    const CameraOrbit& b = y < 0.5f ? MiddleRig : TopRig;
    const float u = y < 0.5f ? y * 2.0f : (y - 0.5f) * 2.0f;
    return {a.Height + (b.Height - a.Height) * u, a.Radius + (b.Radius - a.Radius) * u};
}

CameraState FreeLookCamera::ComputeState(float dt) {
    XAxis.Update(dt);
    YAxis.Update(dt);
    Transform& t = transform();
    if (Follow) {
        const CameraOrbit orbit = OrbitAt(YAxis.Value);
        const float yaw = glm::radians(XAxis.Value);
        // Angle 0 puts the camera behind the target (towards -Z), looking along +Z.
        const glm::vec3 offset(-std::sin(yaw) * orbit.Radius, orbit.Height, -std::cos(yaw) * orbit.Radius);
        t.SetPosition(Follow->Position() + offset);
    }
    if (const Transform* target = LookAt ? LookAt.Get() : Follow.Get()) t.LookAt(target->Position());
    return {t.Position(), t.Rotation(), FieldOfView};
}

} // namespace platform
