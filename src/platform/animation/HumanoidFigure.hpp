#pragma once
// HumanoidFigure: builds a jointed figure, a hierarchy of bone objects named after the
// humanoid bones (Hips under the root, Spine under Hips, ...), each with a FigurePart that
// describes the primitive shapes a renderer draws for it. In the rest pose every bone's
// local rotation is identity: the figure stands upright facing +Z with its arms hanging at
// its sides, so clip rotations read as turns away from standing straight.
//
// Content places a figure with the component: {"type": "HumanoidFigure", "Preset": "Adult"}
// builds the bones in Awake unless the object already has a "Hips" child.

#include "platform/animation/FigurePart.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>

namespace platform {

class GameObject;

// Lengths are fractions of Height unless they say otherwise.
struct FigureProportions {
    float Height = 1.65f;     // metres, soles to crown
    float HeadHeight = 0.13f; // chin to crown
    float NeckLength = 0.05f;
    float HipHeight = 0.53f; // hip joints above the ground
    float AnkleHeight = 0.04f;
    float HipWidth = 0.11f;      // between the hip joints
    float ShoulderWidth = 0.25f; // between the shoulder joints
    float UpperArmLength = 0.186f;
    float ForearmLength = 0.146f;
    float HandLength = 0.108f;
    float FootLength = 0.15f;
    float TorsoWidth = 0.19f;
    float TorsoDepth = 0.12f;
    float LimbThickness = 0.055f; // upper arm diameter; legs are thicker, forearms thinner
    glm::vec4 SkinColor{0.92f, 0.74f, 0.62f, 1.0f};
    glm::vec4 HairColor{0.35f, 0.22f, 0.12f, 1.0f};
    glm::vec4 TopColor{0.36f, 0.52f, 0.78f, 1.0f};
    glm::vec4 BottomColor{0.22f, 0.24f, 0.32f, 1.0f};
    glm::vec4 ShoeColor{0.30f, 0.20f, 0.16f, 1.0f};

    // A grown woman, 1.65 m.
    static FigureProportions Adult();
    // A baby of about 0.7 m: a large head, short chubby limbs, a pale onesie.
    static FigureProportions ChildScale();
};

enum class FigurePreset { Adult, Child };
inline constexpr const char* FigurePresetNames[] = {"Adult", "Child"};
template <> struct EnumNames<FigurePreset> {
    static constexpr const char* const* Names = FigurePresetNames;
    static constexpr int Count = 2;
};

class HumanoidFigure : public Behaviour {
  public:
    FigurePreset Preset = FigurePreset::Adult;
    float Height = 0.0f;       // metres; 0 keeps the preset's
    glm::vec4 SkinColor{0.0f}; // alpha 0 keeps the preset's colour (all colours alike)
    glm::vec4 HairColor{0.0f};
    glm::vec4 TopColor{0.0f};
    glm::vec4 BottomColor{0.0f};
    glm::vec4 ShoeColor{0.0f};

    static void Describe(TypeInfo<HumanoidFigure>& t);
    void Awake() override;
    // The preset with this component's overrides.
    FigureProportions Proportions() const;

    // Creates the bone objects below `root` and returns the hips. An Animator on `root` is
    // rebound to the new bones.
    static GameObject& Build(GameObject& root, const FigureProportions& proportions);
};

} // namespace platform
