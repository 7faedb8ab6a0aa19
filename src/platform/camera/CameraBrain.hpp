#pragma once
// CameraBrain: sits on the rendering camera and shows the live virtual camera of highest
// priority (ties go to the one enabled last). Every change of live camera blends with the
// default blend; a blend that starts during another starts from where the view is. Impulses
// shake the result. The update method says when the brain runs: in the fixed step, after
// LateUpdate (late and smart), or only when ManualUpdate() is called.

#include "platform/camera/CameraBlend.hpp"
#include "platform/camera/VirtualCamera.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace platform {

enum class CameraUpdateMethod { FixedUpdate, LateUpdate, SmartUpdate, ManualUpdate };

template <> struct EnumNames<CameraUpdateMethod> {
    static constexpr const char* const Values[] = {"FixedUpdate", "LateUpdate", "SmartUpdate",
                                                   "ManualUpdate"};
    static constexpr const char* const* Names = Values;
    static constexpr int Count = 4;
};

class CameraBrain : public Behaviour {
  public:
    CameraBlendDefinition DefaultBlend{BlendStyle::EaseInOut, 2.0f, {}};
    CameraUpdateMethod UpdateMethod = CameraUpdateMethod::SmartUpdate;

    static void Describe(TypeInfo<CameraBrain>& t);
    void OnEnable() override;
    void OnDisable() override;

    // Chooses the live camera, advances the blend and moves this object (and its Camera's
    // field of view) to the result. `deltaTime` is scaled time.
    void ManualUpdate(float deltaTime);

    VirtualCamera* ActiveVirtualCamera() const { return live.Get(); }
    bool IsBlending() const { return blending; }
    float BlendWeight() const; // weight of the incoming camera, 1 when not blending
    const CameraState& Output() const { return output; }

  private:
    VirtualCamera* ChooseLive() const;

    Ref<VirtualCamera> live;
    CameraState output;
    CameraState blendFrom;
    CameraBlendDefinition blend;
    float blendElapsed = 0.0f;
    bool blending = false;
    bool hasOutput = false;
};

} // namespace platform
