/*
 * Stores position, rotation and scale relative to the parent and derives the world pose from them
 * when it is asked for. Setters change the local values and call MarkDirty, which flags the
 * subtree; world getters call UpdateWorld, which brings the ancestors up to date first.
 * World-space setters convert through the parent's world pose and store only local values. Changes
 * of parent or sibling order are also reported to the World.
 */
#include "platform/object/Transform.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"

#include <glm/gtx/euler_angles.hpp>

#include <algorithm>

namespace platform {

namespace {
std::uint64_t g_stampCounter = 0;
}

glm::quat QuatFromEuler(const glm::vec3& d) {
    // Roll about Z first, then pitch about X, then yaw about Y.
    const glm::vec3 r = glm::radians(d);
    // The rightmost factor acts first. Angles come in degrees: (0, 90, 0) turns +Z to +X.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    // Inverse of QuatFromEuler (Y * X * Z order), angles wrapped to [0, 360).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float x, y, z;
    // m = Ry * Rx * Rz; m[2] is the rotated Z axis.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    x = std::asin(sx);
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near a pitch of 90 or -90 degrees yaw and roll turn about the same axis, so only their
        // combination can be recovered. Roll is set to 0 and yaw takes it all: (90, 30, 10) comes
        // back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        deg[i] = std::fmod(deg[i], 360.0f);
        // For example, -30 becomes 330. The next line turns values just under 360 into 0, so that
        // rounding noise around zero does not read as a full turn.
        if (deg[i] < 0) deg[i] += 360.0f;
        if (deg[i] >= 359.9999f) deg[i] = 0.0f;
    }
    return deg;
}

Transform::Transform(const Transform& other)
    : Component(other), localPosition(other.localPosition), localRotation(other.localRotation),
      localScale(other.localScale) {}

void Transform::MarkDirty() {
    // The stamp moves even when the node is already dirty, because ChangeStamp must see every
    // change.
    stamp = ++g_stampCounter;
    if (dirty) return; // descendants of a dirty node are dirty already
    dirty = true;
    for (Transform* c : children)
        c->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!dirty) return;
    if (parent) {
        // Cleaning the parent first means no clean node ever sits below a dirty one, which the
        // early return in MarkDirty relies on.
        parent->UpdateWorld();
        worldRotation = parent->worldRotation * localRotation;
        worldScale = parent->worldScale * localScale;
        // The offset is scaled, then rotated, in the parent's frame. Scales multiply axis by axis,
        // so skew from a rotated child under an uneven scale is not represented.
        worldPosition = parent->worldPosition + parent->worldRotation * (parent->worldScale * localPosition);
    } else {
        worldRotation = localRotation;
        worldScale = localScale;
        worldPosition = localPosition;
    }
    dirty = false;
}

std::uint64_t Transform::ChangeStamp() const {
    std::uint64_t s = 0;
    for (const Transform* t = this; t; t = t->parent)
        s = std::max(s, t->stamp);
    return s;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& r) {
    localRotation = glm::normalize(r);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale = s;
    MarkDirty();
}
void Transform::SetLocalPose(const glm::vec3& p, const glm::quat& r) {
    localPosition = p;
    localRotation = glm::normalize(r);
    MarkDirty();
}

glm::vec3 Transform::Position() const {
    UpdateWorld();
    return worldPosition;
}
glm::quat Transform::Rotation() const {
    UpdateWorld();
    return worldRotation;
}
glm::vec3 Transform::LossyScale() const {
    UpdateWorld();
    return worldScale;
}

static glm::vec3 SafeDivide(const glm::vec3& v, const glm::vec3& s) {
    glm::vec3 r;
    for (int i = 0; i < 3; ++i)
        r[i] = std::abs(s[i]) > 1e-12f ? v[i] / s[i] : 0.0f;
    return r;
}

void Transform::SetPosition(const glm::vec3& p) {
    if (parent) {
        parent->UpdateWorld();
        // Undoes UpdateWorld's steps in reverse. With an unrotated parent at x = 10 and scale 2, a
        // target of x = 14 gives local x = (14 - 10) / 2 = 2.
        localPosition =
            SafeDivide(glm::inverse(parent->worldRotation) * (p - parent->worldPosition), parent->worldScale);
    } else {
        localPosition = p;
    }
    MarkDirty();
}

void Transform::SetRotation(const glm::quat& r) {
    if (parent) {
        parent->UpdateWorld();
        localRotation = glm::normalize(glm::inverse(parent->worldRotation) * r);
    } else {
        localRotation = glm::normalize(r);
    }
    MarkDirty();
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    SetPosition(p);
    SetRotation(r);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    glm::mat4 m = glm::mat4_cast(worldRotation);
    // Scaling the columns puts scale before rotation, so the matrix maps points as TransformPoint
    // does.
    m[0] *= worldScale.x;
    m[1] *= worldScale.y;
    m[2] *= worldScale.z;
    m[3] = glm::vec4(worldPosition, 1.0f);
    return m;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    UpdateWorld();
    return worldPosition + worldRotation * (worldScale * local);
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    UpdateWorld();
    return SafeDivide(glm::inverse(worldRotation) * (world - worldPosition), worldScale);
}

void Transform::SetForward(const glm::vec3& forward) {
    // A direction shorter than about 1e-6 cannot be normalized; the rotation stays as it is.
    if (glm::dot(forward, forward) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 up(0, 1, 0);
    // Looking almost straight up or down, the Y axis no longer fixes the roll. The substitute is
    // where the top of an object facing +Z ends up when it pitches there: -Z when looking up, +Z
    // when looking down.
    if (std::abs(glm::dot(f, up)) > 0.9999f) up = glm::vec3(0, 0, f.y > 0 ? -1 : 1);
    // quatLookAtLH builds a rotation whose +Z looks along f.
    SetRotation(glm::quatLookAtLH(f, up));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 d = target - Position();
    // A target at the object's own position gives no direction, so nothing changes.
    if (glm::dot(d, d) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(d);
    glm::vec3 u = up;
    if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f) u = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(f, u));
}

void Transform::Rotate(const glm::vec3& euler, bool worldSpace) {
    // Multiplying on the left turns about the world axes, on the right about the object's own
    // axes.
    const glm::quat q = QuatFromEuler(euler);
    if (worldSpace)
        SetRotation(q * Rotation());
    else
        SetLocalRotation(localRotation * q);
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    // A local delta follows the object's rotation but not its scale, so its length stays in world
    // units.
    SetPosition(Position() + (worldSpace ? delta : Rotation() * delta));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent)
        t = t->parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent) return;
    if (newParent && newParent->IsChildOf(*this)) return; // would make a cycle
    // The world pose must be read before the links change, since afterwards it would be computed
    // from the new parent.
    const glm::vec3 p = Position();
    const glm::quat r = Rotation();
    const glm::vec3 s = LossyScale();
    Transform* oldParent = parent;
    if (parent) {
        auto& siblings = parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent = newParent;
    if (parent) parent->children.push_back(this);
    dirty = false; // force a full propagation below
    MarkDirty();
    if (keepWorldPose) {
        SetPositionAndRotation(p, r);
        const glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent of scale 2 gives local scale 3.
        localScale = SafeDivide(s, ps);
        MarkDirty();
    }
    // Comes last, so the world sees the finished links and pose.
    gameObject().world().Reparent(gameObject(), oldParent, newParent);
}

std::size_t Transform::SiblingIndex() const {
    if (!parent) {
        Scene* scene = gameObject().GetScene();
        if (!scene) return 0;
        auto it = std::find(scene->Roots.begin(), scene->Roots.end(), &gameObject());
        return static_cast<std::size_t>(it - scene->Roots.begin());
    }
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<std::size_t>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    auto move = [&](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // The index counts positions after the item was taken out: moving A to 1 in A, B, C gives
        // B, A, C. Larger values are cut to the end, which SetAsLastSibling uses by passing the
        // largest size_t.
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), item);
    };
    if (parent) {
        move(parent->children, this);
    } else if (Scene* scene = gameObject().GetScene()) {
        move(scene->Roots, &gameObject());
    }
    gameObject().world().StructureChanged();
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}
void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so a leading or doubled slash has no effect and an empty path
        // returns this transform.
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        if (part == "..") {
            // Above a root there is no parent, so the search ends with null.
            next = node->parent;
        } else {
            for (Transform* c : node->children)
                if (c->gameObject().Name() == part) {
                    // The first child of that name wins; a later sibling with the same name is not
                    // tried if the rest of the path fails.
                    next = c;
                    break;
                }
        }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<Transform*>(node);
}

} // namespace platform
