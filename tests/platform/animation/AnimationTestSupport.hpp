#pragma once
// Shared pieces of the animation tests: a world with clip and controller files written into
// its content folder, a recording state behaviour and an event receiver.

#include "support/TestWorld.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/animation/HumanoidFigure.hpp"
#include "platform/animation/StateMachineBehaviour.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/AssetDatabase.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace animation_test {

// Every callback of every instance, as "Enter:<Label>", in call order.
struct CallLog {
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(Lines());
        return out;
    }
};

class RecordingBehaviour : public platform::StateMachineBehaviour {
  public:
    std::string Label;
    bool DestroyOnEnter = false;
    RecordingBehaviour() { ++Live(); }
    ~RecordingBehaviour() override { --Live(); }
    static int& Live() {
        static int live = 0;
        return live;
    }
    static void Describe(platform::TypeInfo<RecordingBehaviour>& t) {
        t.Field("Label", &RecordingBehaviour::Label);
        t.Field("DestroyOnEnter", &RecordingBehaviour::DestroyOnEnter);
    }
    void OnStateEnter(platform::Animator& a, const platform::AnimatorStateInfo&, int) override;
    void OnStateUpdate(platform::Animator&, const platform::AnimatorStateInfo&, int) override {
        CallLog::Lines().push_back("Update:" + Label);
    }
    void OnStateMove(platform::Animator&, const platform::AnimatorStateInfo&, int) override {
        CallLog::Lines().push_back("Move:" + Label);
    }
    void OnStateExit(platform::Animator&, const platform::AnimatorStateInfo&, int) override {
        CallLog::Lines().push_back("Exit:" + Label);
    }
};

// Steers its character in the move callback, as a behaviour that turns a character itself
// would: a fixed turn per call, and the root motion it was offered, summed.
class TurningBehaviour : public platform::StateMachineBehaviour {
  public:
    float DegreesPerMove = 1.0f;
    static glm::vec3& OfferedMotion() {
        static glm::vec3 sum{0.0f};
        return sum;
    }
    static void Describe(platform::TypeInfo<TurningBehaviour>& t) {
        t.Field("DegreesPerMove", &TurningBehaviour::DegreesPerMove);
    }
    void OnStateMove(platform::Animator& a, const platform::AnimatorStateInfo&, int) override;
};

class EventReceiver : public platform::Behaviour {
  public:
    std::vector<std::string> Calls;
    void Step(const std::string& foot) { Calls.push_back("Step " + foot); }
    void Ping() { Calls.push_back("Ping"); }
    void Volume(float v) { Calls.push_back("Volume " + std::to_string(v)); }
    static void Describe(platform::TypeInfo<EventReceiver>& t) {
        t.Operation("Step", &EventReceiver::Step);
        t.Operation("Ping", &EventReceiver::Ping);
        t.Operation("Volume", &EventReceiver::Volume);
    }
};

void RegisterTestTypes();

// A clip that turns the hips about Y from 0 to `degrees` over its length.
std::string HipsTurnClip(float length, bool loop, float degrees = 90.0f, const std::string& events = "[]");

class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() { RegisterTestTypes(); }

    void WriteAsset(const std::string& name, const std::string& json) {
        w.Content().Write("assets/" + name + ".json", json);
    }
    platform::AssetRef<platform::AnimatorController> LoadController(const std::string& name);
    // A figure with an animator playing `controller`.
    platform::Animator& MakeAnimator(const platform::AssetRef<platform::AnimatorController>& controller,
                                     const std::string& name = "Figure");

    testing_support::TestWorld w;
};

} // namespace animation_test
