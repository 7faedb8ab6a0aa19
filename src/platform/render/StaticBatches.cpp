#include "platform/render/StaticBatches.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ViewBuilder.hpp"

#include <algorithm>
#include <functional>

namespace platform {

namespace {

// As the renderer's own submission decides: it casts when any of its material slots is opaque.
bool CastsNow(const MeshRenderer& r) {
    if (!r.CastShadows) return false;
    const std::size_t passes = std::max<std::size_t>(1, r.MaterialCount());
    for (std::size_t i = 0; i < passes; ++i)
        if (!r.SharedMaterial(i).IsBlended()) return true;
    return false;
}

bool MayMerge(const Renderer& r) {
    return r.As<MeshRenderer>() && !r.GetComponentInParent<Animator>();
}

} // namespace

void StaticBatches::Clear() {
    members.clear();
    memberIndex.clear();
    candidates.clear();
    excluded.clear();
    mesh.reset();
    dirty = false;
}

void StaticBatches::Update(const std::vector<Renderer*>& renderers, std::vector<char>& merged) {
    ++frame;
    merged.assign(renderers.size(), 0);
    std::vector<std::size_t> settled; // indices into `renderers`
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        Renderer* r = renderers[i];
        const MeshRenderer* meshRenderer = r->As<MeshRenderer>();
        if (!meshRenderer) continue;
        const std::uint64_t stamp = r->transform().ChangeStamp();
        if (auto it = memberIndex.find(r); it != memberIndex.end()) {
            Member& m = members[it->second];
            if (m.Source.Get() == r && m.Stamp == stamp &&
                m.MeshRevision == meshRenderer->GetMesh().Revision()) {
                m.SeenFrame = frame;
                m.Casts = CastsNow(*meshRenderer);
                merged[i] = 1;
                continue;
            }
            // Moved or changed (or a new renderer where a destroyed member was): on its own from now on.
            const bool same = m.Source.Get() == r;
            m.Evicted = true;
            memberIndex.erase(it);
            dirty = true;
            if (same) {
                excluded[r] = Ref<Renderer>(r);
                continue;
            }
        }
        if (auto it = excluded.find(r); it != excluded.end()) {
            if (it->second.Get() == r) continue;
            excluded.erase(it); // a destroyed one's address, reused
        }
        Candidate& c = candidates[r];
        if (c.SeenFrame + 1 != frame || c.Stamp != stamp) {
            c.Stamp = stamp;
            c.Since = frame;
        }
        c.SeenFrame = frame;
        if (frame - c.Since >= SettleFrames) settled.push_back(i);
    }
    if (frame % RebuildInterval == 0) DropStale();
    if ((!dirty && settled.empty()) || frame - lastBuild < RebuildInterval) return;

    std::vector<Renderer*> joining;
    for (std::size_t i : settled) {
        Renderer* r = renderers[i];
        candidates.erase(r);
        if (MayMerge(*r))
            joining.push_back(r);
        else
            excluded[r] = Ref<Renderer>(r);
    }
    Rebuild(joining);
    for (std::size_t i : settled)
        if (auto it = memberIndex.find(renderers[i]); it != memberIndex.end()) {
            Member& m = members[it->second];
            m.SeenFrame = frame;
            m.Casts = CastsNow(*renderers[i]->As<MeshRenderer>());
            merged[i] = 1;
        }
}

void StaticBatches::DropStale() {
    for (auto it = candidates.begin(); it != candidates.end();)
        it = it->second.SeenFrame + 1 < frame ? candidates.erase(it) : std::next(it);
    for (auto it = excluded.begin(); it != excluded.end();)
        it = it->second ? std::next(it) : excluded.erase(it);
    for (const Member& m : members)
        dirty = dirty || m.Evicted || !m.Source;
}

void StaticBatches::Rebuild(const std::vector<Renderer*>& joining) {
    std::vector<Member> next;
    for (Member& m : members)
        if (!m.Evicted && m.Source) next.push_back(m);
    for (Renderer* r : joining) {
        Member m;
        m.Source = Ref<Renderer>(r);
        next.push_back(m);
    }
    // Those that cast shadows first, so that the ones that do not (rugs, panes, wall
    // decorations) do not split the casters' ranges; then one run per material, so a pass
    // that cares about materials can draw each run at once.
    std::stable_sort(next.begin(), next.end(), [](const Member& a, const Member& b) {
        const bool castsA = CastsNow(*a.Source->As<MeshRenderer>());
        const bool castsB = CastsNow(*b.Source->As<MeshRenderer>());
        if (castsA != castsB) return castsA;
        return std::less<>()(&a.Source->SharedMaterial(0), &b.Source->SharedMaterial(0));
    });

    std::vector<std::pair<const Mesh*, glm::mat4>> parts;
    parts.reserve(next.size());
    std::uint32_t first = 0;
    for (Member& m : next) {
        const MeshRenderer& r = *m.Source->As<MeshRenderer>();
        const Mesh& part = r.GetMesh();
        const Transform& t = r.transform();
        const glm::mat4 model = t.LocalToWorldMatrix();
        parts.emplace_back(&part, model);
        m.Stamp = t.ChangeStamp();
        m.MeshRevision = part.Revision();
        m.FirstIndex = first;
        m.IndexCount = static_cast<std::uint32_t>(part.Indices().size() - part.Indices().size() % 3);
        first += m.IndexCount;
        // The same sphere the renderer's own submission is culled by.
        const Bounds& b = part.GetBounds();
        m.Centre = glm::vec3(model * glm::vec4(b.Center(), 1.0f));
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        m.Radius = glm::length(b.Extents()) * scale;
    }
    mesh = next.empty() ? nullptr : std::make_shared<Mesh>(Mesh::Combine(parts));
    members = std::move(next);
    memberIndex.clear();
    for (std::size_t i = 0; i < members.size(); ++i)
        memberIndex[members[i].Source.Get()] = i;
    lastBuild = frame;
    ++builds;
    dirty = false;
}

void StaticBatches::SubmitShadowCasters(ViewBuilder& builder) const {
    if (!mesh) return;
    // Members lie one after another in the index buffer, so an open range [begin, end) takes
    // in the members out of view between two in view: they cost only their vertices.
    std::uint32_t begin = 0, end = 0;
    for (const Member& m : members) {
        const bool live = !m.Evicted && m.SeenFrame == frame && m.Casts && m.IndexCount > 0;
        if (!live) {
            if (end > begin) builder.AddCasterRange(*mesh, begin, end - begin);
            begin = end = 0;
            continue;
        }
        if (!builder.Visible(m.Centre, m.Radius)) continue;
        if (end == begin) begin = m.FirstIndex;
        end = m.FirstIndex + m.IndexCount;
    }
    if (end > begin) builder.AddCasterRange(*mesh, begin, end - begin);
}

} // namespace platform
