#pragma once
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace medley {

// UI setters refuse NaN and infinity: one of them would spread through every rect below.
template <class V>
bool IsFiniteValue(const V& v) {
    if constexpr (std::is_floating_point_v<V>) return std::isfinite(v);
    else return !glm::any(glm::isnan(v)) && !glm::any(glm::isinf(v));
}

template <class V>
bool AcceptFinite(const Component& c, std::string_view what, const V& v) {
    if (IsFiniteValue(v)) return true;
    Log::Debug(c.TypeName() + " on " + c.gameObject().name + ": " + std::string(what) +
               " is not a finite number; ignored");
    return false;
}

}  // namespace medley
