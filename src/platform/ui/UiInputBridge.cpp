/*
 * Registers callbacks between one engine's input and UI systems. Axis and button values flow from
 * the widgets to the input system; pointer events flow from the input system to the widgets, and a
 * press they refuse goes on to the physics pick.
 */
#include "platform/ui/UiInputBridge.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/runtime/Screen.hpp"
#include "platform/ui/UiSystem.hpp"

namespace platform {

// The callbacks hold references to both systems, so neither may be destroyed while the other can
// still call them.
void ConnectUiToInput(Engine& engine) {
    InputSystem& input = engine.System<InputSystem>();
    UiSystem& ui = engine.System<UiSystem>();
    ui.SetAxisSink([&input](const std::string& axis, float value) {
        // The look axes are per-frame deltas: several drags in one frame add up.
        if (axis == "Mouse X" || axis == "Mouse Y")
            input.AddVirtualAxis(axis, value);
        else
            input.SetVirtualAxis(axis, value);
    });
    ui.SetButtonSink(
        [&input](const std::string& button, bool down) { input.SetVirtualButton(button, down); });
    input.AddPointerListener([&input, &ui](const PointerEvent& e) {
        const int id = static_cast<int>(e.Id);
        switch (e.Phase) {
        case PointerPhase::Down: {
            // The result decides both the over-UI mark and whether the world is picked. Pointer y
            // runs down but the pick takes y up, hence the flip: on a 720 pixel high screen, y 100
            // becomes 620.
            const bool onUi = ui.HandlePointer(PointerInput::Down(id, e.Position));
            input.SetPointerOverUi(onUi);
            // A press that no widget took reaches the collider under it, through the main camera.
            if (!onUi)
                if (Camera* camera = Camera::Main())
                    if (Collider* hit = Physics::ScreenPick(
                            *camera, {e.Position.x, static_cast<float>(Screen::Height()) - e.Position.y}))
                        DispatchMouseDown(*hit);
            break;
        }
        case PointerPhase::Move:
            ui.HandlePointer(PointerInput::Move(id, e.Position));
            break;
        case PointerPhase::Up:
            ui.HandlePointer(PointerInput::Up(id, e.Position));
            break;
        case PointerPhase::Cancel:
            ui.HandlePointer(PointerInput::Cancel(id));
            break;
        }
    });
}

} // namespace platform
