/*
 * Holds one static function pointer: Listen overwrites it, null silences it, Committed calls it
 * directly.
 */
#include "engine/store/StoreCommits.h"

namespace tv {

StoreCommits::Listener StoreCommits::listener_ = nullptr;

void StoreCommits::Listen(Listener listener) {
    listener_ = listener;
}

void StoreCommits::Committed() {
    if (listener_) listener_();
}

}  // namespace tv
