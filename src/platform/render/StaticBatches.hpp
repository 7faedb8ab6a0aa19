#pragma once
// StaticBatches: the shadow casters that stand still, merged into one world-space mesh so
// the shadow pass draws them in a few calls instead of one each.
//
// A mesh renderer joins once its world pose has not changed for SettleFrames drawn frames,
// unless an Animator sits on its object or above it (bones are made to move). A body at rest
// joins like any other still thing: the first time it moves it leaves the batch for good.
// Members that cast when merged come first, grouped by their first material, so each
// material's members form one run.
//
// Every drawn frame the render system hands over the enabled renderers of active objects.
// A member that is not among them (deactivated, disabled, destroyed) or does not cast this
// frame is left out of the ranges drawn, so its shadow goes at once. A member that moves or
// changes its mesh leaves the batch for good and is drawn on its own from that frame on; the
// batch is rebuilt without it (and with newly settled renderers) at most every
// RebuildInterval frames.

#include "platform/object/Ref.hpp"
#include "platform/render/Renderer.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class Mesh;
class ViewBuilder;

class StaticBatches {
  public:
    static constexpr std::uint64_t SettleFrames = 30;
    static constexpr std::uint64_t RebuildInterval = 30;

    // Once per drawn frame. `renderers` are the enabled renderers of active objects;
    // `merged[i]` is set when renderers[i] casts through the batch this frame, so the shadow
    // pass must not submit it itself.
    void Update(const std::vector<Renderer*>& renderers, std::vector<char>& merged);
    // The live members that the builder's (shadow) volume sees, as few index ranges of the
    // merged mesh as their order allows: a member out of view between two in view is drawn
    // along with them, a member that is gone never is.
    void SubmitShadowCasters(ViewBuilder& builder) const;
    // Forgets every member; renderers start settling again.
    void Clear();

    std::size_t MemberCount() const { return members.size(); }
    // The merged mesh; null before the first build.
    const Mesh* MergedMesh() const { return mesh.get(); }
    std::uint64_t Builds() const { return builds; }

  private:
    struct Member {
        Ref<Renderer> Source;
        std::uint64_t Stamp = 0;        // the transform's change stamp when merged
        std::uint64_t MeshRevision = 0; // the mesh's revision when merged
        std::uint32_t FirstIndex = 0;
        std::uint32_t IndexCount = 0;
        glm::vec3 Centre{0.0f}; // world bounding sphere
        float Radius = 0.0f;
        std::uint64_t SeenFrame = 0; // the last frame it was among the enabled renderers
        bool Casts = false;          // in SeenFrame
        bool Evicted = false;
    };
    struct Candidate {
        std::uint64_t Stamp = 0;
        std::uint64_t Since = 0; // frame from which the stamp has held
        std::uint64_t SeenFrame = 0;
    };

    void Rebuild(const std::vector<Renderer*>& joining);
    void DropStale();

    std::vector<Member> members;
    std::unordered_map<const Renderer*, std::size_t> memberIndex;
    std::unordered_map<const Renderer*, Candidate> candidates;
    // Renderers that moved after merging or may never merge; never considered again.
    std::unordered_map<const Renderer*, Ref<Renderer>> excluded;
    std::shared_ptr<Mesh> mesh;
    std::uint64_t frame = 0;
    std::uint64_t lastBuild = 0;
    std::uint64_t builds = 0;
    bool dirty = false;
};

} // namespace platform
