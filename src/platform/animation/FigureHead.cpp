// The head of a HumanoidFigure: skull, ears, hair, glasses and a face in four expressions.
// Face features sit on the skull's surface, so they follow any head width.

#include "platform/animation/FigureFace.hpp"
#include "platform/animation/FigureShapes.hpp"
#include "platform/animation/HumanoidFigure.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

using namespace figure_shapes;

// One bit per expression, so that a single shape can belong to several faces by or-ing them.
constexpr int Bit(FaceExpression e) {
    return 1 << static_cast<int>(e);
}
// Shut is the bit of Sleep, which FigureFace also picks for a blink, so shapes marked with it
// serve both.
constexpr int Neutral = Bit(FaceExpression::Neutral), Cry = Bit(FaceExpression::Cry),
              Joy = Bit(FaceExpression::Joy), Shut = Bit(FaceExpression::Sleep);

const glm::vec4 Lips{0.72f, 0.36f, 0.38f, 1.0f};
const glm::vec4 OpenMouth{0.32f, 0.08f, 0.10f, 1.0f};
const glm::vec4 Tongue{0.95f, 0.50f, 0.55f, 1.0f};
const glm::vec4 White{0.97f, 0.97f, 0.95f, 1.0f};
const glm::vec4 Lash{0.14f, 0.10f, 0.10f, 1.0f};
const glm::vec4 TearBlue{0.55f, 0.80f, 1.0f, 1.0f};
const glm::vec4 Sparkle{1.0f, 0.92f, 0.35f, 1.0f};
const glm::vec4 Frame{0.16f, 0.16f, 0.19f, 1.0f};

// A rod from `a` to `b` (a capsule whose caps reach both ends).
BoneShape Segment(glm::vec3 a, glm::vec3 b, float radius, glm::vec4 color, int shownIn = 0) {
    const glm::vec3 along = b - a;
    // Two points that coincide give no direction to divide by, so such a rod stays upright.
    const float length = glm::length(along);
    const glm::quat turn = length > 1e-6f ? glm::quat(glm::vec3(0, 1, 0), along / length) : Upright;
    // A radius is added at each end: points 0.2 apart with radius 0.01 make a capsule 0.22 long,
    // centred halfway.
    return Capsule(radius, length + 2.0f * radius, 0.5f * (a + b), color, turn, shownIn);
}

// An ellipsoid that must be centred on x = 0, since FrontZ does not look at Center.x.
struct Skull {
    glm::vec3 Center, Radii;
    // The front surface's depth at (x, y); the rim where the face turns away past it.
    float FrontZ(float x, float y) const {
        // Solves the ellipsoid for z. At centre height and 0.6 of the half width the depth is 0.8
        // of Radii.z; past the outline the clamp keeps the root real.
        const float dx = x / Radii.x, dy = (y - Center.y) / Radii.y;
        return Center.z + Radii.z * std::sqrt(std::max(0.0f, 1.0f - dx * dx - dy * dy));
    }
    // The lift goes straight forward along z, not along the surface normal; a negative one sinks
    // the shape into the skull.
    glm::vec3 OnFace(float x, float y, float lift) const { return {x, y, FrontZ(x, y) + lift}; }
};

// Three rods through the face surface: a smile when `bend` is above 0, a frown below.
void Arc(std::vector<BoneShape>& out, const Skull& s, float y, float halfWidth, float bend, float radius,
         float lift, glm::vec4 color, int shownIn) {
    // The middle rod is level and takes 0.4 of the width; the outer two start at its ends and
    // climb or drop by `bend`. Each joint is placed on the skull by itself, so the line bends with
    // the face.
    const float inner = 0.4f * halfWidth;
    out.push_back(Segment(s.OnFace(-inner, y, lift), s.OnFace(inner, y, lift), radius, color, shownIn));
    for (float side : {-1.0f, 1.0f})
        out.push_back(Segment(s.OnFace(side * inner, y, lift), s.OnFace(side * halfWidth, y + bend, lift),
                              radius, color, shownIn));
}

// `hh` is the head's height and the unit for the offsets here. A style without a case adds no
// hair.
void AddHair(std::vector<BoneShape>& out, const FigureProportions& p, const Skull& s, float hh) {
    const glm::vec3 r = s.Radii;
    const glm::vec4 hair = p.HairColor;
    // A slightly larger copy of the skull, flattened and moved back so that the face stays clear.
    // With a skull depth of 0.4 hh and `grow` at 1.07, its front reaches 0.388 hh against the
    // skull's 0.42 hh.
    auto cap = [&](float grow, float squash, float y) {
        out.push_back(Sphere({r.x * grow, r.y * squash, r.z * grow}, {0, y, s.Center.z - 0.06f * hh}, hair));
    };
    switch (p.Hair) {
    // Preset has no look of its own here and gets the bun.
    case HairStyle::Preset:
    case HairStyle::Bun:
        cap(1.07f, 0.8f, 0.66f * hh);
        out.push_back(Sphere(glm::vec3(0.17f * hh), {0, 0.84f * hh, -r.z - 0.02f * hh}, hair));
        break;
    case HairStyle::Ponytail:
        cap(1.07f, 0.8f, 0.66f * hh);
        out.push_back(Sphere(glm::vec3(0.09f * hh), {0, 0.76f * hh, -r.z - 0.01f * hh}, hair));
        // The turn about X tips the top forward to the knot and swings the lower end back, away
        // from the head.
        out.push_back(Capsule(0.08f * hh, 0.55f * hh, {0, 0.5f * hh, -r.z - 0.1f * hh}, hair,
                              glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0))));
        break;
    case HairStyle::Curls: {
        cap(1.1f, 0.84f, 0.66f * hh);
        // Big curls round the crown and the back, clear of the face.
        const glm::vec3 curls[] = {{0, 1.0f, -0.06f},      {0.24f, 0.92f, -0.04f},  {-0.24f, 0.92f, -0.04f},
                                   {0.34f, 0.72f, -0.12f}, {-0.34f, 0.72f, -0.12f}, {0.3f, 0.5f, -0.22f},
                                   {-0.3f, 0.5f, -0.22f},  {0, 0.8f, -0.34f},       {0.16f, 0.48f, -0.36f},
                                   {-0.16f, 0.48f, -0.36f}};
        // The centres are in head heights, not skull radii, so the curls do not move apart on a
        // wider head.
        for (const glm::vec3& c : curls)
            out.push_back(Sphere(glm::vec3(0.15f * hh), c * hh, hair));
        break;
    }
    case HairStyle::Bald:
        for (float side : {-1.0f, 1.0f})
            out.push_back(Sphere({0.08f * hh, 0.12f * hh, 0.2f * hh},
                                 {side * r.x * 0.93f, 0.55f * hh, -0.12f * hh}, hair));
        // Joins the two side patches round the back, leaving the crown bare.
        out.push_back(Sphere({0.26f * hh, 0.11f * hh, 0.1f * hh}, {0, 0.5f * hh, -r.z * 0.92f}, hair));
        break;
    case HairStyle::Tuft:
        cap(1.02f, 0.66f, 0.74f * hh);
        out.push_back(Sphere(glm::vec3(0.07f * hh), {0.03f * hh, 0.99f * hh, 0.12f * hh}, hair));
        out.push_back(Segment({0.03f * hh, 1.02f * hh, 0.14f * hh}, {0.1f * hh, 1.07f * hh, 0.24f * hh},
                              0.03f * hh, hair));
        break;
    }
}

} // namespace

// Builds the head as one flat list that holds the shapes of all four faces at once; only the mask
// given with a shape tells which faces it belongs to.
std::vector<BoneShape> FigureHeadShapes(const FigureProportions& p) {
    // HeadHeight is a fraction of the figure's height. Sizes below are multiples of `hh`, so the
    // head scales as a whole.
    const float hh = p.HeadHeight * p.Height;
    // The skull spans y from 0 to hh, so the origin is at its bottom. Depth follows width only
    // weakly: HeadWidth going from 0.72 to 0.92 widens the half width from 0.36 to 0.46 hh but
    // deepens it from 0.4 to 0.44.
    const Skull skull{{0, 0.5f * hh, 0.02f * hh},
                      {0.5f * p.HeadWidth * hh, 0.5f * hh, (0.4f + 0.2f * (p.HeadWidth - 0.72f)) * hh}};
    const glm::vec3 r = skull.Radii;
    std::vector<BoneShape> out;
    out.push_back(Sphere(r, skull.Center, p.SkinColor));
    for (float side : {-1.0f, 1.0f})
        out.push_back(Sphere({0.05f * hh, 0.11f * hh, 0.07f * hh},
                             {side * r.x * 0.97f, 0.47f * hh, -0.01f * hh}, p.SkinColor));

    // The eyes' spacing follows the skull's width, while their size follows its height.
    const float eyeX = 0.42f * r.x, eyeY = p.EyeHeight * hh, es = p.EyeSize * hh;
    // Brows, nose and mouth are measured from the eyes, so changing EyeHeight moves the whole
    // face.
    const float browY = eyeY + 0.12f * hh, noseY = eyeY - 0.12f * hh, mouthY = eyeY - 0.25f * hh;
    // Slightly darker than the skin, or the nose would hardly stand out.
    const glm::vec4 nose = glm::vec4(glm::vec3(p.SkinColor) * 0.94f, 1.0f);
    out.push_back(Sphere(glm::vec3(0.055f, 0.065f, 0.05f) * hh * (p.HeadWidth > 0.8f ? 0.8f : 1.0f),
                         skull.OnFace(0, noseY, 0.01f * hh), nose));
    // A blush colour with zero alpha means no blush, and no shapes are made for it.
    if (p.BlushColor.a > 0.0f)
        for (float side : {-1.0f, 1.0f})
            out.push_back(Sphere({0.07f * hh, 0.045f * hh, 0.02f * hh},
                                 skull.OnFace(side * (eyeX + 0.05f * hh), eyeY - 0.13f * hh, -0.004f * hh),
                                 p.BlushColor));

    for (float side : {-1.0f, 1.0f}) {
        const float x = side * eyeX;
        // Open eyes (neutral and joyful): a white, a big pupil and a glint.
        out.push_back(Sphere({es, 0.8f * es, 0.03f * hh}, skull.OnFace(x, eyeY, -0.008f * hh), White, Upright,
                             Neutral | Joy));
        // The lift grows from white to pupil to glint, so that each is centred further out than
        // the one it lies on.
        out.push_back(Sphere({0.55f * es, 0.62f * es, 0.02f * hh},
                             skull.OnFace(x, eyeY - 0.1f * es, 0.014f * hh), p.EyeColor, Upright,
                             Neutral | Joy));
        // The offset is not mirrored by `side`: both glints sit on the same side of their eye, as
        // from one light.
        out.push_back(Sphere(glm::vec3(0.18f * es),
                             skull.OnFace(x + 0.22f * es, eyeY + 0.2f * es, 0.03f * hh), White, Upright,
                             Neutral | Joy));
        // Shut eyes: a curve turned up at both ends.
        const float half = 0.95f * es;
        out.push_back(Segment(skull.OnFace(x - half, eyeY - 0.004f * hh, 0.006f * hh),
                              skull.OnFace(x, eyeY - 0.02f * hh, 0.006f * hh), 0.013f * hh, Lash, Shut));
        // Starts exactly where the first rod ends, at the lowest point, so the curve has no gap.
        out.push_back(Segment(skull.OnFace(x, eyeY - 0.02f * hh, 0.006f * hh),
                              skull.OnFace(x + half, eyeY - 0.004f * hh, 0.006f * hh), 0.013f * hh, Lash,
                              Shut));
        // Squeezed eyes when crying: the inner end high, like the brows.
        out.push_back(Segment(skull.OnFace(x - side * half, eyeY + 0.02f * hh, 0.006f * hh),
                              skull.OnFace(x + side * half, eyeY - 0.025f * hh, 0.006f * hh), 0.015f * hh,
                              Lash, Cry));

        // Brows: level, raised at the inner end when crying, raised and arched with joy.
        const glm::vec3 brow = skull.OnFace(x, browY, 0.004f * hh);
        const glm::vec3 browSize{0.125f * hh, 0.026f * hh, 0.03f * hh};
        // Mirrored by `side`, so one angle works for both brows: a positive one raises the outer
        // ends, a negative one the inner ends.
        auto tilt = [&](float degrees) {
            return glm::angleAxis(glm::radians(side * degrees), glm::vec3(0, 0, 1));
        };
        out.push_back(RoundedBox(browSize, brow, p.HairColor, tilt(0.0f), Neutral | Shut));
        out.push_back(
            RoundedBox(browSize, brow + glm::vec3(0, 0.03f * hh, 0), p.HairColor, tilt(-20.0f), Cry));
        out.push_back(
            RoundedBox(browSize, brow + glm::vec3(0, 0.035f * hh, 0), p.HairColor, tilt(6.0f), Joy));

        // Tears run from the eyes when crying, one lower than the other.
        out.push_back(
            Sphere({0.028f * hh, 0.045f * hh, 0.02f * hh},
                   skull.OnFace(x + side * 0.02f * hh, eyeY - (side < 0 ? 0.11f : 0.18f) * hh, 0.01f * hh),
                   TearBlue, Upright, Cry));
    }

    // Mouths: a small smile; wide open and turned down when crying; an open grin with joy.
    Arc(out, skull, mouthY, 0.075f * hh, 0.018f * hh, 0.014f * hh, 0.006f * hh, Lips, Neutral | Shut);
    // The centre lies behind the skin, so only a shallow dome of the ellipsoid shows.
    out.push_back(Sphere({0.065f * hh, 0.055f * hh, 0.03f * hh},
                         skull.OnFace(0, mouthY - 0.01f * hh, -0.012f * hh), OpenMouth, Upright, Cry));
    // Each rod runs outward and down from the opening, which turns the corners of the mouth down.
    for (float side : {-1.0f, 1.0f})
        out.push_back(Segment(skull.OnFace(side * 0.05f * hh, mouthY + 0.01f * hh, 0.004f * hh),
                              skull.OnFace(side * 0.1f * hh, mouthY - 0.045f * hh, 0.004f * hh), 0.018f * hh,
                              OpenMouth, Cry));
    out.push_back(Sphere({0.085f * hh, 0.045f * hh, 0.03f * hh},
                         skull.OnFace(0, mouthY - 0.015f * hh, -0.012f * hh), OpenMouth, Upright, Joy));
    // Its lift of 0, against -0.012 hh for the mouth, keeps the tongue in front of the dark
    // opening.
    out.push_back(Sphere({0.045f * hh, 0.02f * hh, 0.02f * hh}, skull.OnFace(0, mouthY - 0.04f * hh, 0.0f),
                         Tongue, Upright, Joy));
    Arc(out, skull, mouthY + 0.01f * hh, 0.1f * hh, 0.035f * hh, 0.016f * hh, 0.006f * hh, OpenMouth, Joy);

    // Sparkles round the head with joy: little four-pointed stars.
    const glm::vec4 stars[] = {{r.x + 0.16f * hh, 0.95f * hh, 0.05f * hh, 1.0f},
                               {-r.x - 0.2f * hh, 0.78f * hh, 0.0f, 0.8f},
                               {r.x + 0.24f * hh, 0.5f * hh, 0.08f * hh, 0.65f}};
    // The fourth component is the star's size, not a coordinate: 0.65 shortens the arm from 0.09
    // to 0.0585 hh and thins the rods alike. The positions start from the skull's half width, so
    // the stars stay beside a wider head.
    for (const glm::vec4& star : stars) {
        const glm::vec3 c(star);
        const float arm = 0.09f * hh * star.w;
        out.push_back(
            Segment(c - glm::vec3(arm, 0, 0), c + glm::vec3(arm, 0, 0), 0.02f * hh * star.w, Sparkle, Joy));
        out.push_back(
            Segment(c - glm::vec3(0, arm, 0), c + glm::vec3(0, arm, 0), 0.02f * hh * star.w, Sparkle, Joy));
    }

    // Halfway between nose and mouth, which is 0.185 hh below the eyes.
    if (p.Moustache)
        out.push_back(Sphere({0.12f * hh, 0.035f * hh, 0.04f * hh},
                             skull.OnFace(0, 0.5f * (noseY + mouthY), 0.0f), p.HairColor));
    AddHair(out, p, skull, hh);
    if (p.Glasses) {
        const float halfW = 0.085f * hh, halfH = 0.06f * hh, rod = 0.012f * hh;
        // All corners share the depth found at the eye, so the frame is flat instead of following
        // the skull, and stands a little in front of it.
        const float z = skull.FrontZ(eyeX, eyeY) + 0.045f * hh;
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * eyeX;
            const glm::vec3 corners[] = {{x - halfW, eyeY + halfH, z},
                                         {x + halfW, eyeY + halfH, z},
                                         {x + halfW, eyeY - halfH, z},
                                         {x - halfW, eyeY - halfH, z}};
            // The remainder joins the last corner to the first and closes the rim.
            for (int i = 0; i < 4; ++i)
                out.push_back(Segment(corners[i], corners[(i + 1) % 4], rod, Frame));
            // The side arm runs from the lens's outer edge back to the side of the head, just
            // outside the skull's half width.
            out.push_back(Segment({side * (eyeX + halfW), eyeY + 0.03f * hh, z},
                                  {side * r.x * 1.02f, eyeY + 0.02f * hh, -0.05f * hh}, rod, Frame));
        }
        // The bridge joins the inner edges of the lenses. At HeadWidth 0.72 the eyes are about
        // 0.151 hh from the middle, so it runs from -0.066 to 0.066 hh.
        out.push_back(Segment({-(eyeX - halfW), eyeY + 0.02f * hh, z}, {eyeX - halfW, eyeY + 0.02f * hh, z},
                              rod, Frame));
    }
    return out;
}

} // namespace platform
