/*
 * Registers the navigation components by name, each with the base class it extends, so that the
 * registry knows them.
 */
#include "platform/navigation/NavigationTypes.hpp"

#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/navigation/NavMeshSettings.hpp"

namespace platform {

void RegisterNavigationTypes(TypeRegistry& registry) {
    registry.Register<NavMeshSettings, Component>("NavMeshSettings");
    registry.Register<NavMeshAgent, Behaviour>("NavMeshAgent");
}

} // namespace platform
