#pragma once
#include <glm/glm.hpp>

namespace medley {

// Implemented by components on pooled templates that must reset when their copy is reused.
class IObjectPoolObjects {
public:
    virtual ~IObjectPoolObjects() = default;
    virtual void ResetBeforeRespawn() = 0;
    virtual void ResetBeforeRespawn(const glm::vec3& target) = 0;
};

}  // namespace medley
