#include "platform/ui/UiInputBridge.hpp"

#include "platform/input/InputSystem.hpp"
#include "platform/ui/UiSystem.hpp"

namespace platform {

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
        case PointerPhase::Down:
            input.SetPointerOverUi(ui.HandlePointer(PointerInput::Down(id, e.Position)));
            break;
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
