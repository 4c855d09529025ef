#include "engine/core/Trackable.h"

#include <new>

namespace tv {

namespace {

// Anchors are made and let go of with every object a fight spawns: the spare ones wait in a
// list (per thread, never handed back) for the next.
struct SpareAnchor {
    SpareAnchor* next;
};
static_assert(sizeof(RefAnchor) >= sizeof(SpareAnchor));
thread_local SpareAnchor* tSpareAnchors = nullptr;

}  // namespace

RefAnchor* RefAnchor::Make(Trackable* target) {
    void* memory = tSpareAnchors;
    if (memory)
        tSpareAnchors = tSpareAnchors->next;
    else
        memory = ::operator new(sizeof(RefAnchor));
    return new (memory) RefAnchor{target, 0};
}

void RefAnchor::Free(RefAnchor* anchor) {
    anchor->~RefAnchor();
    auto* spare = reinterpret_cast<SpareAnchor*>(anchor);
    spare->next = tSpareAnchors;
    tSpareAnchors = spare;
}

Trackable::~Trackable() {
    Untrack();
}

RefAnchor* Trackable::Anchor() const {
    if (untracked_) return nullptr;
    if (!anchor_) anchor_ = RefAnchor::Make(const_cast<Trackable*>(this));
    return anchor_;
}

void Trackable::Untrack() {
    untracked_ = true;
    if (!anchor_) return;
    anchor_->target = nullptr;
    if (anchor_->refs == 0) RefAnchor::Free(anchor_);
    anchor_ = nullptr;
}

}  // namespace tv
