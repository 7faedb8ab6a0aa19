#pragma once
// Tween: a component holding tween presets for its object (or another target), each a small
// animation of one property:
//  - Move: a UiRect's AnchoredPosition (x, y), else the local position.
//  - Scale: the local scale. Rotate: the local Euler angles, degrees.
//  - Fade: the alpha (From.x to To.x) of the object's CanvasGroup, else of its Graphic.
//  - PunchPosition / PunchScale / PunchRotation: a shake of the property around the value it
//    had when the preset first played, by up to To, returning to that value at the end.
//
// Timing: a preset that (re)starts jumps to its start value, waits Delay, then runs Duration
// per play, Loops times (-1: forever; Yoyo plays alternate backwards). Time is the scaled
// game time unless UnscaledTime. The TweenSystem advances tweens in FramePhase::PreUpdate,
// after the fixed steps and before Update, so Update sees this frame's values.
//
// Ids: RestartById rewinds to the start, waits the delay again and plays; CompleteAll jumps
// to the end state and runs OnComplete. Presets with an id are kept when they finish so they
// can be restarted; presets without one are discarded once they finish or are killed.

#include "platform/object/Component.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/FieldCodec.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/ui/Transient.hpp"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace platform {

enum class TweenType { Move, Scale, Rotate, Fade, PunchPosition, PunchScale, PunchRotation };
enum class LoopType { Restart, Yoyo };

inline constexpr const char* TweenTypeNames[] = {"Move",          "Scale",      "Rotate",       "Fade",
                                                 "PunchPosition", "PunchScale", "PunchRotation"};
template <> struct EnumNames<TweenType> {
    static constexpr const char* const* Names = TweenTypeNames;
    static constexpr int Count = 7;
};
inline constexpr const char* LoopTypeNames[] = {"Restart", "Yoyo"};
template <> struct EnumNames<LoopType> {
    static constexpr const char* const* Names = LoopTypeNames;
    static constexpr int Count = 2;
};

struct TweenPreset {
    TweenType Type = TweenType::Move;
    std::string Id;              // empty: discarded once finished
    Ref<GameObject> Target;      // null: the tween's own object
    float Delay = 0.0f;          // seconds before the first play
    float Duration = 1.0f;       // seconds per play
    Ease Easing = Ease::OutQuad; // the "Ease" field
    glm::vec3 From{0.0f};
    glm::vec3 To{0.0f};                    // punches: the largest offset
    int Loops = 1;                         // plays; -1 forever
    LoopType LoopMode = LoopType::Restart; // the "LoopType" field
    bool UnscaledTime = false;
    bool AutoPlay = true;    // plays when the component starts
    int Vibrato = 10;        // punches: half-swings over the duration
    float Elasticity = 1.0f; // punches: 0..1, how far each swing goes back past the rest value
    EventList OnComplete;

    static void Describe(TypeInfo<TweenPreset>& t);
};

class Tween : public Behaviour {
  public:
    std::vector<TweenPreset> Presets;

    static void Describe(TypeInfo<Tween>& t);

    void OnEnable() override;
    void Start() override;

    // Every preset with this id.
    void PlayById(std::string id);    // starts idle ones, resumes paused ones; finished stay put
    void RestartById(std::string id); // rewinds, waits the delay again and plays
    void PauseById(std::string id);
    void CompleteById(std::string id);
    void KillById(std::string id); // stops where it is, without OnComplete
    void PlayAll();
    void RestartAll();
    void CompleteAll();
    void KillAll();

    // Adds a preset at run time and, when `play`, starts it. Returns its index.
    std::size_t Add(TweenPreset preset, bool play = true);
    bool IsPlaying(const std::string& id) const; // waiting its delay or running, not paused
    bool IsComplete(const std::string& id) const;

    // The tween system's step: advances every running preset by the frame's time.
    void Advance(float scaledDelta, float unscaledDelta);

  private:
    enum class State { Idle, Running, Complete };
    struct Run {
        State Phase = State::Idle;
        bool Paused = false;
        bool Discard = false;
        float Clock = 0.0f; // seconds since the (re)start, delay included
        bool HasBase = false;
        glm::vec3 Base{0.0f}; // punches: the rest value
    };
    template <class Pick, class Act> void ForEach(Pick pick, Act act);
    void SyncRuns();
    void Begin(std::size_t i);
    // Puts the end value in place; the caller runs OnComplete.
    void Finish(std::size_t i);
    void RunCompletions(const std::vector<std::size_t>& finished);
    void Sweep();
    GameObject* TargetOf(const TweenPreset& p) const;
    glm::vec3 Read(const TweenPreset& p) const;
    void Write(const TweenPreset& p, const glm::vec3& value) const;
    glm::vec3 ValueAt(const TweenPreset& p, const Run& r, float t) const;
    glm::vec3 EndValue(const TweenPreset& p, const Run& r) const;

    Transient<std::vector<Run>> runs;
    Transient<bool> joined;
};

} // namespace platform
