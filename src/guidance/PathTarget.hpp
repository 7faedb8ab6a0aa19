#pragma once
// PathTarget: marks a destination for the path line. The active one is where the way leads.
// PathFollow and Curve carry data only: a path-following marker and a list of points.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>

#include <vector>

class PathTarget : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<PathTarget>&) {}
};

class PathFollow : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<PathFollow>&) {}
};

class Curve : public platform::Behaviour {
  public:
    std::vector<glm::vec3> points;

    static void Describe(platform::TypeInfo<Curve>& t) { t.Field("points", &Curve::points); }
};
