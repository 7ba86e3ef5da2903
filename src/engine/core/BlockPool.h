#pragma once
#include <cstddef>

namespace medley {

// Keeps freed small blocks by size for the next request of that size, so what a race makes and
// drops every few seconds (sequence frames, tween drivers) stops reaching the heap once each size
// has been seen. Blocks are kept per thread and never handed back to the system.
class BlockPool {
public:
    // Address and leak checkers watch the heap itself; keeping blocks would hide what they look for.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kRecycles = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool kRecycles = false;
#else
    static constexpr bool kRecycles = true;
#endif
#else
    static constexpr bool kRecycles = true;
#endif

    static void* Take(std::size_t size);
    // size: what Take was asked for.
    static void Give(void* block, std::size_t size) noexcept;
};

// For containers made and dropped as often (a shake's points).
template <class T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const BlockAllocator<U>&) const {
        return true;
    }
};

}  // namespace medley
