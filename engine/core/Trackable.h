#pragma once

#include <cstdint>

namespace tv {

class Trackable;

// The shared cell between a target and the Refs to it: it outlives the target while any
// Ref still points at it, so a Ref can tell that its target is gone. Single-threaded.
struct RefAnchor {
    Trackable* target = nullptr;
    uint32_t refs = 0;

    static RefAnchor* Make(Trackable* target);
    static void Free(RefAnchor* anchor);
};

// Base of everything a Ref can point at (objects and components).
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable();

    RefAnchor* Anchor() const;
    // Every Ref to this reads empty from now on, even while the memory still exists.
    void Untrack();
    bool Tracked() const { return !untracked_; }

private:
    mutable RefAnchor* anchor_ = nullptr;
    bool untracked_ = false;
};

}  // namespace tv
