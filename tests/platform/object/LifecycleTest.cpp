/*
 * Pins down when a behaviour's hooks run as objects are loaded, enabled, moved under other parents
 * and destroyed, and then how transforms and lookups behave. Recorder components append
 * "name.hook" entries to one shared journal, and the tests compare it whole or filtered. Because
 * the journal keeps growing, a test clears it just before the action it wants to see alone.
 * Waking, enabling and disabling show up at once, while Start, Update and deferred destruction
 * need a Step.
 */
#include "support/Probes.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;
using namespace testing_support;

namespace {

// Keeps the journal's order. The dot is part of the match, so asking for "Update" would not pick
// up a hook whose name merely ends in it, such as "LateUpdate".
std::vector<std::string> Only(const std::string& hook) {
    std::vector<std::string> out;
    for (auto& e : Journal())
        if (e.ends_with("." + hook)) out.push_back(e);
    return out;
}

// A missing entry gives -1, which compares as earlier than any real one. An order check therefore
// needs its entries proved present first, as the list of Starts does in the scene load test.
std::ptrdiff_t IndexOf(const std::string& entry) {
    auto& j = Journal();
    auto it = std::find(j.begin(), j.end(), entry);
    return it == j.end() ? -1 : it - j.begin();
}

// Entries carry the object's name unless Label is set, so the second recorder on B needs a label
// to be told apart from the first.
const char* ThreeObjectScene = R"({"objects": [
  {"name": "A", "components": [{"type": "Test::Recorder"}],
   "children": [{"name": "A1", "components": [{"type": "Test::Recorder"}]}]},
  {"name": "B", "components": [{"type": "Test::Recorder"}, {"type": "Test::Recorder", "Label": "B#2"}]}
]})";

} // namespace

TEST(Lifecycle, SceneLoadWakesEveryObjectBeforeAnyStart) {
    TestWorld w;
    w.WriteScene("Three", ThreeObjectScene);
    ASSERT_TRUE(w.Scenes().LoadScene("Three"));
    // File order, parents before children, each component's Awake then OnEnable.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable",
                                                   "B.Awake", "B.OnEnable", "B#2.Awake", "B#2.OnEnable"}));
    w.Step();
    EXPECT_EQ(Only("Start"), (std::vector<std::string>{"A.Start", "A1.Start", "B.Start", "B#2.Start"}));
    EXPECT_LT(IndexOf("B#2.Start"), IndexOf("A.Update")) << "every Start of the frame runs before any Update";
    EXPECT_EQ(Only("Update").size(), 4u);
}

TEST(Lifecycle, StartWaitsForTheFirstEnabledFrameAndRunsOnce) {
    TestWorld w;
    GameObject& go = w.World().CreateUnplaced("X", nullptr, nullptr);
    auto& r = go.AddComponent<Recorder>();
    // Disabled while still unplaced: on a placed, active object OnEnable would already have run.
    r.SetEnabled(false);
    w.World().Place({&go});
    w.RunFrames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"X.Awake"})) << "a disabled behaviour still wakes";
    r.SetEnabled(true);
    w.Step();
    // Switching off and on between two frames is journalled straight away, but must not bring a
    // second Start.
    r.SetEnabled(false);
    r.SetEnabled(true);
    w.Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"X.Awake", "X.OnEnable", "X.Start", "X.Update",
                                                   "X.OnDisable", "X.OnEnable", "X.Update"}));
}

TEST(Lifecycle, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
    TestWorld w;
    w.WriteScene("Three", ThreeObjectScene);
    ASSERT_TRUE(w.Scenes().LoadScene("Three"));
    w.Step();
    Journal().clear();
    GameObject* a = w.World().Find("A");
    a->SetActive(false);
    // No step is taken here: the hooks run inside SetActive, parent first.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.OnDisable", "A1.OnDisable"}));
    EXPECT_EQ(w.World().Find("A/A1"), nullptr) << "inactive objects are not found";
    Journal().clear();
    w.Step();
    EXPECT_EQ(Only("Update").size(), 2u) << "only B's two behaviours update";
    Journal().clear();
    a->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.OnEnable", "A1.OnEnable"}));
}

TEST(Lifecycle, ObjectMadeUnderAnInactiveParentWakesWhenTheParentActivates) {
    TestWorld w;
    GameObject& parent = w.Create("P");
    parent.SetActive(false);
    // Under an active parent the recorder would wake as soon as it was added; here even Awake has
    // to wait.
    GameObject& child = w.Create("C", &parent.transform());
    child.AddComponent<Recorder>();
    EXPECT_TRUE(Journal().empty());
    parent.SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
}

TEST(Lifecycle, ReparentingUnderAnInactiveObjectDisables) {
    TestWorld w;
    GameObject& off = w.Create("Off");
    off.SetActive(false);
    GameObject& go = w.Create("G");
    go.AddComponent<Recorder>();
    Journal().clear();
    // G itself is never switched off. Its new parent's state alone disables it, within the
    // SetParent call.
    go.transform().SetParent(&off.transform());
    EXPECT_FALSE(go.ActiveInHierarchy());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"G.OnDisable"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    TestWorld w;
    GameObject& go = w.Create("D");
    go.AddComponent<Recorder>();
    GameObject& child = w.Create("D1", &go.transform());
    // After the step the plain references point at destroyed objects, so from there on only the
    // Refs may be asked.
    Ref<GameObject> ref(&go), childRef(&child);
    w.World().Destroy(&go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    w.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_TRUE(ref.IsDangling());
    EXPECT_EQ(ref.Get(), nullptr);
    // D1 has no recorder, so its destruction leaves no entry.
    EXPECT_EQ(Only("OnDestroy"), (std::vector<std::string>{"D.OnDestroy"}));
}

TEST(Lifecycle, DestroyImmediateCallsDisableThenDestroyAndFreesRefs) {
    TestWorld w;
    GameObject& go = w.Create("E");
    auto& r = go.AddComponent<Recorder>();
    Ref<Recorder> ref(&r);
    Journal().clear();
    w.World().DestroyImmediate(&go);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"E.OnDisable", "E.OnDestroy"}));
}

TEST(Lifecycle, DestroyingAComponentLeavesTheObject) {
    TestWorld w;
    GameObject& go = w.Create("F");
    auto& r = go.AddComponent<Recorder>();
    w.Step();
    w.World().Destroy(&r);
    // This step carries out the deferred removal; the journal is cleared after it so that the next
    // step shows only whether the hook is still called.
    w.Step();
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    Journal().clear();
    w.Step();
    EXPECT_TRUE(Journal().empty()) << "a destroyed behaviour is no longer updated";
}

TEST(Lifecycle, BehaviourWithoutUpdateIsNotWalked) {
    EXPECT_EQ(HooksOf<Quiet>(), 0u);
    // The mask holds only Update, although Recorder also journals Awake, Start and others: those
    // hooks are not counted here.
    EXPECT_EQ(HooksOf<Recorder>(), static_cast<std::uint32_t>(HookUpdate));
}

TEST(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
    struct Spawner : Behaviour {
        bool spawned = false;
        void Update() override {
            // Without this guard the second step would spawn another object, and its entries would
            // upset the positions checked below.
            if (spawned) return;
            spawned = true;
            auto& go = world().CreateObject("Spawned");
            go.AddComponent<Recorder>();
        }
    };
    TestWorld w;
    w.Create("S").AddComponent<Spawner>();
    w.Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Spawned.Awake", "Spawned.OnEnable"}));
    w.Step();
    EXPECT_EQ(Journal().back(), "Spawned.Update");
    EXPECT_EQ(Journal()[2], "Spawned.Start");
}

TEST(Transform, WorldPoseFollowsParentsAndReparentingKeepsIt) {
    TestWorld w;
    GameObject& a = w.Create("A");
    GameObject& b = w.Create("B", &a.transform());
    a.transform().SetPosition({1, 2, 3});
    a.transform().SetRotation(QuatFromEuler({0, 90, 0}));
    b.transform().SetLocalPosition({0, 0, 1});
    // B's local (0, 0, 1) turns to (1, 0, 0) under A's yaw, and adding A's position (1, 2, 3)
    // gives (2, 2, 3).
    const glm::vec3 p = b.transform().Position();
    EXPECT_NEAR(p.x, 2.0f, 1e-5f) << "+Z local turns to +X under a 90 degree yaw";
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    // With true the world pose is kept, so the yaw that came from A must now be B's own, as the
    // angle check below confirms.
    b.transform().SetParent(nullptr, true);
    EXPECT_NEAR(glm::distance(b.transform().Position(), p), 0.0f, 1e-5f);
    EXPECT_EQ(w.World().Find("B"), &b);
    EXPECT_NEAR(b.transform().EulerAngles().y, 90.0f, 1e-3f);
}

TEST(Transform, FindAndLookupsByNameTagAndType) {
    TestWorld w;
    GameObject& a = w.Create("Root");
    GameObject& b = w.Create("Mid", &a.transform());
    GameObject& c = w.Create("Leaf", &b.transform());
    c.SetTag("Player");
    c.AddComponent<Recorder>();
    // A transform's path starts below itself, whereas the world's path begins with the root
    // object's name.
    EXPECT_EQ(a.transform().Find("Mid/Leaf"), &c.transform());
    EXPECT_EQ(w.World().Find("Root/Mid/Leaf"), &c);
    EXPECT_EQ(w.World().FindWithTag("Player"), &c);
    EXPECT_EQ(w.World().FindObjectOfType<Recorder>(), c.GetComponent<Recorder>());
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(), c.GetComponent<Recorder>());
    // The search upwards begins at the object itself, so Leaf's own transform is found before
    // Mid's.
    EXPECT_EQ(c.GetComponentInParent<Transform>(), &c.transform());
    // Switching off Mid also hides Leaf, whose recorder is then found only when inactive objects
    // are asked for.
    b.SetActive(false);
    EXPECT_EQ(w.World().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(w.World().FindObjectOfType<Recorder>(true), nullptr);
}

TEST(Transform, EulerAnglesRoundTrip) {
    for (glm::vec3 e :
         {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(-30, 45, 0), glm::vec3(80, 10, 5)}) {
        const glm::quat q = QuatFromEuler(e);
        const glm::quat back = QuatFromEuler(EulerFromQuat(q));
        // Rotations are compared, not angles, since 270 and -90 degrees are the same turn. The
        // absolute value is needed because q and -q are one rotation as well; the bound allows
        // about half a degree.
        EXPECT_GT(std::abs(glm::dot(q, back)), 0.99999f) << e.x << "," << e.y << "," << e.z;
    }
}
