#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"

namespace tv {

class ContentFile;
class TemplateCache;
class World;

// The game's content folder: scenes/<name>.json and templates/<name>.json. It builds scenes
// for the World and hands out templates for Instantiate. Templates and TemplateRefs it gave
// out point into it, so it outlives every World that uses it.
class ContentLibrary : public SceneSource {
public:
    explicit ContentLibrary(std::filesystem::path root);
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;
    ~ContentLibrary() override;

    // Builds the scene staged; on any problem nothing is left behind and `error` lists every
    // problem, one per line, each naming the file, the object and the field.
    bool BuildScene(World& world, const std::string& name, std::vector<Object*>& roots,
                    std::string& error) override;

    // A template by file name ("zombie_normal"), validated and compiled at first use.
    const Template* FindTemplate(std::string_view name, std::string& error);

    bool SceneExists(std::string_view name) const;
    std::vector<std::string> SceneNames() const;
    std::vector<std::string> TemplateNames() const;

    // Loads every template and every scene (into a scratch World, resolving every reference)
    // and adds each problem found, once. Returns how many it added.
    size_t CheckAll(std::vector<std::string>& problems);

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path ScenePath(std::string_view name) const;
    const ContentFile* SceneFile(const std::string& name, std::string& error);

    std::filesystem::path root_;
    std::unique_ptr<TemplateCache> templates_;
    std::map<std::string, std::unique_ptr<ContentFile>, std::less<>> scenes_;  // parsed once
};

}  // namespace tv
