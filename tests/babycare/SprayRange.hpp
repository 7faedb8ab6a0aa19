#pragma once
// A spraying range built in code for the mini-game's tests.

#include "support/TestWorld.hpp"

#include "babycare/GunMechanics.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"

#include <string>
#include <vector>

namespace spray_test {

using namespace platform;

constexpr int TargetLayer = 8;
const glm::vec4 Red{1, 0, 0, 1};
const glm::vec4 White{1, 1, 1, 1};

// A range: the stream at the origin looking down +Z, a target box 10 m ahead on its own
// layer with an animator holding "Hit" and "Dodge", the aim point 3 m ahead and three aim
// positions (in line, to the left, to the right), the splash, the crosshair and both gauges.
struct Range {
    testing_support::TestWorld w;
    GunMechanics* gun = nullptr;
    ParticleSystem* stream = nullptr;
    ParticleSystem* impact = nullptr;
    Animator* target = nullptr;
    Image* crosshair = nullptr;
    Slider* amount = nullptr;
    Slider* damage = nullptr;
    GameObject* aim = nullptr;
    Transform* points = nullptr;
    std::vector<std::string> ends; // "failed" / "complete", in the order the lists ran

    explicit Range(bool settle = true) {
        w.Content().Write("assets/Target.json", R"({"type": "AnimatorController",
            "Parameters": [{"Name": "Hit", "Type": "Bool"}, {"Name": "Dodge", "Type": "Bool"}],
            "Layers": [{"Name": "Base", "DefaultState": "Idle", "States": [{"Name": "Idle"}]}]})");
        GameObject& t = w.Create("Target");
        t.transform().SetPosition({0, 1, 10});
        t.SetLayer(TargetLayer);
        t.AddComponent<BoxCollider>().Size = {2, 2, 1};
        target = &t.AddComponent<Animator>();
        LoadContext ctx;
        target->Controller = w.Engine().Assets().Load<AnimatorController>("Target", ctx);

        auto emitter = [&](const char* name) {
            auto& p = w.Create(name).AddComponent<ParticleSystem>();
            p.PlayOnAwake = false;
            p.Stop(); // it woke playing
            return &p;
        };
        stream = emitter("Stream");
        stream->transform().SetPosition({0, 1, 0});
        impact = emitter("Impact");

        GameObject& pts = w.Create("AimPoints");
        points = &pts.transform();
        for (const glm::vec3 p : {glm::vec3{0, 1, 3}, glm::vec3{-4, 1, 3}, glm::vec3{4, 1, 3}})
            w.Create("Point", points).transform().SetPosition(p);

        crosshair = &w.Create("Crosshair").AddComponent<Image>();
        amount = &w.Create("Amount").AddComponent<Slider>();
        damage = &w.Create("Damage").AddComponent<Slider>();

        aim = &w.Create("Aim");
        aim->transform().SetPosition({0, 1, 3});
        gun = &aim->AddComponent<GunMechanics>();
        gun->SeedRandom(7);
        gun->Impact = impact;
        gun->PeeParticle = stream;
        gun->AimPoints = points;
        gun->CrossHair = crosshair;
        gun->AttackGuage = amount;
        gun->EnemyDamageGuage = damage;
        gun->Target = target;
        gun->layerMask = 1u << TargetLayer;
        gun->onTarget = Red;
        gun->offTarget = White;
        gun->HitSfx = {"hit"};
        gun->DodgeSfx = {"dodge"};
        gun->BabySfx = {"giggle"};
        gun->OnFailedEvents.AddListener([this] { ends.push_back("failed"); });
        gun->OnCompleteEvents.AddListener([this] { ends.push_back("complete"); });
        // Holding still: the aim stays where a test puts it.
        if (settle) gun->hasArrived = true;
    }
    void Hold(bool down) { w.Engine().System<InputSystem>().SetVirtualButton("Pee", down); }
    // One frame of exactly one fixed step.
    void FixedStep() { w.Step(Time::DefaultFixedDeltaTime); }
    void AimAt(glm::vec3 p) { aim->transform().SetPosition(p); }
};

} // namespace spray_test
