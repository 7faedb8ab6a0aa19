#pragma once
// FigurePart: what a renderer draws for one bone of a jointed figure, as primitive shapes in
// the bone's local space. The animation module only describes the shapes; drawing them is
// the renderer's business.
//
// A part may hold alternative looks (a face's expressions): a shape with a non-zero
// `ShownIn` mask is drawn only while the part's `Variant` is one of the mask's bits.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace platform {

enum class BoneShapeKind { Box, Capsule, Sphere, RoundedBox };
inline constexpr const char* BoneShapeKindNames[] = {"Box", "Capsule", "Sphere", "RoundedBox"};
template <> struct EnumNames<BoneShapeKind> {
    static constexpr const char* const* Names = BoneShapeKindNames;
    static constexpr int Count = 4;
};

struct BoneShape {
    BoneShapeKind Kind = BoneShapeKind::Box;
    // Metres. Box and RoundedBox: full extents x, y, z (a rounded box bulges to them with
    // soft edges). Capsule: x = radius, y = full height along its own Y axis (caps included).
    // Sphere: x, y, z = radii (an ellipsoid when they differ).
    glm::vec3 Size{0.1f};
    glm::vec3 Center{0.0f};         // in the bone's local space
    glm::quat Rotation{1, 0, 0, 0}; // of the shape, in the bone's local space
    glm::vec4 Color{1.0f};          // linear RGBA
    int ShownIn = 0;                // 0: always; else bit v set: drawn while the part's Variant is v
    static void Describe(TypeInfo<BoneShape>& t);
    bool operator==(const BoneShape&) const = default;

    // Whether the shape is drawn for `variant` (0..31).
    bool ShownFor(int variant) const { return ShownIn == 0 || (ShownIn >> variant & 1) != 0; }
};

class FigurePart : public Component {
  public:
    std::vector<BoneShape> Shapes;
    int Variant = 0; // 0..31: which of the variant shapes are drawn
    static void Describe(TypeInfo<FigurePart>& t);
};

} // namespace platform
