/*
 * Lists the shadow with its scene's ScenerySystem on the first Awake and takes it out again on
 * destruction.
 */
#include "engine/gfx/BlobShadow.h"

#include "engine/core/Scene.h"
#include "engine/gfx/ScenerySystem.h"

namespace medley {

BlobShadow::~BlobShadow() {
    if (system_) ScenerySystem::Drop(system_->shadows_, *this);
}

void BlobShadow::Awake() {
    if (system_) return;
    system_ = &scene().System<ScenerySystem>();
    system_->shadows_.push_back(this);
}

}  // namespace medley
