#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace tv {

class AnimationController;
class Animator;

// The controller files of the game, each read once from the content root and shared by every
// animator that names it, and the frame's playback of every enabled animator (in the tween
// phase: after Update and the due routines have set this frame's parameters, before
// LateUpdate reads where root motion has put the characters).
class AnimationLibrary : public WorldSystem {
public:
    explicit AnimationLibrary(World& world) : WorldSystem(world) {}

    // Forgets the files read so far; animators keep the controllers they already use.
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // The controller of a file relative to the root. A missing or bad file is reported once,
    // as one error naming the file and each wrong field, and gives null from then on.
    std::shared_ptr<const AnimationController> Get(const std::string& file);

    void OnTweenPhase() override;

    size_t animatorCount() const { return animators_.size(); }

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const AnimationController>, std::less<>> files_;
    std::vector<Animator*> animators_;
};

}  // namespace tv
