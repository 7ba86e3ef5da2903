#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace medley {

class BlobShadow;
class CrowdStand;
class Scene;

// The crowds and shadows of a scene, listed as they wake and dropped as they go, so a front-end
// finds them without walking every object.
class ScenerySystem : public SceneSystem {
public:
    explicit ScenerySystem(Scene&) {}

    // The crowds' own settings (their cheer) may be changed through the list.
    const std::vector<CrowdStand*>& crowds() const { return crowds_; }
    const std::vector<const BlobShadow*>& shadows() const { return shadows_; }

private:
    friend class CrowdStand;
    friend class BlobShadow;
    template <class List, class T> static void Drop(List& list, const T& item) { std::erase(list, &item); }

    std::vector<CrowdStand*> crowds_;
    std::vector<const BlobShadow*> shadows_;
};

}  // namespace medley
