// The cost of animating many figures: the mother's controller (a six-clip 2-D blend plus an
// arms layer) on N figures per frame, against the floor of sampling and blending the same
// clips and writing the bones directly.

#include "../Ratios.hpp"

#include "app/GameApp.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/BlendWeights.hpp"
#include "platform/animation/HumanoidFigure.hpp"
#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/AssetDatabase.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace platform;

struct Crowd {
    LogCapture log;
    std::unique_ptr<Engine> engine;
    std::vector<Animator*> animators;

    explicit Crowd(int count) {
        app::RegisterAllTypes();
        EngineOptions options;
        options.ContentDir = std::string(BABYCARE_SOURCE_DIR) + "/content";
        engine = std::make_unique<Engine>(options);
        LoadContext ctx;
        auto controller = engine->Assets().Load<AnimatorController>("MotherAnimator", ctx);
        for (int i = 0; i < count; ++i) {
            GameObject& go = engine->GetWorld().CreateObject("Mother" + std::to_string(i));
            HumanoidFigure::Build(go, FigureProportions::Adult());
            Animator& a = go.AddComponent<Animator>();
            a.Controller = controller;
            // Spread the figures over the blend space and the arms layer.
            a.SetFloat("Forward", static_cast<float>(i % 5) * 0.25f);
            a.SetFloat("Turn", static_cast<float>(i % 3) - 1.0f);
            a.SetBool("Action", i % 2 == 0);
            animators.push_back(&a);
        }
        engine->StepFrame(1.0 / 60.0);
    }
};

void BM_AnimatorMotherController(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (Animator* a : crowd.animators)
            a->Evaluate(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorMotherController)->Arg(1)->Arg(100);

// The floor of the same work: each figure samples the same clips per bone with the blend
// weights its parameters give (the six-clip 2-D blend; the carry clip on the arms of the
// figures that carry), blends them and writes the bones. No state machine, no transitions,
// no parameters: what any animation code must at least do for these poses.
struct FloorFigure {
    std::vector<std::pair<const AnimationClip*, float>> Base; // clips with a weight > 0
    const AnimationClip* Arms = nullptr;
    std::uint32_t ArmsMask = 0;
    Transform* Bones[BoneCount] = {};
};

std::vector<FloorFigure> FloorFigures(const Crowd& crowd) {
    const AnimatorController& controller = *crowd.animators.front()->Controller;
    const AnimatorLayer& base = controller.Layers[0];
    const BlendTree& tree = base.States[static_cast<std::size_t>(base.FindState("Grounded"))].Blend;
    const AnimatorLayer& arms = controller.Layers[1];
    const AnimationClip* carry = arms.States[static_cast<std::size_t>(arms.FindState("Carry"))].Clip.get();
    std::vector<glm::vec2> points;
    for (const BlendTreeChild& c : tree.Children)
        points.push_back(c.Position);
    std::vector<FloorFigure> figures;
    for (std::size_t i = 0; i < crowd.animators.size(); ++i) {
        Animator* a = crowd.animators[i];
        FloorFigure f;
        std::vector<float> weights(points.size());
        BlendWeights2D(points, {a->GetFloat("Turn"), a->GetFloat("Forward")}, weights);
        for (std::size_t c = 0; c < weights.size(); ++c)
            if (weights[c] > 0.0f) f.Base.emplace_back(tree.Children[c].Clip.get(), weights[c]);
        if (a->GetBool("Action")) {
            f.Arms = carry;
            f.ArmsMask = arms.MaskBits;
        }
        for (int b = 0; b < BoneCount; ++b)
            f.Bones[b] = a->GetBoneTransform(static_cast<HumanBodyBones>(b));
        figures.push_back(std::move(f));
    }
    return figures;
}

float ClipTime(const AnimationClip& clip, float time) {
    return clip.Loop ? std::fmod(time, clip.Length) : std::min(time, clip.Length);
}

void PoseFloorFigure(const FloorFigure& f, float time) {
    for (int b = 0; b < BoneCount; ++b) {
        Transform* t = f.Bones[b];
        if (!t) continue;
        const auto bone = static_cast<HumanBodyBones>(b);
        glm::quat q;
        if (f.Arms && (f.ArmsMask >> b & 1u) && f.Arms->SampleRotation(bone, ClipTime(*f.Arms, time), q)) {
            t->SetLocalRotation(q);
            continue;
        }
        glm::vec4 sum(0.0f);
        glm::vec3 position(0.0f);
        float positionWeight = 0.0f;
        for (const auto& [clip, weight] : f.Base) {
            const float at = ClipTime(*clip, time);
            if (clip->SampleRotation(bone, at, q)) {
                const glm::vec4 v(q.x, q.y, q.z, q.w);
                sum += (glm::dot(sum, v) < 0.0f ? -weight : weight) * v;
            }
            glm::vec3 p;
            if (clip->SamplePosition(bone, at, p)) {
                position += weight * p;
                positionWeight += weight;
            }
        }
        if (glm::dot(sum, sum) > 0.0f) {
            const glm::vec4 n = glm::normalize(sum);
            t->SetLocalRotation(glm::quat(n.w, n.x, n.y, n.z));
        }
        if (positionWeight > 0.0f) t->SetLocalPosition(position / positionWeight);
    }
}

void BM_AnimatorBaselineSampleClips(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    const std::vector<FloorFigure> figures = FloorFigures(crowd);
    float time = 0.0f;
    for (auto _ : state) {
        time += 1.0f / 60.0f;
        for (const FloorFigure& f : figures)
            PoseFloorFigure(f, time);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorBaselineSampleClips)->Arg(1)->Arg(100);
BENCH_RATIO("BM_AnimatorMotherController/100", "BM_AnimatorBaselineSampleClips/100", 1.5);

void BM_AnimatorEngineFrame(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state)
        crowd.engine->StepFrame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorEngineFrame)->Arg(100);

} // namespace
