#pragma once
// The frame a backend draws: what every camera sees, sorted, plus the light and the grade.
// The render system fills it from the world; a backend only reads it.

#include "platform/render/PostProcessProfile.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace platform {

class Camera;
class Component;
class Material;
class Mesh;
class Texture;

// Streamed geometry (lines, sprites, particles): world space, unlit, drawn without culling.
struct StreamVertex {
    glm::vec3 Position{0.0f};
    glm::vec2 Uv{0.0f};
    glm::vec4 Color{1.0f};
};

struct DrawItem {
    const Mesh* MeshPtr = nullptr; // null: a range of the view's stream indices
    const Material* MaterialPtr = nullptr;
    Texture* TexturePtr = nullptr;     // stream items: replaces the material's texture
    const Component* Source = nullptr; // null for merged static geometry
    glm::mat4 Model{1.0f};
    // Stream items: their range of the stream indices. Mesh items: a range of the mesh's
    // indices, or all of them when IndexCount is 0.
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;
    float Depth = 0.0f; // metres along the camera's forward; the sort key
    int Order = 0;      // lower orders draw first whatever their depth
    bool ReceiveShadows = true;
    bool SoftParticle = false; // untextured stream quads fade out towards a round edge
};

struct CameraView {
    const Camera* Source = nullptr;
    glm::mat4 View{1.0f};
    glm::mat4 Projection{1.0f};
    glm::mat4 ViewProjection{1.0f};
    glm::vec3 Position{0.0f};
    glm::vec3 Forward{0, 0, 1};
    glm::vec3 Right{1, 0, 0};
    glm::vec3 Up{0, 1, 0};
    glm::vec4 Background{0, 0, 0, 1};
    bool ClearColor = true;        // the first camera clears colour; later ones only depth
    std::vector<DrawItem> Opaque;  // front to back
    std::vector<DrawItem> Blended; // by order, then back to front
    std::vector<StreamVertex> StreamVertices;
    std::vector<std::uint32_t> StreamIndices;
};

struct SunLight {
    bool Present = false;
    glm::vec3 Direction{0, -1, 0}; // the way the light travels, unit length
    glm::vec3 Color{1.0f};         // colour times intensity
};

struct ShadowPass {
    bool Enabled = false;
    int MapSize = 1024;
    float Strength = 1.0f; // 0..1
    glm::mat4 LightViewProjection{1.0f};
    std::vector<DrawItem> Casters;
};

struct FrameData {
    int Width = 1;
    int Height = 1;
    std::vector<CameraView> Views;
    SunLight Sun;
    glm::vec3 Ambient{0.4f};       // from above
    glm::vec3 GroundAmbient{0.4f}; // from below
    ShadowPass Shadow;
    PostProcessProfile Grade;
};

} // namespace platform
