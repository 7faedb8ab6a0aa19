/*
 * Builds meshes from MeshShape descriptions and keeps one shared mesh per distinct description.
 * Loading JSON fills a shape and checks it; Shapes::Get then looks up its text key and, if it is
 * new, calls Build, which walks the shape tree through BuildInto. Each kind's builder appends to
 * the same vertex and index arrays in its own local space, and BuildInto then places that range,
 * adds the parts and bakes occlusion last. The builders rely on the checks in OwnProblem, so a
 * shape passes Problem() before it is built. A mutex guards the cache.
 */
#include "platform/render/Shapes.hpp"

#include "platform/object/Transform.hpp"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace platform {

void MeshShape::Describe(TypeInfo<MeshShape>& t) {
    t.Field("Kind", &MeshShape::Kind);
    t.Field("Size", &MeshShape::Size);
    t.Field("Bevel", &MeshShape::Bevel);
    t.Field("Segments", &MeshShape::Segments);
    t.Field("Profile", &MeshShape::Profile);
    t.Field("Outline", &MeshShape::Outline);
    t.Field("Depth", &MeshShape::Depth);
    t.Field("SharpAngle", &MeshShape::SharpAngle);
    t.Field("Color", &MeshShape::Color);
    t.Field("Occlusion", &MeshShape::Occlusion);
    t.Field("Position", &MeshShape::Position);
    t.Field("Rotation", &MeshShape::Rotation);
    t.Field("Parts", &MeshShape::Parts);
}

namespace {

constexpr int DefaultAround = 16;
constexpr int DefaultBevelSteps = 4;
constexpr int CylinderBevelSteps = 3;

// Appends to arrays shared by the whole shape tree, so indices are absolute and a builder must
// note V.size() before it starts. Color goes into each vertex added.
struct Builder {
    std::vector<Vertex>& V;
    std::vector<std::uint32_t>& I;
    glm::vec4 Color;

    std::uint32_t Add(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        V.push_back({p, n, uv, Color});
        return static_cast<std::uint32_t>(V.size() - 1);
    }
    // Winds the triangle so that its face agrees with its vertices' normals, and leaves out
    // one with no area (where a ring meets the axis, say).
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 face = glm::cross(V[b].Position - V[a].Position, V[c].Position - V[a].Position);
        // The cross product is twice the triangle's area in length, so this compares a squared
        // length.
        if (glm::dot(face, face) < 1e-20f) return;
        const glm::vec3 n = V[a].Normal + V[b].Normal + V[c].Normal;
        // Callers may pass corners in either order, provided the vertex normals already point
        // outwards.
        if (glm::dot(face, n) < 0.0f) std::swap(b, c);
        I.insert(I.end(), {a, b, c});
    }
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

// Coordinates across one axis of a rounded box: the flat middle and, on each side, the
// points whose projections onto the rounded edge are evenly spaced in angle.
std::vector<float> BoxGrid(float inner, float bevel, int steps) {
    // For inner 0.4, bevel 0.1 and 2 steps the result is -0.5, -0.441, -0.4, 0.4, 0.441, 0.5: the
    // tangents of 45 and 22.5 degrees times the bevel, added to the flat half width.
    std::vector<float> g;
    const float quarter = glm::quarter_pi<float>();
    for (int i = steps; i >= 1; --i)
        g.push_back(-inner - bevel * std::tan(quarter * static_cast<float>(i) / static_cast<float>(steps)));
    g.push_back(-inner);
    // Without a flat middle both inner points would coincide, so one is kept.
    if (inner > 1e-6f) g.push_back(inner);
    for (int i = 1; i <= steps; ++i)
        g.push_back(inner + bevel * std::tan(quarter * static_cast<float>(i) / static_cast<float>(steps)));
    return g;
}

// Builds six separate grids, one per face. Each grid point starts on the sharp box, is clamped to
// the inner box, and is then pushed out from there by the bevel radius. Neighbouring faces do not
// share vertices: with a bevel their border normals agree and the join looks smooth, without one
// the edge stays hard.
void BuildRoundedBox(Builder& b, const MeshShape& s) {
    const glm::vec3 half = glm::abs(s.Size) * 0.5f;
    // A bevel larger than the smallest half side is cut down to it, which keeps `inner` from going
    // negative.
    const float r = std::clamp(s.Bevel, 0.0f, std::min({half.x, half.y, half.z}));
    const glm::vec3 inner = half - r;
    // Two faces share each quarter-round edge, so each gets half the segments, rounded up: 4 gives
    // 2 steps per face, 5 gives 3. Zero steps leave only the flat corners.
    const int steps = r > 0.0f ? std::max(1, ((s.Segments > 0 ? s.Segments : DefaultBevelSteps) + 1) / 2) : 0;
    std::vector<float> grids[3];
    for (int a = 0; a < 3; ++a)
        grids[a] = BoxGrid(inner[a], r, steps);
    for (int a = 0; a < 3; ++a)
        for (float sign : {-1.0f, 1.0f}) {
            const int u = (a + 1) % 3, v = (a + 2) % 3;
            const std::vector<float>& gu = grids[u];
            const std::vector<float>& gv = grids[v];
            const std::uint32_t base = static_cast<std::uint32_t>(b.V.size());
            for (float y : gv)
                for (float x : gu) {
                    glm::vec3 raw;
                    raw[a] = sign * half[a];
                    raw[u] = x;
                    raw[v] = y;
                    // On the +X face of a unit cube with bevel 0.1, raw (0.5, 0.441, 0) has core
                    // (0.4, 0.4, 0). The difference points 22.5 degrees off X, so the normal is
                    // (0.924, 0.383, 0) and the vertex lands at (0.492, 0.438, 0). The difference
                    // is at least the bevel long, so it can be normalised.
                    const glm::vec3 core = glm::clamp(raw, -inner, inner);
                    glm::vec3 n(0.0f);
                    n[a] = sign;
                    glm::vec3 p = raw;
                    if (r > 0.0f) {
                        n = glm::normalize(raw - core);
                        p = core + n * r;
                    }
                    // Texture coordinates come from the unrounded point, so they span 0 to 1
                    // across the whole face, bevels included.
                    b.Add(p, n, {raw[u] / (2.0f * half[u]) + 0.5f, raw[v] / (2.0f * half[v]) + 0.5f});
                }
            const auto at = [&](std::size_t i, std::size_t j) {
                return base + static_cast<std::uint32_t>(j * gu.size() + i);
            };
            for (std::size_t j = 0; j + 1 < gv.size(); ++j)
                for (std::size_t i = 0; i + 1 < gu.size(); ++i)
                    b.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
}

// The 2-D normal of a profile step (radius, height) or outline edge (x, y): its direction
// turned a quarter clockwise, outwards for a profile climbing away from the axis and for a
// counter-clockwise outline.
glm::vec2 EdgeNormal(const glm::vec2& from, const glm::vec2& to) {
    // The step from (1, 0) to (1, 1) has direction (0, 1) and normal (1, 0). The two points must
    // differ, or there is no direction to normalise; the callers drop repeats beforehand.
    const glm::vec2 d = glm::normalize(to - from);
    return {d.y, -d.x};
}

float TurnDegrees(const glm::vec2& n0, const glm::vec2& n1) {
    // Rounding can carry the dot product of two unit vectors just past 1, where acos has no
    // result; the clamp prevents that.
    return glm::degrees(std::acos(std::clamp(glm::dot(n0, n1), -1.0f, 1.0f)));
}

std::vector<glm::vec2> WithoutRepeats(const std::vector<glm::vec2>& points, bool loop) {
    std::vector<glm::vec2> out;
    for (const glm::vec2& p : points)
        if (out.empty() || glm::distance(out.back(), p) > 1e-6f) out.push_back(p);
    // In a loop the last point also neighbours the first, so copies of the first at the end go
    // too.
    if (loop)
        while (out.size() > 1 && glm::distance(out.front(), out.back()) <= 1e-6f)
            out.pop_back();
    return out;
}

// One ring of a lathe: where on the profile, with which normal, how far along it.
struct Ring {
    glm::vec2 Point;
    glm::vec2 Normal;
    float V = 0.0f;
};

// Spins a profile of (radius, height) points around Y. It closes open ends with caps, decides at
// each point whether the surface bends smoothly or breaks, then lays rings of vertices and joins
// each pair with quads.
void BuildLathe(Builder& b, std::vector<glm::vec2> profile, int around, float sharpAngle,
                const glm::vec3& stretch) {
    for (glm::vec2& p : profile)
        p.x = std::max(0.0f, p.x);
    // Runs after the radii are clamped, since the clamp can bring two neighbouring points
    // together.
    profile = WithoutRepeats(profile, false);
    // A profile that ends where it starts is a loop (a ring): no caps, and its ends join.
    const bool loop = profile.size() >= 4 && glm::distance(profile.front(), profile.back()) <= 1e-6f;
    // Ends off the axis are closed by flat caps, always with a hard edge.
    std::vector<char> hard(profile.size(), 0);
    // The profile (1, 0), (1, 2) becomes (0, 0), (1, 0), (1, 2), (0, 2) with hard flags 0, 1, 1,
    // 0: new points on the axis, hard edges at the rims. `hard` must grow in step with `profile`.
    if (!loop && profile.size() >= 2 && profile.front().x > 1e-6f) {
        profile.insert(profile.begin(), glm::vec2(0.0f, profile.front().y));
        hard.insert(hard.begin(), 0);
        hard[1] = 1;
    }
    if (!loop && profile.size() >= 2 && profile.back().x > 1e-6f) {
        profile.push_back(glm::vec2(0.0f, profile.back().y));
        hard.back() = 1;
        hard.push_back(0);
    }
    if (profile.size() < 2) return;
    const std::size_t n = profile.size();
    std::vector<float> along(n, 0.0f);
    // Distance travelled along the profile, later divided by the total for V. The capped example
    // above has steps 1, 2 and 1, which gives V 0, 0.25, 0.75 and 1.
    for (std::size_t k = 1; k < n; ++k)
        along[k] = along[k - 1] + glm::distance(profile[k - 1], profile[k]);
    const float length = std::max(along.back(), 1e-6f);
    // Each step k (profile[k] to profile[k + 1]) runs from ring Out[k] to ring In[k + 1];
    // they are one ring where the profile bends gently.
    std::vector<glm::vec2> normals(n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k)
        normals[k] = EdgeNormal(profile[k], profile[k + 1]);
    std::vector<Ring> in(n), out(n);
    std::vector<char> split(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        const float v = along[k] / length;
        // The first and last points have a step on one side only: in a loop the other side is the
        // step at the opposite end, otherwise the one step serves for both.
        const glm::vec2 before = k > 0 ? normals[k - 1] : normals[loop ? n - 2 : 0];
        const glm::vec2 after = k + 1 < n ? normals[k] : normals[loop ? 0 : n - 2];
        const bool sharp = hard[k] || TurnDegrees(before, after) > sharpAngle;
        split[k] = sharp;
        // Opposite normals cancel out and leave nothing to normalise, so the following step's
        // normal is used instead.
        const glm::vec2 smooth = glm::length(before + after) > 1e-6f ? glm::normalize(before + after) : after;
        in[k] = {profile[k], sharp ? before : smooth, v};
        out[k] = {profile[k], sharp ? after : smooth, v};
    }
    const auto ring = [&](const Ring& r) {
        const std::uint32_t first = static_cast<std::uint32_t>(b.V.size());
        // Makes around + 1 vertices: the last repeats the first position but has U = 1, so the
        // texture does not run backwards across the closing quad.
        for (int s = 0; s <= around; ++s) {
            const float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(around);
            const float c = std::cos(theta), sn = std::sin(theta);
            const glm::vec3 p = glm::vec3(r.Point.x * c, r.Point.y, r.Point.x * sn) * stretch;
            // Normals of a stretched surface scale by the inverse stretch.
            const glm::vec3 normal =
                glm::normalize(glm::vec3(r.Normal.x * c, r.Normal.y, r.Normal.x * sn) / stretch);
            b.Add(p, normal, {static_cast<float>(s) / static_cast<float>(around), r.V});
        }
        return first;
    };
    // A gentle bend shares the previous step's last ring.
    bool shared = false;
    std::uint32_t last = 0;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (profile[k].x <= 1e-6f && profile[k + 1].x <= 1e-6f) { // along the axis: no surface
            // No ring was laid for this step, so the next one must not reuse `last`.
            shared = false;
            continue;
        }
        // A split point gets a second ring at the same place with the other normal, which is what
        // makes the edge look hard.
        const std::uint32_t a = shared && !split[k] ? last : ring(out[k]);
        const std::uint32_t c = ring(in[k + 1]);
        shared = true;
        last = c;
        for (int s = 0; s < around; ++s) {
            const std::uint32_t s0 = static_cast<std::uint32_t>(s), s1 = s0 + 1;
            // Tri() drops the half of the quad that collapses where a ring sits on the axis.
            b.Quad(a + s0, a + s1, c + s1, c + s0);
        }
    }
}

// The outline runs from the axis at the bottom, up the side, and back to the axis at the top, as
// EdgeNormal needs for outward normals. Size.z is not used here; BuildInto applies it as a
// stretch.
std::vector<glm::vec2> CylinderProfile(const MeshShape& s) {
    const float radius = std::abs(s.Size.x) * 0.5f, half = std::abs(s.Size.y) * 0.5f;
    const float r = std::clamp(s.Bevel, 0.0f, std::min(radius, half));
    if (r <= 0.0f) return {{0, -half}, {radius, -half}, {radius, half}, {0, half}};
    std::vector<glm::vec2> p = {{0, -half}};
    // With Size.x 1, Size.y 2 and Bevel 0.1 the lower arc runs from (0.4, -1) to (0.5, -0.9) and
    // the upper one from (0.5, 0.9) to (0.4, 1). A bevel as large as the radius or half height
    // makes points coincide; BuildLathe drops the repeats.
    for (int i = 0; i <= CylinderBevelSteps; ++i) {
        const float a = glm::half_pi<float>() * (static_cast<float>(i) / CylinderBevelSteps - 1.0f);
        p.push_back({radius - r + r * std::cos(a), -half + r + r * std::sin(a)});
    }
    for (int i = 0; i <= CylinderBevelSteps; ++i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i) / CylinderBevelSteps;
        p.push_back({radius - r + r * std::cos(a), half - r + r * std::sin(a)});
    }
    p.push_back({0, half});
    return p;
}

// Shoelace formula: positive for a counter-clockwise outline, negative for a clockwise one. The
// unit square taken counter-clockwise gives 1.
float SignedArea(const std::vector<glm::vec2>& poly) {
    float a = 0.0f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2& p = poly[i];
        const glm::vec2& q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// Positive when b points to the left of a, zero when they are parallel.
float Cross2(const glm::vec2& a, const glm::vec2& b) {
    return a.x * b.y - a.y * b.x;
}

bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    // Holds for a counter-clockwise triangle; points on its edges count as inside.
    return Cross2(b - a, p - a) >= 0.0f && Cross2(c - b, p - b) >= 0.0f && Cross2(a - c, p - c) >= 0.0f;
}

// Triangles of a simple counter-clockwise polygon, by cutting off ears (outlines here have
// tens of points).
std::vector<std::array<std::size_t, 3>> Triangulate(const std::vector<glm::vec2>& poly) {
    std::vector<std::array<std::size_t, 3>> tris;
    // Indices of the corners not yet cut off. For a square 0, 1, 2, 3 the first ear is (3, 0, 1),
    // corner 0 is removed, and the remaining 1, 2, 3 form the last triangle.
    std::vector<std::size_t> left(poly.size());
    for (std::size_t i = 0; i < left.size(); ++i)
        left[i] = i;
    std::size_t guard = 0;
    while (left.size() > 3 && guard < poly.size() * poly.size()) {
        ++guard;
        bool cut = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            const std::size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                              ic = left[(i + 1) % left.size()];
            const glm::vec2 &a = poly[ia], &b = poly[ib], &c = poly[ic];
            const float turn = Cross2(b - a, c - b);
            if (turn < 0.0f) continue; // a reflex corner
            bool blocked = false;
            // A corner can be cut only if no other remaining corner lies in its triangle. Points
            // that coincide with a or c do not count as blocking.
            if (turn > 0.0f)
                for (std::size_t o : left)
                    if (o != ia && o != ib && o != ic && InTriangle(poly[o], a, b, c) &&
                        glm::distance(poly[o], a) > 1e-7f && glm::distance(poly[o], c) > 1e-7f) {
                        blocked = true;
                        break;
                    }
            if (blocked) continue;
            if (turn > 0.0f) tris.push_back({ia, ib, ic}); // a straight corner is dropped
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
            break;
        }
        if (!cut) break; // not simple: a fan of what is left is the best there is
    }
    // Normally three corners are left here and this adds one triangle.
    for (std::size_t i = 1; i + 1 < left.size(); ++i)
        tris.push_back({left[0], left[i], left[i + 1]});
    return tris;
}

// The outline without points that lie on a straight run: a cap triangle would span them and
// leave a crack against the side walls.
std::vector<glm::vec2> WithoutStraights(std::vector<glm::vec2> poly) {
    for (std::size_t i = 0; poly.size() > 3 && i < poly.size();) {
        // After an erase `i` stays put, because the next point has moved into its place. At least
        // three points are kept.
        const glm::vec2& a = poly[(i + poly.size() - 1) % poly.size()];
        const glm::vec2& b = poly[i];
        const glm::vec2& c = poly[(i + 1) % poly.size()];
        const glm::vec2 d0 = b - a, d1 = c - b;
        // The tolerance scales with both edge lengths, so the test depends on the angle and not on
        // the size. The dot product keeps a spike that folds back on itself: (0, 0), (1, 0), (2,
        // 0) loses its middle point, (0, 0), (2, 0), (1, 0) does not.
        if (std::abs(Cross2(d0, d1)) <= 1e-7f * glm::length(d0) * glm::length(d1) && glm::dot(d0, d1) > 0.0f)
            poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    return poly;
}

// Extrudes the outline along Z, centred on 0. The side walls and the two caps have separate
// vertices, so the rims stay hard whatever SharpAngle is.
void BuildExtrusion(Builder& b, const MeshShape& s) {
    std::vector<glm::vec2> poly = WithoutStraights(WithoutRepeats(s.Outline, true));
    if (poly.size() < 3) return;
    // EdgeNormal and Triangulate both expect counter-clockwise order, so a clockwise outline is
    // turned round.
    if (SignedArea(poly) < 0.0f) std::reverse(poly.begin(), poly.end());
    const std::size_t n = poly.size();
    const float half = std::abs(s.Depth) * 0.5f;
    glm::vec2 lo = poly[0], hi = poly[0];
    for (const glm::vec2& p : poly) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The lower limit avoids a division by zero in the caps' texture coordinates.
    const glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-6f));
    std::vector<glm::vec2> normals(n);
    for (std::size_t i = 0; i < n; ++i)
        normals[i] = EdgeNormal(poly[i], poly[(i + 1) % n]);
    // The normal at a corner as seen from one of its edges. At a sharp corner each edge keeps its
    // own normal; at a gentle one both get the same average. With SharpAngle 30, the 90 degree
    // corners of a square stay hard.
    const auto cornerNormal = [&](std::size_t corner, std::size_t edge) {
        const glm::vec2 before = normals[(corner + n - 1) % n], after = normals[corner];
        if (TurnDegrees(before, after) > s.SharpAngle || glm::length(before + after) < 1e-6f)
            return normals[edge];
        return glm::normalize(before + after);
    };
    float along = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const float next = along + glm::distance(poly[i], poly[j]);
        const glm::vec2 ni = cornerNormal(i, i), nj = cornerNormal(j, i);
        // Each wall has four vertices of its own. U is the distance along the outline and is not
        // scaled to 1: the walls of a unit square run from 0 to 4. V goes from 0 to 1 over the
        // depth.
        const std::uint32_t a = b.Add({poly[i], -half}, {ni, 0}, {along, 0});
        const std::uint32_t c = b.Add({poly[j], -half}, {nj, 0}, {next, 0});
        const std::uint32_t d = b.Add({poly[j], half}, {nj, 0}, {next, 1});
        const std::uint32_t e = b.Add({poly[i], half}, {ni, 0}, {along, 1});
        b.Quad(a, c, d, e);
        along = next;
    }
    const auto tris = Triangulate(poly);
    // One triangulation serves both caps; Tri() flips the winding of the one that faces -Z, going
    // by its normals.
    for (float z : {-half, half}) {
        const std::uint32_t base = static_cast<std::uint32_t>(b.V.size());
        for (const glm::vec2& p : poly)
            b.Add({p, z}, {0, 0, z < 0.0f ? -1.0f : 1.0f}, (p - lo) / span);
        for (const auto& t : tris)
            b.Tri(base + static_cast<std::uint32_t>(t[0]), base + static_cast<std::uint32_t>(t[1]),
                  base + static_cast<std::uint32_t>(t[2]));
    }
}

struct Box3 {
    // Starts inside out, so the first point sets both ends, and a box that received no point
    // reports Empty().
    glm::vec3 Min{std::numeric_limits<float>::max()};
    glm::vec3 Max{-std::numeric_limits<float>::max()};
    bool Empty() const { return Min.x > Max.x; }
};

Box3 BoundsOf(const std::vector<Vertex>& v, std::size_t first, std::size_t last) {
    Box3 b;
    for (std::size_t i = first; i < last; ++i) {
        b.Min = glm::min(b.Min, v[i].Position);
        b.Max = glm::max(b.Max, v[i].Position);
    }
    return b;
}

// Darkens vertices near the other pieces' boxes and near the ground under the shape: a
// cheap stand-in for the light that joins and feet keep out. `pieces` are vertex ranges.
void BakeOcclusion(std::vector<Vertex>& v, std::size_t first,
                   const std::vector<std::pair<std::size_t, std::size_t>>& pieces, float strength) {
    // Positions are already in the space of the finished mesh at this point, so the ground is the
    // lowest Y there and not in the shape's own rotated frame.
    const Box3 all = BoundsOf(v, first, v.size());
    if (all.Empty()) return;
    const glm::vec3 extent = all.Max - all.Min;
    // Darkening fades out over 15 percent of the longest side, but no less than 0.04: a shape 2
    // long has a reach of 0.3.
    const float reach = std::max(0.04f, 0.15f * std::max({extent.x, extent.y, extent.z}));
    std::vector<Box3> boxes;
    for (const auto& [a, z] : pieces)
        boxes.push_back(BoundsOf(v, a, z));
    // Returns a brightness factor: 0.4 at contact, 1 from `reach` onwards. Halfway, with the
    // normal facing the obstacle, it is 1 - 0.6 * 0.25 = 0.85. A normal facing straight away gives
    // 1, except at contact, where there is no direction to compare.
    const auto shade = [&](const Vertex& vx, const glm::vec3& toward, float distance) {
        if (distance >= reach) return 1.0f;
        const float facing =
            distance < 1e-5f ? 1.0f : std::clamp(0.5f + 0.5f * glm::dot(vx.Normal, toward), 0.0f, 1.0f);
        const float near = 1.0f - distance / reach;
        return 1.0f - 0.6f * near * near * facing;
    };
    for (std::size_t piece = 0; piece < pieces.size(); ++piece)
        for (std::size_t i = pieces[piece].first; i < pieces[piece].second; ++i) {
            Vertex& vx = v[i];
            float ao = shade(vx, {0, -1, 0}, vx.Position.y - all.Min.y);
            for (std::size_t o = 0; o < boxes.size(); ++o) {
                // A piece does not darken itself: its own box surrounds its vertices, so their
                // distance would be zero.
                if (o == piece || boxes[o].Empty()) continue;
                // The nearest point of the other piece's box; a vertex inside that box gets
                // distance 0 and the full darkening.
                const glm::vec3 closest = glm::clamp(vx.Position, boxes[o].Min, boxes[o].Max);
                const glm::vec3 d = closest - vx.Position;
                const float distance = glm::length(d);
                ao *= shade(vx, distance > 1e-5f ? d / distance : glm::vec3(0.0f), distance);
            }
            // Strength blends between no effect and the full one: a factor of 0.4 at strength 0.5
            // becomes 0.7. Alpha is left unchanged.
            const float term = glm::mix(1.0f, ao, std::clamp(strength, 0.0f, 1.0f));
            vx.Color = glm::vec4(glm::vec3(vx.Color) * term, vx.Color.a);
        }
}

// Adds one shape and, by recursion, its parts. Position, rotation and colour accumulate from the
// root down, so a part's tint is multiplied by those of the shapes above it.
void BuildInto(const MeshShape& s, const glm::mat4& parent, const glm::vec4& tint, std::vector<Vertex>& v,
               std::vector<std::uint32_t>& idx) {
    const glm::mat4 local =
        glm::translate(glm::mat4(1.0f), s.Position) * glm::mat4_cast(QuatFromEuler(s.Rotation));
    const glm::mat4 matrix = parent * local;
    const glm::vec4 color = tint * s.Color;
    const std::size_t first = v.size();
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    {
        Builder b{v, idx, color};
        switch (s.Kind) {
        case ShapeKind::RoundedBox:
            BuildRoundedBox(b, s);
            break;
        case ShapeKind::RoundedCylinder: {
            const float rx = std::abs(s.Size.x);
            // The lathe is round with the diameter Size.x; Z is then scaled to Size.z. Size (2, 1,
            // 1) gives a stretch of 0.5 and so an ellipse.
            const glm::vec3 stretch(1.0f, 1.0f, rx > 1e-6f ? std::abs(s.Size.z) / rx : 1.0f);
            BuildLathe(b, CylinderProfile(s), s.Segments > 0 ? s.Segments : DefaultAround, s.SharpAngle,
                       stretch);
            break;
        }
        case ShapeKind::Lathe:
            BuildLathe(b, s.Profile, s.Segments > 0 ? s.Segments : DefaultAround, s.SharpAngle,
                       glm::vec3(1.0f));
            break;
        case ShapeKind::Extrusion:
            BuildExtrusion(b, s);
            break;
        case ShapeKind::None:
        case ShapeKind::Group:
            break;
        }
    }
    // The shape's own geometry, placed; its parts place themselves below the same matrix.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    // Must run before the parts are added: the loop reaches to the end of the array and would
    // otherwise place their vertices a second time.
    for (std::size_t i = first; i < v.size(); ++i) {
        v[i].Position = glm::vec3(matrix * glm::vec4(v[i].Position, 1.0f));
        v[i].Normal = glm::normalize(normalMatrix * v[i].Normal);
    }
    // The shape's own geometry is one piece, and each part with everything below it is another.
    // Empty ranges, such as that of a Group itself, are left out.
    if (v.size() > first) pieces.push_back({first, v.size()});
    for (const MeshShape& part : s.Parts) {
        const std::size_t at = v.size();
        BuildInto(part, matrix, color, v, idx);
        if (v.size() > at) pieces.push_back({at, v.size()});
    }
    // Comes last, when each piece is in its place. Parts with an Occlusion of their own were baked
    // during the recursion, so their darkening multiplies with this one.
    if (s.Occlusion > 0.0f) BakeOcclusion(v, first, pieces, s.Occlusion);
}

// Checks one shape without its parts and returns the first problem found, or an empty string.
std::string OwnProblem(const MeshShape& s) {
    const auto positive = [](const glm::vec3& v) { return v.x > 0.0f && v.y > 0.0f && v.z > 0.0f; };
    if (s.Bevel < 0.0f) return "Bevel must not be negative";
    if (s.Segments < 0 || s.Segments > 256) return "Segments must be 0 (the default) to 256";
    // Zero passes, as it selects the default; 1 or 2 cannot enclose a volume around the axis.
    if ((s.Kind == ShapeKind::Lathe || s.Kind == ShapeKind::RoundedCylinder) && s.Segments > 0 &&
        s.Segments < 3)
        return "a round shape needs 3 Segments or more";
    if (s.Occlusion < 0.0f || s.Occlusion > 1.0f) return "Occlusion must be 0 to 1";
    switch (s.Kind) {
    case ShapeKind::None:
        return "a shape needs a Kind: RoundedBox, RoundedCylinder, Lathe, Extrusion or Group";
    case ShapeKind::RoundedBox:
    case ShapeKind::RoundedCylinder:
        if (!positive(s.Size)) return "every Size must be above 0";
        return "";
    case ShapeKind::Lathe: {
        std::vector<glm::vec2> p = WithoutRepeats(s.Profile, false);
        if (p.size() < 2) return "a Lathe needs 2 Profile points or more";
        for (const glm::vec2& q : p)
            if (q.x < 0.0f) return "a Lathe's Profile radii must not be negative";
        if (std::all_of(p.begin(), p.end(), [](const glm::vec2& q) { return q.x <= 1e-6f; }))
            return "a Lathe's Profile lies on the axis: it has no surface";
        return "";
    }
    case ShapeKind::Extrusion: {
        const std::vector<glm::vec2> p = WithoutRepeats(s.Outline, true);
        if (p.size() < 3) return "an Extrusion needs 3 Outline points or more";
        if (std::abs(SignedArea(p)) < 1e-8f) return "an Extrusion's Outline encloses no area";
        // Written as a negation so that NaN is refused as well.
        if (!(s.Depth > 0.0f)) return "an Extrusion's Depth must be above 0";
        return "";
    }
    case ShapeKind::Group:
        if (s.Parts.empty()) return "a Group needs Parts";
        return "";
    }
    return "";
}

// Writes the whole tree as text for the cache. A new field that changes the mesh must be added
// here too, or shapes that differ only in it would share one mesh.
void AppendKey(std::string& out, const MeshShape& s) {
    char buf[64];
    const auto num = [&](float f) {
        // Six significant digits: values that agree to that precision give the same key.
        std::snprintf(buf, sizeof buf, "%.6g,", static_cast<double>(f));
        out += buf;
    };
    const auto vec = [&](const float* f, int n) {
        for (int i = 0; i < n; ++i)
            num(f[i]);
    };
    out += detail::ShapeKindNames[std::clamp(static_cast<int>(s.Kind), 0, EnumNames<ShapeKind>::Count - 1)];
    out += '(';
    vec(&s.Size.x, 3);
    num(s.Bevel);
    num(static_cast<float>(s.Segments));
    // The letters and brackets mark where a list begins, so the same points under Profile and
    // under Outline give different keys.
    out += 'p';
    for (const glm::vec2& p : s.Profile)
        vec(&p.x, 2);
    out += 'o';
    for (const glm::vec2& p : s.Outline)
        vec(&p.x, 2);
    num(s.Depth);
    num(s.SharpAngle);
    vec(&s.Color.x, 4);
    num(s.Occlusion);
    vec(&s.Position.x, 3);
    vec(&s.Rotation.x, 3);
    out += '[';
    for (const MeshShape& part : s.Parts)
        AppendKey(out, part);
    out += "])";
}

// Held for each access to Cache(). Nothing removes entries, so a mesh stays in the cache until the
// program ends.
std::mutex g_cacheMutex;
std::unordered_map<std::string, std::shared_ptr<const Mesh>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const Mesh>> cache;
    return cache;
}

} // namespace

void FieldCodec<MeshShape>::Load(MeshShape& out, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) return ReportWrongType(ctx, "an object", j);
    LoadFields(TypeRegistry::Global().Struct<MeshShape>(), &out, j, ctx);
    // Each part reports its own problems as it loads.
    if (const std::string problem = OwnProblem(out); !problem.empty()) ctx.Error(problem);
}

void FieldCodec<ShapedMesh>::Load(ShapedMesh& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return;
    }
    FieldCodec<MeshShape>::Load(out.Params, j, ctx);
    // Problem() covers the parts too, so one bad part leaves Built null while Params keeps what
    // was read.
    out.Built = Shapes::Problem(out.Params).empty() ? Shapes::Get(out.Params) : nullptr;
}

namespace Shapes {

Mesh Build(const MeshShape& shape) {
    // A shape with a problem yields an empty mesh, which keeps the builders from seeing input they
    // do not expect.
    if (!Problem(shape).empty()) return Mesh();
    std::vector<Vertex> v;
    std::vector<std::uint32_t> idx;
    BuildInto(shape, glm::mat4(1.0f), glm::vec4(1.0f), v, idx);
    return Mesh(std::move(v), std::move(idx));
}

std::shared_ptr<const Mesh> Get(const MeshShape& shape) {
    const std::string key = Key(shape);
    {
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    }
    // Built outside the lock, so a slow shape does not hold up other lookups. Two threads may
    // build the same one; emplace keeps the first, and both return it.
    auto mesh = std::make_shared<const Mesh>(Build(shape));
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    return Cache().emplace(key, std::move(mesh)).first->second;
}

std::string Key(const MeshShape& shape) {
    std::string out;
    AppendKey(out, shape);
    return out;
}

std::string Problem(const MeshShape& shape) {
    // The shape's own problem comes before those of its parts. Nested parts add up to a path, such
    // as "Parts[1]: Parts[0]: Bevel must not be negative".
    if (std::string own = OwnProblem(shape); !own.empty()) return own;
    for (std::size_t i = 0; i < shape.Parts.size(); ++i)
        if (std::string part = Problem(shape.Parts[i]); !part.empty())
            return "Parts[" + std::to_string(i) + "]: " + part;
    return "";
}

std::size_t CachedCount() {
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    return Cache().size();
}

} // namespace Shapes

} // namespace platform
