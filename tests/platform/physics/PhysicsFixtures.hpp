/*
 * Builds a ready-made physics scene inside a TestWorld and logs the callbacks an object receives.
 * Static boxes go into the running world directly, while bodies are assembled outside it and
 * placed once complete. The probe writes to a journal owned by the test, which has to outlive the
 * probe.
 */
#pragma once
// Small scene builders and probes shared by the physics tests.

#include "support/TestWorld.hpp"

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

#include <string>
#include <vector>

namespace physics_test {

// Records trigger and mouse events as "<object>.Enter <other object>".
class TriggerProbe : public platform::Behaviour {
  public:
    // Not owned; while it is null the callbacks record nothing.
    std::vector<std::string>* Journal = nullptr;
    void OnTriggerEnter(platform::Collider& other) override { Note("Enter", other); }
    void OnTriggerExit(platform::Collider& other) override { Note("Exit", other); }
    void OnMouseDown() override {
        if (Journal) Journal->push_back(ObjectName() + ".MouseDown");
    }

  private:
    void Note(const char* what, platform::Collider& other) {
        if (Journal) Journal->push_back(ObjectName() + "." + what + " " + other.ObjectName());
    }
};

inline platform::GameObject& StaticBox(testing_support::TestWorld& w, const std::string& name,
                                       const glm::vec3& position, const glm::vec3& size) {
    platform::GameObject& go = w.Create(name);
    go.transform().SetPosition(position);
    go.AddComponent<platform::BoxCollider>().Size = size;
    // Size is set after the collider was added, so Refresh applies it now instead of at the next
    // step.
    go.GetComponent<platform::BoxCollider>()->Refresh();
    return go;
}

// The centre at y = -0.5 with a height of 1 puts the top face at y = 0, so a 1 m box rests with
// its centre at 0.5.
inline platform::GameObject& Floor(testing_support::TestWorld& w) {
    return StaticBox(w, "Floor", {0, -0.5f, 0}, {20, 1, 20});
}

// A dynamic 1 m box (or kinematic with `kinematic`) whose pose is set before it joins the world.
inline platform::Rigidbody& BodyBox(testing_support::TestWorld& w, const std::string& name,
                                    const glm::vec3& position, bool kinematic = false) {
    platform::GameObject& go = w.World().CreateUnplaced(name, nullptr, nullptr);
    go.transform().SetPosition(position);
    auto& rb = go.AddComponent<platform::Rigidbody>();
    rb.IsKinematic = kinematic;
    go.AddComponent<platform::BoxCollider>();
    w.World().Place({&go});
    return rb;
}

inline platform::PhysicsWorld& PhysicsOf(testing_support::TestWorld& w) {
    return w.Engine().System<platform::PhysicsWorld>();
}

} // namespace physics_test
