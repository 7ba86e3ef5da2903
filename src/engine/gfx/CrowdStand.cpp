#include "engine/gfx/CrowdStand.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/gfx/ScenerySystem.h"

namespace medley {

namespace {
// A figure's reach beyond its seat: head and raised arms above, arms out to the sides.
constexpr float kFigureTop = 1.6f;
constexpr float kFigureHalfWidth = 0.6f;
}  // namespace

CrowdStand::~CrowdStand() {
    if (system_) ScenerySystem::Drop(system_->crowds_, *this);
}

void CrowdStand::Awake() {
    if (system_) return;
    system_ = &scene().System<ScenerySystem>();
    system_->crowds_.push_back(this);
}

glm::vec3 CrowdStand::boundsMin() const { return {-kFigureHalfWidth, -0.3f, -kFigureHalfWidth}; }

glm::vec3 CrowdStand::boundsMax() const {
    const float r = static_cast<float>(std::max(rows - 1, 0));
    return {r * spacing.y + kFigureHalfWidth, r * rise + kFigureTop,
            static_cast<float>(std::max(columns, 0)) * spacing.x + kFigureHalfWidth};
}

}  // namespace medley
