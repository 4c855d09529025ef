#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

namespace tv {

// The images widgets name in `sprite`: NAME.png in the sprite folder, read once, or the shape
// made here ("arrow"), for the way-on arrow without any image file. Textures run bottom to
// top, as fill shapes count. The round shapes ("circle", "ring", "rounded") are no textures:
// UiRenderer's shader draws them.
class SpriteLibrary {
public:
    explicit SpriteLibrary(std::filesystem::path folder);
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;
    ~SpriteLibrary();

    void Destroy();

    // The sprite's texture, or 0 when there is none by that name. Each name is looked for
    // once; `firstMiss` is set the one time a name is found missing.
    unsigned Find(const std::string& name, bool& firstMiss);
    // Where a sprite file of this name would be.
    std::filesystem::path FileOf(const std::string& name) const;

private:
    unsigned Load(const std::string& name) const;
    unsigned Made(const std::string& name) const;

    std::filesystem::path folder_;
    std::unordered_map<std::string, unsigned> textures_;
};

}  // namespace tv
