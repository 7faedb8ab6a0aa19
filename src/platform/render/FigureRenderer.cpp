/*
 * Draws a figure, the tree of FigurePart bones below its transform. Submit is the entry point and
 * Walk descends the hierarchy: a shadow pass gets one slightly shrunken primitive per shape, other
 * passes one baked mesh per bone. Baked meshes are cached by part address and share a palette and
 * a material; baking can add colours, so Submit assigns the palette texture after the walk. Bake
 * is separate from that cache and freezes the current pose into one mesh with a submesh and
 * material per colour.
 */
#include "platform/render/FigureRenderer.hpp"

#include "platform/animation/FigurePart.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/render/Primitives.hpp"
#include "platform/render/ViewBuilder.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace platform {

namespace {

// Parts not drawn for this many passes are dropped from the cache (a figure destroyed).
constexpr unsigned ForgetAfter = 600;

} // namespace

// Adds no fields or operations of its own.
void FigureRenderer::Describe(TypeInfo<FigureRenderer>&) {}

// Returns the part's cache entry, baking it again when the shapes differ from the stored copy.
// Comparing contents also covers a new part that occupies the address of a destroyed one.
FigureRenderer::Baked& FigureRenderer::BakedFor(const FigurePart& part) const {
    Baked& entry = baked[&part];
    entry.LastSeen = submits;
    if (!entry.ByVariant.empty() && entry.Shapes == part.Shapes) return entry;
    entry.Shapes = part.Shapes;
    entry.ByVariant.clear();
    // One more than the highest bit set in a ShownIn mask, and at least 1: a mask of binary 101
    // gives 3 variants.
    int variants = 1;
    for (const BoneShape& s : part.Shapes)
        for (int v = 0; v < 32; ++v)
            if (s.ShownIn >> v & 1) variants = std::max(variants, v + 1);
    const bool anyVariant = std::any_of(part.Shapes.begin(), part.Shapes.end(),
                                        [](const BoneShape& s) { return s.ShownIn != 0; });
    for (int v = 0; v < variants; ++v)
        entry.ByVariant.push_back(std::make_unique<Mesh>(FigureMesh::Bake(part.Shapes, v, palette)));
    // The mesh for variants beyond the counted ones goes last, where MeshFor expects it. With 3
    // variants it sits at index 3.
    if (anyVariant)
        entry.ByVariant.push_back(std::make_unique<Mesh>(FigureMesh::Bake(part.Shapes, -1, palette)));
    return entry;
}

// Negative variants count as 0. With 4 meshes, variants 0 to 2 pick their own and variant 5 picks
// index 3; with a single mesh, every variant gets index 0.
const Mesh& FigureRenderer::MeshFor(const FigurePart& part) const {
    const Baked& entry = BakedFor(part);
    const std::size_t variantMeshes = entry.ByVariant.size() > 1 ? entry.ByVariant.size() - 1 : 1;
    const auto v = static_cast<std::size_t>(std::max(part.Variant, 0));
    return *entry.ByVariant[v < variantMeshes ? v : entry.ByVariant.size() - 1];
}

// Works from the shapes directly, so shadow passes neither bake meshes nor refresh LastSeen.
void FigureRenderer::SubmitCasters(const FigurePart& part, const glm::mat4& bone,
                                   ViewBuilder& builder) const {
    for (const BoneShape& s : part.Shapes) {
        if (!s.ShownFor(part.Variant)) continue;
        MeshKind kind = MeshKind::Box;
        glm::vec3 scale = s.Size;
        float extent = std::max({s.Size.x, s.Size.y, s.Size.z});
        switch (s.Kind) {
        case BoneShapeKind::Box:
        case BoneShapeKind::RoundedBox:
            break;
        case BoneShapeKind::Sphere:
            kind = MeshKind::Sphere;
            scale = s.Size * 2.0f; // radii to the unit sphere's diameter
            extent *= 2.0f;
            break;
        case BoneShapeKind::Capsule:
            // Size.x is the radius and Size.y the full height: 0.05 and 0.4 give a scale of (0.1,
            // 0.2, 0.1).
            kind = MeshKind::Capsule;
            // The unit capsule is 1 wide and 2 tall.
            scale = {s.Size.x * 2.0f, s.Size.y * 0.5f, s.Size.x * 2.0f};
            extent = std::max(s.Size.y, 2.0f * s.Size.x);
            break;
        }
        // Judged by the shape's own size, before the shrink below and without the bone's scale.
        if (extent < SmallestShadowCaster) continue;
        // A little inside the baked surface, which has fewer facets (and a rounded box
        // rounder edges) than the primitive: the body does not shadow its own skin in stripes.
        scale *= s.Kind == BoneShapeKind::RoundedBox ? 0.85f : 0.93f;
        // Applied right to left: scaling comes first, so the shape shrinks about its own centre
        // and along its own axes, and the bone places it last.
        const glm::mat4 model = bone * glm::translate(glm::mat4(1.0f), s.Center) *
                                glm::mat4_cast(s.Rotation) * glm::scale(glm::mat4(1.0f), scale);
        builder.AddMesh(*Primitives::Get(kind), model, *material, *this);
    }
}

void FigureRenderer::Walk(const Transform& node, ViewBuilder& builder) const {
    // An inactive node hides its whole subtree.
    if (!node.gameObject().ActiveInHierarchy()) return;
    if (const auto* part = node.gameObject().GetComponent<FigurePart>(); part && !part->Shapes.empty()) {
        const glm::mat4 bone = node.LocalToWorldMatrix();
        if (builder.ShadowPass())
            SubmitCasters(*part, bone, builder);
        else
            builder.AddMesh(MeshFor(*part), bone, *material, *this);
    }
    // Children are visited even when this node has no shapes, so bare joints do not cut off the
    // limbs below them.
    for (const Transform* child : node.Children())
        Walk(*child, builder);
}

FigureRenderer::Pose FigureRenderer::Bake(const glm::mat4& worldToMesh) const {
    struct Lists {
        std::vector<Vertex> Vertices;
        std::vector<std::uint32_t> Indices;
    };
    // Keyed by exact colour values; the map's ordering also fixes the order of submeshes and
    // materials.
    std::map<std::tuple<float, float, float, float>, Lists> byColor;
    std::function<void(const Transform&)> walk = [&](const Transform& node) {
        if (!node.gameObject().ActiveInHierarchy()) return;
        if (const auto* part = node.gameObject().GetComponent<FigurePart>()) {
            const glm::mat4 place = worldToMesh * node.LocalToWorldMatrix();
            // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
            // turns (1, 1, 0) into (0.5, 1, 0) before normalizing. It requires a nonzero scale on
            // each axis.
            const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(place)));
            for (const BoneShape& shape : part->Shapes) {
                if (!shape.ShownFor(part->Variant)) continue;
                const glm::vec4& c = shape.Color;
                Lists& lists = byColor[{c.r, c.g, c.b, c.a}];
                // Vertices before this index belong to earlier shapes and are already in mesh
                // space; transforming them again would misplace them.
                const std::size_t first = lists.Vertices.size();
                FigureMesh::AppendShape(shape, glm::vec2(0.0f), lists.Vertices, lists.Indices);
                for (std::size_t i = first; i < lists.Vertices.size(); ++i) {
                    Vertex& v = lists.Vertices[i];
                    v.Position = glm::vec3(place * glm::vec4(v.Position, 1.0f));
                    v.Normal = glm::normalize(turn * v.Normal);
                }
            }
        }
        for (const Transform* child : node.Children())
            walk(*child);
    };
    walk(transform());

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> parts;
    Pose out;
    for (const auto& [color, lists] : byColor) {
        // Indices count from the start of their own colour's list, so they are shifted by the
        // vertices already merged. After a first colour holding one box (24 vertices, 36 indices),
        // the next submesh starts at index 36 and its vertex 0 becomes 24.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        parts.push_back(
            {static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(lists.Indices.size())});
        vertices.insert(vertices.end(), lists.Vertices.begin(), lists.Vertices.end());
        for (std::uint32_t i : lists.Indices)
            indices.push_back(base + i);
        // Pushed in the same loop as the submesh, so material i belongs to submesh i.
        auto material = std::make_shared<Material>();
        const auto& [r, g, b, a] = color;
        material->Color = {r, g, b, a};
        out.Materials.push_back(std::move(material));
    }
    out.Geometry.SetGeometry(std::move(vertices), std::move(indices));
    out.Geometry.SetSubMeshes(std::move(parts));
    return out;
}

// Compares ages without dereferencing the key, which may point to a destroyed part. At pass 1200,
// an entry last seen at 599 goes and one seen at 600 stays.
void FigureRenderer::ForgetUnseen() const {
    for (auto it = baked.begin(); it != baked.end();)
        it = submits - it->second.LastSeen > ForgetAfter ? baked.erase(it) : std::next(it);
}

void FigureRenderer::Submit(ViewBuilder& builder) const {
    if (!material) {
        material = std::make_shared<Material>();
        material->SetFloat("_Specular", 0.12f);
    }
    // Counted before the walk, so parts drawn now are stamped with this pass and have age 0 in the
    // sweep below.
    ++submits;
    Walk(transform(), builder);
    // New colours come with newly baked parts; the texture follows before anything draws.
    if (material->MainTexture != palette.Picture()) material->MainTexture = palette.Picture();
    // Sweeping only every 600th pass means an unseen part is dropped 601 to 1200 passes after its
    // last use.
    if (submits % ForgetAfter == 0) ForgetUnseen();
}

} // namespace platform
