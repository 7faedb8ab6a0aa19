/*
 * Registers the UI components with the type registry, giving each its base type and the name it is
 * registered under.
 */
#include "platform/ui/UiTypes.hpp"

#include "platform/reflect/TypeRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/HoldButton.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/LookPad.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiRect.hpp"

namespace platform {

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Register<Canvas, Behaviour>("Canvas");
    registry.Register<UiRect, Component>("UiRect");
    registry.Register<CanvasGroup, Behaviour>("CanvasGroup");
    // Within this list a base stands above the types derived from it: Graphic before Image and
    // Text, PointerTarget before Selectable, Selectable before Button, Button before Toggle. A new
    // type belongs below its base.
    registry.Register<Graphic, Behaviour>("Graphic");
    registry.Register<Image, Graphic>("Image");
    registry.Register<Text, Graphic>("Text");
    registry.Register<PointerTarget, Behaviour>("PointerTarget");
    registry.Register<Selectable, PointerTarget>("Selectable");
    registry.Register<Button, Selectable>("Button");
    registry.Register<Slider, Selectable>("Slider");
    registry.Register<Toggle, Button>("Toggle");
    registry.Register<HoldButton, Selectable>("HoldButton");
    registry.Register<Joystick, PointerTarget>("Joystick");
    registry.Register<LookPad, PointerTarget>("LookPad");
}

} // namespace platform
