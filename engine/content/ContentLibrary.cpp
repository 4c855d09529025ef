/*
 * Finds scenes and templates under one root folder, builds scenes into a world and checks all the
 * content at once. BuildScene gets its parsed file from SceneFile, which caches it by name, and
 * has ObjectBuilder create the objects with templates from the shared TemplateCache. Problems
 * gather in a ContentErrors, and a single one makes the whole scene fail and its objects be
 * discarded. CheckAll runs the same build in throwaway worlds.
 */
#include "engine/content/ContentLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/content/ContentErrors.h"
#include "engine/content/ContentFile.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/content/TemplateCache.h"
#include "engine/core/World.h"

namespace tv {

namespace {

std::vector<std::string> JsonStems(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // With the error code, a missing folder gives an empty list instead of an exception.
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(folder, ec)) {
        if (f.is_regular_file(ec) && f.path().extension() == ".json")
            names.push_back(f.path().stem().string());
    }
    // Directory order is unspecified; sorting makes listings and reports repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

ContentLibrary::ContentLibrary(std::filesystem::path root)
    : root_(std::move(root)), templates_(std::make_unique<TemplateCache>(root_ / "templates")) {}

ContentLibrary::~ContentLibrary() = default;

std::filesystem::path ContentLibrary::ScenePath(std::string_view name) const {
    // The suffix is appended to the string because names may contain dots: replacing the extension
    // of "11.Stage1" would give "11.json".
    return root_ / "scenes" / (std::string(name) + ".json");
}

bool ContentLibrary::SceneExists(std::string_view name) const {
    std::string why;
    std::error_code ec;
    // The name is checked first, so a bad one never reaches the disk.
    return ContentFile::CheckName(name, "scene", why) &&
           std::filesystem::is_regular_file(ScenePath(name), ec);
}

std::vector<std::string> ContentLibrary::SceneNames() const {
    return JsonStems(root_ / "scenes");
}

std::vector<std::string> ContentLibrary::TemplateNames() const {
    return templates_->Names();
}

const ContentFile* ContentLibrary::SceneFile(const std::string& name, std::string& error) {
    if (!ContentFile::CheckName(name, "scene", error)) return nullptr;
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        // An unknown name is not cached, so a scene file added later is found.
        if (!SceneExists(name)) {
            error =
                fmt::format("unknown scene \"{}\" (no {})", name, ScenePath(name).generic_string());
            return nullptr;
        }
        auto file =
            std::make_unique<ContentFile>(ScenePath(name), ScenePath(name).generic_string());
        it = scenes_.emplace(name, std::move(file)).first;
    }
    // A file that failed to parse stays cached and gives the same error on each request, without
    // being read again.
    if (!it->second->ok()) {
        error = it->second->error();
        return nullptr;
    }
    return it->second.get();
}

bool ContentLibrary::BuildScene(World& world, const std::string& name, std::vector<Object*>& roots,
                                std::string& error) {
    const ContentFile* file = SceneFile(name, error);
    if (!file) return false;
    const nlohmann::json& doc = file->root();
    ContentErrors errors;
    const nlohmann::json* objects = nullptr;
    if (!doc.is_object()) {
        errors.Add(file->label(), "a scene file holds {\"objects\": [...]}");
    } else {
        for (const auto& [key, value] : doc.items())
            if (key != "objects") errors.Add(file->label(), fmt::format("unknown key \"{}\"", key));
        const auto it = doc.find("objects");
        if (it == doc.end() || !it->is_array())
            errors.Add(file->label(), "a scene file holds {\"objects\": [...]}");
        else
            objects = &*it;
    }
    // roots may already hold the caller's objects; only those from this index on belong to this
    // scene.
    const size_t first = roots.size();
    if (objects) {
        ObjectBuilder builder(world, *templates_, file->label(), errors);
        for (const nlohmann::json& desc : *objects)
            if (Object* o = builder.Build(desc, nullptr)) roots.push_back(o);
        // Resolving waits until every root has been built, and gets only this scene's roots.
        const std::vector<Object*> built(roots.begin() + static_cast<ptrdiff_t>(first),
                                         roots.end());
        builder.ResolveInScene(built);
    }
    if (errors.empty()) return true;
    // With 2 roots on entry and 3 built, indices 2 to 4 are discarded and roots shrinks back to 2,
    // as the caller left it.
    for (size_t i = first; i < roots.size(); ++i)
        world.Discard(*roots[i]);
    roots.resize(first);
    error = errors.Joined();
    return false;
}

const Template* ContentLibrary::FindTemplate(std::string_view name, std::string& error) {
    ContentErrors errors;
    const Template* t = templates_->AcquireForInstance(name, errors, templates_->Label(name));
    // error is written only when no template is returned.
    if (!t) error = errors.Joined();
    return t;
}

size_t ContentLibrary::CheckAll(std::vector<std::string>& problems) {
    // A line that turns up again, such as from a template used by two scenes, is added and counted
    // once. Lines already in problems are not compared.
    std::set<std::string> seen;
    size_t added = 0;
    auto add = [&](const std::string& line) {
        if (seen.insert(line).second) {
            problems.push_back(line);
            ++added;
        }
    };
    for (const std::string& name : TemplateNames()) {
        std::vector<std::string> found;
        templates_->Check(name, found);
        for (const std::string& line : found)
            add(line);
    }
    for (const std::string& name : SceneNames()) {
        World scratch;
        std::vector<Object*> roots;
        std::string error;
        if (!BuildScene(scratch, name, roots, error)) {
            // Splits the joined message back into lines so that each is deduplicated by itself:
            // "a\nb" adds "a" from 0 to 1, then "b" from 2 to 3, and stops at 4.
            size_t start = 0;
            while (start <= error.size()) {
                const size_t end = std::min(error.find('\n', start), error.size());
                if (end > start) add(error.substr(start, end - start));
                start = end + 1;
            }
        }
        // After a failed build roots is already empty, so this discards only the objects of scenes
        // that built.
        for (Object* r : roots)
            scratch.Discard(*r);
    }
    return added;
}

}  // namespace tv
