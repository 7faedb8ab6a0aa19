// The GL side of sprite textures; nothing else in the UI calls GL.

#include "platform/ui/SpriteCache.hpp"

#include <GL/gl.h>

#include <cstdint>

namespace platform {

// Builds the pair of callbacks that SpriteCache uses. The GL texture name travels inside the
// ImTextureID itself, so a name left at 0 comes out as null, which the cache takes as failure.
TextureProvider GlTextureProvider() {
    TextureProvider p;
    p.Create = [](const SpritePixels& pixels) -> ImTextureID {
        if (pixels.Width <= 0 || pixels.Height <= 0) return nullptr;
        GLint previous = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        // Only level 0 is uploaded, and GL's default minifying filter needs mipmaps, so without
        // this line the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.Width, pixels.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.Rgba.data());
        // Puts the earlier binding back so that code around the upload keeps drawing with its own
        // texture.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
        return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id));
    };
    p.Release = [](ImTextureID texture) {
        const GLuint id = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(texture));
        glDeleteTextures(1, &id);
    };
    return p;
}

} // namespace platform
