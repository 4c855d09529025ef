#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

namespace tv {

// The images widgets name in `sprite`: NAME.png in the sprite folder, read once, or one of
// the shapes made here ("circle", "ring", "rounded", "arrow"), for round buttons, the joystick
// and the way-on arrow without any image file. Textures run bottom to top, as fill shapes count.
class SpriteLibrary {
public:
    explicit SpriteLibrary(std::filesystem::path folder);
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;
    ~SpriteLibrary();

    void Init();
    void Destroy();

    // A plain white pixel: a widget without a sprite.
    unsigned white() const { return white_; }
    // The sprite's texture, or 0 when there is none by that name. Each name is looked for
    // once; `firstMiss` is set the one time a name is found missing.
    unsigned Find(const std::string& name, bool& firstMiss);
    // Where a sprite file of this name would be.
    std::filesystem::path FileOf(const std::string& name) const;

private:
    unsigned Load(const std::string& name) const;
    unsigned Made(const std::string& name) const;

    std::filesystem::path folder_;
    unsigned white_ = 0;
    std::unordered_map<std::string, unsigned> textures_;
};

}  // namespace tv
