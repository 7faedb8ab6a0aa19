/*
 * Loads animator controllers from JSON and turns the names in them into indices. The Describe
 * functions bind JSON keys to members, and the FieldCodec loaders handle values that need more
 * than a plain read. OnLoaded then checks the whole controller and fills in the derived data:
 * parameter, state and bone mask values and the transition lists. Errors are collected in the
 * LoadContext instead of stopping the work, so one load reports as many mistakes as it can find.
 */
#include "platform/animation/AnimatorController.hpp"

#include "platform/animation/StateMachineBehaviour.hpp"

#include <set>

namespace platform {

// Accepts both forms because parameters of every type are kept as floats: true becomes 1, false 0.
// A value of another kind is reported and leaves the old one in place.
void FieldCodec<AnimatorValue>::Load(AnimatorValue& out, const Json& j, LoadContext& ctx) {
    if (j.is_boolean())
        out.Value = j.get<bool>() ? 1.0f : 0.0f;
    else if (j.is_number()) {
        double v = 0.0;
        if (ReadNumber(j, v, ctx)) out.Value = static_cast<float>(v);
    } else
        ReportWrongType(ctx, "a number or true/false", j);
}

void FieldCodec<OptionalBool>::Load(OptionalBool& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        // Null means "not given". Value keeps its old content then, so Set has to be tested before
        // Value is read.
        out.Set = false;
        return;
    }
    if (!j.is_boolean()) return ReportWrongType(ctx, "a boolean", j);
    out.Set = true;
    out.Value = j.get<bool>();
}

void FieldCodec<StateBehaviourSpec>::Load(StateBehaviourSpec& out, const Json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        return ctx.Error("a state behaviour needs a \"type\" name");
    const std::string name = j["type"].get<std::string>();
    const TypeDesc* type = TypeRegistry::Global().Find(name);
    const TypeDesc* base = TypeRegistry::Global().FindByType(typeid(StateMachineBehaviour));
    if (!type) return ctx.Error("unknown state behaviour type '" + name + "'");
    // The type must derive from StateMachineBehaviour and have a CreateObject function; a type
    // without one is registered but cannot be made from content.
    if (!base || !type->IsA(*base) || !type->CreateObject)
        return ctx.Error("'" + name + "' is not a state machine behaviour that content can create");
    // Nothing in out is written until all the checks have passed, so a refused entry leaves it
    // unchanged.
    out.Type = type;
    out.Fields = j;
    out.Prototype = type->CreateObject();
    LoadScope at(ctx, "behaviour '" + name + "'");
    // Loading the fields into the prototype brings mistakes in them to light now, with the
    // controller. The cast to void* gives the address of the complete object, which may differ
    // from that of its StateMachineBehaviour part; field loaders cast that untyped address back to
    // the concrete type.
    LoadFields(*type, dynamic_cast<void*>(out.Prototype.get()), j, ctx);
}

void AnimatorParameter::Describe(TypeInfo<AnimatorParameter>& t) {
    t.Field("Name", &AnimatorParameter::Name);
    t.Field("Type", &AnimatorParameter::Type);
    t.Field("Default", &AnimatorParameter::Default);
}

void AnimatorCondition::Describe(TypeInfo<AnimatorCondition>& t) {
    t.Field("Parameter", &AnimatorCondition::Parameter);
    t.Field("Mode", &AnimatorCondition::Mode);
    t.Field("Threshold", &AnimatorCondition::Threshold);
}

void AnimatorTransition::Describe(TypeInfo<AnimatorTransition>& t) {
    t.Field("From", &AnimatorTransition::From);
    t.Field("To", &AnimatorTransition::To);
    t.Field("Conditions", &AnimatorTransition::Conditions);
    t.Field("HasExitTime", &AnimatorTransition::HasExitTime);
    t.Field("ExitTime", &AnimatorTransition::ExitTime);
    t.Field("Duration", &AnimatorTransition::Duration);
    t.Field("FixedDuration", &AnimatorTransition::FixedDuration);
    t.Field("Offset", &AnimatorTransition::Offset);
    t.Field("CanTransitionToSelf", &AnimatorTransition::CanTransitionToSelf);
}

void BlendTreeChild::Describe(TypeInfo<BlendTreeChild>& t) {
    t.Field("Clip", &BlendTreeChild::Clip);
    t.Field("Threshold", &BlendTreeChild::Threshold);
    t.Field("Position", &BlendTreeChild::Position);
    t.Field("Speed", &BlendTreeChild::Speed);
}

void BlendTree::Describe(TypeInfo<BlendTree>& t) {
    t.Field("Type", &BlendTree::Type);
    t.Field("Parameter", &BlendTree::Parameter);
    t.Field("ParameterY", &BlendTree::ParameterY);
    t.Field("Children", &BlendTree::Children);
}

void AnimatorState::Describe(TypeInfo<AnimatorState>& t) {
    t.Field("Name", &AnimatorState::Name);
    t.Field("Tag", &AnimatorState::Tag);
    t.Field("Clip", &AnimatorState::Clip);
    // The key differs from the member: content writes "BlendTree", the code reads Blend.
    t.Field("BlendTree", &AnimatorState::Blend);
    t.Field("Speed", &AnimatorState::Speed);
    t.Field("SpeedParameter", &AnimatorState::SpeedParameter);
    t.Field("Loop", &AnimatorState::Loop);
    t.Field("Behaviours", &AnimatorState::Behaviours);
}

void AnimatorLayer::Describe(TypeInfo<AnimatorLayer>& t) {
    t.Field("Name", &AnimatorLayer::Name);
    t.Field("Weight", &AnimatorLayer::Weight);
    t.Field("DefaultState", &AnimatorLayer::DefaultState);
    t.Field("Mask", &AnimatorLayer::Mask);
    t.Field("States", &AnimatorLayer::States);
    t.Field("Transitions", &AnimatorLayer::Transitions);
}

void AnimatorController::Describe(TypeInfo<AnimatorController>& t) {
    t.Field("Parameters", &AnimatorController::Parameters);
    t.Field("Layers", &AnimatorController::Layers);
}

// Returns the first exact match, or -1. The position in States serves as the state's index
// everywhere, so reordering States makes the stored indices stale until OnLoaded runs again.
int AnimatorLayer::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < States.size(); ++i)
        if (States[i].Name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (std::size_t i = 0; i < Parameters.size(); ++i)
        if (Parameters[i].Name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(const std::string& name) const {
    for (std::size_t i = 0; i < Layers.size(); ++i)
        if (Layers[i].Name == name) return static_cast<int>(i);
    return -1;
}

namespace {

using PT = AnimatorParameterType;

// Finds a parameter for a role; reports an unknown name or one of a type the role cannot use.
int Lookup(const AnimatorController& c, const std::string& name, const char* role, bool allowFloat,
           bool allowInt, bool allowBool, LoadContext& ctx) {
    // Returns the parameter's index, or -1 after reporting an error; role is the text that opens
    // the message.
    const int i = c.FindParameter(name);
    if (i < 0) {
        ctx.Error(std::string(role) + " names unknown parameter '" + name + "'");
        return -1;
    }
    const PT type = c.Parameters[static_cast<std::size_t>(i)].Type;
    // Triggers count as booleans, so allowBool lets both through.
    const bool ok = (type == PT::Float && allowFloat) || (type == PT::Int && allowInt) ||
                    ((type == PT::Bool || type == PT::Trigger) && allowBool);
    if (!ok) {
        ctx.Error(std::string(role) + " cannot use parameter '" + name + "' of type " +
                  AnimatorParameterTypeNames[static_cast<int>(type)]);
        return -1;
    }
    return i;
}

void CheckBlendTree(const AnimatorController& c, BlendTree& tree, LoadContext& ctx) {
    LoadScope at(ctx, "blend tree");
    for (std::size_t i = 0; i < tree.Children.size(); ++i)
        if (!tree.Children[i].Clip) ctx.Error("child " + std::to_string(i) + " needs a \"Clip\"");
    // The blend parameter must be a Float; an Int is refused as well.
    tree.ParameterIndex = Lookup(c, tree.Parameter, "the blend tree", true, false, false, ctx);
    if (tree.Type == BlendTreeType::Simple1D) {
        // Each threshold must be above the one before, so equal ones fail too: 0, 2, 2 reports
        // child 2.
        for (std::size_t i = 1; i < tree.Children.size(); ++i)
            if (tree.Children[i].Threshold <= tree.Children[i - 1].Threshold)
                ctx.Error("thresholds must increase (child " + std::to_string(i) + ")");
    } else {
        // Only the types other than Simple1D use a second parameter, so a one-dimensional tree may
        // leave ParameterY out.
        tree.ParameterYIndex =
            Lookup(c, tree.ParameterY, "the blend tree's ParameterY", true, false, false, ctx);
        // Since k stays below i, each pair is compared once: three children give 0-1, 0-2 and 1-2.
        // Only exactly equal positions are reported.
        for (std::size_t i = 0; i < tree.Children.size(); ++i)
            for (std::size_t k = 0; k < i; ++k)
                if (tree.Children[i].Position == tree.Children[k].Position)
                    ctx.Error("children " + std::to_string(k) + " and " + std::to_string(i) +
                              " share a position");
    }
}

} // namespace

// Succeeds when this call adds no errors; those already in the context do not count. It can run
// again on the same controller, because the derived indices and lists are reset before they are
// filled.
bool AnimatorController::OnLoaded(LoadContext& ctx) {
    const std::size_t before = ctx.Errors().size();
    std::set<std::string> names;
    for (const AnimatorParameter& p : Parameters) {
        if (p.Name.empty())
            ctx.Error("a parameter needs a \"Name\"");
        else if (!names.insert(p.Name).second)
            ctx.Error("parameter '" + p.Name + "' is declared twice");
    }
    if (Layers.empty()) ctx.Error("a controller needs at least one layer");
    // Starts at 1 so that a state with a single clip is covered when no blend tree is larger.
    maxBlendChildren = 1;
    std::set<std::string> layerNames;
    for (std::size_t li = 0; li < Layers.size(); ++li) {
        AnimatorLayer& layer = Layers[li];
        LoadScope atLayer(ctx, "layer '" + layer.Name + "'");
        if (layer.Name.empty())
            ctx.Error("layer " + std::to_string(li) + " needs a \"Name\"");
        else if (!layerNames.insert(layer.Name).second)
            ctx.Error("the layer name is used twice");
        if (layer.States.empty()) ctx.Error("a layer needs at least one state");
        // An empty mask sets all bits, so the layer covers every bone; otherwise only listed bones
        // are added.
        layer.MaskBits = layer.Mask.empty() ? ~0u : 0u;
        for (HumanBodyBones b : layer.Mask) {
            // Content is range-checked as it loads; controllers built in code are checked here.
            const int bone = static_cast<int>(b);
            // Each bone owns one bit: bones 0 and 3 give 1 + 8 = 9. The test comes before the
            // shift because shifting by a negative or too large number is undefined, so BoneCount
            // must not exceed the 32 bits of the mask.
            if (bone >= 0 && bone < BoneCount)
                layer.MaskBits |= 1u << bone;
            else
                ctx.Error("mask bone " + std::to_string(bone) + " is not a bone");
        }

        std::set<std::string> stateNames;
        for (AnimatorState& s : layer.States) {
            LoadScope atState(ctx, "state '" + s.Name + "'");
            if (s.Name.empty())
                ctx.Error("a state needs a \"Name\"");
            else if (s.Name == AnyStateName)
                ctx.Error("'" + AnyStateName + "' cannot name a state");
            else if (!stateNames.insert(s.Name).second)
                ctx.Error("the state name is used twice in the layer");
            if (s.Clip && s.IsBlendTree()) ctx.Error("a state plays a \"Clip\" or a \"BlendTree\", not both");
            if (s.IsBlendTree()) CheckBlendTree(*this, s.Blend, ctx);
            if (static_cast<int>(s.Blend.Children.size()) > maxBlendChildren)
                maxBlendChildren = static_cast<int>(s.Blend.Children.size());
            // -1 stands for no speed parameter, and also for one that failed its lookup.
            s.SpeedParameterIndex =
                s.SpeedParameter.empty()
                    ? -1
                    : Lookup(*this, s.SpeedParameter, "SpeedParameter", true, false, false, ctx);
            // Refilled by the transition loop below; without the clear, a second run would list
            // each transition twice.
            s.Transitions.clear();
        }
        // The first state is the default when none is named, and remains so after an unknown name,
        // which keeps the index from being -1.
        layer.DefaultIndex = 0;
        if (!layer.DefaultState.empty()) {
            layer.DefaultIndex = layer.FindState(layer.DefaultState);
            if (layer.DefaultIndex < 0) {
                ctx.Error("default state '" + layer.DefaultState + "' is not a state of the layer");
                layer.DefaultIndex = 0;
            }
        }

        layer.AnyStateTransitions.clear();
        for (std::size_t ti = 0; ti < layer.Transitions.size(); ++ti) {
            AnimatorTransition& t = layer.Transitions[ti];
            LoadScope atTransition(ctx, "transition '" + t.From + "' -> '" + t.To + "'");
            // Stays -1 for a transition from any state, which has no single source.
            t.FromIndex = -1;
            if (t.From == AnyStateName) {
                if (t.HasExitTime)
                    ctx.Error("a transition from " + AnyStateName + " cannot wait for an exit time");
                // Transitions are listed by their index, in file order. With Idle to Run, any
                // state to Hit and Idle to Jump, this list gets 1 and Idle's own list gets 0 and
                // 2.
                layer.AnyStateTransitions.push_back(static_cast<int>(ti));
            } else if ((t.FromIndex = layer.FindState(t.From)) < 0) {
                ctx.Error("unknown source state '" + t.From + "'");
            } else {
                layer.States[static_cast<std::size_t>(t.FromIndex)].Transitions.push_back(
                    static_cast<int>(ti));
            }
            t.ToIndex = layer.FindState(t.To);
            if (t.ToIndex < 0) ctx.Error("unknown destination state '" + t.To + "'");
            if (t.Duration < 0.0f) ctx.Error("the duration cannot be negative");
            if (t.ExitTime < 0.0f) ctx.Error("the exit time cannot be negative");
            // With neither a condition nor an exit time, nothing would ever hold the transition
            // back.
            if (!t.HasExitTime && t.Conditions.empty())
                ctx.Error("a transition needs conditions or an exit time, or it fires at once forever");
            for (AnimatorCondition& cond : t.Conditions) {
                using M = AnimatorConditionMode;
                // The mode decides the parameter type: If and IfNot need a Bool or Trigger,
                // Greater and Less a Float or Int, and the remaining modes an Int, since exact
                // comparison suits whole numbers.
                const bool boolMode = cond.Mode == M::If || cond.Mode == M::IfNot;
                const bool compare = cond.Mode == M::Greater || cond.Mode == M::Less;
                cond.ParameterIndex =
                    Lookup(*this, cond.Parameter, "a condition", compare, !boolMode, boolMode, ctx);
            }
        }
    }
    return ctx.Errors().size() == before;
}

} // namespace platform
