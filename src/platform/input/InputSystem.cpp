/*
 * Collects keyboard, mouse, touch, scripted and virtual input and reduces it to one sample a
 * frame, which the Get queries read. HandleEvent only queues SDL events; in the Input phase
 * OnPhase applies them to the device state, sends pointer events to the listeners, plays the
 * script's fingers, takes the sample and then hands the frame to the recorder, if there is one.
 * Presses and releases are also latched between samples, so a tap shorter than a frame is not
 * lost. Listeners run in the middle of this and may call back in, which is why several steps
 * change their state before they dispatch.
 */
#include "platform/input/InputSystem.hpp"

#include "platform/input/InputRecorder.hpp"
#include "platform/log/Log.hpp"
#include "platform/runtime/Screen.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

struct SdlKey {
    SDL_Keycode Sdl;
    KeyCode Key;
};

// Holds the keys that the range checks in KeyFromSdl cannot cover. Keypad 0 is here because SDL
// numbers it after keypad 9, not before keypad 1.
constexpr SdlKey SdlKeys[] = {
    {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_KP_EQUALS, KeyCode::KeypadEquals},
    {SDLK_PAUSE, KeyCode::Pause},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_NUMLOCKCLEAR, KeyCode::Numlock},
    {SDLK_CAPSLOCK, KeyCode::CapsLock},
    {SDLK_SCROLLLOCK, KeyCode::ScrollLock},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_LALT, KeyCode::LeftAlt},
};

// Returns 0 for a key with no code here, which PressKey and ReleaseKey ignore. Ranges are mapped
// by offset: SDLK_F5 becomes F1 + 4.
int KeyFromSdl(SDL_Keycode sym) {
    // SDL's keycodes for the printable keys are already their lowercase ASCII.
    if (sym > 0 && sym < 128) return KeyCodeName(sym).empty() ? 0 : static_cast<int>(sym);
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return static_cast<int>(KeyCode::Keypad1) + (sym - SDLK_KP_1);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<int>(KeyCode::F1) + (sym - SDLK_F1);
    for (const SdlKey& k : SdlKeys)
        if (k.Sdl == sym) return static_cast<int>(k.Key);
    return 0;
}

// Index of an SDL mouse button in Mouse0..Mouse2 order (left, right, middle), or -1.
int MouseButtonIndex(Uint8 button) {
    // SDL numbers the buttons left, middle, right, so right and middle change places.
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

constexpr int MouseKey(int index) {
    return static_cast<int>(KeyCode::Mouse0) + index;
}

bool IsLookAxis(int axis) {
    return axis == static_cast<int>(AxisId::MouseX) || axis == static_cast<int>(AxisId::MouseY);
}

float MoveTowards(float from, float to, float step) {
    // Never overshoots: 0.9 towards 1 with a step of 0.3 gives 1, and an infinite step jumps
    // straight to the target.
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

} // namespace

InputSystem::InputSystem(Engine& e) : engine(e) {}

InputSystem::~InputSystem() = default;

void InputSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // Starts from -1, so the first Input phase after attaching plays frame 0.
    if (script) ++scriptFrame;
    // Listeners may queue events or reset; the loop sees both.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        // A copy, because a listener may add to or clear the queue while the event is still in
        // use.
        const SDL_Event event = queue[i];
        Apply(event);
    }
    queue.clear();
    const ScriptedFrame scripted = script ? script->Sample(scriptFrame) : ScriptedFrame{};
    // After the devices' events, as if the script's fingers touched last in the frame.
    if (script) PlayScriptPointers(scripted);
    TakeSample(scripted);
    if (recorder) Record(scripted);
    // Lifted pointers go only now, so that Record could still see a tap that began and ended in
    // this frame.
    std::erase_if(framePointers, [](const FramePointer& p) { return !p.Held; });
    for (FramePointer& p : framePointers)
        p.PressedThisFrame = false;
}

// The script's fingers become pointer events the way real fingers do: down where a finger
// starts, a move where it changed place, up where it stopped (or where a tap presses anew).
void InputSystem::PlayScriptPointers(const ScriptedFrame& scripted) {
    const glm::dvec2 screen(Screen::Width(), Screen::Height());
    for (std::size_t f = 0; f < scriptFingers.size(); ++f) {
        ScriptFinger& finger = scriptFingers[f];
        const ScriptedPointer& wanted = scripted.Pointers[f];
        const std::int64_t id = ScriptPointerId(static_cast<int>(f));
        const glm::vec2 pixels = ScriptPixels(wanted.At, screen);
        // A new press of a finger already down needs an Up first, at its old place; the Down below
        // then follows in the same frame.
        if (finger.Down && (!wanted.Down || wanted.NewPress)) {
            finger.Down = false;
            Dispatch({id, finger.Pixels, glm::vec2(0.0f), PointerPhase::Up});
        }
        if (!wanted.Down) continue;
        if (!finger.Down) {
            // Set before dispatching, so a listener that calls ResetAll finds the finger down and
            // lifts it.
            finger = {true, pixels};
            Dispatch({id, pixels, glm::vec2(0.0f), PointerPhase::Down});
        } else if (pixels != finger.Pixels) {
            const glm::vec2 delta = pixels - finger.Pixels;
            finger.Pixels = pixels;
            Dispatch({id, pixels, delta, PointerPhase::Move});
        }
    }
}

void InputSystem::LiftScriptPointers() {
    for (std::size_t f = 0; f < scriptFingers.size(); ++f) {
        ScriptFinger& finger = scriptFingers[f];
        if (!finger.Down) continue;
        finger.Down = false;
        Dispatch({ScriptPointerId(static_cast<int>(f)), finger.Pixels, glm::vec2(0.0f), PointerPhase::Up});
    }
}

void InputSystem::Record(const ScriptedFrame& scripted) {
    RecordedFrame frame;
    // A key pressed and let go between two samples is held for the frame it was seen in.
    frame.Keys = now.Keys | now.KeysDown;
    // Only the script's buttons: one held by its key is already recorded as that key.
    frame.Buttons = scripted.Buttons;
    for (std::size_t a = 0; a < AxisNames.size(); ++a)
        frame.Axes[a] = scripted.Axes[a].value_or(0.0f);
    // The mouse's look is recorded as the axis it made: a replay has no mouse to drag.
    frame.Axes[static_cast<int>(AxisId::MouseX)] += recordedLook.x;
    frame.Axes[static_cast<int>(AxisId::MouseY)] += recordedLook.y;
    // A pointer lifted this frame is left out unless it also went down in it, so its range ends
    // with the frame before.
    for (const FramePointer& p : framePointers)
        if (p.Held || p.PressedThisFrame) frame.Pointers.push_back({p.Id, p.Pixels});
    frame.Screen = glm::ivec2(Screen::Width(), Screen::Height());
    recorder->Record(frame);
}

void InputSystem::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        queue.push_back(event);
        break;
    case SDL_WINDOWEVENT:
        // Focus loss is the only window event let through, so Apply handles SDL_WINDOWEVENT
        // without looking further.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) queue.push_back(event);
        break;
    default:
        break;
    }
}

void InputSystem::PressKey(int code) {
    // A key already held counts as no press, so one hold gives one down edge. The range check also
    // keeps code 0 out of the bitset.
    if (code <= 0 || code >= KeyCodeLimit || deviceKeys.test(code)) return;
    deviceKeys.set(code);
    pressedSince.set(code);
}

void InputSystem::ReleaseKey(int code) {
    // After a forced release the real key-up may still arrive; it finds the key not held and adds
    // no second edge.
    if (code <= 0 || code >= KeyCodeLimit || !deviceKeys.test(code)) return;
    deviceKeys.reset(code);
    releasedSince.set(code);
}

bool InputSystem::Looking() const {
    if (LookWithoutButton) return true;
    // Only left and right count, and a press that began over the UI does not, even after the mouse
    // leaves it.
    for (int b = 0; b < 2; ++b)
        if (deviceKeys.test(MouseKey(b)) && !pressStartedOverUi[b]) return true;
    return false;
}

void InputSystem::Apply(const SDL_Event& e) {
    const glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    switch (e.type) {
    case SDL_KEYDOWN:
        // Auto-repeat is dropped because after a reset a key still held down would otherwise count
        // as pressed again.
        if (!e.key.repeat) PressKey(KeyFromSdl(e.key.keysym.sym));
        break;
    case SDL_KEYUP:
        ReleaseKey(KeyFromSdl(e.key.keysym.sym));
        break;
    case SDL_MOUSEMOTION: {
        // SDL can also report touches as mouse events; those are skipped because the finger events
        // already carry them.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        const glm::vec2 position(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        const glm::vec2 delta = position - mousePixels;
        mousePixels = position;
        // Uses SDL's relative motion, not the change of position, and flips y because SDL counts
        // it downwards while up is positive here.
        if (Looking())
            lookPixels += glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel));
        if (deviceKeys.test(MouseKey(0)))
            Dispatch({PointerEvent::MouseId, position, delta, PointerPhase::Move});
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const int index = MouseButtonIndex(e.button.button);
        if (index < 0) break;
        const glm::vec2 position(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        const glm::vec2 delta = position - mousePixels;
        mousePixels = position;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (down == deviceKeys.test(MouseKey(index))) break; // a press we never saw released
        // Only the left button is a pointer. It is dispatched before pointerOverUi is read below,
        // so a change made to it during the Down counts for this press.
        if (index == 0)
            Dispatch({PointerEvent::MouseId, position, delta, down ? PointerPhase::Down : PointerPhase::Up});
        if (down) {
            pressStartedOverUi[index] = pointerOverUi;
            PressKey(MouseKey(index));
        } else {
            ReleaseKey(MouseKey(index));
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        const std::int64_t id = e.tfinger.fingerId;
        // SDL gives finger positions as fractions of the window: x 0.25 on a width of 1280 is 320.
        const glm::vec2 position = glm::vec2(e.tfinger.x, e.tfinger.y) * screen;
        auto it = std::find_if(fingers.begin(), fingers.end(), [id](const auto& f) { return f.first == id; });
        if (e.type == SDL_FINGERDOWN) {
            if (it != fingers.end()) break;
            fingers.emplace_back(id, position);
            Dispatch({id, position, glm::vec2(0.0f), PointerPhase::Down});
            break;
        }
        if (it == fingers.end()) break; // went down before we were listening
        const glm::vec2 delta = position - it->second;
        if (e.type == SDL_FINGERUP) {
            // Erased before dispatching, so a reset from a listener does not send a second Up.
            fingers.erase(it);
            Dispatch({id, position, delta, PointerPhase::Up});
        } else {
            it->second = position;
            Dispatch({id, position, delta, PointerPhase::Move});
        }
        break;
    }
    case SDL_WINDOWEVENT:
        ReleaseEverything();
        break;
    default:
        break;
    }
}

// Keys held while the window loses focus never report their release; let go of them now.
void InputSystem::ReleaseEverything() {
    // Must run before the keys are released: it takes the held left button as the sign that the
    // mouse pointer is down.
    LiftPointers();
    for (int code = 1; code < KeyCodeLimit; ++code)
        ReleaseKey(code);
}

// Every pointer the UI saw go down gets its Up, so no widget stays pressed.
void InputSystem::LiftPointers() {
    if (deviceKeys.test(MouseKey(0)))
        Dispatch({PointerEvent::MouseId, mousePixels, glm::vec2(0.0f), PointerPhase::Up});
    // Moved out first, so listeners that call back in find no finger left to lift.
    const auto held = std::move(fingers);
    fingers.clear();
    for (const auto& [id, position] : held)
        Dispatch({id, position, glm::vec2(0.0f), PointerPhase::Up});
}

void InputSystem::Dispatch(const PointerEvent& event) {
    auto tracked = std::find_if(framePointers.begin(), framePointers.end(),
                                [&](const FramePointer& p) { return p.Id == event.Id; });
    if (event.Phase == PointerPhase::Down) {
        // An id can still be listed as lifted when it goes down again in the same frame; its entry
        // is then reused.
        if (tracked == framePointers.end())
            framePointers.push_back({event.Id, event.Position, true, true});
        else
            *tracked = {event.Id, event.Position, true, true};
    } else if (tracked != framePointers.end()) {
        tracked->Pixels = event.Position;
        if (event.Phase != PointerPhase::Move) tracked->Held = false;
    }
    ++dispatchDepth;
    // Fixed before the calls, so a listener added by one of them first hears a later event.
    // Listeners sit behind pointers, so growing the list does not move the one being called.
    const std::size_t count = listeners.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Listener& l = *listeners[i]; !l.Removed) l.Callback(event);
    // Removal waits for the outermost dispatch; erasing inside a nested one would shift the
    // entries under the outer loop.
    if (--dispatchDepth == 0) std::erase_if(listeners, [](const auto& l) { return l->Removed; });
}

int InputSystem::AddPointerListener(PointerListener listener) {
    listeners.push_back(std::make_unique<Listener>(Listener{nextListenerId, std::move(listener)}));
    return nextListenerId++;
}

void InputSystem::RemovePointerListener(int id) {
    for (auto& l : listeners)
        if (l->Id == id) l->Removed = true;
    if (dispatchDepth == 0) std::erase_if(listeners, [](const auto& l) { return l->Removed; });
}

int InputSystem::Axis(std::string_view name) {
    const int index = AxisIndex(name);
    // The insert succeeds once for a name, so a query made every frame warns a single time. The
    // prefix keeps axes and buttons apart in the shared set.
    if (index < 0 && warned.insert("axis:" + std::string(name)).second)
        LogWarning("INPUT: unknown axis '" + std::string(name) + "'");
    return index;
}

int InputSystem::Button(std::string_view name) {
    const int index = ButtonIndex(name);
    if (index < 0 && warned.insert("button:" + std::string(name)).second)
        LogWarning("INPUT: unknown button '" + std::string(name) + "'");
    return index;
}

void InputSystem::SetVirtualAxis(std::string_view name, float value) {
    // Horizontal and Vertical keep the value until it is changed or reset; the two look axes are
    // emptied by each sample with a positive frame time.
    if (const int a = Axis(name); a >= 0) virtualAxes[a] = value;
}

void InputSystem::AddVirtualAxis(std::string_view name, float delta) {
    if (const int a = Axis(name); a >= 0) virtualAxes[a] += delta;
}

void InputSystem::SetVirtualButton(std::string_view name, bool down) {
    const int b = Button(name);
    // Repeating the same state adds no edge, while a press and a release between two samples leave
    // both latched.
    if (b < 0 || virtualButtons[b] == down) return;
    virtualButtons[b] = down;
    (down ? virtualPressed : virtualReleased)[b] = true;
}

void InputSystem::AttachScript(ScriptedInput s) {
    // The old script's fingers are lifted while their state is still known, or listeners would
    // never get their Up.
    LiftScriptPointers();
    script = std::move(s);
    scriptFrame = -1;
}

void InputSystem::DetachScript() {
    LiftScriptPointers();
    script.reset();
    scriptFrame = -1;
}

void InputSystem::TakeSample(const ScriptedFrame& scripted) {
    const Sample previous = now;

    now.Keys = deviceKeys | scripted.Keys;
    // Comparing samples finds lasting changes; the latches add what came and went in between. A
    // key tapped within one frame is both down and up in this sample, with Keys unset.
    now.KeysDown = (now.Keys & ~previous.Keys) | pressedSince;
    now.KeysUp = (previous.Keys & ~now.Keys) | releasedSince;

    for (std::size_t b = 0; b < ButtonNames.size(); ++b) {
        const int key = static_cast<int>(ButtonKeys[b]);
        now.Buttons[b] = Test(now.Keys, key) || virtualButtons[b] || scripted.Buttons[b];
        // A fresh press of the key or the virtual button counts even while another source already
        // holds the button.
        now.ButtonsDown[b] =
            (now.Buttons[b] && !previous.Buttons[b]) || Test(pressedSince, key) || virtualPressed[b];
        now.ButtonsUp[b] =
            (!now.Buttons[b] && previous.Buttons[b]) || Test(releasedSince, key) || virtualReleased[b];
    }

    auto keyAxis = [&](KeyCode pos1, KeyCode pos2, KeyCode neg1, KeyCode neg2) {
        const bool pos = Test(now.Keys, static_cast<int>(pos1)) || Test(now.Keys, static_cast<int>(pos2));
        const bool neg = Test(now.Keys, static_cast<int>(neg1)) || Test(now.Keys, static_cast<int>(neg2));
        // Opposite keys cancel to 0, and two keys for the same direction still give 1.
        return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
    };
    std::array<float, AxisNames.size()> device{};
    device[static_cast<int>(AxisId::Horizontal)] =
        keyAxis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
    device[static_cast<int>(AxisId::Vertical)] =
        keyAxis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
    const float dt = engine.GetTime().UnscaledDeltaTime();
    // A drag is a length; spread over this frame it becomes a rate, so that a consumer's
    // multiplication by the frame time gives the length back whatever the frame rate.
    const bool dragNow = dt > 0.0f;
    // Halving dt doubles the rate, so rate times dt stays the same. With no time passed the rate
    // is 0 and the drag is kept for a later frame.
    const float dragRate = dragNow ? DragFrameTime / dt : 0.0f;
    const glm::vec2 mouseLook = lookPixels * MouseSensitivity * dragRate;
    recordedLook = mouseLook;
    device[static_cast<int>(AxisId::MouseX)] =
        mouseLook.x + virtualAxes[static_cast<int>(AxisId::MouseX)] * dragRate;
    device[static_cast<int>(AxisId::MouseY)] =
        mouseLook.y + virtualAxes[static_cast<int>(AxisId::MouseY)] * dragRate;

    // Exponential blending does not depend on the frame rate: two half steps leave the same
    // remainder as a whole one. After one MouseSmoothingTime about 63% of the gap is closed.
    const float mouseBlend = MouseSmoothingTime > 0.0f ? 1.0f - std::exp(-dt / MouseSmoothingTime) : 1.0f;
    for (std::size_t a = 0; a < AxisNames.size(); ++a) {
        const bool look = IsLookAxis(static_cast<int>(a));
        // The virtual part of a look axis is already in device, scaled to a rate.
        float raw = device[a] + (look ? 0.0f : virtualAxes[a]) + scripted.Axes[a].value_or(0.0f);
        float& v = now.Smoothed[a];
        if (look) {
            v += (raw - v) * mouseBlend;
        } else {
            raw = std::clamp(raw, -1.0f, 1.0f);
            // Reversing with Snap starts from 0: at 0.6 with raw -1, the value drops to 0 and
            // moves on towards -1 in the same sample.
            if (Snap && raw != 0.0f && v != 0.0f && (raw > 0.0f) != (v > 0.0f)) v = 0.0f;
            // Gravity applies when the value shrinks, as from 0.9 to 0.4; Sensitivity when it
            // grows or changes sign.
            const bool towardsRest =
                raw == 0.0f || ((raw > 0.0f) == (v > 0.0f) && std::abs(raw) < std::abs(v));
            const float rate = towardsRest ? Gravity : Sensitivity;
            // A rate of 0 or less means no smoothing: the value reaches raw at once.
            v = MoveTowards(v, raw, rate > 0.0f ? rate * dt : std::numeric_limits<float>::infinity());
        }
        now.Raw[a] = raw;
    }
    // SDL counts y from the top, the query from the bottom: 100 in a window 720 high becomes 620.
    now.MousePosition = glm::vec2(mousePixels.x, static_cast<float>(Screen::Height()) - mousePixels.y);

    // Cleared only after the edges were taken, so a latched press shows in one sample.
    pressedSince.reset();
    releasedSince.reset();
    virtualPressed.fill(false);
    virtualReleased.fill(false);
    if (dragNow) {
        lookPixels = glm::vec2(0.0f);
        virtualAxes[static_cast<int>(AxisId::MouseX)] = 0.0f;
        virtualAxes[static_cast<int>(AxisId::MouseY)] = 0.0f;
    }
}

float InputSystem::GetAxis(std::string_view name) {
    const int a = Axis(name);
    return a < 0 ? 0.0f : now.Smoothed[a];
}

float InputSystem::GetAxisRaw(std::string_view name) {
    const int a = Axis(name);
    return a < 0 ? 0.0f : now.Raw[a];
}

bool InputSystem::GetButton(std::string_view name) {
    const int b = Button(name);
    return b >= 0 && now.Buttons[b];
}

bool InputSystem::GetButtonDown(std::string_view name) {
    const int b = Button(name);
    return b >= 0 && now.ButtonsDown[b];
}

bool InputSystem::GetButtonUp(std::string_view name) {
    const int b = Button(name);
    return b >= 0 && now.ButtonsUp[b];
}

void InputSystem::ResetAll() {
    queue.clear();
    // Comes before deviceKeys is cleared, for the same reason as in ReleaseEverything.
    LiftPointers();
    LiftScriptPointers(); // what the script holds presses anew next frame
    deviceKeys.reset();
    pressedSince.reset();
    releasedSince.reset();
    lookPixels = glm::vec2(0.0f);
    pressStartedOverUi.fill(false);
    pointerOverUi = false;
    virtualAxes.fill(0.0f);
    virtualButtons.fill(false);
    virtualPressed.fill(false);
    virtualReleased.fill(false);
    const glm::vec2 mouse = now.MousePosition;
    // An empty sample drops held keys without key-up edges, and a key still held physically counts
    // again only after it is let go and pressed.
    now = Sample{};
    now.MousePosition = mouse;
}

} // namespace platform
