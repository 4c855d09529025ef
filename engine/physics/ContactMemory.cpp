#include "engine/physics/ContactMemory.h"

namespace tv {

namespace {
constexpr size_t kInitialCapacity = 2048;  // a power of two
}  // namespace

ContactMemory::ContactMemory() : entries_(kInitialCapacity) {}

size_t ContactMemory::Slot(uint64_t key) const {
    // Fibonacci hashing spreads the serial pairs, which come in runs.
    return size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & (entries_.size() - 1);
}

ContactMemory::Entry* ContactMemory::Find(uint64_t key) {
    for (size_t i = Slot(key);; i = (i + 1) & (entries_.size() - 1)) {
        Entry& e = entries_[i];
        if (e.key == key) return &e;
        if (e.key == 0) return nullptr;
    }
}

ContactMemory::Entry& ContactMemory::Insert(uint64_t key) {
    // At most half full keeps the probes short; Sweep makes room first where it can.
    if (2 * (used_ + 1) > entries_.size()) Rebuild(entries_.size() * 2, 0);
    size_t i = Slot(key);
    while (entries_[i].key != 0)
        i = (i + 1) & (entries_.size() - 1);
    ++used_;
    entries_[i] = Entry{key, 0, false};
    return entries_[i];
}

void ContactMemory::Sweep(uint64_t step) {
    if (8 * used_ < 3 * entries_.size()) return;
    Rebuild(entries_.size(), step);
    // So many pairs go on touching that the next sweep would come at once: more room.
    if (4 * used_ > entries_.size()) Rebuild(entries_.size() * 2, step);
}

void ContactMemory::Rebuild(size_t capacity, uint64_t keepFrom) {
    scratch_.swap(entries_);
    entries_.assign(capacity, Entry{});
    used_ = 0;
    for (const Entry& e : scratch_) {
        if (e.key == 0 || e.step < keepFrom) continue;
        size_t i = Slot(e.key);
        while (entries_[i].key != 0)
            i = (i + 1) & (entries_.size() - 1);
        entries_[i] = e;
        ++used_;
    }
    scratch_.assign(scratch_.size(), Entry{});
}

}  // namespace tv
