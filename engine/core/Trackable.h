#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/core/SizePool.h"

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

    // Objects and components come and go with every hit's effect, so their memory is kept
    // for the next one of its size instead of going back to the heap.
    static void* operator new(std::size_t size) { return SizePool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        SizePool::Free(block, size);
    }
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* block, std::size_t size, std::align_val_t align) noexcept {
        ::operator delete(block, size, align);
    }

private:
    mutable RefAnchor* anchor_ = nullptr;
    bool untracked_ = false;
};

}  // namespace tv
