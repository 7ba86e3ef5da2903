#pragma once

namespace medley {

// A UI effect a holder can pause and start again without knowing which one it is.
class IUiEffect {
public:
    virtual ~IUiEffect() = default;
    // Stops the effect; what it leaves behind is each effect's own.
    virtual void PauseEffect() = 0;
    // Starts the effect, or starts it again.
    virtual void StartEffect() = 0;
};

}  // namespace medley
