/*
 * Draws a finished frame with OpenGL: the shadow map first, then each camera view's opaque and
 * blended queues, then a vignette over the result. Meshes and textures are uploaded when first
 * drawn, kept in maps keyed by revision or id, and released after a spell of disuse counted in
 * frames. Streamed geometry shares one pair of buffers, refilled for a view before its queues are
 * drawn. DrawFrame stores the frame's shadow state in members first, because DrawView and DrawItem
 * read it from there.
 */
#include "platform/render/gl/GlBackend.hpp"

#include "platform/log/Log.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/gl/GlShaders.hpp"
#include "platform/render/gl/ImGuiLayer.hpp"
#include "platform/window/Window.hpp"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <functional>

namespace platform {

namespace {

// Buffers unused for this many frames are released.
constexpr std::uint64_t KeepFrames = 600;

// Grades the clear colour on the CPU, since glClear runs no shader. Exposure and tint come first,
// then saturation, then contrast about the middle: at contrast 1.2, a value of 0.7 becomes 0.74.
glm::vec3 GradeColour(const PostProcessProfile& g, glm::vec3 c) {
    c *= g.Exposure * g.Tint;
    const float luma = glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f));
    // Saturation 0 gives plain grey, 1 leaves the colour alone, and more than 1 pushes it further
    // from grey.
    c = glm::mix(glm::vec3(luma), c, g.Saturation);
    c = (c - 0.5f) * g.Contrast + 0.5f;
    return glm::clamp(c, 0.0f, 1.0f);
}

// Scene colours are authored as they look on screen; lighting adds them up linearly. The
// shaders use the same curve (a square, close to the screen's and cheap to undo).
glm::vec3 Linear(glm::vec3 c) {
    // Negative parts are cut off first, because squaring would turn -0.5 into 0.25.
    c = glm::max(c, glm::vec3(0.0f));
    return c * c;
}

void SetGrade(GLint grade, GLint tint, const PostProcessProfile& g) {
    glUniform4f(grade, g.Exposure, g.Saturation, g.Contrast, 0.0f);
    glUniform3fv(tint, 1, glm::value_ptr(g.Tint));
}

} // namespace

GlBackend::GlBackend(Window& w) : window(w) {
    // The chain stops at the first program that fails to build. With ok false the rest of the
    // setup is skipped and DrawFrame returns at once.
    ok = lit[0].Build("lit", GlShaders::LitVertex(), GlShaders::LitFragment(false)) &&
         lit[1].Build("lit textured", GlShaders::LitVertex(), GlShaders::LitFragment(true)) &&
         stream.Build("stream", GlShaders::StreamVertex(), GlShaders::StreamFragment()) &&
         shadow.Build("shadow", GlShaders::ShadowVertex(), GlShaders::ShadowFragment()) &&
         vignette.Build("vignette", GlShaders::VignetteVertex(), GlShaders::VignetteFragment());
    if (!ok) return;

    // Index 0 is the plain lit program and index 1 the textured one; DrawItem picks between them
    // by the same numbers.
    for (int v = 0; v < 2; ++v) {
        const GlProgram& p = lit[v];
        // The struct is filled by position, so this list must keep the field order of LitUniforms.
        litU[v] = {p.Uniform("uModel"),
                   p.Uniform("uNormalMatrix"),
                   p.Uniform("uViewProjection"),
                   p.Uniform("uLightViewProjection"),
                   p.Uniform("uTiling"),
                   p.Uniform("uColor"),
                   p.Uniform("uTexture"),
                   p.Uniform("uShadowMap"),
                   p.Uniform("uSunDirection"),
                   p.Uniform("uSunColor"),
                   p.Uniform("uAmbient"),
                   p.Uniform("uGroundAmbient"),
                   p.Uniform("uCameraPosition"),
                   p.Uniform("uShadowStrength"),
                   p.Uniform("uShadowBias"),
                   p.Uniform("uShadowTexel"),
                   p.Uniform("uSpecular"),
                   p.Uniform("uGrade"),
                   p.Uniform("uTint")};
        // glUniform calls act on the program in use, so Use comes first. The sampler units stay
        // fixed from here on: the surface on unit 0, the shadow map on unit 1, where DrawView
        // binds it.
        p.Use();
        glUniform1i(litU[v].Texture, 0);
        glUniform1i(litU[v].ShadowMap, 1);
    }
    streamU = {stream.Uniform("uViewProjection"), stream.Uniform("uTexture"), stream.Uniform("uSoft"),
               stream.Uniform("uGrade"), stream.Uniform("uTint")};
    shadowModels = shadow.Uniform("uLightModels");
    vignetteStrength = vignette.Uniform("uStrength");
    stream.Use();
    glUniform1i(streamU.Texture, 0);

    // One white texel, which TextureFor hands out when there is no texture or its pixels cannot be
    // read. It has no mip levels, so the filter must not ask for them: GL's default minifying
    // filter would leave the texture incomplete.
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &streamVao);
    glGenBuffers(1, &streamVbo);
    glGenBuffers(1, &streamIbo);
    // The vertex array must be bound before the index buffer, because it records that binding.
    // UploadStream relies on this to refill the indices without binding streamIbo itself.
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(platform::StreamVertex),
                          reinterpret_cast<void*>(offsetof(platform::StreamVertex, Position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(platform::StreamVertex),
                          reinterpret_cast<void*>(offsetof(platform::StreamVertex, Uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(platform::StreamVertex),
                          reinterpret_cast<void*>(offsetof(platform::StreamVertex, Color)));
    glBindVertexArray(0);
    // The vignette is drawn without vertex buffers, yet core GL still wants a vertex array bound.
    glGenVertexArrays(1, &emptyVao);

    // A 1x1 map until shadows are first drawn, so the shadow sampler always has a depth texture.
    EnsureShadowMap(1);

    // A failed overlay is not fatal: the pointer is cleared, DrawOverlay then does nothing, and
    // the scene still draws.
    imgui = std::make_unique<ImGuiLayer>(window);
    if (!imgui->Ok()) imgui.reset();
}

// Must run while the window's GL context is still current, since the delete calls act on that
// context.
GlBackend::~GlBackend() {
    imgui.reset();
    for (auto& [key, m] : meshes) {
        glDeleteVertexArrays(1, &m.Vao);
        glDeleteBuffers(1, &m.Vbo);
        glDeleteBuffers(1, &m.Ibo);
    }
    // An entry whose pixels could not be read has Id 0 and nothing to delete.
    for (auto& [key, t] : textures)
        if (t.Id) glDeleteTextures(1, &t.Id);
    if (streamVao) glDeleteVertexArrays(1, &streamVao);
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    if (streamVbo) glDeleteBuffers(1, &streamVbo);
    if (streamIbo) glDeleteBuffers(1, &streamIbo);
    if (white) glDeleteTextures(1, &white);
    if (shadowMap) glDeleteTextures(1, &shadowMap);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
}

// Returns the buffers for a mesh, uploading them on first use. The key is the revision, so a mesh
// whose revision changes gets a fresh entry while the old one ages out in DropUnused. LastUsed is
// stamped before the early return, so a cached mesh stays alive as long as it is drawn.
const GlBackend::GpuMesh& GlBackend::MeshBuffers(const Mesh& mesh) {
    GpuMesh& m = meshes[mesh.Revision()];
    m.LastUsed = frameNumber;
    if (m.Vao) return m;
    glGenVertexArrays(1, &m.Vao);
    glGenBuffers(1, &m.Vbo);
    glGenBuffers(1, &m.Ibo);
    glBindVertexArray(m.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.Ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, Position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, Normal)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, Uv)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, Color)));
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, Occlusion)));
    // Leaves no vertex array bound, so callers must bind m.Vao after this call, as DrawShadowPass
    // and DrawItem do.
    glBindVertexArray(0);
    m.Count = static_cast<GLsizei>(mesh.Indices().size());
    return m;
}

// Returns the GL texture for a picture, uploading it on first use. The entry is made before the
// pixels are read, so an unreadable file leaves an entry with Id 0 and goes on drawing white.
// Uploading binds to the active texture unit; DrawItem selects unit 0 first, which keeps the
// shadow map on unit 1 in place.
GLuint GlBackend::TextureFor(Texture* texture) {
    if (!texture) return white;
    auto [it, fresh] = textures.try_emplace(texture->Id());
    GpuTexture& t = it->second;
    t.LastUsed = frameNumber;
    if (!fresh) return t.Id ? t.Id : white;
    Texture& source = *texture;
    if (!source.EnsurePixels()) return white;
    glGenTextures(1, &t.Id);
    glBindTexture(GL_TEXTURE_2D, t.Id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, source.Width(), source.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 source.Pixels().data());
    // Must follow the upload of level 0, from which the smaller levels are made; the minifying
    // filter below reads them.
    glGenerateMipmap(GL_TEXTURE_2D);
    // The nearest mip level, filtered: a software rasteriser pays for every texel read.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t.Id;
}

// The pointer is just the GL texture name widened to pointer size, not an address to read. Asking
// renews LastUsed, so a caller that keeps a handle for more than KeepFrames frames without asking
// again may hold a deleted name.
void* GlBackend::OverlayTexture(Texture& texture) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(TextureFor(&texture)));
}

// Gives the shadow map the asked size, keeping the same texture and framebuffer names, and returns
// at once if the size already matches. A resize leaves framebuffer 0 bound, so DrawShadowPass
// binds shadowFbo after this call.
void GlBackend::EnsureShadowMap(int size) {
    if (shadowMap && shadowMapSize == size) return;
    if (!shadowMap) glGenTextures(1, &shadowMap);
    if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
    shadowMapSize = size;
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A shadow sampler then returns the outcome of "reference <= stored depth" instead of the
    // depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
    // The framebuffer has depth but no colour, so drawing and reading colour are turned off; some
    // GL versions otherwise call it incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        LogWarning("RENDER: the shadow map framebuffer is incomplete; shadows may be missing");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::DrawShadowPass(const ShadowPass& pass) {
    EnsureShadowMap(pass.MapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, pass.MapSize, pass.MapSize);
    // glClear obeys the depth mask: with writes off, the clear on the next line would leave the
    // old depths standing.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces: thin single-sided things (planes, quads) still cast.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, by more on steep slopes, so that lit surfaces
    // do not shadow themselves.
    glPolygonOffset(2.0f, 4.0f);
    shadow.Use();
    // Depth alone does not care in which order casters draw, so whole meshes are grouped by
    // mesh and each group drawn instanced; ranges of merged meshes draw one by one.
    shadowOrder.clear();
    for (std::size_t i = 0; i < pass.Casters.size(); ++i)
        shadowOrder.push_back(i);
    auto meshOf = [&](std::size_t i) { return pass.Casters[i].MeshPtr; };
    // The sort moves indices, as the pass is const. std::less gives a total order over unrelated
    // pointers, which a plain < does not promise.
    std::stable_sort(shadowOrder.begin(), shadowOrder.end(),
                     [&](std::size_t a, std::size_t b) { return std::less<>()(meshOf(a), meshOf(b)); });
    // Each turn draws one range or one batch of instances and moves `at` past what it drew. If
    // ShadowInstances were 64, 100 whole copies of a mesh would take two calls, of 64 and 36.
    for (std::size_t at = 0; at < shadowOrder.size();) {
        const platform::DrawItem& first = pass.Casters[shadowOrder[at]];
        const GpuMesh& m = MeshBuffers(*first.MeshPtr);
        glBindVertexArray(m.Vao);
        if (first.IndexCount > 0) {
            // A range needs just the first matrix of the array, because its draw is not instanced.
            const glm::mat4 lightModel = pass.LightViewProjection * first.Model;
            glUniformMatrix4fv(shadowModels, 1, GL_FALSE, glm::value_ptr(lightModel));
            DrawMeshRange(m, first);
            ++counts.Shadow;
            ++at;
            continue;
        }
        shadowMatrices.clear();
        for (; at < shadowOrder.size() && shadowMatrices.size() < GlShaders::ShadowInstances; ++at) {
            const platform::DrawItem& item = pass.Casters[shadowOrder[at]];
            // Ranges and whole draws of the same mesh can sit side by side after the sort, so a
            // range also ends the batch and is drawn on the next turn.
            if (item.MeshPtr != first.MeshPtr || item.IndexCount > 0) break;
            shadowMatrices.push_back(pass.LightViewProjection * item.Model);
        }
        glUniformMatrix4fv(shadowModels, static_cast<GLsizei>(shadowMatrices.size()), GL_FALSE,
                           glm::value_ptr(shadowMatrices.front()));
        glDrawElementsInstanced(GL_TRIANGLES, m.Count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(shadowMatrices.size()));
        // Counts draw calls, not casters: a full batch adds one.
        ++counts.Shadow;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws the whole mesh when IndexCount is 0, else the given range. The caller must have bound the
// mesh's vertex array.
void GlBackend::DrawMeshRange(const GpuMesh& m, const platform::DrawItem& item) {
    if (item.IndexCount == 0) {
        glDrawElements(GL_TRIANGLES, m.Count, GL_UNSIGNED_INT, nullptr);
        return;
    }
    // GL takes the start as a byte offset dressed as a pointer: first index 300 becomes byte 1200.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(item.IndexCount), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(item.FirstIndex) * sizeof(std::uint32_t)));
}

void GlBackend::UploadStream(const CameraView& view) {
    if (view.StreamIndices.empty()) return;
    // This also brings back streamIbo as the index buffer. The array buffer binding is not part of
    // a vertex array, so streamVbo is bound by hand.
    glBindVertexArray(streamVao);
    const auto vbytes = static_cast<GLsizeiptr>(view.StreamVertices.size() * sizeof(platform::StreamVertex));
    const auto ibytes = static_cast<GLsizeiptr>(view.StreamIndices.size() * sizeof(std::uint32_t));
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    // Grow by doubling; otherwise orphan and refill, so the driver never waits on last frame's data.
    if (vbytes > streamVboSize) streamVboSize = std::max<GLsizeiptr>(vbytes, streamVboSize * 2);
    glBufferData(GL_ARRAY_BUFFER, streamVboSize, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, view.StreamVertices.data());
    // With 1000 bytes held, a need of 1100 grows the store to 2000, and a need of 5000 grows it
    // straight to 5000.
    if (ibytes > streamIboSize) streamIboSize = std::max<GLsizeiptr>(ibytes, streamIboSize * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, streamIboSize, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, view.StreamIndices.data());
    glBindVertexArray(0);
}

// Draws one queue item: with a mesh through a lit program, without one as a range of the stream
// buffers. Blending and depth writes are set by DrawView, and the item's material must not be
// null.
void GlBackend::DrawItem(const platform::DrawItem& item) {
    const Material& material = *item.MaterialPtr;
    if (item.MeshPtr) {
        const GpuMesh& m = MeshBuffers(*item.MeshPtr);
        Texture* surface = material.SurfaceTexture();
        const bool textured = surface != nullptr;
        const LitUniforms& u = litU[textured ? 1 : 0];
        lit[textured ? 1 : 0].Use();
        const glm::mat3 basis(item.Model);
        // Normals need the inverse transpose: under a scale of (2, 1, 1), the model matrix itself
        // would tilt a slanted face's normal off the perpendicular.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(basis));
        glUniformMatrix4fv(u.Model, 1, GL_FALSE, glm::value_ptr(item.Model));
        glUniformMatrix3fv(u.NormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        const glm::vec4 colour = material.EffectiveColor();
        // Alpha is an opacity rather than a light level, so it is passed on without being squared.
        glUniform4fv(u.Color, 1, glm::value_ptr(glm::vec4(Linear(glm::vec3(colour)), colour.a)));
        glUniform2fv(u.Tiling, 1, glm::value_ptr(material.Tiling));
        glUniform1f(u.Specular, material.GetFloat("_Specular", 0.2f));
        // Zero when the frame has no shadow pass, as the map may then hold an earlier frame's
        // depths or be the 1x1 one, and zero for items that take no shadows.
        glUniform1f(u.ShadowStrength, shadowsThisFrame && item.ReceiveShadows ? shadowStrength : 0.0f);
        if (textured) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureFor(surface));
        }
        // A mirroring transform turns the winding around.
        glFrontFace(glm::determinant(basis) < 0.0f ? GL_CCW : GL_CW);
        glBindVertexArray(m.Vao);
        DrawMeshRange(m, item);
        ++counts.Scene;
        return;
    }
    stream.Use();
    // Stream geometry is drawn from both sides; culling comes back on below for the meshes that
    // may follow.
    glDisable(GL_CULL_FACE);
    glUniform1f(streamU.Soft, item.SoftParticle ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    // The item's own texture wins over the material's; if both are null, TextureFor gives the
    // white one.
    glBindTexture(GL_TEXTURE_2D, TextureFor(item.TexturePtr ? item.TexturePtr : material.MainTexture.get()));
    glBindVertexArray(streamVao);
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(item.IndexCount), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(item.FirstIndex) * sizeof(std::uint32_t)));
    ++counts.Scene;
    glEnable(GL_CULL_FACE);
}

void GlBackend::DrawView(const FrameData& frame, const CameraView& view) {
    if (view.ClearColor) {
        const glm::vec3 bg = GradeColour(frame.Grade, glm::vec3(view.Background));
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // A view that keeps the colour draws over what is there, but starts with fresh depth, so
        // an earlier view cannot hide it.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    UploadStream(view);

    // Without a sun its colour is black, whatever the frame holds.
    const glm::vec3 sunColour = frame.Sun.Present ? Linear(frame.Sun.Color) : glm::vec3(0.0f);
    const glm::vec3 sky = Linear(frame.Ambient), ground = Linear(frame.GroundAmbient);
    // Uniforms belong to a program, and DrawItem may switch between the two from item to item, so
    // both get the view's values here.
    for (int v = 0; v < 2; ++v) {
        const LitUniforms& u = litU[v];
        lit[v].Use();
        glUniformMatrix4fv(u.ViewProjection, 1, GL_FALSE, glm::value_ptr(view.ViewProjection));
        glUniformMatrix4fv(u.LightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
        glUniform3fv(u.SunDirection, 1, glm::value_ptr(frame.Sun.Direction));
        glUniform3fv(u.SunColor, 1, glm::value_ptr(sunColour));
        glUniform3fv(u.Ambient, 1, glm::value_ptr(sky));
        glUniform3fv(u.GroundAmbient, 1, glm::value_ptr(ground));
        // One texel as a fraction of the map: 1/2048 for a size of 2048. The max keeps the divisor
        // from being 0.
        glUniform1f(u.ShadowTexel, 1.0f / static_cast<float>(std::max(1, shadowMapSize)));
        glUniform3fv(u.CameraPosition, 1, glm::value_ptr(view.Position));
        glUniform1f(u.ShadowBias, 0.0015f);
        SetGrade(u.Grade, u.Tint, frame.Grade);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    stream.Use();
    glUniformMatrix4fv(streamU.ViewProjection, 1, GL_FALSE, glm::value_ptr(view.ViewProjection));
    SetGrade(streamU.Grade, streamU.Tint, frame.Grade);

    // Opaque items write depth and do not blend. Blended ones come after, tested against that
    // depth but not writing it, so they do not cut holes in each other; they rely on the queue
    // already being sorted back to front.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const platform::DrawItem& item : view.Opaque)
        DrawItem(item);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that a target alpha of 1 stays 1: drawing at 0.5 gives 0.5 + 1
    // * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const platform::DrawItem& item : view.Blended)
        DrawItem(item);
    // The next view's depth clear has no effect unless depth writes are back on.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The last mesh drawn may have been a mirrored one, which leaves the winding reversed.
    glFrontFace(GL_CW);
}

void GlBackend::DrawFrame(const FrameData& frame) {
    if (!ok) return;
    ++frameNumber;
    // DrawOverlay adds to these counts, so it has to run after DrawFrame for its draws to be
    // counted with this frame.
    counts = {};
    shadowsThisFrame = frame.Shadow.Enabled;
    shadowStrength = frame.Shadow.Strength;
    lightViewProjection = frame.Shadow.LightViewProjection;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces are clockwise here, the opposite of GL's default.
    glFrontFace(GL_CW);
    if (shadowsThisFrame) DrawShadowPass(frame.Shadow);

    // The shadow pass sets the viewport to the map's size, so the window's own must be set again
    // before the views.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.Width, frame.Height);
    // With no view to clear the window, the back buffer would show whatever it last held.
    if (frame.Views.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraView& view : frame.Views)
        DrawView(frame, view);

    // A strength of 0.001 or less is skipped, which saves a blended draw over the scene.
    if (frame.Grade.Vignette > 1e-3f && !frame.Views.empty()) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        vignette.Use();
        glUniform1f(vignetteStrength, glm::clamp(frame.Grade.Vignette, 0.0f, 1.0f));
        glBindVertexArray(emptyVao);
        // The empty vertex array supplies no attributes, so the vertex shader has to make the
        // three corners by itself.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++counts.Scene;
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
    glBindVertexArray(0);
    // Runs on every 120th frame, so release comes a little late: an entry last used in frame 10
    // has idled 590 frames at frame 600 and stays, then 710 at frame 720 and goes.
    if (frameNumber % 120 == 0) DropUnused();
}

// Frees the GL objects of meshes and textures left undrawn for more than KeepFrames frames. If one
// is drawn again, MeshBuffers or TextureFor makes a new entry and uploads it afresh.
void GlBackend::DropUnused() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        // LastUsed is copied from frameNumber, which only counts up, so the unsigned difference
        // does not wrap below zero.
        if (frameNumber - it->second.LastUsed > KeepFrames) {
            glDeleteVertexArrays(1, &it->second.Vao);
            glDeleteBuffers(1, &it->second.Vbo);
            glDeleteBuffers(1, &it->second.Ibo);
            // erase returns the next entry, so the iterator is stepped by hand just in the other
            // branch.
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (frameNumber - it->second.LastUsed > KeepFrames) {
            if (it->second.Id) glDeleteTextures(1, &it->second.Id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

void GlBackend::DrawOverlay(const std::function<void()>& draw) {
    if (imgui) counts.Overlay += imgui->Frame(draw);
}

bool GlBackend::ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) {
    // Before the swap, from the back buffer: some drivers cannot read the front one.
    const glm::ivec2 size = window.DrawableSize();
    // A window with no area gives false and leaves the outputs as they were.
    if (size.x <= 0 || size.y <= 0) return false;
    width = size.x;
    height = size.y;
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // Errors left by earlier calls are drained first, so the check at the end speaks for the calls
    // below alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL returns the bottom row first, the same row order as Texture uses.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

} // namespace platform
