#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace tv {

// Lists lent for the length of a call that may come back into itself (waking an object can
// wake others): each depth keeps a list of its own with its room, so that once warm nothing
// is allocated. A deque, so that lending a deeper list leaves the shallower ones in place.
template <class T>
class ScratchStack {
public:
    class Lease {
    public:
        explicit Lease(ScratchStack& stack) : stack_(stack), list_(stack.Take()) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() {
            list_.clear();
            --stack_.depth_;
        }
        std::vector<T>& operator*() const { return list_; }
        std::vector<T>* operator->() const { return &list_; }

    private:
        ScratchStack& stack_;
        std::vector<T>& list_;
    };

private:
    std::vector<T>& Take() {
        if (depth_ == lists_.size()) lists_.emplace_back();
        return lists_[depth_++];
    }
    std::deque<std::vector<T>> lists_;
    size_t depth_ = 0;
};

}  // namespace tv
