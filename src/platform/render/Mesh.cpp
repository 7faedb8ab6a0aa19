#include "platform/render/Mesh.hpp"

#include "platform/log/Log.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

namespace platform {

namespace {
std::atomic<std::uint64_t> g_nextRevision{1};
}

Mesh::Mesh() {
    Changed();
}

Mesh::Mesh(std::vector<Vertex> v, std::vector<std::uint32_t> i)
    : vertices(std::move(v)), indices(std::move(i)) {
    Changed();
}

Mesh Mesh::FromLists(const std::vector<glm::vec3>& positions,
                     const std::vector<std::uint32_t>& triangleIndices, const std::vector<glm::vec3>& normals,
                     const std::vector<glm::vec2>& uvs) {
    std::vector<Vertex> v(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        v[i].Position = positions[i];
        if (i < uvs.size()) v[i].Uv = uvs[i];
        if (i < normals.size()) v[i].Normal = normals[i];
    }
    std::vector<std::uint32_t> kept;
    kept.reserve(triangleIndices.size());
    const std::size_t whole = triangleIndices.size() - triangleIndices.size() % 3;
    if (whole != triangleIndices.size())
        LogWarning("RENDER: mesh index list of " + std::to_string(triangleIndices.size()) +
                   " is not whole triangles; the last indices are ignored");
    for (std::size_t t = 0; t < whole; t += 3) {
        bool inRange = true;
        for (std::size_t k = 0; k < 3; ++k)
            inRange = inRange && triangleIndices[t + k] < positions.size();
        if (!inRange) {
            LogWarning("RENDER: mesh triangle " + std::to_string(t / 3) + " names a vertex past the " +
                       std::to_string(positions.size()) + " given; dropped");
            continue;
        }
        kept.insert(kept.end(), triangleIndices.begin() + static_cast<std::ptrdiff_t>(t),
                    triangleIndices.begin() + static_cast<std::ptrdiff_t>(t + 3));
    }
    Mesh mesh(std::move(v), std::move(kept));
    if (normals.size() < positions.size()) mesh.RecalculateNormals();
    return mesh;
}

Mesh Mesh::Combine(const std::vector<std::pair<const Mesh*, glm::mat4>>& parts) {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> idx;
    for (const auto& [part, matrix] : parts) {
        if (!part) continue;
        const std::uint32_t base = static_cast<std::uint32_t>(v.size());
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
        // A mirroring matrix turns faces inside out; swap the winding back.
        const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0.0f;
        for (const Vertex& src : part->Vertices()) {
            Vertex d = src;
            d.Position = glm::vec3(matrix * glm::vec4(src.Position, 1.0f));
            const glm::vec3 n = normalMatrix * src.Normal;
            d.Normal = glm::length(n) > 1e-12f ? glm::normalize(n) : src.Normal;
            v.push_back(d);
        }
        const auto& pi = part->Indices();
        for (std::size_t t = 0; t + 2 < pi.size(); t += 3) {
            idx.push_back(base + pi[t]);
            idx.push_back(base + (mirrored ? pi[t + 2] : pi[t + 1]));
            idx.push_back(base + (mirrored ? pi[t + 1] : pi[t + 2]));
        }
    }
    return Mesh(std::move(v), std::move(idx));
}

void Mesh::SetGeometry(std::vector<Vertex> v, std::vector<std::uint32_t> i) {
    vertices = std::move(v);
    indices = std::move(i);
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> sum(vertices.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const glm::vec3& a = vertices[indices[t]].Position;
        const glm::vec3& b = vertices[indices[t + 1]].Position;
        const glm::vec3& c = vertices[indices[t + 2]].Position;
        // Twice the area times the outward normal: larger faces weigh more.
        const glm::vec3 n = glm::cross(b - a, c - a);
        for (std::size_t k = 0; k < 3; ++k)
            sum[indices[t + k]] += n;
    }
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i].Normal = glm::length(sum[i]) > 1e-12f ? glm::normalize(sum[i]) : glm::vec3(0, 1, 0);
    Changed();
}

namespace {

// Distance along the ray to the triangle, or a negative number when it misses.
float RayTriangle(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& a, const glm::vec3& b,
                  const glm::vec3& c) {
    const glm::vec3 e1 = b - a, e2 = c - a;
    const glm::vec3 p = glm::cross(dir, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-9f) return -1.0f;
    const float inv = 1.0f / det;
    const glm::vec3 s = origin - a;
    const float u = glm::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return -1.0f;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(dir, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return -1.0f;
    return glm::dot(e2, q) * inv;
}

} // namespace

void Mesh::BakeOcclusion(float reach, float strength, int rays) {
    if (indices.empty() || reach <= 0.0f || rays <= 0) return;
    // Directions spread evenly over the upper half of a sphere (a spiral), denser towards the
    // pole as the ambient light weighs them; turned onto each vertex's normal below.
    std::vector<glm::vec3> hemisphere;
    for (int k = 0; k < rays; ++k) {
        const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(rays);
        const float r = std::sqrt(t), phi = 2.39996323f * static_cast<float>(k);
        hemisphere.emplace_back(r * std::cos(phi), r * std::sin(phi), std::sqrt(std::max(0.0f, 1.0f - t)));
    }
    const float lift = reach * 1e-3f;
    for (Vertex& vertex : vertices) {
        const glm::vec3 n = glm::normalize(vertex.Normal);
        const glm::vec3 helper = std::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        const glm::vec3 tx = glm::normalize(glm::cross(helper, n)), ty = glm::cross(n, tx);
        const glm::vec3 origin = vertex.Position + n * lift;
        float hidden = 0.0f;
        for (const glm::vec3& h : hemisphere) {
            const glm::vec3 dir = tx * h.x + ty * h.y + n * h.z;
            float nearest = reach;
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                const float d =
                    RayTriangle(origin, dir, vertices[indices[i]].Position, vertices[indices[i + 1]].Position,
                                vertices[indices[i + 2]].Position);
                if (d > lift && d < nearest) nearest = d;
            }
            if (nearest < reach) hidden += 1.0f - nearest / reach;
        }
        vertex.Occlusion = 1.0f - strength * hidden / static_cast<float>(rays);
    }
    Changed();
}

void Mesh::Changed() {
    revision = g_nextRevision.fetch_add(1);
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    bounds.Min = bounds.Max = vertices.front().Position;
    for (const Vertex& v : vertices) {
        bounds.Min = glm::min(bounds.Min, v.Position);
        bounds.Max = glm::max(bounds.Max, v.Position);
    }
}

} // namespace platform
