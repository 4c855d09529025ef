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

}  // namespace

void* SizePool::Allocate(size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    SpareBlock*& spare = tSpares[ClassOf(size)];
    if (!spare) return ::operator new((ClassOf(size) + 1) * kGrain);
    SpareBlock* block = spare;
    spare = block->next;
    return block;
}

void SizePool::Free(void* block, size_t size) noexcept {
    if (!block) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    SpareBlock*& spare = tSpares[ClassOf(size)];
    auto* b = static_cast<SpareBlock*>(block);
    b->next = spare;
    spare = b;
}

}  // namespace tv
