/*
 * Builds the primitive meshes in code and hands out one shared copy of each kind. Every shape is
 * assembled in a Builder from flat faces, surfaces of revolution and discs, which append to common
 * vertex and index lists. Triangles are wound so that the cross product of their first two edges
 * points out of the surface; new pieces must keep to that. Get builds a mesh on first request and
 * returns the cached one afterwards.
 */
#include "platform/render/Primitives.hpp"

#include <glm/gtc/constants.hpp>

#include <array>

namespace platform {

namespace {

// Gathers vertices and indices for one mesh. Pieces can be added in sequence because each one
// offsets its indices by the vertices already present.
struct Builder {
    std::vector<Vertex> V;
    std::vector<std::uint32_t> I;

    std::uint32_t Add(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        V.push_back({p, n, uv});
        return static_cast<std::uint32_t>(V.size() - 1);
    }
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { I.insert(I.end(), {a, b, c}); }

    // A rectangle facing `n`: `up` is the texture's V direction; U runs to the right as a
    // viewer outside sees it (cross(n, up) in a left-handed world).
    void Face(const glm::vec3& centre, const glm::vec3& n, const glm::vec3& up, const glm::vec2& size,
              int cellsU = 1, int cellsV = 1) {
        // For n = -Z and up = +Y this gives +X. Both inputs must be perpendicular unit vectors, or
        // the rectangle is scaled.
        const glm::vec3 right = glm::cross(n, up);
        const std::uint32_t base = static_cast<std::uint32_t>(V.size());
        for (int j = 0; j <= cellsV; ++j)
            for (int i = 0; i <= cellsU; ++i) {
                const glm::vec2 uv(static_cast<float>(i) / cellsU, static_cast<float>(j) / cellsV);
                Add(centre + right * ((uv.x - 0.5f) * size.x) + up * ((uv.y - 0.5f) * size.y), n, uv);
            }
        // Rows hold cellsU + 1 vertices, one more than the cells. With 10 cells, vertex (3, 2) is
        // base + 2 * 11 + 3 = base + 25.
        const auto at = [&](int i, int j) { return base + static_cast<std::uint32_t>(j * (cellsU + 1) + i); };
        for (int j = 0; j < cellsV; ++j)
            for (int i = 0; i < cellsU; ++i) {
                // cross(right, up) = -n, so (a, c, b) and (a, d, c) wind outwards.
                const std::uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
                Tri(a, c, b);
                Tri(a, d, c);
            }
    }

    // Rings of a surface of revolution about Y. Each ring is (height offset, polar angle from +Y);
    // the point is offset + r * (sin(phi) cos(theta), cos(phi), sin(phi) sin(theta)).
    void Revolve(const std::vector<std::pair<float, float>>& rings, float radius, int segments) {
        const std::uint32_t base = static_cast<std::uint32_t>(V.size());
        // The extra column repeats the first one's position with U = 1 instead of 0, so the
        // texture doesn't run backwards across the seam.
        const int columns = segments + 1;
        for (std::size_t r = 0; r < rings.size(); ++r) {
            const auto [offset, phi] = rings[r];
            for (int s = 0; s <= segments; ++s) {
                const float theta =
                    glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
                const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi),
                                  std::sin(phi) * std::sin(theta));
                // V falls evenly by ring number, from 1 at the first ring to 0 at the last,
                // whatever the spacing in height. At least two rings are needed, or this divides
                // by zero.
                const float v = 1.0f - static_cast<float>(r) / static_cast<float>(rings.size() - 1);
                Add(glm::vec3(0, offset, 0) + n * radius, n, {static_cast<float>(s) / segments, v});
            }
        }
        for (std::size_t r = 0; r + 1 < rings.size(); ++r)
            for (int s = 0; s < segments; ++s) {
                const auto at = [&](std::size_t ring, int seg) {
                    return base + static_cast<std::uint32_t>(ring * columns + seg);
                };
                const std::uint32_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s), d = at(r + 1, s + 1);
                // Moving along theta turns towards +Z, down the rings towards -Y: (a, b, c) faces out.
                // The poles collapse a ring to a point; skip the triangles that would be slivers.
                const bool topPole = rings[r].second <= 0.0f;
                const bool bottomPole = rings[r + 1].second >= glm::pi<float>();
                // On a top pole a and b coincide, which flattens this triangle; on a bottom pole c
                // and d do the same to the next one.
                if (!topPole) Tri(a, b, c);
                if (!bottomPole) Tri(b, d, c);
            }
    }

    // Makes a fan around a centre vertex. The discs have vertices of their own because their
    // normals point along Y, unlike those of a side wall meeting the same rim.
    void Disc(float y, float radius, int segments, bool up) {
        const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
        const std::uint32_t centre = Add({0, y, 0}, n, {0.5f, 0.5f});
        const std::uint32_t first = static_cast<std::uint32_t>(V.size());
        for (int s = 0; s <= segments; ++s) {
            const float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec2 c(std::cos(theta), std::sin(theta));
            // The texture is a circle inscribed in the unit square; V is flipped on the lower disc
            // because it is seen from below.
            Add({c.x * radius, y, c.y * radius}, n, {0.5f + c.x * 0.5f, 0.5f + (up ? c.y : -c.y) * 0.5f});
        }
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(s), b = a + 1;
            // Theta turns from +X towards +Z, so the later rim point has to come first for the
            // triangle to face +Y.
            if (up)
                Tri(centre, b, a);
            else
                Tri(centre, a, b);
        }
    }

    // Moves the lists out, so the builder is spent after this call.
    Mesh Done() { return Mesh(std::move(V), std::move(I)); }
};

constexpr int Segments = 24;
constexpr int Rings = 16;

// Six separate faces give 24 vertices, four per face, so each side keeps its own flat normal and
// full texture.
Mesh MakeBox() {
    Builder b;
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    b.Face(z * 0.5f, z, y, {1, 1});
    b.Face(-z * 0.5f, -z, y, {1, 1});
    b.Face(x * 0.5f, x, y, {1, 1});
    b.Face(-x * 0.5f, -x, y, {1, 1});
    b.Face(y * 0.5f, y, z, {1, 1});
    b.Face(-y * 0.5f, -y, -z, {1, 1});
    return b.Done();
}

Mesh MakeSphere() {
    Builder b;
    std::vector<std::pair<float, float>> rings;
    // Runs from pole to pole, both included: 17 rings of 25 vertices. The last angle, pi * 16 /
    // 16, is exact in floats, which the bottom pole test in Revolve relies on; another ring count
    // could round below pi.
    for (int r = 0; r <= Rings; ++r)
        rings.push_back({0.0f, glm::pi<float>() * static_cast<float>(r) / Rings});
    b.Revolve(rings, 0.5f, Segments);
    return b.Done();
}

// Two half spheres of radius 0.5, centred at heights 0.5 and -0.5, make a capsule 2 high. Both
// loops include the equator, and the band between those two rings becomes the straight side.
Mesh MakeCapsule() {
    Builder b;
    std::vector<std::pair<float, float>> rings;
    const int half = Rings / 2;
    for (int r = 0; r <= half; ++r)
        rings.push_back({0.5f, glm::half_pi<float>() * static_cast<float>(r) / half});
    for (int r = 0; r <= half; ++r)
        rings.push_back({-0.5f, glm::half_pi<float>() * (1.0f + static_cast<float>(r) / half)});
    b.Revolve(rings, 0.5f, Segments);
    return b.Done();
}

Mesh MakeCylinder() {
    Builder b;
    // Both rings lie at a polar angle of 90 degrees, so the wall's normals are horizontal and only
    // the offset sets the height, from -1 to 1.
    b.Revolve({{1.0f, glm::half_pi<float>()}, {-1.0f, glm::half_pi<float>()}}, 0.5f, Segments);
    b.Disc(1.0f, 0.5f, Segments, true);
    b.Disc(-1.0f, 0.5f, Segments, false);
    return b.Done();
}

Mesh MakePlane() {
    Builder b;
    // Ten cells over ten units make each cell one unit wide: 121 vertices and 200 triangles, with
    // the texture stretched once over the whole plane.
    b.Face({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {10, 10}, 10, 10);
    return b.Done();
}

Mesh MakeQuad() {
    Builder b;
    // Faces -Z, with U along +X and V along +Y.
    b.Face({0, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 1});
    return b.Done();
}

} // namespace

namespace Primitives {

Mesh Build(MeshKind kind) {
    switch (kind) {
    case MeshKind::Box:
        return MakeBox();
    case MeshKind::Sphere:
        return MakeSphere();
    case MeshKind::Capsule:
        return MakeCapsule();
    case MeshKind::Cylinder:
        return MakeCylinder();
    case MeshKind::Plane:
        return MakePlane();
    case MeshKind::Quad:
        return MakeQuad();
    }
    // Reached only by values outside the named kinds.
    return MakeBox();
}

const std::shared_ptr<const Mesh>& Get(MeshKind kind) {
    static std::array<std::shared_ptr<const Mesh>, 6> cache;
    // An out-of-range value, including a negative one that turns huge in the cast, falls back to
    // entry 0. The cache size matches the six cases in Build, so a new kind needs a larger array
    // too.
    const auto i = static_cast<std::size_t>(kind) < cache.size() ? static_cast<std::size_t>(kind) : 0;
    if (!cache[i]) cache[i] = std::make_shared<const Mesh>(Build(static_cast<MeshKind>(i)));
    // The cache is static, so the returned reference stays valid between calls.
    return cache[i];
}

const char* Name(MeshKind kind) {
    const int i = static_cast<int>(kind);
    return i >= 0 && i < EnumNames<MeshKind>::Count ? detail::MeshKindNames[i] : "Box";
}

} // namespace Primitives

} // namespace platform
