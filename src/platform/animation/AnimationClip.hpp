#pragma once
// AnimationClip: a data asset of keyframed bone rotations and positions with named events.
//
//   {"type": "AnimationClip", "Length": 1.0, "Loop": true, "RelativePositions": true,
//    "Curves": [{"Bone": "LeftUpperLeg",
//                "Rotations": [{"Time": 0, "Value": [-25, 0, 0]}, {"Time": 0.5, "Value": [20, 0, 0]}],
//                "Positions": [{"Time": 0, "Value": [0, -0.02, 0]}]}],
//    "RootMotion": {"Positions": [{"Time": 0, "Value": [0, 0, 0]}, {"Time": 1, "Value": [0, 0, 1.4]}]},
//    "Events": [{"Time": 0.5, "Name": "FootStep", "Text": "left"}]}
//
// Rotations are bone local rotations (Euler degrees or {x, y, z, w}); positions are bone
// local positions in metres, or offsets from the figure's rest positions when
// RelativePositions is set (so one clip fits figures of any size). Between keys rotations
// are slerped and positions lerped; before the first key and after the last, the nearest
// key holds. A looping clip should repeat its first key at Length.
// RootMotion is the movement of the character itself over the clip, in its own space, from
// where the clip starts; the animator applies it when asked to.

#include "platform/animation/HumanBodyBones.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct RotationKey {
    float Time = 0.0f; // seconds from the clip start
    glm::quat Value{1, 0, 0, 0};
    static void Describe(TypeInfo<RotationKey>& t);
};

struct PositionKey {
    float Time = 0.0f;
    glm::vec3 Value{0.0f}; // metres
    static void Describe(TypeInfo<PositionKey>& t);
};

struct BoneCurve {
    HumanBodyBones Bone = HumanBodyBones::LastBone;
    std::vector<RotationKey> Rotations; // empty: the clip leaves the rotation alone
    std::vector<PositionKey> Positions; // empty: the clip leaves the position alone
    static void Describe(TypeInfo<BoneCurve>& t);
};

struct RootMotionCurve {
    std::vector<PositionKey> Positions;
    std::vector<RotationKey> Rotations;
    static void Describe(TypeInfo<RootMotionCurve>& t);
    bool Empty() const { return Positions.empty() && Rotations.empty(); }
};

// An event calls the operation named Name on the behaviours of the animator's object, with
// Text (or Float, or Int) when the operation takes one argument of that kind.
struct AnimationEvent {
    float Time = 0.0f; // seconds from the clip start, 0..Length
    std::string Name;
    std::string Text;
    float Float = 0.0f;
    int Int = 0;
    static void Describe(TypeInfo<AnimationEvent>& t);
};

class AnimationClip {
  public:
    float Length = 1.0f; // seconds, > 0
    bool Loop = false;
    bool RelativePositions = false;
    std::vector<BoneCurve> Curves;
    RootMotionCurve RootMotion;
    std::vector<AnimationEvent> Events; // sorted by time once loaded

    static void Describe(TypeInfo<AnimationClip>& t);
    // Checks keys and events and indexes the curves. Code-built clips call it too.
    void OnLoaded(LoadContext& ctx);

    // Sampling at `time` seconds (clamped to 0..Length by the caller). False when the clip
    // does not animate that channel of the bone.
    bool SampleRotation(HumanBodyBones bone, float time, glm::quat& out) const;
    bool SamplePosition(HumanBodyBones bone, float time, glm::vec3& out) const;
    // Root motion at `time`: where the character is relative to the clip start.
    void SampleRoot(float time, glm::vec3& position, glm::quat& rotation) const;
    bool HasRootMotion() const { return !RootMotion.Empty(); }
    // Bit i set when bone i has a rotation (positions: PositionMask).
    std::uint32_t RotationMask() const { return rotationMask; }
    std::uint32_t PositionMask() const { return positionMask; }

  private:
    std::int16_t curveOf[BoneCount] = {};
    std::uint32_t rotationMask = 0;
    std::uint32_t positionMask = 0;
    bool indexed = false;
};

} // namespace platform
