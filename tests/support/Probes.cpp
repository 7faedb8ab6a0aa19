/*
 * Makes the test types known to the platform's type registry, so that they can be reached by name.
 * Each Describe ties names to the members of its type, and RegisterTestTypes enters the types in
 * the global registry under the Test:: prefix. The journal is a separate list of lines, shared by
 * all callers.
 */
#include "support/Probes.hpp"

namespace testing_support {

std::vector<std::string>& Journal() {
    // Created on the first call and kept for the whole process, so entries stay until a caller
    // clears them.
    static std::vector<std::string> journal;
    return journal;
}

void Recorder::Describe(platform::TypeInfo<Recorder>& t) {
    t.Field("Label", &Recorder::Label);
    t.Field("Count", &Recorder::Count);
    t.Field("Speed", &Recorder::Speed);
    t.Field("Flag", &Recorder::Flag);
    t.Field("Offset", &Recorder::Offset);
    t.Field("Words", &Recorder::Words);
    t.Field("Other", &Recorder::Other);
    t.Field("Node", &Recorder::Node);
    t.Field("Peer", &Recorder::Peer);
    t.Field("Others", &Recorder::Others);
    t.Field("State", &Recorder::State);
    t.Field("OnFire", &Recorder::OnFire);
    t.Operation<&Recorder::Fire>("Fire");
    t.Operation<&Recorder::SetCount>("SetCount");
    t.Operation<&Recorder::Say>("Say");
    t.Operation<&Recorder::Pair>("Pair");
    t.Operation<&Recorder::Point>("Point");
    t.Operation<&Recorder::Poke>("Poke");
    t.Operation<&Recorder::Shift>("Shift");
}

void TestAction::Describe(platform::TypeInfo<TestAction>& t) {
    t.Field("Weight", &TestAction::Weight);
}

void SayAction::Describe(platform::TypeInfo<SayAction>& t) {
    t.Field("Text", &SayAction::Text);
}

void TestState::Describe(platform::TypeInfo<TestState>& t) {
    t.Field("Name", &TestState::Name);
    t.Field("Next", &TestState::Next);
    t.Field("Actions", &TestState::Actions);
}

void RegisterTestTypes() {
    auto& r = platform::TypeRegistry::Global();
    platform::RegisterAsset<TestAction>(r, "Test::Action");
    // Names TestAction as the base, which is registered just before.
    platform::RegisterAsset<SayAction, TestAction>(r, "Test::SayAction");
    platform::RegisterAsset<TestState>(r, "Test::State");
    r.Register<Recorder, platform::Behaviour>("Test::Recorder");
    r.Register<Quiet, platform::Behaviour>("Test::Quiet");
}

} // namespace testing_support
