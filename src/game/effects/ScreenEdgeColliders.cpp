/*
 * Awake does all the work once: it finds the main camera, converts two view corners to world space
 * and builds a child object with a trigger collider between them.
 */
#include "game/effects/ScreenEdgeColliders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/EdgeCollider2D.h"

namespace medley {

void ScreenEdgeColliders::Awake() {
    camera = Camera::main();
    if (!camera) {
        Log::Debug("ScreenEdgeColliders on " + gameObject().name + ": no main camera; no edge made");
        return;
    }
    const float near = camera->nearClip;
    // Viewport coordinates run from (0, 0) at the bottom left to (1, 1) at the top right.
    const glm::vec3 bottomLeft = camera->ViewportToWorldPoint({0.0f, 0.0f, near});
    const glm::vec3 topRight = camera->ViewportToWorldPoint({1.0f, 1.0f, near});
    GameObject& edge = scene().CreateObject("lowerEdge", &transform());
    edge.tag = "end";
    auto& collider = edge.AddComponent<EdgeCollider2D>();
    // Both points take their y from bottomLeft, which keeps the edge level; topRight gives only
    // the far x.
    collider.SetPoints({{bottomLeft.x, bottomLeft.y}, {topRight.x, bottomLeft.y}});
    collider.isTrigger = true;
}

}  // namespace medley
