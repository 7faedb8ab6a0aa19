#pragma once
// FigurePart: what a renderer draws for one bone of a jointed figure, as primitive shapes in
// the bone's local space. The animation module only describes the shapes; drawing them is
// the renderer's business.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace platform {

enum class BoneShapeKind { Box, Capsule, Sphere };
inline constexpr const char* BoneShapeKindNames[] = {"Box", "Capsule", "Sphere"};
template <> struct EnumNames<BoneShapeKind> {
    static constexpr const char* const* Names = BoneShapeKindNames;
    static constexpr int Count = 3;
};

struct BoneShape {
    BoneShapeKind Kind = BoneShapeKind::Box;
    // Metres. Box: full extents x, y, z. Capsule: x = radius, y = full height along its own
    // Y axis (caps included). Sphere: x, y, z = radii (an ellipsoid when they differ).
    glm::vec3 Size{0.1f};
    glm::vec3 Center{0.0f};         // in the bone's local space
    glm::quat Rotation{1, 0, 0, 0}; // of the shape, in the bone's local space
    glm::vec4 Color{1.0f};          // linear RGBA
    static void Describe(TypeInfo<BoneShape>& t);
};

class FigurePart : public Component {
  public:
    std::vector<BoneShape> Shapes;
    static void Describe(TypeInfo<FigurePart>& t);
};

} // namespace platform
