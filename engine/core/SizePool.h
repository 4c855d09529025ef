#pragma once

#include <cstddef>

namespace tv {

// Memory for what the game makes and lets go of all the time (routine frames): blocks up to
// kLargest bytes, in sizes of kGrain, are kept on lists by size for the next of their size.
// Per thread, and never handed back, so a block may outlive any world; larger ones go
// straight to the heap.
class SizePool {
public:
    static constexpr size_t kGrain = 32;
    static constexpr size_t kLargest = 4096;

    static void* Allocate(size_t size);
    static void Free(void* block, size_t size) noexcept;
    // False in sanitizer builds, where every block goes straight to the heap and back.
    static bool Pooled();
};

}  // namespace tv
