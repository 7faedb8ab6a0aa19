/*
 * Wraps BoneShape's aggregate initialisation so that a caller lists only what a kind needs, the
 * optional turn and variant mask last. The braces fill members by position, so swapping Size and
 * Center in the struct would still compile and misplace every shape.
 */
#pragma once
// Short constructors for the shapes the figure builders lay out.

#include "platform/animation/FigurePart.hpp"

namespace platform::figure_shapes {

inline constexpr glm::quat Upright{1, 0, 0, 0};

inline BoneShape Box(glm::vec3 size, glm::vec3 center, glm::vec4 color, glm::quat rotation = Upright,
                     int shownIn = 0) {
    return {BoneShapeKind::Box, size, center, rotation, color, shownIn};
}
inline BoneShape RoundedBox(glm::vec3 size, glm::vec3 center, glm::vec4 color, glm::quat rotation = Upright,
                            int shownIn = 0) {
    return {BoneShapeKind::RoundedBox, size, center, rotation, color, shownIn};
}
inline BoneShape Capsule(float radius, float height, glm::vec3 center, glm::vec4 color,
                         glm::quat rotation = Upright, int shownIn = 0) {
    // The height counts both caps: radius 0.05 and height 0.3 leave a straight middle of 0.2.
    return {BoneShapeKind::Capsule, {radius, height, radius}, center, rotation, color, shownIn};
}
inline BoneShape Sphere(glm::vec3 radii, glm::vec3 center, glm::vec4 color, glm::quat rotation = Upright,
                        int shownIn = 0) {
    return {BoneShapeKind::Sphere, radii, center, rotation, color, shownIn};
}

} // namespace platform::figure_shapes
