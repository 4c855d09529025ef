/*
 * Creates a target's anchor on first request and cuts it loose on untracking, which is permanent:
 * from then on Anchor returns null.
 */
#include "engine/core/Trackable.h"

namespace tv {

Trackable::~Trackable() {
    Untrack();
}

RefAnchor* Trackable::Anchor() const {
    if (untracked_) return nullptr;
    if (!anchor_) anchor_ = new RefAnchor{const_cast<Trackable*>(this), 0};
    return anchor_;
}

void Trackable::Untrack() {
    untracked_ = true;
    if (!anchor_) return;
    anchor_->target = nullptr;
    if (anchor_->refs == 0) delete anchor_;
    anchor_ = nullptr;
}

}  // namespace tv
