#pragma once
// Small components for engine tests: they record their lifecycle calls and expose fields
// and operations of every kind that content can set and call.

#include "platform/object/Component.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/runtime/Routine.hpp"
#include "platform/scene/AssetDatabase.hpp"

#include <string>
#include <vector>

namespace testing_support {

// Global call journal: "<label>.<Hook>".
std::vector<std::string>& Journal();

// Data assets for the asset tests: states that name each other (in loops) and hold a list
// of actions of an abstract type, filled with concrete ones.
class TestAction {
  public:
    virtual ~TestAction() = default;
    virtual std::string What() const = 0;
    int Weight = 1;
    static void Describe(platform::TypeInfo<TestAction>& t);
};

class SayAction : public TestAction {
  public:
    std::string Text;
    std::string What() const override { return "say " + Text; }
    static void Describe(platform::TypeInfo<SayAction>& t);
};

class TestState {
  public:
    std::string Name;
    platform::AssetRef<TestState> Next;
    std::vector<platform::AssetRef<TestAction>> Actions;
    static void Describe(platform::TypeInfo<TestState>& t);
};

class Recorder : public platform::Behaviour {
  public:
    std::string Label;
    int Count = 0;
    float Speed = 1.5f;
    bool Flag = false;
    glm::vec3 Offset{0.0f};
    std::vector<std::string> Words;
    platform::Ref<platform::GameObject> Other;
    platform::Ref<platform::Transform> Node;
    platform::Ref<Recorder> Peer;
    std::vector<platform::Ref<platform::GameObject>> Others;
    platform::AssetRef<TestState> State;
    platform::EventList OnFire;

    static void Describe(platform::TypeInfo<Recorder>& t);
    const std::string& Name() const { return Label.empty() ? ObjectName() : Label; }
    void Note(const char* hook) { Journal().push_back(Name() + "." + hook); }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Fire() { Journal().push_back(Name() + ".Fire"); }
    void SetCount(int n) {
        Count = n;
        Journal().push_back(Name() + ".SetCount " + std::to_string(n));
    }
    void Say(std::string s) { Journal().push_back(Name() + ".Say " + s); }
    void Pair(int a, float b) {
        Journal().push_back(Name() + ".Pair " + std::to_string(a) + " " + std::to_string(b));
    }
    void Point(platform::GameObject* go) {
        Journal().push_back(Name() + ".Point " + (go ? go->Name() : "null"));
    }
    void Poke(Recorder* r) { Journal().push_back(Name() + ".Poke " + (r ? r->Name() : "null")); }
    void Shift(glm::vec3 v) { Offset = v; }
};

// A behaviour with no per-frame hooks: it must cost nothing per frame.
class Quiet : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<Quiet>&) {}
};

void RegisterTestTypes();

} // namespace testing_support
