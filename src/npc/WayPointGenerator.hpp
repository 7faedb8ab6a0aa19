#pragma once
// WayPointGenerator: a patrol route, its waypoints in order (the route loops from the last
// back to the first). WaypointPatrolTimer: how long to wait on arrival at a waypoint.

#include "platform/object/Component.hpp"
#include "platform/object/Ref.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <vector>

class WayPointGenerator : public platform::Behaviour {
  public:
    float GizmozRadius = 1.0f; // editor drawing only
    std::vector<platform::Ref<platform::GameObject>> waypoints;

    static void Describe(platform::TypeInfo<WayPointGenerator>& t) {
        t.Field("GizmozRadius", &WayPointGenerator::GizmozRadius);
        t.Field("waypoints", &WayPointGenerator::waypoints);
    }
};

class WaypointPatrolTimer : public platform::Behaviour {
  public:
    float waitTimer = 1.0f; // seconds

    static void Describe(platform::TypeInfo<WaypointPatrolTimer>& t) {
        t.Field("waitTimer", &WaypointPatrolTimer::waitTimer);
    }
};
