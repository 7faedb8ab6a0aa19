#pragma once
// Transform: the node of a game object in the hierarchy. Local pose is stored; world pose
// is derived on demand and cached until the node or one of its parents moves.
// Positions in metres, rotations as quaternions, Euler angles in degrees (applied Z, X, Y
// like the content tools expect: yaw about Y last).

#include "platform/object/Component.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

class Transform : public Component {
  public:
    Transform() = default;
    Transform(const Transform& other);

    // Local pose, relative to the parent.
    const glm::vec3& LocalPosition() const { return localPosition; }
    const glm::quat& LocalRotation() const { return localRotation; }
    const glm::vec3& LocalScale() const { return localScale; }
    glm::vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation); }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& r);
    void SetLocalScale(const glm::vec3& s);
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
    void SetLocalPose(const glm::vec3& p, const glm::quat& r);

    // World pose.
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    glm::vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& r);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    glm::mat4 LocalToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
        return glm::inverse(Rotation()) * world;
    }

    // Axes in world space: +Z forward, +X right, +Y up.
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    void SetForward(const glm::vec3& forward);

    void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void Translate(const glm::vec3& delta, bool worldSpace = false);

    // Hierarchy.
    Transform* Parent() const { return parent; }
    Transform& Root();
    void SetParent(Transform* newParent, bool keepWorldPose = true);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetSiblingIndex(std::size_t index);
    std::size_t SiblingIndex() const;
    std::size_t ChildCount() const { return children.size(); }
    Transform* GetChild(std::size_t i) const { return i < children.size() ? children[i] : nullptr; }
    const std::vector<Transform*>& Children() const { return children; }
    // "a/b/c" below this node; empty path names this node.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;

    // Bumped on every change of this node's world pose (also through a parent).
    std::uint64_t ChangeStamp() const;

  private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void UpdateWorld() const;

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1, 0, 0, 0};
    glm::vec3 localScale{1.0f};
    Transform* parent = nullptr;
    std::vector<Transform*> children;

    mutable bool dirty = true;
    mutable glm::vec3 worldPosition{0.0f};
    mutable glm::quat worldRotation{1, 0, 0, 0};
    mutable glm::vec3 worldScale{1.0f};
    std::uint64_t stamp = 0;
};

} // namespace platform
