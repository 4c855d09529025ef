#include "engine/core/SizePool.h"

#include <new>

namespace tv {

namespace {

struct SpareBlock {
    SpareBlock* next;
};
thread_local SpareBlock* tSpares[SizePool::kLargest / SizePool::kGrain] = {};

size_t ClassOf(size_t size) {
    return (size + SizePool::kGrain - 1) / SizePool::kGrain - 1;
}

// Under AddressSanitizer every block goes back to the heap, so that a use of a destroyed
// object or a finished routine's frame is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

}  // namespace

bool SizePool::Pooled() {
    return kPooled;
}

void* SizePool::Allocate(size_t size) {
    if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
    SpareBlock*& spare = tSpares[ClassOf(size)];
    if (!spare) return ::operator new((ClassOf(size) + 1) * kGrain);
    SpareBlock* block = spare;
    spare = block->next;
    return block;
}

void SizePool::Free(void* block, size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    SpareBlock*& spare = tSpares[ClassOf(size)];
    auto* b = static_cast<SpareBlock*>(block);
    b->next = spare;
    spare = b;
}

}  // namespace tv
