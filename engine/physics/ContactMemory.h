#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tv {

// The pairs that touched in recent physics steps, by pair key (two collider serials; never
// zero). An open-addressing table: a lookup is one probe or a few, it grows when it must and
// never shrinks, so that a step in steady state allocates nothing. Entries of pairs that
// stopped touching are swept out when the table fills up.
class ContactMemory {
public:
    struct Entry {
        uint64_t key = 0;     // 0: empty
        uint64_t step = 0;    // the last step the pair touched in
        bool silent = false;  // parts of one character: remembered, never told
    };

    ContactMemory();

    // The pair's entry, or null when it is not remembered.
    Entry* Find(uint64_t key);
    // A new entry for a pair Find did not know.
    Entry& Insert(uint64_t key);
    // After a step's contacts: forgets pairs that did not touch in it, if space runs short.
    void Sweep(uint64_t step);
    size_t size() const { return used_; }

private:
    size_t Slot(uint64_t key) const;
    void Rebuild(size_t capacity, uint64_t keepFrom);

    std::vector<Entry> entries_, scratch_;
    size_t used_ = 0;
};

}  // namespace tv
