#pragma once
// SpriteCache: the sprites the canvases draw, by name (content/sprites/NAME.png). PNGs are
// decoded with stb_image on first use, and turned into textures through a TextureProvider
// that the render side sets once it has a GL context. Without a provider nothing is decoded
// or uploaded, so headless runs never touch GL; images then draw as plain colour.

#include <imgui.h>

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

struct SpritePixels {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Rgba; // Width * Height * 4 bytes, top row first
};

// Makes and frees textures for ImGui draw lists. Create returns null on failure.
struct TextureProvider {
    std::function<ImTextureID(const SpritePixels&)> Create;
    std::function<void(ImTextureID)> Release;
    explicit operator bool() const { return static_cast<bool>(Create); }
};

struct SpriteTexture {
    ImTextureID Id = nullptr;
    glm::ivec2 Size{0};
};

class SpriteCache {
  public:
    SpriteCache() = default;
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Folder holding the sprites (content/sprites). Clears what was loaded from elsewhere.
    void SetFolder(std::string folder);
    // Frees the textures made by the previous provider (call with an empty provider before
    // the GL context goes away).
    void SetProvider(TextureProvider provider);
    bool HasProvider() const { return static_cast<bool>(provider); }

    // The texture of the named sprite; null without a provider, or when the file is missing
    // or broken (reported once per name, "UI: ...").
    const SpriteTexture* Get(const std::string& name);
    void Clear();

    // Decodes a PNG (or any format stb_image reads) to RGBA; empty with `error` set on failure.
    static std::optional<SpritePixels> Decode(const std::string& path, std::string& error);

  private:
    std::string folder;
    TextureProvider provider;
    std::unordered_map<std::string, SpriteTexture> textures;
    std::unordered_set<std::string> failed;
};

// Uploads sprites as OpenGL textures (GLES 3.0 subset). Only for a thread with a current
// GL context; the render side passes it to UiSystem::SetTextureProvider.
TextureProvider GlTextureProvider();

} // namespace platform
