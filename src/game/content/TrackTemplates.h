#pragma once
#include <vector>

#include "engine/core/Scene.h"
#include "game/core/LevelManager.h"

namespace medley {

// The track's templates: the start, the finish and one area per state, laid out along +z from
// their root. Jump zones sit far enough into an area that a player who switches within a second
// of entering still takes off in time.
class TrackTemplates {
public:
    static Template StartLine();
    static Template Finish();
    // In the order the level builder expects: running, hurdles, water, vault, skate, long jump.
    static std::vector<LevelManager::AreaTemplate> Areas();
};

}  // namespace medley
