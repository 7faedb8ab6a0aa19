/*
 * Builds one scene for tests of a computer-driven character: floor, optional wall, player,
 * manager, route and NPC, all wired in the constructor. A case picks the player's position, route
 * and wall, runs the world through `w`, then reads the outcome with `In` for the state graph and
 * `Fading` for the animator. The raw pointers refer to objects that `w` created, so they are
 * usable while the fixture lives. The world is the first member and is therefore destroyed last,
 * after the state assets held here.
 */
#pragma once
// A non-player character on a floor, built in code: body, locomotion, agent, eyes, animator
// with the states its conditions cross-fade to, and a patrol -> chase -> patrol / caught
// graph of state assets. The player stands where a case puts her, carrying her detection box.

#include "support/TestWorld.hpp"

#include "core/GameManager.hpp"
#include "npc/AIActions.hpp"
#include "npc/AIConditions.hpp"
#include "npc/AIController.hpp"
#include "platform/navigation/NavMeshWorld.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"

#include <memory>
#include <vector>

namespace npc_test {

using namespace platform;
using namespace Nook;

// No transitions are listed, so the animator starts in Walk and changes state when code asks for
// one by name. The state and parameter names here must match the strings which that code uses.
inline const char* AnimatorJson = R"({"type": "AnimatorController",
  "Parameters": [{"Name": "Interacting", "Type": "Bool"}, {"Name": "LookingAround", "Type": "Bool"},
                 {"Name": "Detect", "Type": "Bool"}],
  "Layers": [{"Name": "Base Layer", "DefaultState": "Walk", "States": [
    {"Name": "Walk"}, {"Name": "Detect", "Behaviours": [{"type": "Nook::AnimatorRotateToTarget", "RotationSpeed": 4}]},
    {"Name": "DetectFromBack"}, {"Name": "TargetLost"}]}]})";

struct Npc {
    testing_support::TestWorld w;
    GameObject* body = nullptr;
    GameObject* player = nullptr;
    AIController* ai = nullptr;
    Animator* animator = nullptr;
    // A marker for "stay in the present state", not a state to enter: it gets no actions or
    // transitions, and the controller receives the same pointer as `RemainInState`. A different,
    // equally empty state would not serve.
    std::shared_ptr<AIState> remain = std::make_shared<AIState>();
    std::shared_ptr<AIState> patrol = std::make_shared<AIState>();
    std::shared_ptr<AIState> chase = std::make_shared<AIState>();
    std::shared_ptr<AIState> caught = std::make_shared<AIState>();
    std::shared_ptr<LookForPlayerCondition> look = std::make_shared<LookForPlayerCondition>();
    std::shared_ptr<Grounder> probe = std::make_shared<Grounder>();
    std::vector<GameObject*> waypoints;

    // `at` is the centre of the box, not its base. The floor is 1 thick and centred at y = -0.5,
    // so its top lies at y = 0, the height where everything stands.
    GameObject& Box(const std::string& name, glm::vec3 at, glm::vec3 size) {
        GameObject& go = w.Create(name);
        go.transform().SetPosition(at);
        go.AddComponent<BoxCollider>().Size = size;
        return go;
    }

    // Grandpa at the origin facing +Z; the player at `playerAt`; waypoints with their waits.
    explicit Npc(glm::vec3 playerAt,
                 const std::vector<std::pair<glm::vec3, float>>& route = {{{0, 0, 6}, 1.0f}},
                 bool wall = false) {
        // The controller file has to be in the content folder before the load further down asks
        // for "NpcAnimator".
        w.Content().Write("assets/NpcAnimator.json", AnimatorJson);
        Box("Floor", {0, -0.5f, 0}, {30, 1, 30});
        // The wall covers x from -2 to 2, y from 0 to 2 and z from 2.9 to 3.1, so it stands
        // between the NPC and a player placed straight ahead beyond z = 3.
        if (wall) Box("Wall", {0, 1, 3}, {4, 2, 0.2f});

        look->viewRadius = 8;
        look->hearCloseRadius = 1.5f;
        look->hearFarRadius = 4;
        look->viewAngle = 90;
        auto chaseRange = std::make_shared<ChaseCondition>();
        auto catchRange = std::make_shared<TargetCaughtCondition>();
        patrol->Actions = {std::make_shared<PatrolAction>()};
        patrol->Transitions = {{look, chase, remain}};
        chase->Actions = {std::make_shared<ChaseAction>()};
        // The two outcomes follow the condition, first for true, then for false. While the chase
        // range holds, the state remains; once it fails, patrol resumes. The catch test leads to
        // caught or leaves things as they are.
        chase->Transitions = {{chaseRange, remain, patrol}, {catchRange, caught, remain}};
        caught->Actions = {std::make_shared<CaughtAction>()};

        player = &w.Create("Mother");
        player->SetTag("Player");
        player->transform().SetPosition(playerAt);
        GameObject& box = w.Create("DetectionBox", &player->transform());
        box.SetTag("PlayerDetectionBox");
        auto& trigger = box.AddComponent<BoxCollider>();
        trigger.IsTrigger = true;
        // The box spans y from 0.05 to 1.75, which keeps it just clear of the floor.
        trigger.Center = {0, 0.9f, 0};
        trigger.Size = {0.5f, 1.7f, 0.5f};
        GameObject& head = w.Create("LookAtTarget", &player->transform());
        head.transform().SetLocalPosition({0, 1.6f, 0});
        auto& gm = w.Create("GameManager").AddComponent<GameManager>();
        gm.Player = &player->transform();
        gm.PlayerLookAtTarget = &head.transform();

        GameObject& routeObject = w.Create("Route");
        auto& generator = routeObject.AddComponent<WayPointGenerator>();
        for (std::size_t i = 0; i < route.size(); ++i) {
            GameObject& point = w.Create("Waypoint" + std::to_string(i), &routeObject.transform());
            point.transform().SetPosition(route[i].first);
            point.AddComponent<WaypointPatrolTimer>().waitTimer = route[i].second;
            // The generator and the fixture list the same points in route order, so a case can use
            // `waypoints[i]` for `route[i]`.
            generator.waypoints.push_back(&point);
            waypoints.push_back(&point);
        }

        // The body stays out of the world until `Place`, so its components, fields and child
        // objects are complete before it goes in. Placing it sooner would expose a controller
        // without state, eyes or waypoints.
        body = &w.World().CreateUnplaced("Grandpa", nullptr, nullptr);
        body->AddComponent<Rigidbody>();
        auto& capsule = body->AddComponent<CapsuleCollider>();
        // Centre 0.9 and height 1.8 put the capsule's bottom at the body's origin, level with the
        // ground probe's zero offset.
        capsule.Center = {0, 0.9f, 0};
        capsule.Radius = 0.3f;
        capsule.Height = 1.8f;
        auto& character = body->AddComponent<CharacterController>();
        probe->GroundCheckOffset = {{0, 0, 0}};
        character.m_Grounder = probe;
        character.MoveSpeed = 2.0f;
        animator = &body->AddComponent<Animator>();
        LoadContext ctx;
        ctx.SetAssets(&w.Engine().Assets());
        animator->Controller = w.Engine().Assets().Load<AnimatorController>("NpcAnimator", ctx);
        body->AddComponent<LookAtIK>();
        ai = &body->AddComponent<AIController>();
        ai->CurrentState = patrol;
        ai->RemainInState = remain;
        ai->Waypoints = &generator;
        GameObject& eyes = w.World().CreateUnplaced("Eyes", &body->transform(), nullptr);
        eyes.transform().SetLocalPosition({0, 1.6f, 0.1f});
        ai->Eyes = &eyes;
        GameObject& agentNode = w.World().CreateUnplaced("Agent", &body->transform(), nullptr);
        agentNode.AddComponent<NavMeshAgent>();
        w.World().Place({body});
        // The floor and wall must already exist here, since the mesh is built from the scene as it
        // stands.
        w.Engine().System<NavMeshWorld>().Rebuild();
    }
    // Patrol's transitions hold chase and chase's hold patrol, so their reference counts would
    // never reach zero by themselves.
    ~Npc() {
        // The graph loops (patrol <-> chase); let the assets go.
        for (auto* s : {patrol.get(), chase.get(), caught.get()})
            s->Transitions.clear();
    }
    // Compares identity, not content: two states with equal actions are still different states.
    bool In(const std::shared_ptr<AIState>& s) const { return ai->CurrentState.get() == s.get(); }
    // Looks at the next state as well as the current one, so it is true from the start of a
    // cross-fade and stays true after the fade has finished.
    bool Fading(const std::string& state) {
        return animator->GetNextAnimatorStateInfo(0).IsName(state) ||
               animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
};

} // namespace npc_test
