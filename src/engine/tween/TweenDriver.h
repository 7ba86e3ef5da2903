#pragma once
#include <cstddef>

#include "engine/core/BlockPool.h"

namespace medley {

// What a tween animates. The system calls Begin once, when the tween first steps after its delay,
// so a tween starts from the value its target has then; Apply writes the blend for a progress
// (eased, and the plain time fraction for shapes that keep their own timing); Finish writes an
// exact end, so float noise never leaves a tween short of its target.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // A tween is made for nearly every move of the HUD; drivers are recycled, not each from the heap.
    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* driver, std::size_t size) noexcept { BlockPool::Give(driver, size); }
    virtual void Begin() = 0;
    virtual void Apply(float eased, float linear) = 0;
    // atEnd false puts the target back at its start (a yoyo that ends on a backward loop).
    virtual void Finish(bool atEnd) = 0;
};

}  // namespace medley
