#pragma once
// GlBackend: draws frames with OpenGL 3.3 core, keeping to what GLES 3.0 also has.
//
// Meshes are lit in linear terms by the sun (Lambert with a small highlight, shadowed through a
// filtered shadow map) and a two-tone ambient (sky above, floor bounce below) scaled by each
// vertex's baked occlusion, then tone mapped and encoded for the screen; streamed geometry
// (lines, sprites, particles) is unlit. The colour
// grade is applied while shading and the vignette is one blended triangle, so there is no
// offscreen pass. Buffers and textures are uploaded on first use, keyed by the mesh's
// revision and the texture's id, and dropped when unused for a while.

#include "platform/render/RenderBackend.hpp"
#include "platform/render/gl/GlProgram.hpp"

#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class ImGuiLayer;
class Window;

class GlBackend final : public RenderBackend {
  public:
    // Needs `window`'s context current; `window` must outlive the backend.
    explicit GlBackend(Window& window);
    ~GlBackend() override;

    // False when the shaders did not build (reported); such a backend must not be used.
    bool Ok() const { return ok; }

    const char* Name() const override { return "OpenGL"; }
    bool Draws() const override { return ok; }
    void DrawFrame(const FrameData& frame) override;
    void DrawOverlay(const std::function<void()>& draw) override;
    bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) override;
    void* OverlayTexture(Texture& texture) override;
    DrawCounts LastDrawCounts() const override { return counts; }
    void Finish() override { glFinish(); }

  private:
    struct GpuMesh {
        GLuint Vao = 0, Vbo = 0, Ibo = 0;
        GLsizei Count = 0;
        std::uint64_t LastUsed = 0;
    };
    struct GpuTexture {
        GLuint Id = 0; // 0: could not be read, draws white
        std::uint64_t LastUsed = 0;
    };
    struct LitUniforms {
        GLint Model, NormalMatrix, ViewProjection, LightViewProjection, Tiling, Color, Texture, ShadowMap,
            SunDirection, SunColor, Ambient, GroundAmbient, CameraPosition, ShadowStrength, ShadowBias,
            ShadowTexel, Specular, Grade, Tint;
    };
    struct StreamUniforms {
        GLint ViewProjection, Texture, Soft, Grade, Tint;
    };

    const GpuMesh& MeshBuffers(const Mesh& mesh);
    GLuint TextureFor(Texture* texture);
    void DrawShadowPass(const ShadowPass& shadow);
    void DrawView(const FrameData& frame, const CameraView& view);
    void DrawItem(const platform::DrawItem& item);
    // Draws the item's index range of `m` (the whole mesh for a range of 0); its VAO is bound.
    void DrawMeshRange(const GpuMesh& m, const platform::DrawItem& item);
    void UploadStream(const CameraView& view);
    void EnsureShadowMap(int size);
    void DropUnused();

    Window& window;
    bool ok = false;
    std::uint64_t frameNumber = 0;
    DrawCounts counts;
    GlProgram lit[2]; // untextured, textured
    LitUniforms litU[2]{};
    GlProgram stream, shadow, vignette;
    StreamUniforms streamU{};
    GLint shadowModels = -1, vignetteStrength = -1;
    // Reused by each shadow pass.
    std::vector<std::size_t> shadowOrder;
    std::vector<glm::mat4> shadowMatrices;
    GLuint streamVao = 0, streamVbo = 0, streamIbo = 0;
    GLsizeiptr streamVboSize = 0, streamIboSize = 0;
    GLuint emptyVao = 0;
    GLuint white = 0;
    GLuint shadowFbo = 0, shadowMap = 0;
    int shadowMapSize = 0;
    bool shadowsThisFrame = false;
    float shadowStrength = 0.0f;
    glm::mat4 lightViewProjection{1.0f};
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    std::unique_ptr<ImGuiLayer> imgui;
};

} // namespace platform
