/*
 * Serves small requests from per-thread lists of freed blocks, one list per 16-byte size class,
 * and sends the others to the heap.
 */
#include "engine/core/BlockPool.h"

#include <array>
#include <new>

namespace medley {

namespace {
constexpr std::size_t kStep = 16;
constexpr std::size_t kLargest = 1024;

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kLargest / kStep>& FreeLists() {
    thread_local std::array<FreeBlock*, kLargest / kStep> lists{};
    return lists;
}

// Sizes 1 to 16 give class 0, 17 gives 1 and 1024 gives 63, the last list. Size 0 would wrap
// around, so callers rule it out first.
std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }
}  // namespace

void* BlockPool::Take(std::size_t size) {
    if (!BlockPool::kRecycles || size == 0 || size > kLargest) return ::operator new(size);
    FreeBlock*& head = FreeLists()[ClassOf(size)];
    if (FreeBlock* block = head) {
        head = block->next;
        return block;
    }
    return ::operator new((ClassOf(size) + 1) * kStep);
}

void BlockPool::Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!BlockPool::kRecycles || size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = FreeLists()[ClassOf(size)];
    // The link is written into the freed block itself, so the lists need no memory of their own.
    head = new (block) FreeBlock{head};
}

}  // namespace medley
