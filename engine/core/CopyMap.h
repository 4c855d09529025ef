#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace tv {

class Trackable;

// Old object, transform or component -> its copy, while a hierarchy is being duplicated. A
// flat list filled while copying and sorted once before the references are remapped, so
// that a map kept for the next copy (a hit's effect is built from its template many times a
// second) allocates nothing once it has the room.
class CopyMap {
public:
    using Entry = std::pair<const Trackable*, Trackable*>;

    // from must not be in the map yet.
    void Add(const Trackable* from, Trackable* to) {
        entries_.push_back({from, to});
        sorted_ = false;
    }
    // Sorts for Find; call once everything is added.
    void Seal();
    // The copy of from, or null when from was not copied.
    Trackable* Find(const Trackable* from) const;

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    // Empties the map and keeps its room.
    void clear();
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    bool sorted_ = true;
};

}  // namespace tv
