/*
 * Tag strings to compare with a collider's tag, as DirtArea does to tell racers from other
 * objects. An object's tag has to hold the same text for such a test to pass.
 */
#pragma once

namespace medley {

// Engine tags that classify racers and trigger volumes.
struct GameTags {
    static constexpr const char* playerTag = "Player";
    static constexpr const char* endlineTag = "endLine";
    static constexpr const char* obstacleTag = "obstacle";
    static constexpr const char* jumpObstacleTag = "jumpObstacle";
    static constexpr const char* areaTag = "area";
    static constexpr const char* jumpAreaTag = "jumpArea";
    static constexpr const char* deathTag = "death";
    static constexpr const char* enemyTag = "enemy";
    static constexpr const char* gemTag = "gem";
};

}  // namespace medley
