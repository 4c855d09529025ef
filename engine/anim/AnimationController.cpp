/*
 * Finds a controller's parameters, states and clips by name, loads a controller from disk and
 * remembers which wrong names were already reported. Load opens the file, hands its root to Parse
 * and flattens the collected problems into one string.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/ContentErrors.h"
#include "engine/content/ContentFile.h"

namespace tv {

namespace {

template <class T>
int FindNamed(const std::vector<T>& items, std::string_view name) {
    // A linear search; the index returned is what rules, states and conditions store in place of
    // the name.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

int AnimationController::FindParameter(std::string_view name) const {
    return FindNamed(parameters, name);
}

int AnimationController::FindState(std::string_view name) const {
    return FindNamed(states, name);
}

int AnimationController::FindClip(std::string_view name) const {
    return FindNamed(clips, name);
}

std::shared_ptr<const AnimationController> AnimationController::Load(
    const std::filesystem::path& path, const std::string& label, std::string& error) {
    ContentFile content(path, label);
    if (!content.ok()) {
        error = content.error();
        return nullptr;
    }
    ContentErrors errors;
    auto controller = Parse(content.root(), label, errors);
    // `error` is written only on failure; after a success it keeps what the caller had in it.
    if (!controller) error = errors.Joined();
    return controller;
}

bool AnimationController::FirstWarningFor(std::string_view name) const {
    // The list belongs to the shared controller, so a name reported for one animator stays quiet
    // for the others.
    if (std::find(warnedNames_.begin(), warnedNames_.end(), name) != warnedNames_.end())
        return false;
    warnedNames_.emplace_back(name);
    return true;
}

}  // namespace tv
