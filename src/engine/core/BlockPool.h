#pragma once
#include <cstddef>

namespace medley {

// Keeps freed small blocks by size for the next request of that size, so what a race makes and
// drops every few seconds (sequence frames, tween drivers) stops reaching the heap once each size
// has been seen. Blocks are kept per thread and never handed back to the system.
class BlockPool {
public:
    static void* Take(std::size_t size);
    // size: what Take was asked for.
    static void Give(void* block, std::size_t size) noexcept;
};

}  // namespace medley
