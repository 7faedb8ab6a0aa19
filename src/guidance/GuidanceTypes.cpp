/*
 * Registers the guidance behaviours under the names given here as strings, each with
 * platform::Behaviour as its base.
 */
#include "guidance/GuidanceTypes.hpp"

#include "guidance/PathManager.hpp"
#include "guidance/PathTarget.hpp"

void RegisterGuidanceTypes(platform::TypeRegistry& registry) {
    registry.Register<PathTarget, platform::Behaviour>("PathTarget");
    registry.Register<PathFollow, platform::Behaviour>("PathFollow");
    registry.Register<Curve, platform::Behaviour>("Curve");
    registry.Register<PathManager, platform::Behaviour>("PathManager");
}
