/*
 * Holds pictures as RGBA8 bytes, either handed over in memory or decoded from a file the first
 * time their pixels are asked for. A texture made from a file starts with just its name and path;
 * EnsurePixels later fills in the pixels and size, or sets a flag that stops further tries.
 * Lookups by name go through one process-wide map keyed by normalised path, so the same file gives
 * the same object, and scene loading resolves its texture names through that lookup.
 */
#include "platform/render/Texture.hpp"

#include "platform/log/Log.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/AssetDatabase.hpp"

#include <stb_image.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>

namespace platform {

namespace {
// Starts at 1, so 0 is not handed out first; the atomic add keeps ids distinct across threads.
std::atomic<std::uint64_t> g_nextTextureId{1};
}

Texture::Texture() : id(g_nextTextureId.fetch_add(1)) {}

std::shared_ptr<Texture> Texture::FromPixels(std::string name, int width, int height,
                                             std::vector<std::uint8_t> rgba) {
    std::shared_ptr<Texture> t(new Texture());
    t->name = std::move(name);
    // The byte count must match exactly: 256x256 needs 262144 bytes. Casting the width first makes
    // the product a size_t rather than an int.
    if (width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4) {
        t->width = width;
        t->height = height;
        t->pixels = std::move(rgba);
    } else {
        LogWarning("RENDER: texture '" + t->name + "' was given " + std::to_string(rgba.size()) +
                   " bytes for " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels; left empty");
        t->failed = true;
    }
    return t;
}

std::shared_ptr<Texture> Texture::FromFile(std::string name, std::string path) {
    std::shared_ptr<Texture> t(new Texture());
    t->name = std::move(name);
    t->path = std::move(path);
    return t;
}

bool Texture::EnsurePixels() {
    if (!pixels.empty()) return true;
    if (failed || path.empty()) return false;
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so a row is w * 4 bytes.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        failed = true;
        LogWarning("RENDER: cannot read texture " + path + " (" + stbi_failure_reason() + ")");
        return false;
    }
    // stb gives the top row first; textures keep the bottom row first like GL samples them.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    pixels.resize(row * h);
    // With h = 4, row 0 of the file lands in row 3 and row 3 in row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[row * (h - 1 - y)], data + row * y, row);
    stbi_image_free(data);
    width = w;
    height = h;
    return true;
}

std::shared_ptr<Texture> TextureLibrary::Find(const std::string& contentDir, const std::string& name) {
    static std::map<std::string, std::shared_ptr<Texture>> byPath;
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* folder : {"textures", "sprites"}) {
        const fs::path p = fs::path(contentDir) / folder / (name + ".png");
        const std::string key = p.lexically_normal().string();
        // The map is asked before the disk. A miss is not stored, so a file added later can still
        // be found.
        if (auto it = byPath.find(key); it != byPath.end()) return it->second;
        if (fs::is_regular_file(p, ec)) return byPath[key] = Texture::FromFile(name, key);
    }
    return nullptr;
}

std::shared_ptr<Texture> TextureLibrary::Find(const std::string& name) {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? Find(engine->Assets().ContentDir(), name) : nullptr;
}

void FieldCodec<std::shared_ptr<Texture>>::Load(std::shared_ptr<Texture>& out, const Json& j,
                                                LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) return ReportWrongType(ctx, "a texture name", j);
    const std::string name = j.get<std::string>();
    const std::string dir = ctx.Assets() ? ctx.Assets()->ContentDir() : std::string();
    out = TextureLibrary::Find(dir, name);
    if (!out) ctx.Error("no texture '" + name + "' in textures/ or sprites/");
}

} // namespace platform
