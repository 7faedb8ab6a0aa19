/*
 * Loads sprites on demand and remembers both outcomes. Get looks in the loaded textures, then in
 * the failed names, and after that decodes the file and asks the provider for a texture. Changing
 * the folder or the provider empties both records.
 */
#include "platform/ui/SpriteCache.hpp"

#include "platform/log/Log.hpp"

#include <stb_image.h>

#include <cstring>

namespace platform {

SpriteCache::~SpriteCache() {
    Clear();
}

void SpriteCache::SetFolder(std::string value) {
    if (value == folder) return;
    Clear();
    folder = std::move(value);
}

void SpriteCache::SetProvider(TextureProvider value) {
    // Must come first: Clear frees the textures through the Release of the provider that made
    // them.
    Clear();
    provider = std::move(value);
}

void SpriteCache::Clear() {
    if (provider.Release)
        for (auto& [name, texture] : textures)
            if (texture.Id) provider.Release(texture.Id);
    textures.clear();
    failed.clear();
}

const SpriteTexture* SpriteCache::Get(const std::string& name) {
    if (!provider || name.empty()) return nullptr;
    if (auto it = textures.find(name); it != textures.end()) return &it->second;
    // Stops a missing file being read and logged again on later draws, until Clear empties the
    // set.
    if (failed.count(name)) return nullptr;
    const std::string path = folder + "/" + name + ".png";
    std::string error;
    std::optional<SpritePixels> pixels = Decode(path, error);
    SpriteTexture texture;
    if (pixels) {
        texture.Id = provider.Create(*pixels);
        texture.Size = {pixels->Width, pixels->Height};
        if (!texture.Id) error = "the texture could not be made";
    }
    if (!texture.Id) {
        LogWarning("UI: sprite '" + name + "' (" + path + "): " + error + "; it draws as plain colour");
        failed.insert(name);
        return nullptr;
    }
    // Entries of an unordered_map stay put when it grows, so the pointer holds until Clear.
    return &textures.emplace(name, texture).first->second;
}

std::optional<SpritePixels> SpriteCache::Decode(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The 4 asks for RGBA whatever the file holds; channels receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "cannot be read";
        return std::nullopt;
    }
    SpritePixels out;
    out.Width = w;
    out.Height = h;
    out.Rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::memcpy(out.Rgba.data(), data, out.Rgba.size());
    stbi_image_free(data);
    return out;
}

} // namespace platform
