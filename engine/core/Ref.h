/*
 * Lets code point at a Trackable and read null once it is gone, by way of a shared anchor that
 * counts the Refs on it. Get looks through the anchor at each use. The last Ref to let go frees
 * the anchor only if the target is already gone; otherwise the anchor stays with the living
 * target.
 */
#pragma once

#include <type_traits>

#include "engine/core/Trackable.h"

namespace tv {

// A reference to an object or a component that reads empty once its target is destroyed.
// Every reference between components is a Ref; nothing holds a raw pointer across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Attach(target); }
    Ref(T& target) { Attach(&target); }
    Ref(const Ref& other) { Share(other.anchor_); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        // Goes through Get, so a source whose target is gone gives an empty Ref.
        Attach(other.Get());
    }
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            RefAnchor* a = other.anchor_;
            if (a) ++a->refs;
            Release();
            anchor_ = a;
        }
        return *this;
    }
    Ref& operator=(T* target) {
        Release();
        Attach(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Release();
        return *this;
    }
    ~Ref() { Release(); }

    T* Get() const {
        if (!anchor_ || !anchor_->target) return nullptr;
        return static_cast<T*>(anchor_->target);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Compares live targets: an empty Ref equals one whose target was destroyed.
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { Release(); }

private:
    // Overwrites anchor_ without letting go of it, so an assignment must call Release first or the
    // old count stays too high.
    void Attach(T* target) {
        anchor_ = nullptr;
        if (!target) return;
        Share(static_cast<const Trackable*>(target)->Anchor());
    }
    void Share(RefAnchor* a) {
        anchor_ = a;
        if (a) ++a->refs;
    }
    void Release() {
        if (!anchor_) return;
        if (--anchor_->refs == 0 && !anchor_->target) RefAnchor::Free(anchor_);
        anchor_ = nullptr;
    }

    RefAnchor* anchor_ = nullptr;
};

}  // namespace tv
