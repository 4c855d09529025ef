/*
 * Compiles template files on demand and keeps each result, good or bad, under its name. Load finds
 * or compiles an entry, and compiling may come back into Load for the templates that the file
 * itself uses; the stack of entries being compiled exposes cycles and tells who uses whom. The
 * Acquire functions differ in how they treat an unfinished entry: an instance needs the prototype
 * now, a reference does not. Before an entry is handed out as usable, the templates it uses are
 * searched for errors as well.
 */
#include "engine/content/TemplateCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/ContentFile.h"
#include "engine/content/ObjectBuilder.h"

namespace tv {

TemplateCache::TemplateCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

TemplateCache::~TemplateCache() = default;

std::string TemplateCache::Label(std::string_view name) const {
    return (folder_ / (std::string(name) + ".json")).generic_string();
}

std::vector<std::string> TemplateCache::Names() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list and no exception.
    // Directory order is unspecified, hence the sort.
    for (const auto& f : std::filesystem::directory_iterator(folder_, ec)) {
        if (f.is_regular_file(ec) && f.path().extension() == ".json")
            names.push_back(f.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

const ContentTemplate* TemplateCache::AcquireForInstance(std::string_view name,
                                                         ContentErrors& errors,
                                                         const std::string& where) {
    Entry* e = Load(name, errors, where);
    if (!e) return nullptr;
    // An entry still compiling has no prototype to copy, so meeting one here means the template
    // contains itself, directly or through others.
    if (e->state == State::Compiling) {
        errors.Add(where, "template cycle: " + CycleThrough(*e));
        return nullptr;
    }
    return Usable(*e, errors, where) ? &e->tmpl : nullptr;
}

const ContentTemplate* TemplateCache::AcquireForReference(std::string_view name,
                                                          ContentErrors& errors,
                                                          const std::string& where) {
    Entry* e = Load(name, errors, where);
    if (!e) return nullptr;
    // A reference needs just the address, which stays fixed because the map owns entries through
    // pointers. The prototype is filled in later, so two templates may refer to each other.
    if (e->state == State::Compiling) return &e->tmpl;
    return Usable(*e, errors, where) ? &e->tmpl : nullptr;
}

void TemplateCache::Check(std::string_view name, std::vector<std::string>& problems) {
    ContentErrors errors;
    Entry* e = Load(name, errors, Label(name));
    if (e) {
        for (const std::string& line : e->errors.lines())
            problems.push_back(line);
        // Asked just when the entry has no errors of its own, which would otherwise be listed
        // twice; what is left to find is a broken template it uses.
        if (e->errors.empty()) Usable(*e, errors, Label(name));
    }
    for (const std::string& line : errors.lines())
        problems.push_back(line);
}

TemplateCache::Entry* TemplateCache::Load(std::string_view name, ContentErrors& errors,
                                          const std::string& where) {
    std::string why;
    if (!ContentFile::CheckName(name, "template", why)) {
        errors.Add(where, why);
        return nullptr;
    }
    Entry* e = nullptr;
    if (auto it = entries_.find(name); it != entries_.end()) {
        e = it->second.get();
    } else {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(folder_ / (std::string(name) + ".json"), ec)) {
            errors.Add(where, fmt::format("unknown template \"{}\" (no {})", name, Label(name)));
            return nullptr;
        }
        auto owned = std::make_unique<Entry>(std::string(name));
        e = owned.get();
        // Stored before compiling, so that a nested request for the same name finds this entry and
        // does not compile it again without end.
        entries_.emplace(std::string(name), std::move(owned));
        Compile(*e);
    }
    // Compile has taken its own entry off the stack by now, so the top is the template that asked.
    // A repeated use is recorded again, which FirstBroken tolerates.
    if (!compiling_.empty() && compiling_.back() != e) compiling_.back()->uses.push_back(e);
    return e;
}

void TemplateCache::Compile(Entry& e) {
    compiling_.push_back(&e);
    const std::string label = Label(e.name);
    ContentFile file(folder_ / (e.name + ".json"), label);
    if (!file.ok()) {
        e.errors.AddLine(file.error());
    } else if (!file.root().is_object()) {
        e.errors.Add(label, "a template file holds one object");
    } else {
        ObjectBuilder builder(prototypes_, *this, label, e.errors);
        Object* root = builder.Build(file.root(), nullptr);
        if (root) builder.ResolveInTemplate(*root);
        // The prototype is published when the file has no errors at all, references included. A
        // partly built tree is discarded, and Build then returns null for this template.
        if (root && e.errors.empty())
            e.tmpl.SetPrototype(root);
        else if (root)
            prototypes_.Discard(*root);
    }
    compiling_.pop_back();
    e.state = e.errors.empty() ? State::Ready : State::Failed;
}

bool TemplateCache::Usable(const Entry& e, ContentErrors& errors, const std::string& where) const {
    const Entry* broken = FirstBroken(e);
    if (!broken) return true;
    if (broken == &e) {
        errors.Add(where, fmt::format("template \"{}\" has errors:", e.name));
    } else {
        errors.Add(where, fmt::format("template \"{}\" uses template \"{}\", which has errors:",
                                      e.name, broken->name));
    }
    for (const std::string& line : broken->errors.lines())
        errors.AddLine(line);
    return false;
}

// Templates still being compiled are not judged yet; they report their own problems.
const TemplateCache::Entry* TemplateCache::FirstBroken(const Entry& e) const {
    // A reference to an unfinished template is accepted unjudged, and that template may fail
    // afterwards. If A and B refer to each other and A fails, B is Ready but unusable, and this
    // walk finds A. Such loops are allowed, so the seen list is what ends the walk.
    std::vector<const Entry*> seen{&e};
    std::vector<const Entry*> todo{&e};
    while (!todo.empty()) {
        const Entry* cur = todo.back();
        todo.pop_back();
        if (cur->state == State::Failed) return cur;
        for (const Entry* u : cur->uses) {
            if (std::find(seen.begin(), seen.end(), u) != seen.end()) continue;
            seen.push_back(u);
            todo.push_back(u);
        }
    }
    return nullptr;
}

std::string TemplateCache::CycleThrough(const Entry& e) const {
    std::string chain;
    // Starts at the repeated entry and leaves out what led to it: with Level, A and B being
    // compiled and B using A, the text is "A -> B -> A".
    auto start = std::find(compiling_.begin(), compiling_.end(), &e);
    for (auto it = start; it != compiling_.end(); ++it)
        chain += (*it)->name + " -> ";
    return chain + e.name;
}

}  // namespace tv
