#pragma once
// AnimatorController: the data asset an animator plays. Parameters, layers of states
// (a clip, or a 1-D/2-D blend of clips by parameters), transitions between them with
// conditions, exit times and durations, and state behaviours with their fields.
//
//   {"type": "AnimatorController",
//    "Parameters": [{"Name": "Forward", "Type": "Float", "Default": 0},
//                   {"Name": "OnGround", "Type": "Bool", "Default": true}],
//    "Layers": [{"Name": "Base Layer", "DefaultState": "Grounded",
//                "States": [{"Name": "Grounded", "BlendTree": {"Type": "FreeformCartesian2D",
//                              "Parameter": "Turn", "ParameterY": "Forward",
//                              "Children": [{"Clip": "Mother_Idle", "Position": [0, 0]}, ...]}},
//                           {"Name": "Airborne", "Clip": "Mother_Fall",
//                            "Behaviours": [{"type": "MyStateBehaviour", "Field": 2}]}],
//                "Transitions": [{"From": "Grounded", "To": "Airborne", "Duration": 0.1,
//                                 "Conditions": [{"Parameter": "OnGround", "Mode": "IfNot"}]}]}]}
//
// Every name is checked when the asset loads: a transition to an unknown state, a condition
// on an unknown parameter or one of the wrong type, an unknown behaviour type or field are
// load errors that name the layer, state and parameter.

#include "platform/animation/AnimationClip.hpp"
#include "platform/animation/HumanBodyBones.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/AssetDatabase.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Object;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
inline constexpr const char* AnimatorParameterTypeNames[] = {"Float", "Int", "Bool", "Trigger"};
template <> struct EnumNames<AnimatorParameterType> {
    static constexpr const char* const* Names = AnimatorParameterTypeNames;
    static constexpr int Count = 4;
};

// If/IfNot test a bool or trigger; Greater/Less a float or int against Threshold;
// Equals/NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
inline constexpr const char* AnimatorConditionModeNames[] = {"If",   "IfNot",  "Greater",
                                                             "Less", "Equals", "NotEqual"};
template <> struct EnumNames<AnimatorConditionMode> {
    static constexpr const char* const* Names = AnimatorConditionModeNames;
    static constexpr int Count = 6;
};

// Simple1D blends the two children around the parameter by their thresholds (increasing);
// FreeformCartesian2D spreads weights over children placed on the (Parameter, ParameterY)
// plane by gradient bands, so any layout of points works (see BlendWeights.hpp).
enum class BlendTreeType { Simple1D, FreeformCartesian2D };
inline constexpr const char* BlendTreeTypeNames[] = {"Simple1D", "FreeformCartesian2D"};
template <> struct EnumNames<BlendTreeType> {
    static constexpr const char* const* Names = BlendTreeTypeNames;
    static constexpr int Count = 2;
};

// A parameter's default: a number, or true/false for bools and triggers.
struct AnimatorValue {
    float Value = 0.0f;
};
template <> struct FieldCodec<AnimatorValue> {
    static void Load(AnimatorValue& out, const Json& j, LoadContext& ctx);
};

// A state's loop setting: absent follows the clips.
struct OptionalBool {
    bool Set = false;
    bool Value = false;
};
template <> struct FieldCodec<OptionalBool> {
    static void Load(OptionalBool& out, const Json& j, LoadContext& ctx);
};

// A state behaviour as authored: its type and fields. Checked at load by building one.
struct StateBehaviourSpec {
    const TypeDesc* Type = nullptr;
    Json Fields;
    std::shared_ptr<Object> Prototype; // keeps deferred field loads pointing somewhere valid
};
template <> struct FieldCodec<StateBehaviourSpec> {
    static void Load(StateBehaviourSpec& out, const Json& j, LoadContext& ctx);
};

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    AnimatorValue Default;
    static void Describe(TypeInfo<AnimatorParameter>& t);
};

struct AnimatorCondition {
    std::string Parameter;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    float Threshold = 0.0f;
    int ParameterIndex = -1; // filled at load
    static void Describe(TypeInfo<AnimatorCondition>& t);
};

inline const std::string AnyStateName = "Any State";

struct AnimatorTransition {
    std::string From; // a state of the layer, or "Any State"
    std::string To;
    std::vector<AnimatorCondition> Conditions; // all must hold
    bool HasExitTime = false;
    float ExitTime = 0.75f; // normalised time of the source; below 1 it is tested every loop
    float Duration = 0.25f; // seconds, or lengths of the source state when not FixedDuration
    bool FixedDuration = true;
    float Offset = 0.0f;              // normalised start time of the destination
    bool CanTransitionToSelf = false; // only for "Any State" transitions
    int FromIndex = -1;               // filled at load; -1 for Any State
    int ToIndex = -1;
    static void Describe(TypeInfo<AnimatorTransition>& t);
};

struct BlendTreeChild {
    AssetRef<AnimationClip> Clip;
    float Threshold = 0.0f;   // Simple1D
    glm::vec2 Position{0.0f}; // FreeformCartesian2D
    float Speed = 1.0f;       // time scale of this child
    static void Describe(TypeInfo<BlendTreeChild>& t);
};

struct BlendTree {
    BlendTreeType Type = BlendTreeType::Simple1D;
    std::string Parameter;  // the 1-D parameter, or X in 2-D
    std::string ParameterY; // Y in 2-D
    std::vector<BlendTreeChild> Children;
    int ParameterIndex = -1; // filled at load
    int ParameterYIndex = -1;
    static void Describe(TypeInfo<BlendTree>& t);
};

struct AnimatorState {
    std::string Name;
    std::string Tag;
    AssetRef<AnimationClip> Clip; // or BlendTree; neither makes an empty state of 1 s
    BlendTree Blend;
    float Speed = 1.0f;
    std::string SpeedParameter; // a float that multiplies Speed; empty: none
    OptionalBool Loop;          // overrides the clips' own loop flag when given
    std::vector<StateBehaviourSpec> Behaviours;
    int SpeedParameterIndex = -1; // filled at load
    std::vector<int> Transitions; // indices of the layer's transitions from this state
    static void Describe(TypeInfo<AnimatorState>& t);
    bool IsBlendTree() const { return !Blend.Children.empty(); }
};

struct AnimatorLayer {
    std::string Name;
    float Weight = 1.0f;              // the first layer always counts fully
    std::string DefaultState;         // empty: the first state
    std::vector<HumanBodyBones> Mask; // bones this layer may move; empty: all
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;
    int DefaultIndex = 0; // filled at load
    std::vector<int> AnyStateTransitions;
    std::uint32_t MaskBits = ~0u;
    static void Describe(TypeInfo<AnimatorLayer>& t);
    // -1 when there is none.
    int FindState(const std::string& name) const;
};

class AnimatorController {
  public:
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorLayer> Layers;

    static void Describe(TypeInfo<AnimatorController>& t);
    // Checks every name and fills the indices. Controllers built in code call it too; it
    // returns false after reporting problems to ctx.
    bool OnLoaded(LoadContext& ctx);

    int FindParameter(const std::string& name) const;
    int FindLayer(const std::string& name) const;
    // The most children of any blend tree (animators size their scratch space by it).
    int MaxBlendChildren() const { return maxBlendChildren; }

  private:
    int maxBlendChildren = 1;
};

} // namespace platform
