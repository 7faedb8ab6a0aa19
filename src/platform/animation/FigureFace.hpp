#pragma once
// FigureFace: picks the face a HumanoidFigure shows from what its Animator plays. Each frame
// it looks up the animator state (the one being faded to, during a transition) in `States`
// and shows that expression on the head; a state not listed shows Neutral. With BlinkEvery
// above 0 a neutral face shuts its eyes for a moment now and then.
//
// Content: {"type": "FigureFace", "States": [{"State": "Cry", "Expression": "Cry"}],
//           "BlinkEvery": 4}
// on the object that holds the Animator and the figure's bones.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <string>
#include <vector>

namespace platform {

// The head part's variants, in the order HumanoidFigure builds them.
enum class FaceExpression { Neutral, Cry, Joy, Sleep };
inline constexpr const char* FaceExpressionNames[] = {"Neutral", "Cry", "Joy", "Sleep"};
template <> struct EnumNames<FaceExpression> {
    static constexpr const char* const* Names = FaceExpressionNames;
    static constexpr int Count = 4;
};

struct FaceForState {
    std::string State; // an animator state's name, or "<layer>.<state>"
    FaceExpression Expression = FaceExpression::Neutral;
    static void Describe(TypeInfo<FaceForState>& t);
};

class FigureFace : public Behaviour {
  public:
    std::vector<FaceForState> States;
    float BlinkEvery = 0.0f;                    // seconds between blinks; 0: never
    static constexpr float BlinkLength = 0.12f; // seconds

    static void Describe(TypeInfo<FigureFace>& t);
    void Update() override;

    // What the face shows now (after the last Update).
    FaceExpression Current() const { return current; }

  private:
    FaceExpression current = FaceExpression::Neutral;
    float sinceBlink = 0.0f;
};

} // namespace platform
