#pragma once
// InputSystem: the engine's input, one per engine (engine.System<InputSystem>()). It merges four sources into
// the named axes, buttons and keys that game code reads through the Input facade:
//   - keyboard and mouse, from the SDL events the window loop hands to HandleEvent;
//   - virtual controls: the on-screen joystick, look pad and buttons set values here;
//   - touch: fingers become pointer events for the UI (they do not move axes themselves);
//   - a ScriptedInput for tests and replays; its fingers are pointer events like touches,
//     with ids ScriptPointerId(finger), at its fractions of the current Screen size.
//
// An InputRecorder, when set, is handed each frame's input as the player gave it (keys,
// scripted values, the mouse's look, every pointer that was down), so that a script made
// from it plays the frame again: on-screen controls are not recorded themselves, the
// pointers that worked them are.
//
// Everything is sampled once, in FramePhase::Input: queued events are applied in order
// (pointer listeners run then), then this frame's state is fixed, so every caller in the
// frame sees the same values. Values set between two Input phases show from the next one.
//
// Keyboard: W/S and Up/Down arrows drive "Vertical", A/D and Left/Right "Horizontal";
// ButtonKeys bind "Jump" (Space) and "Pee" (P). Auto-repeat is ignored.
// Mouse: the left button is pointer MouseId for the UI; its presses are keys Mouse0..Mouse2
// (left, right, middle). Motion moves "Mouse X"/"Mouse Y" while the left or right button is
// held, unless that press began with the pointer over UI (see SetPointerOverUi), and always
// when LookWithoutButton is on (relative mouse mode). SDL's mouse events made from touches
// (which == SDL_TOUCH_MOUSEID) and touch events made from the mouse are dropped, so no
// finger counts twice.
//
// Merging: the sources add. "Horizontal"/"Vertical" raw = keys (-1, 0, 1) + virtual +
// script, clamped to -1..1. "Mouse X"/"Mouse Y" raw = drag + script, not clamped; mouse up is
// positive Y. All four read rates, like a stick: game code multiplies them by the frame time.
// A drag (pixels since the last sample * MouseSensitivity, plus the virtual look deltas)
// arrives as a length, so it is read as that length per DragFrameTime of this frame's
// time: drag * DragFrameTime / dt. A drag of a given length thus turns a camera by the same
// angle at any frame rate, and at 60 frames a second it reads as its plain length. A frame
// of no time keeps its drag for the next sample.
//
// Smoothing (GetAxis), with dt the frame's unscaled seconds:
//   Horizontal/Vertical: v moves towards raw by Sensitivity*dt, or by Gravity*dt when raw is
//     nearer rest than v; with Snap, a raw of the opposite sign first sets v to 0.
//   Mouse X/Y: v += (raw - v) * (1 - exp(-dt / MouseSmoothingTime)); 0 turns it off.
//
// Edges: a button or key is "down" in the frame its press is sampled and "up" in the frame
// its release is; a press and release between two samples give down and up in the same
// frame (GetKey stays false). Script keys and buttons make edges from frame to frame.

#include "platform/input/InputNames.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/input/PointerEvent.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/runtime/Engine.hpp"

#include <glm/vec2.hpp>

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

union SDL_Event;

namespace platform {

class InputRecorder;

// Pointer ids of a script's fingers, clear of the mouse (-1) and of real fingers' ids.
constexpr std::int64_t ScriptPointerId(int finger) {
    return 1000 + finger;
}

class InputSystem : public EngineSystem {
  public:
    // "Horizontal"/"Vertical" smoothing.
    float Sensitivity = 3.0f; // axis units per second towards a pressed direction
    float Gravity = 3.0f;     // axis units per second back towards rest
    bool Snap = true;         // reversing jumps to 0 first
    // "Mouse X"/"Mouse Y".
    float MouseSensitivity = 0.1f;      // axis units per pixel of drag
    float MouseSmoothingTime = 0.02f;   // seconds (time constant); 0: no smoothing
    float DragFrameTime = 1.0f / 60.0f; // seconds a drag's length is read over (see above)
    bool LookWithoutButton = false;     // every mouse motion looks, for relative mouse mode
    // Keys that also hold the named buttons, by ButtonId.
    std::array<KeyCode, ButtonNames.size()> ButtonKeys{KeyCode::Space, KeyCode::P};

    static constexpr int Order = SystemOrder::Input;
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    void OnPhase(FramePhase phase) override;

    // --- Sources -------------------------------------------------------------------------
    // Queues a window event; it takes effect at the next Input phase. Events the input
    // system has no use for are ignored.
    void HandleEvent(const SDL_Event& event);

    // Virtual controls. "Horizontal"/"Vertical" keep the value until it is set again;
    // "Mouse X"/"Mouse Y" are deltas: the value counts for the next sample only, and
    // AddVirtualAxis lets a look pad add each move as it comes.
    void SetVirtualAxis(std::string_view name, float value);
    void AddVirtualAxis(std::string_view name, float delta);
    void SetVirtualButton(std::string_view name, bool down);

    // The UI layer says whether the pointer is over one of its widgets; a press that starts
    // there never looks. Read when a mouse button goes down, after the pointer listeners ran
    // (so a listener may set it from its own hit test); otherwise the last value stands.
    void SetPointerOverUi(bool over) { pointerOverUi = over; }
    bool PointerOverUi() const { return pointerOverUi; }

    // Replaces any script; its frame 0 is the next Input phase.
    void AttachScript(ScriptedInput script);
    void DetachScript();
    bool ScriptAttached() const { return script.has_value(); }
    // The script frame being played, -1 before the first; ScriptFinished once past its end.
    long ScriptFrame() const { return scriptFrame; }
    bool ScriptFinished() const { return script && scriptFrame > script->LastFrame(); }

    // Hands every sampled frame to `recorder` from the next Input phase on; null stops.
    // The recorder must outlive the setting.
    void SetRecorder(InputRecorder* recorder) { this->recorder = recorder; }

    // Pointer listeners run during the Input phase, in event order. Adding or removing one
    // from inside a listener takes effect from the next event.
    using PointerListener = std::function<void(const PointerEvent&)>;
    int AddPointerListener(PointerListener listener); // returns an id for RemovePointerListener
    void RemovePointerListener(int id);

    // --- This frame's state ------------------------------------------------------------------
    // Unknown names read 0 / false and log one warning per name.
    float GetAxis(std::string_view name);
    float GetAxisRaw(std::string_view name);
    bool GetButton(std::string_view name);
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);
    // Codes outside 1..KeyCodeLimit-1 read false.
    bool GetKey(int code) const { return Test(now.Keys, code); }
    bool GetKeyDown(int code) const { return Test(now.KeysDown, code); }
    bool GetKeyUp(int code) const { return Test(now.KeysUp, code); }
    // Pixels from the bottom-left of the window, like screen points.
    glm::vec2 MousePosition() const { return now.MousePosition; }

    // Forgets every held key and button, virtual value, smoothed axis and queued event, and
    // the pointer-over-UI flag; queries read rest at once. Pointers that are down get their
    // Up event. A script stays attached and keeps
    // its frame count (what it holds presses anew next frame); listeners and settings stay.
    void ResetAll();

  private:
    struct Sample {
        std::bitset<KeyCodeLimit> Keys, KeysDown, KeysUp;
        std::array<bool, ButtonNames.size()> Buttons{}, ButtonsDown{}, ButtonsUp{};
        std::array<float, AxisNames.size()> Raw{}, Smoothed{};
        glm::vec2 MousePosition{0.0f};
    };
    struct Listener {
        int Id;
        PointerListener Callback;
        bool Removed = false;
    };

    static bool Test(const std::bitset<KeyCodeLimit>& bits, int code) {
        return code > 0 && code < KeyCodeLimit && bits.test(static_cast<std::size_t>(code));
    }
    int Axis(std::string_view name);
    int Button(std::string_view name);
    void Apply(const SDL_Event& event);
    void PressKey(int code);
    void ReleaseKey(int code);
    void ReleaseEverything();
    void LiftPointers();
    bool Looking() const;
    void Dispatch(const PointerEvent& event);
    void PlayScriptPointers(const ScriptedFrame& scripted);
    void LiftScriptPointers();
    void TakeSample(const ScriptedFrame& scripted);
    void Record(const ScriptedFrame& scripted);

    Engine& engine;

    std::vector<SDL_Event> queue; // SDL_Event is complete only in the .cpp
    std::bitset<KeyCodeLimit> deviceKeys, pressedSince, releasedSince;
    glm::vec2 mousePixels{0.0f};              // top-left origin, as SDL reports it
    glm::vec2 lookPixels{0.0f};               // drag since the last sample, y up
    std::array<bool, 3> pressStartedOverUi{}; // by mouse button: left, right, middle
    std::vector<std::pair<std::int64_t, glm::vec2>> fingers;
    bool pointerOverUi = false;

    std::array<float, AxisNames.size()> virtualAxes{};
    std::array<bool, ButtonNames.size()> virtualButtons{}, virtualPressed{}, virtualReleased{};

    std::optional<ScriptedInput> script;
    long scriptFrame = -1;
    struct ScriptFinger {
        bool Down = false;
        glm::vec2 Pixels{0.0f};
    };
    std::array<ScriptFinger, ScriptFingerIds + 1> scriptFingers{};

    // Every pointer that was down at some point of this frame, for the recorder: a press
    // and release between two samples still counts for the frame it happened in.
    struct FramePointer {
        std::int64_t Id;
        glm::vec2 Pixels;
        bool Held;
        bool PressedThisFrame;
    };
    std::vector<FramePointer> framePointers;
    InputRecorder* recorder = nullptr;
    glm::vec2 recordedLook{0.0f}; // the mouse's share of this frame's look axes

    std::vector<std::unique_ptr<Listener>> listeners; // boxed: a listener may add one while it runs
    int nextListenerId = 1;
    int dispatchDepth = 0;

    Sample now;
    std::unordered_set<std::string> warned;
};

} // namespace platform
