#pragma once
// Registers the UI module's components: canvases, rects, graphics, widgets, controls.

namespace platform {

class TypeRegistry;
void RegisterUiTypes(TypeRegistry& registry);

} // namespace platform
