#pragma once
// Texture: an RGBA8 picture, from a PNG in content/textures or content/sprites (by name,
// without the extension) or from pixels made in code. A file is only decoded when a backend
// first draws with it, so headless runs never pay for pictures.

#include "platform/reflect/FieldCodec.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Texture {
  public:
    // Rows run bottom to top (the first row is the bottom of the picture).
    static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height,
                                               std::vector<std::uint8_t> rgba);
    static std::shared_ptr<Texture> FromFile(std::string name, std::string path);

    const std::string& Name() const { return name; }
    const std::string& Path() const { return path; }
    // Decodes the file on first call. False (reported once) when it cannot be read.
    bool EnsurePixels();
    bool HasPixels() const { return !pixels.empty(); }
    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    // Unique per texture: backends key their uploads on it.
    std::uint64_t Id() const { return id; }

  private:
    Texture();
    std::string name;
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool failed = false;
    std::uint64_t id;
};

// Finds textures by name in a content folder and keeps one object per file.
class TextureLibrary {
  public:
    // content/textures/NAME.png, else content/sprites/NAME.png. Null when neither exists.
    static std::shared_ptr<Texture> Find(const std::string& contentDir, const std::string& name);
    // Through the running engine's content folder.
    static std::shared_ptr<Texture> Find(const std::string& name);
};

// Scenes name a texture by text; a name with no file is a load error.
template <> struct FieldCodec<std::shared_ptr<Texture>> {
    static void Load(std::shared_ptr<Texture>& out, const Json& j, LoadContext& ctx);
};

} // namespace platform
