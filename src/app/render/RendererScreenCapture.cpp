/*
 * Takes a picture of the scene by drawing its world layers again and reading the pixels back.
 */
#include "app/render/RendererScreenCapture.h"

#include "app/render/Renderer.h"
#include "engine/core/Screen.h"

namespace medley {

RgbaImage RendererScreenCapture::Capture() {
    const glm::ivec2 size(Screen::size());
    renderer_.Draw(scene_, size, Renderer::Layers::World);
    return renderer_.ReadPixels(size);
}

}  // namespace medley
