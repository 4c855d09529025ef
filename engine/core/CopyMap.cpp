#include "engine/core/CopyMap.h"

#include <algorithm>
#include <functional>

namespace tv {

namespace {

// Addresses are compared with std::less, the order the standard defines for any pointers.
bool Before(const CopyMap::Entry& a, const CopyMap::Entry& b) {
    return std::less<const Trackable*>()(a.first, b.first);
}

}  // namespace

void CopyMap::Seal() {
    if (!sorted_) std::sort(entries_.begin(), entries_.end(), Before);
    sorted_ = true;
}

Trackable* CopyMap::Find(const Trackable* from) const {
    if (!sorted_) {
        for (const Entry& e : entries_)
            if (e.first == from) return e.second;
        return nullptr;
    }
    const Entry key{from, nullptr};
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key, Before);
    return it != entries_.end() && it->first == from ? it->second : nullptr;
}

void CopyMap::clear() {
    entries_.clear();
    sorted_ = true;
}

}  // namespace tv
