#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace medley {

// A tween set up in the scene on its own object's transform, started by code or when enabled.
// Restart always plays from the beginning, putting the transform back where the first play found
// it, so a shake or a punch restarted mid-run never drifts.
class TweenAnimation : public Component {
public:
    enum class Kind {
        PunchPosition,  // value: the punch, local units
        PunchRotation,  // value: the punch, Euler degrees
        PunchScale,     // value: the punch, added to the scale
        ShakePosition,  // value: the strength on each axis; vibrato is shakes a second
        MoveBy,         // value: the local offset to move by
        RotateBy,       // value: Euler degrees to turn by, about its own axes
        ScaleTo,        // value: the local scale to reach
    };

    Kind kind = Kind::PunchPosition;
    float duration = 1.0f;
    glm::vec3 value{0.0f, 1.0f, 0.0f};
    int vibrato = 10;
    float elasticity = 1.0f;
    Ease ease = kDefaultEase;
    int loops = 1;  // -1 for ever
    LoopType loopType = LoopType::Restart;
    float delay = 0.0f;
    // Restart each time the object is enabled.
    bool autoPlay = true;
    // Runs on unscaled time, through a paused game.
    bool unscaled = false;

    // From the beginning, delay included, even mid-run.
    void Restart();
    void Pause();
    // Resumes a paused play; with none to resume, plays from the beginning.
    void Play();
    bool IsPlaying() const { return tween_.IsPlaying(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PutBackAtStart();
    Tween MakeTween();

    Tween tween_;
    bool hasStart_ = false;
    glm::vec3 startPosition_{0.0f};
    glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 startScale_{1.0f};
};

}  // namespace medley
