#include "engine/anim/AnimationLibrary.h"

#include <fmt/format.h>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace tv {

void AnimationLibrary::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    files_.clear();
}

std::shared_ptr<const AnimationController> AnimationLibrary::Get(const std::string& file) {
    const auto it = files_.find(file);
    if (it != files_.end()) return it->second;
    std::string error;
    std::shared_ptr<const AnimationController> controller;
    // The name comes from content, or from code that took it from content: it never reaches
    // outside the content folder, nor a device or a folder inside it.
    std::error_code ec;
    if (!ContentFile::CheckRelativePath(file, "states", error))
        error = "[Animator] " + error;
    else if (std::filesystem::exists(root_ / file, ec) &&
             !std::filesystem::is_regular_file(root_ / file, ec))
        error = fmt::format("{}: not a file", file);
    else
        controller = AnimationController::Load(root_ / file, file, error);
    if (!controller) Log::Error(error);
    files_.emplace(file, controller);
    return controller;
}

void AnimationLibrary::Add(Animator& animator) {
    animator.libraryIndex_ = static_cast<int>(animators_.size());
    animators_.push_back(&animator);
}

void AnimationLibrary::Remove(Animator& animator) {
    const int i = animator.libraryIndex_;
    if (i < 0) return;
    // The last animator fills the gap: of four, removing index 1 moves index 3 there.
    // libraryIndex_ is cleared last because the leaving animator may itself be the last one.
    Animator* last = animators_.back();
    animators_[i] = last;
    last->libraryIndex_ = i;
    animators_.pop_back();
    animator.libraryIndex_ = -1;
}

void AnimationLibrary::OnTweenPhase() {
    const float dt = world().time().deltaTime();
    // Indices: an animator can be switched off while another one moves its character.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (a->started()) a->Tick(dt);
    }
}

}  // namespace tv
