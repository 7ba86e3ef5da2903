/*
 * Derives the global time scale from a list of holders: 0 while the list has a live entry, 1 when
 * it has none.
 */
#include "game/core/GameClock.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace medley {

std::vector<Ref<const Component>> GameClock::holders_;

void GameClock::Prune() {
    std::erase_if(holders_, [](const Ref<const Component>& h) { return !h; });
}

void GameClock::Apply() {
    // Dead references go first; counted as holders, they would keep the clock stopped with nobody
    // left to release it.
    Prune();
    Time::timeScale = holders_.empty() ? 1.0f : 0.0f;
}

void GameClock::Hold(const Component& holder) {
    if (!HeldBy(holder)) holders_.emplace_back(&holder);
    Apply();
}

void GameClock::Release(const Component& holder) {
    if (std::erase_if(holders_, [&holder](const Ref<const Component>& h) { return h.get() == &holder; }) > 0) Apply();
}

bool GameClock::HeldBy(const Component& holder) {
    return std::any_of(holders_.begin(), holders_.end(),
                       [&holder](const Ref<const Component>& h) { return h.get() == &holder; });
}

}  // namespace medley
