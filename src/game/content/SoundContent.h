#pragma once

namespace medley {

class Scene;

// Adds the sound manager "AudioManagerMain" with its music and effects sources, the mixer groups
// the music can be routed to, and the named sounds. A reloaded scene's copy removes itself.
void AddSoundManager(Scene& scene);

}  // namespace medley
