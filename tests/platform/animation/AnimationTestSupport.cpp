/*
 * Supplies the helper bodies behind the animation tests: state behaviours that leave traces in
 * shared static storage, the clip text generator, and the steps from asset name to playing figure.
 * A test writes its files, loads a controller, makes an animator from it and then steps the world.
 * The test types must be registered before a controller naming them is loaded, which the fixture's
 * constructor takes care of.
 */
#include "platform/animation/AnimationTestSupport.hpp"

#include "platform/object/World.hpp"

namespace animation_test {

using namespace platform;

void RecordingBehaviour::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) {
    CallLog::Lines().push_back("Enter:" + Label);
    // Destroys the animator's own object from inside its callback. The log line is written first,
    // and nothing after this may touch the animator or this behaviour.
    if (DestroyOnEnter) a.world().DestroyImmediate(&a.gameObject());
}

void TurningBehaviour::OnStateMove(Animator& a, const AnimatorStateInfo&, int) {
    a.transform().Rotate({0.0f, DegreesPerMove, 0.0f});
    // The sum is static, shared by all instances, and nothing here resets it, so a test that reads
    // it has to clear it first.
    OfferedMotion() += a.DeltaPosition();
}

void RegisterTestTypes() {
    auto& registry = TypeRegistry::Global();
    // The strings are the names that controller files use under "type"; changing one breaks the
    // JSON that refers to it.
    registry.Register<RecordingBehaviour, StateMachineBehaviour>("AnimationTest::RecordingBehaviour");
    registry.Register<TurningBehaviour, StateMachineBehaviour>("AnimationTest::TurningBehaviour");
    registry.Register<EventReceiver, Behaviour>("AnimationTest::EventReceiver");
}

// `events` is pasted in unchanged and must be a complete JSON array. A length of 1 with 90 degrees
// yields a key of [0, 0, 0] at time 0 and one of [0, 90, 0] at time 1.
std::string HipsTurnClip(float length, bool loop, float degrees, const std::string& events) {
    return R"({"type": "AnimationClip", "Length": )" + std::to_string(length) + R"(, "Loop": )" +
           (loop ? "true" : "false") +
           R"(, "Curves": [{"Bone": "Hips", "Rotations": [{"Time": 0, "Value": [0, 0, 0]},
           {"Time": )" +
           std::to_string(length) + R"(, "Value": [0, )" + std::to_string(degrees) + R"(, 0]}]}],
           "Events": )" +
           events + "}";
}

AssetRef<AnimatorController> AnimatorTest::LoadController(const std::string& name) {
    LoadContext ctx;
    // The loader reports problems through the context instead of stopping the test, so they are
    // passed on as failures here.
    auto controller = w.Engine().Assets().Load<AnimatorController>(name, ctx);
    for (const std::string& e : ctx.Errors())
        ADD_FAILURE() << e;
    return controller;
}

Animator& AnimatorTest::MakeAnimator(const AssetRef<AnimatorController>& controller,
                                     const std::string& name) {
    GameObject& go = w.Create(name);
    HumanoidFigure::Build(go, FigureProportions::Adult());
    Animator& animator = go.AddComponent<Animator>();
    animator.Controller = controller;
    return animator;
}

} // namespace animation_test
