/*
 * Assembles the GLSL sources as strings, one function for each stage of the lit, stream, shadow
 * and vignette programs. Each source starts with the version line, and the two fragment stages
 * that shade surfaces and streamed geometry also paste in the shared grade function. A vertex
 * stage's outputs must match its fragment stage's inputs by name and type, or the pair will not
 * link.
 */
#include "platform/render/gl/GlShaders.hpp"

namespace platform::GlShaders {

namespace {

// GLSL wants the version directive before any other code, so the other pieces are appended after
// this, including the TEXTURED define.
const char* Header = "#version 330 core\n";

// The post-processing grade, applied as each fragment is shaded: no extra full-screen pass.
const char* Grade = R"(
uniform vec4 uGrade; // exposure, saturation, contrast
uniform vec3 uTint;
vec3 Grade(vec3 c) {
    c *= uGrade.x * uTint;
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, uGrade.y);
    c = (c - 0.5) * uGrade.z + 0.5;
    return clamp(c, 0.0, 1.0);
}
)";

} // namespace

// Squaring stands in for decoding gamma: a vertex colour of 0.5 becomes 0.25, and the square root
// at the end of LitFragment brings it back to 0.5. The normal is left unnormalised because
// interpolation would shorten it anyway; the fragment stage does that.
std::string LitVertex() {
    return std::string(Header) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aOcclusion;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec2 uTiling;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
out vec4 vColor;
out float vOcclusion;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uTiling;
    // Vertex colours are authored as seen, like the material's: linearised here.
    vColor = vec4(aColor.rgb * aColor.rgb, aColor.a);
    vLight = uLightViewProjection * world;
    vOcclusion = aOcclusion;
    gl_Position = uViewProjection * world;
}
)";
}

// Sun light is skipped outside the shadow map, where Lit returns 1. With one tap lit, one dark and
// a strength of 0.6, it returns mix(1, 0.5, 0.6) = 0.7. The bias grows from 1x facing the sun to
// 4x edge-on. Surfaces turned away skip the look-up, since their diffuse and highlight are 0
// already. ToneMap leaves a peak of 0.7 alone and takes 1.0 to about 0.89, never passing 1.
// Ambient is all sky at n.y = 1, all ground at -1 and half of each on a wall.
std::string LitFragment(bool textured) {
    // Untextured surfaces skip the sample: a white texel would change nothing but cost a
    // texture fetch for every pixel.
    //
    // Light adds up in linear terms: colours (authored as seen on screen) arrive linearised,
    // textures are linearised as sampled, and the sum is tone mapped and encoded for the
    // screen before the grade, which works on what the player sees.
    return std::string(Header) + (textured ? "#define TEXTURED\n" : "") + Grade + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
in vec4 vColor;
in float vOcclusion;
layout(location = 0) out vec4 oColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform float uShadowTexel;
uniform float uSpecular;

float Lit(vec3 n) {
    if (uShadowStrength <= 0.0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Steeper light needs more bias against acne.
    float slope = 1.0 - clamp(dot(n, -uSunDirection), 0.0, 1.0);
    float z = p.z - uShadowBias * (1.0 + 3.0 * slope);
    // Two filtered taps on a diagonal, a texel apart: each compares a 2x2 block, so the edge
    // softens over about three texels instead of stepping. More taps cost a software
    // rasteriser a texture read for every lit pixel of the screen.
    float d = 0.75 * uShadowTexel;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-d, d), z)) + texture(uShadowMap, vec3(p.xy + vec2(d, -d), z));
    return mix(1.0, lit * 0.5, uShadowStrength);
}

// Linear up to a knee, then eased towards white: lit colours keep their look, bright ones
// roll off instead of clipping. Scaled by the brightest channel so hues do not shift.
vec3 ToneMap(vec3 c) {
    float m = max(max(c.r, c.g), max(c.b, 1e-4));
    const float knee = 0.7;
    float mapped = m <= knee ? m : knee + (1.0 - knee) * (1.0 - exp(-(m - knee) / (1.0 - knee)));
    return c * (mapped / m);
}

void main() {
#ifdef TEXTURED
    vec4 texel = texture(uTexture, vUv);
    vec4 albedo = uColor * vColor * vec4(texel.rgb * texel.rgb, texel.a);
#else
    vec4 albedo = uColor * vColor;
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uSunDirection), 0.0);
    float lit = diffuse > 0.0 ? Lit(n) : 1.0;
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 halfway = normalize(toEye - uSunDirection);
    float highlight = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), 32.0) * uSpecular : 0.0;
    // The sky from above, light bounced off the floor from below.
    vec3 ambient = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5) * vOcclusion;
    vec3 rgb = albedo.rgb * (ambient + uSunColor * diffuse * lit) + uSunColor * highlight * lit;
    oColor = vec4(Grade(sqrt(ToneMap(rgb))), albedo.a);
}
)";
}

// Positions are taken as world space, with no model matrix. Colours pass through unsquared,
// because the stream fragment stage does no lighting and takes no square root.
std::string StreamVertex() {
    return std::string(Header) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
}

std::string StreamFragment() {
    return std::string(Header) + Grade + R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
uniform sampler2D uTexture;
uniform float uSoft;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (uSoft > 0.5) c.a *= 1.0 - smoothstep(0.4, 1.0, length(vUv * 2.0 - 1.0));
    if (c.a <= 0.003) discard;
    oColor = vec4(Grade(c.rgb), c.a);
}
)";
}

// The array size comes from ShadowInstances, so the shader and the C++ side cannot disagree.
// gl_InstanceID restarts at 0 for each draw: a larger batch must be split, with each part's
// matrices uploaded from element 0.
std::string ShadowVertex() {
    return std::string(Header) + R"(
layout(location = 0) in vec3 aPosition;
// Light view-projection times model, one per instance: casters of one mesh draw in one call.
uniform mat4 uLightModels[)" +
           std::to_string(ShadowInstances) + R"(];
void main() { gl_Position = uLightModels[gl_InstanceID] * vec4(aPosition, 1.0); }
)";
}

// Empty because depth is written without any shader output.
std::string ShadowFragment() {
    return std::string(Header) + R"(
void main() {}
)";
}

// Vertices 0, 1 and 2 give p = (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1) and (-1,3).
// The part on screen has vUv from 0 to 1. No attributes are read, but a core profile still needs a
// vertex array bound.
std::string VignetteVertex() {
    return std::string(Header) + R"(
out vec2 vUv;
void main() {
    // One triangle that covers the screen, from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

// The 1.414 scales the distance to 1 in the corners. The middle of an edge is at about 0.71 and
// gets some 45% of uStrength; within 0.45 of the centre nothing darkens. The output is black with
// varying alpha, so it relies on alpha blending.
std::string VignetteFragment() {
    return std::string(Header) + R"(
in vec2 vUv;
layout(location = 0) out vec4 oColor;
uniform float uStrength;
void main() {
    float d = length((vUv - 0.5) * 1.414);
    oColor = vec4(0.0, 0.0, 0.0, uStrength * smoothstep(0.45, 1.0, d));
}
)";
}

} // namespace platform::GlShaders
