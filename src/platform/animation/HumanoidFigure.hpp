#pragma once
// HumanoidFigure: builds a jointed figure, a hierarchy of bone objects named after the
// humanoid bones (Hips under the root, Spine under Hips, ...), each with a FigurePart that
// describes the primitive shapes a renderer draws for it. In the rest pose every bone's
// local rotation is identity: the figure stands upright facing +Z with its arms hanging at
// its sides, so clip rotations read as turns away from standing straight.
//
// The head carries a face in four variants (FaceExpression order: neutral, crying, joyful,
// eyes shut); a FigureFace on the root picks one.
//
// Content places a figure with the component: {"type": "HumanoidFigure", "Preset": "Adult"}
// builds the bones in Awake unless the object already has a "Hips" child.

#include "platform/animation/FigurePart.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>

namespace platform {

class GameObject;

// "Preset" in a component keeps the preset's choice.
enum class HairStyle { Preset, Bun, Ponytail, Curls, Bald, Tuft };
inline constexpr const char* HairStyleNames[] = {"Preset", "Bun", "Ponytail", "Curls", "Bald", "Tuft"};
template <> struct EnumNames<HairStyle> {
    static constexpr const char* const* Names = HairStyleNames;
    static constexpr int Count = 6;
};

// Trousers: top, trousers, shoes. Dress: the top runs into a skirt over legwear
// (BottomColor). Onesie: one piece (TopColor) from the neck to the feet, socks (ShoeColor).
enum class OutfitStyle { Preset, Trousers, Dress, Onesie };
inline constexpr const char* OutfitStyleNames[] = {"Preset", "Trousers", "Dress", "Onesie"};
template <> struct EnumNames<OutfitStyle> {
    static constexpr const char* const* Names = OutfitStyleNames;
    static constexpr int Count = 4;
};

// Lengths are fractions of Height unless they say otherwise.
struct FigureProportions {
    float Height = 1.65f;     // metres, soles to crown
    float HeadHeight = 0.13f; // chin to crown
    float HeadWidth = 0.72f;  // fraction of HeadHeight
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
    float Girth = 1.0f;           // scales torso width and depth and limb thickness
    float Belly = 0.0f;           // how far a round belly stands out in front of the waist
    float Stoop = 0.0f;           // how far the neck and head sit forward of the chest
    float EyeSize = 0.06f;        // eye white's half width, fraction of HeadHeight
    float EyeHeight = 0.55f;      // above the chin, fraction of HeadHeight
    HairStyle Hair = HairStyle::Bun;
    OutfitStyle Outfit = OutfitStyle::Trousers;
    bool Glasses = false;
    bool Moustache = false;
    bool LongSleeves = false;
    glm::vec4 SkinColor{0.92f, 0.74f, 0.62f, 1.0f};
    glm::vec4 HairColor{0.35f, 0.22f, 0.12f, 1.0f};
    glm::vec4 EyeColor{0.22f, 0.15f, 0.10f, 1.0f};
    glm::vec4 TopColor{0.36f, 0.52f, 0.78f, 1.0f};
    glm::vec4 BottomColor{0.22f, 0.24f, 0.32f, 1.0f};
    glm::vec4 ShoeColor{0.30f, 0.20f, 0.16f, 1.0f};
    glm::vec4 ApronColor{0.0f}; // alpha 0: no apron
    glm::vec4 BlushColor{0.0f}; // alpha 0: no rosy cheeks

    // A grown woman, 1.65 m: hair in a bun, top and jeans.
    static FigureProportions Adult();
    // A baby of about 0.7 m: a big round head, short chubby limbs, a pale onesie.
    static FigureProportions ChildScale();
    // An old man of 1.68 m: stooped, a round belly, bald with white sides, glasses, a cardigan.
    static FigureProportions Elder();
};

enum class FigurePreset { Adult, Child, Elder };
inline constexpr const char* FigurePresetNames[] = {"Adult", "Child", "Elder"};
template <> struct EnumNames<FigurePreset> {
    static constexpr const char* const* Names = FigurePresetNames;
    static constexpr int Count = 3;
};

class HumanoidFigure : public Behaviour {
  public:
    FigurePreset Preset = FigurePreset::Adult;
    float Height = 0.0f;       // metres; 0 keeps the preset's
    float Girth = 0.0f;        // 0 keeps the preset's (1 for every preset)
    glm::vec4 SkinColor{0.0f}; // alpha 0 keeps the preset's colour (all colours alike)
    glm::vec4 HairColor{0.0f};
    glm::vec4 TopColor{0.0f};
    glm::vec4 BottomColor{0.0f};
    glm::vec4 ShoeColor{0.0f};
    glm::vec4 ApronColor{0.0f};
    HairStyle Hair = HairStyle::Preset;
    OutfitStyle Outfit = OutfitStyle::Preset;

    static void Describe(TypeInfo<HumanoidFigure>& t);
    void Awake() override;
    // The preset with this component's overrides.
    FigureProportions Proportions() const;

    // Creates the bone objects below `root` and returns the hips. An Animator on `root` is
    // rebound to the new bones.
    static GameObject& Build(GameObject& root, const FigureProportions& proportions);
};

// The head's shapes in the head bone's space (the chin at its origin), face variants included.
std::vector<BoneShape> FigureHeadShapes(const FigureProportions& p);

} // namespace platform
