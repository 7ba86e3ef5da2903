#pragma once
#include <glm/glm.hpp>

namespace medley {

// Dims the whole window while the game is paused. Needs the current GLES 3.0 context from Init
// to destruction.
class PauseOverlay {
public:
    PauseOverlay() = default;
    ~PauseOverlay();
    PauseOverlay(const PauseOverlay&) = delete;
    PauseOverlay& operator=(const PauseOverlay&) = delete;

    // False (logged) when the shader does not build; Draw then does nothing.
    bool Init();
    void Draw(glm::ivec2 drawableSize) const;

private:
    unsigned program_ = 0;
    unsigned vertexArray_ = 0;
};

}  // namespace medley
