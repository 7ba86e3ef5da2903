#pragma once
#include "engine/core/Scene.h"

namespace medley {

// The scenery that moves or varies by itself: the sky picked at each load, the player's arrow
// spinning over the head, buoys riding the pools, flags at the finish, coins over the winner. Kept to a
// handful of objects: whatever moves is drawn on its own.
namespace AmbientContent {
// One object that picks the level's sky.
void AddSky(Scene& s);
// Spins and bobs the marker over the player's head.
void AnimateArrow(GameObject& arrow);
// Buoys in a line along a pool (whose surface is at the track's height) at local x `lineX`,
// spread evenly from poolStart over poolLength.
void AddBuoys(Scene& s, Transform& area, float lineX, int count, float poolStart, float poolLength);
// A pole standing at `foot` with a flag that turns to the camera; its colour is picked at load.
void AddFlag(Scene& s, Transform& parent, const glm::vec3& foot);
// Coins circling over the podium's first place for its first seconds; `over` is the point they
// circle round, in the podium's space.
void AddWinnerHalo(Scene& s, Transform& podium, const glm::vec3& over);
}  // namespace AmbientContent

}  // namespace medley
