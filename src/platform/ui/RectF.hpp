#pragma once
// RectF: an axis-aligned rectangle given by its two corners. The UI uses it in two spaces:
// a node's own space (canvas units, y up) and screen pixels (top-left origin, y down).

#include <glm/glm.hpp>

namespace platform {

struct RectF {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};

    glm::vec2 Size() const { return Max - Min; }
    glm::vec2 Center() const { return (Min + Max) * 0.5f; }
    // Edges count as inside, so neighbouring widgets never leave a gap between them.
    bool Contains(const glm::vec2& p) const {
        return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y;
    }
    bool Empty() const { return Max.x <= Min.x || Max.y <= Min.y; }
};

} // namespace platform
