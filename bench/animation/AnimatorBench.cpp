// The cost of animating many figures: the mother's controller (a six-clip 2-D blend plus an
// arms layer) on N figures per frame, against the floor of writing the same bone poses
// directly.

#include "app/GameApp.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/HumanoidFigure.hpp"
#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/AssetDatabase.hpp"

#include <benchmark/benchmark.h>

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

// Baseline: the same figures, each bone given a fresh rotation every frame with no animation
// logic at all.
void BM_AnimatorBaselineWriteBonesDirectly(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.01f;
        const glm::quat q = glm::angleAxis(angle, glm::vec3(1, 0, 0));
        for (Animator* a : crowd.animators)
            for (int b = 0; b < BoneCount; ++b)
                if (Transform* t = a->GetBoneTransform(static_cast<HumanBodyBones>(b)))
                    t->SetLocalRotation(q);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorBaselineWriteBonesDirectly)->Arg(1)->Arg(100);

void BM_AnimatorEngineFrame(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state)
        crowd.engine->StepFrame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorEngineFrame)->Arg(100);

} // namespace
