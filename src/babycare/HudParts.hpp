#pragma once
// HUD pieces of the baby-care play: the crosshair's look.

namespace platform {
class TypeRegistry;
}

void RegisterHudParts(platform::TypeRegistry& registry);
