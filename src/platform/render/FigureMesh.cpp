#include "platform/render/FigureMesh.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

glm::vec2 FigurePalette::Uv(const glm::vec4& color) {
    auto at = std::find(colors.begin(), colors.end(), color);
    if (at == colors.end()) {
        if (colors.size() < static_cast<std::size_t>(Side * Side)) {
            colors.push_back(color);
            picture.reset();
        }
        at = colors.end() - 1;
    }
    const int i = static_cast<int>(at - colors.begin());
    return {(static_cast<float>(i % Side) + 0.5f) / Side, (static_cast<float>(i / Side) + 0.5f) / Side};
}

const std::shared_ptr<Texture>& FigurePalette::Picture() {
    if (picture) return picture;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(Side * Side) * 4, 255);
    for (std::size_t i = 0; i < colors.size(); ++i)
        for (int c = 0; c < 4; ++c)
            rgba[i * 4 + c] =
                static_cast<std::uint8_t>(std::lround(std::clamp(colors[i][c], 0.0f, 1.0f) * 255.0f));
    picture = Texture::FromPixels("figure palette", Side, Side, std::move(rgba));
    return picture;
}

namespace FigureMesh {

namespace {

// sign(v) |v|^e: bends a sphere's coordinates into a rounded box's for e below 1. Rounding
// noise near zero is zero, or a power below 1 would blow it up into a visible offset.
float SignedPow(float v, float e) {
    if (std::abs(v) < 1e-6f) return 0.0f;
    return std::copysign(std::pow(std::abs(v), e), v);
}

// How round a rounded box's edges are (1 would make it an ellipsoid): flatter on top and
// below than round the sides, so that pieces stacked into a torso meet without creases.
constexpr float BoxUpright = 0.18f, BoxAcross = 0.35f;

struct Surface {
    std::vector<Vertex>& V;
    std::vector<std::uint32_t>& I;
    glm::mat4 Place;
    glm::mat3 Turn;
    glm::vec2 Uv;

    std::uint32_t Add(const glm::vec3& p, const glm::vec3& n) {
        V.push_back({glm::vec3(Place * glm::vec4(p, 1.0f)), glm::normalize(Turn * n), Uv});
        return static_cast<std::uint32_t>(V.size() - 1);
    }
    // Drops slivers (at the poles) and winds the triangle so that it faces along its normals.
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 face = glm::cross(V[b].Position - V[a].Position, V[c].Position - V[a].Position);
        if (glm::dot(face, face) < 1e-16f) return;
        const glm::vec3 out = V[a].Normal + V[b].Normal + V[c].Normal;
        if (glm::dot(face, out) < 0.0f) std::swap(b, c);
        I.insert(I.end(), {a, b, c});
    }
    // A grid of rings by columns; the last column closes on the first.
    void Grid(std::uint32_t first, int rings, int columns) {
        for (int r = 0; r + 1 < rings; ++r)
            for (int s = 0; s < columns; ++s) {
                const auto at = [&](int ring, int col) {
                    return first + static_cast<std::uint32_t>(ring * columns + col % columns);
                };
                Tri(at(r, s), at(r, s + 1), at(r + 1, s));
                Tri(at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
            }
    }
};

void AppendBox(Surface& s, const glm::vec3& half) {
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const auto first = static_cast<std::uint32_t>(s.V.size());
            for (int k = 0; k < 4; ++k) {
                glm::vec3 p = n * half;
                p[u] = (k == 1 || k == 2 ? 1.0f : -1.0f) * half[u];
                p[v] = (k >= 2 ? 1.0f : -1.0f) * half[v];
                s.Add(p, n);
            }
            s.Tri(first, first + 1, first + 2);
            s.Tri(first, first + 2, first + 3);
        }
}

// An ellipsoid (both exponents 1) or a rounded box (below 1) filling `radii`: `across`
// rounds the edges that run up and down, `upright` those round the top and the bottom.
// The surface is (|x|^(2/a) + |z|^(2/a))^(a/u) + |y|^(2/u) = 1 in units of the radii.
void AppendRound(Surface& s, const glm::vec3& radii, float upright, float across, int segments) {
    // An even count puts a ring on the equator, so the shape reaches its full width.
    int rings = std::max(4, segments * 2 / 3);
    rings += rings % 2;
    const auto first = static_cast<std::uint32_t>(s.V.size());
    for (int r = 0; r <= rings; ++r) {
        const float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        for (int c = 0; c < segments; ++c) {
            const float theta = glm::two_pi<float>() * static_cast<float>(c) / static_cast<float>(segments);
            const float ring = SignedPow(std::sin(phi), upright);
            const glm::vec3 unit(ring * SignedPow(std::cos(theta), across), SignedPow(std::cos(phi), upright),
                                 ring * SignedPow(std::sin(theta), across));
            // The surface's gradient, up to a common factor.
            const float flat =
                std::pow(std::abs(unit.x), 2.0f / across) + std::pow(std::abs(unit.z), 2.0f / across);
            const float side = flat > 1e-12f ? std::pow(flat, across / upright - 1.0f) : 0.0f;
            glm::vec3 n(side * SignedPow(unit.x, 2.0f / across - 1.0f),
                        SignedPow(unit.y, 2.0f / upright - 1.0f),
                        side * SignedPow(unit.z, 2.0f / across - 1.0f));
            n /= radii;
            if (glm::dot(n, n) < 1e-20f) n = glm::vec3(0, r == 0 ? 1.0f : -1.0f, 0);
            s.Add(unit * radii, n);
        }
    }
    s.Grid(first, rings + 1, segments);
}

// Half spheres at both ends of a cylinder; `height` end to end along Y.
void AppendCapsule(Surface& s, float radius, float height, int segments) {
    const int half = std::max(2, segments / 4);
    const float reach = std::max(0.0f, 0.5f * height - radius);
    const auto first = static_cast<std::uint32_t>(s.V.size());
    int rings = 0;
    for (int cap = 0; cap < 2; ++cap)
        for (int r = 0; r <= half; ++r, ++rings) {
            const float phi =
                glm::half_pi<float>() * static_cast<float>(cap * half + r) / static_cast<float>(half);
            const float lift = cap == 0 ? reach : -reach;
            for (int c = 0; c < segments; ++c) {
                const float theta =
                    glm::two_pi<float>() * static_cast<float>(c) / static_cast<float>(segments);
                const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi),
                                  std::sin(phi) * std::sin(theta));
                s.Add(n * radius + glm::vec3(0, lift, 0), n);
            }
        }
    s.Grid(first, rings, segments);
}

} // namespace

int SegmentsFor(float extent) {
    return extent >= 0.12f ? 16 : extent >= 0.04f ? 12 : 8;
}

void AppendShape(const BoneShape& shape, glm::vec2 uv, std::vector<Vertex>& vertices,
                 std::vector<std::uint32_t>& indices) {
    const glm::mat3 turn = glm::mat3_cast(shape.Rotation);
    glm::mat4 place(turn);
    place[3] = glm::vec4(shape.Center, 1.0f);
    Surface s{vertices, indices, place, turn, uv};
    const glm::vec3 size = glm::max(shape.Size, glm::vec3(1e-5f));
    switch (shape.Kind) {
    case BoneShapeKind::Box:
        AppendBox(s, 0.5f * size);
        break;
    case BoneShapeKind::RoundedBox:
        AppendRound(s, 0.5f * size, BoxUpright, BoxAcross, SegmentsFor(std::max({size.x, size.y, size.z})));
        break;
    case BoneShapeKind::Sphere:
        AppendRound(s, size, 1.0f, 1.0f, SegmentsFor(2.0f * std::max({size.x, size.y, size.z})));
        break;
    case BoneShapeKind::Capsule:
        AppendCapsule(s, size.x, std::max(size.y, 2.0f * size.x),
                      SegmentsFor(std::max(size.y, 2.0f * size.x)));
        break;
    }
}

Mesh Bake(const std::vector<BoneShape>& shapes, int variant, FigurePalette& palette) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const BoneShape& shape : shapes) {
        const bool shown = variant < 0 ? shape.ShownIn == 0 : shape.ShownFor(variant);
        if (shown) AppendShape(shape, palette.Uv(shape.Color), vertices, indices);
    }
    return Mesh(std::move(vertices), std::move(indices));
}

} // namespace FigureMesh

} // namespace platform
