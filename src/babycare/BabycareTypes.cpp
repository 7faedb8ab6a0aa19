/*
 * Enters the baby-care components in the type registry, each under a text name and with
 * platform::Behaviour as its base. The work is a single run of calls on the registry passed in,
 * and nothing is kept here. Each component's header is included because the calls need the class
 * itself, not just its name.
 */
#include "babycare/BabycareTypes.hpp"

#include "babycare/AimCrosshair.hpp"
#include "babycare/BombTrigger.hpp"
#include "babycare/CarryHands.hpp"
#include "babycare/GunMechanics.hpp"
#include "babycare/ItemChecker.hpp"
#include "babycare/ItemStateEvents.hpp"
#include "babycare/Items.hpp"
#include "babycare/PeeGun.hpp"
#include "babycare/PickableObjManager.hpp"
#include "babycare/PlayRandomSound.hpp"
#include "babycare/RagDoll.hpp"
#include "babycare/ShowWhileHolding.hpp"
#include "babycare/UseItem.hpp"
#include "platform/reflect/TypeRegistry.hpp"

// The text name is written apart from the class, so renaming a class in code leaves its registered
// name unchanged until the string is edited too. A new component needs both its include and a line
// here.
void RegisterBabycareTypes(platform::TypeRegistry& registry) {
    registry.Register<Items, platform::Behaviour>("Items");
    registry.Register<PickableTable, platform::Behaviour>("PickableTable");
    registry.Register<ItemLook, platform::Behaviour>("ItemLook");
    registry.Register<ItemStateEvents, platform::Behaviour>("ItemStateEvents");
    registry.Register<PickableObjManager, platform::Behaviour>("PickableObjManager");
    registry.Register<ItemChecker, platform::Behaviour>("ItemChecker");
    registry.Register<PlayRandomSound, platform::Behaviour>("PlayRandomSound");
    registry.Register<UseItem, platform::Behaviour>("UseItem");
    registry.Register<AimCrosshair, platform::Behaviour>("AimCrosshair");
    registry.Register<ShowWhileHolding, platform::Behaviour>("ShowWhileHolding");
    registry.Register<CarryHands, platform::Behaviour>("CarryHands");
    registry.Register<GunMechanics, platform::Behaviour>("GunMechanics");
    registry.Register<PeeGun, platform::Behaviour>("PeeGun");
    registry.Register<BombTrigger, platform::Behaviour>("BombTrigger");
    registry.Register<RagDoll, platform::Behaviour>("RagDoll");
}
