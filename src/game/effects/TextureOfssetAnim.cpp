/*
 * Each Update advances the offset by speed times the frame time, then writes it to the material;
 * without a renderer the offset still advances.
 */
#include "game/effects/TextureOfssetAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/MeshRenderer.h"

namespace medley {

void TextureOfssetAnim::Awake() {
    if (!meshRenderer) meshRenderer = gameObject().GetComponent<MeshRenderer>();
}

void TextureOfssetAnim::Update() {
    currentSpeed += speed * Time::deltaTime();
    if (meshRenderer) meshRenderer->material().textureOffset = currentSpeed;
}

}  // namespace medley
