#pragma once
// A small house built in code for the baby-care tests: a main camera to aim with, the game
// manager with the mother and her arms model, the environment facade with its two stations,
// the interaction manager with its anchors and buttons, and a baby with its needs checker,
// action trigger, anchors, crib and chair, and the level being played: an activity manager
// showing one activity with its task manager. Sounds are short clips on the null audio output;
// the activity's failure reactions and the task manager's per-task reactions are noted.

#include "support/TestHud.hpp"
#include "support/TestWav.hpp"
#include "support/TestWorld.hpp"

#include "babycare/ItemChecker.hpp"
#include "babycare/Items.hpp"
#include "babycare/PickableObjManager.hpp"
#include "core/ActionTrigger.hpp"
#include "core/GameManager.hpp"
#include "core/InstanceManager.hpp"
#include "core/TriggerEvents.hpp"
#include "level/Activity.hpp"
#include "level/ActivityManager.hpp"
#include "level/TaskManager.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "player/ControllerInputManager.hpp"
#include "player/HumanoidBehavior.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace babycare_test {

using namespace platform;

// Something that happened at a time since the fixture's clock was started.
struct Event {
    std::string What;
    double At;
};

class House {
  public:
    static constexpr double Dt = 1.0 / 60.0;
    inline static const char* const Ids[] = {"bottle", "pacifier", "plane", "train", "bear", "baby"};

    testing_support::TestWorld w;
    Nook::GameManager* gm = nullptr;
    GameObject* mother = nullptr;
    GameObject* arms = nullptr;
    GameObject* cam = nullptr;
    Nook::InstanceManager* env = nullptr;
    GameObject* wash = nullptr;
    GameObject* milk = nullptr;
    PickableObjManager* hands = nullptr;
    std::map<std::string, GameObject*> handAnchor;
    Button* pickUp = nullptr;
    Button* use = nullptr;
    Button* drop = nullptr;
    Text* label = nullptr;
    Animator* crosshair = nullptr;
    GameObject* baby = nullptr;
    ItemChecker* checker = nullptr;
    Nook::HumanoidBehavior* babyBody = nullptr;
    GameObject* crib = nullptr;
    GameObject* chair = nullptr;
    NullAudioBackend* audio = nullptr;
    std::vector<Event> events; // sounds, actions and level calls, in order
    Nook::ActivityManager* activities = nullptr;
    Nook::Activity* level = nullptr;
    TaskManager* tasks = nullptr;
    int failures = 0, progress = 0;
    std::unique_ptr<testing_support::TestHud> hud;
    std::string Error() const { return hud->Error(); } // the HUD's error line

    House() {
        for (const char* clip : {"coo1", "coo2", "happy", "cry"})
            testing_support::WriteWav(w.Content().Path() / "sounds" / (std::string(clip) + ".wav"),
                                      {.Seconds = 0.5});
        audio = dynamic_cast<NullAudioBackend*>(&w.Engine().System<AudioSystem>().Backend());
        w.Content().Write("assets/Crosshair.json", R"({"type": "AnimatorController",
            "Parameters": [{"Name": "isPickable", "Type": "Bool"}],
            "Layers": [{"Name": "Base", "States": [{"Name": "Idle"}]}]})");
        w.Content().Write("assets/Baby.json", R"({"type": "AnimatorController",
            "Parameters": [{"Name": "Action", "Type": "Bool"}],
            "Layers": [{"Name": "Base", "States": [{"Name": "None"}, {"Name": "Cry"}, {"Name": "Clap"},
                {"Name": "ToyJoy"}, {"Name": "sleep"}, {"Name": "baby_sit"}]}]})");

        cam = &w.Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 1, -10});
        cam->AddComponent<Camera>();

        mother = &w.Create("Mother");
        mother->SetTag("Player");
        mother->transform().SetPosition({40, 0, 0});
        mother->AddComponent<Nook::ControllerInputManager>();
        arms = &w.Create("Arms", &mother->transform());
        gm = &w.Create("GameManager").AddComponent<Nook::GameManager>();
        gm->Player = &mother->transform();
        gm->playerArms = arms;

        wash = &w.Create("WashStation");
        wash->AddComponent<Nook::TriggerEvents>();
        wash->SetActive(false);
        milk = &w.Create("MilkStation");
        milk->AddComponent<Nook::TriggerEvents>();
        milk->SetActive(false);
        env = &w.Create("Environment").AddComponent<Nook::InstanceManager>();
        env->WashStation = wash;
        env->MilkStation = milk;

        GameObject& ui = w.Create("Hud");
        pickUp = &w.Create("PickUpBtn", &ui.transform()).AddComponent<Button>();
        use = &w.Create("UseBtn", &ui.transform()).AddComponent<Button>();
        drop = &w.Create("DropBtn", &ui.transform()).AddComponent<Button>();
        label = &w.Create("ObjName", &ui.transform()).AddComponent<Text>();
        label->SetText(" ");
        crosshair = &w.Create("Crosshair", &ui.transform()).AddComponent<Animator>();
        crosshair->Controller = Controller("Crosshair");

        hands = &w.Create("Interaction").AddComponent<PickableObjManager>();
        float x = 0.0f;
        for (const char* id : Ids) {
            GameObject& anchor = w.Create(std::string(id) + "Container", &mother->transform());
            anchor.transform().SetLocalPosition({x += 0.5f, 1.2f, 0.3f});
            handAnchor[id] = &anchor;
        }
        hands->bottleContainer = handAnchor["bottle"];
        hands->pacifierContainer = handAnchor["pacifier"];
        hands->planeContainer = handAnchor["plane"];
        hands->trainContainer = handAnchor["train"];
        hands->bearContainer = handAnchor["bear"];
        hands->babyContainer = handAnchor["baby"];
        hands->pickUpBtn = pickUp;
        hands->useBtn = use;
        hands->dropBtn = drop;
        hands->objName = label;
        hands->aimAnimation = crosshair;
        hands->rayDistance = 30.0f;

        MakeBaby();

        MakeLevel();
        hud = std::make_unique<testing_support::TestHud>(w);
        ItemChecker::currentTask = "bottle";
        w.Step();
    }

    AssetRef<AnimatorController> Controller(const std::string& name) {
        LoadContext ctx;
        return w.Engine().Assets().Load<AnimatorController>(name, ctx);
    }

    // A floating pickable object with a body, a box and its item data.
    GameObject& Item(const std::string& name, const std::string& id, glm::vec3 at,
                     const std::string& tag = "Pickable") {
        GameObject& o = w.Create(name);
        o.SetTag(tag);
        o.transform().SetPosition(at);
        auto& body = o.AddComponent<Rigidbody>();
        body.UseGravity = false;
        o.AddComponent<BoxCollider>().Size = glm::vec3(0.4f);
        o.AddComponent<Items>().id = id;
        w.Create(name + "Part", &o.transform());
        return o;
    }
    Items& Data(GameObject& o) { return *o.GetComponent<Items>(); }

    void AimAt(const GameObject& o) { cam->transform().LookAt(o.transform().Position()); }
    void AimAway() { cam->transform().LookAt({0, 50, -10}); }

    // Hands over `o` as if it had been aimed at and the pick-up button pressed.
    void Hold(GameObject& o) {
        hands->currObj = &o;
        hands->PickThisObject();
        w.RunFor(0.15);
    }
    // Gives the held item to the baby as the use button does, and restarts the clock.
    void GiveHeld() {
        hands->baby = baby;
        StartClock();
        hands->UseThisObject();
        SampleSounds();
    }

    void StartClock() {
        clockStart = w.Time().TimeSinceStart();
        events.clear();
        lastAction = babyBody->ActionPerforming;
    }
    double Now() { return w.Time().TimeSinceStart() - clockStart; }
    // Runs frames for `seconds`, noting each new sound and each new baby action.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / Dt + 0.5);
        for (int i = 0; i < frames; ++i) {
            w.Step(Dt);
            SampleSounds();
            if (babyBody->ActionPerforming != lastAction) {
                lastAction = babyBody->ActionPerforming;
                events.push_back({"action " + lastAction, Now()});
            }
        }
    }
    // When `what` first happened; -1 when it never did.
    double FirstAt(const std::string& what) const {
        for (const Event& e : events)
            if (e.What == what) return e.At;
        return -1.0;
    }
    int CountOf(const std::string& what) const {
        int n = 0;
        for (const Event& e : events)
            n += e.What == what;
        return n;
    }

  private:
    double clockStart = 0.0;
    std::string lastAction;
    std::map<VoiceId, double> seen; // voice -> offset last frame

    void Note(const char* what, int& counter) {
        ++counter;
        events.push_back({what, Now()});
    }
    // A voice whose position went back to the start began a new clip in this frame.
    void SampleSounds() {
        for (VoiceId id = 1; id < 128; ++id) {
            const auto* v = audio->Find(id);
            if (!v || v->State == VoiceState::Stopped) {
                seen.erase(id);
                continue;
            }
            auto it = seen.find(id);
            if (it == seen.end() || v->Offset < it->second) events.push_back({"sound " + v->Clip, Now()});
            seen[id] = v->Offset;
        }
    }

    // Level 0 of a one-row table, shown; its tasks never run out, so every counted task
    // fires the per-task reactions.
    void MakeLevel() {
        GameObject& levelObj = w.Create("Level");
        level = &levelObj.AddComponent<Nook::Activity>();
        GameObject& taskObj = w.Create("Tasks", &levelObj.transform());
        tasks = &taskObj.AddComponent<TaskManager>();
        tasks->TaskRequired = 1000;
        level->TaskManager = &taskObj;
        level->OnFailed.AddListener([this] { Note("failed", failures); });
        tasks->OnCompleteEvent.AddListener([this] { Note("task counted", progress); });
        activities = &w.Create("Activities").AddComponent<Nook::ActivityManager>();
        activities->Activity.push_back({0, level});
        activities->NextActivity();
    }

    void MakeBaby() {
        baby = &Item("Baby", "baby", {-6, 1, 0}, "UseObject");
        Data(*baby).baby = true;
        baby->GetComponent<Rigidbody>()->IsKinematic = true;
        auto& voice = baby->AddComponent<AudioSource>();
        voice.PlayOnAwake = false;
        auto& anim = baby->AddComponent<Animator>();
        anim.Controller = Controller("Baby");
        babyBody = &baby->AddComponent<Nook::HumanoidBehavior>();
        baby->AddComponent<Nook::ActionTrigger>().Behavior = babyBody;
        checker = &baby->AddComponent<ItemChecker>();
        auto anchor = [&](const char* name, glm::vec3 local) {
            GameObject& a = w.Create(name, &baby->transform());
            a.transform().SetLocalPosition(local);
            return &a;
        };
        checker->bottleContainer = anchor("BabyBottle", {0.1f, 0.3f, 0.1f});
        checker->pacifierContainer = anchor("BabyPacifier", {0.0f, 0.4f, 0.1f});
        checker->planeToyContainer = anchor("BabyPlane", {0.2f, 0.2f, 0.1f});
        checker->trainToyContainer = anchor("BabyTrain", {-0.2f, 0.2f, 0.1f});
        checker->bearToyContainer = anchor("BabyBear", {0.0f, 0.1f, 0.2f});
        crib = &w.Create("Crib");
        crib->transform().SetPosition({-10, 0.5f, 5});
        checker->babyCrib = &w.Create("CribAnchor", &crib->transform());
        chair = &w.Create("Chair");
        chair->transform().SetPosition({-12, 0.5f, 5});
        checker->babyChair = &w.Create("ChairAnchor", &chair->transform());
        checker->cooSound1 = "coo1";
        checker->cooSound2 = "coo2";
        checker->happySound = "happy";
        checker->crySound = "cry";
    }
};

} // namespace babycare_test
