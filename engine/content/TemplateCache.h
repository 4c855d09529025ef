#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentErrors.h"
#include "engine/content/ContentTemplate.h"
#include "engine/core/World.h"

namespace tv {

// The templates of a content folder, each read, validated and compiled once, the first time
// anything names it. A template with errors stays known as broken, with its problems.
class TemplateCache {
public:
    explicit TemplateCache(std::filesystem::path folder);
    TemplateCache(const TemplateCache&) = delete;
    TemplateCache& operator=(const TemplateCache&) = delete;
    ~TemplateCache();

    // A template used as an instance ({"template": "zombie_normal", ...}). One that is still
    // being compiled contains itself: a cycle. Problems go to `errors`, prefixed by `where`.
    const ContentTemplate* AcquireForInstance(std::string_view name, ContentErrors& errors,
                                              const std::string& where);
    // A template named by a TemplateRef field ("template:potion"). One still being compiled
    // is fine there: a spawner may name its own kind.
    const ContentTemplate* AcquireForReference(std::string_view name, ContentErrors& errors,
                                               const std::string& where);

    // The template names on disk, sorted.
    std::vector<std::string> Names() const;
    // The content folder the templates folder is in: where content's file names start.
    std::filesystem::path ContentRoot() const { return folder_.parent_path(); }
    // How messages name a template's file.
    std::string Label(std::string_view name) const;
    // Compiles the template if it was not yet and adds its own problems.
    void Check(std::string_view name, std::vector<std::string>& problems);

private:
    enum class State { Compiling, Ready, Failed };
    struct Entry {
        explicit Entry(std::string n) : tmpl(n), name(std::move(n)) {}
        ContentTemplate tmpl;
        std::string name;
        State state = State::Compiling;
        ContentErrors errors;
        std::vector<const Entry*> uses;  // templates it instantiates or names
    };

    Entry* Load(std::string_view name, ContentErrors& errors, const std::string& where);
    void Compile(Entry& e);
    bool Usable(const Entry& e, ContentErrors& errors, const std::string& where) const;
    const Entry* FirstBroken(const Entry& e) const;
    std::string CycleThrough(const Entry& e) const;

    std::filesystem::path folder_;
    World prototypes_;  // compiled templates keep their prototype objects here, staged
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
    std::vector<Entry*> compiling_;
};

}  // namespace tv
