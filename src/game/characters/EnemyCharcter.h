#pragma once
#include "engine/core/Component.h"

namespace medley {

// A computer racer. The track builder only switches the second one on; racing comes later.
class EnemyCharcter : public Component {};

}  // namespace medley
