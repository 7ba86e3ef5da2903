#pragma once

namespace medley {

// The shape of a tween's progress over its time. In* start slow, Out* end slow, InOut* do both;
// Back overshoots, Elastic rings and Bounce bounces, so their values leave [0, 1] in between.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased progress for a linear progress t, which is clamped to [0, 1]. Every ease gives
// exactly 0 at 0 and exactly 1 at 1, so a tween's ends never depend on float noise.
float EaseValue(Ease ease, float t);

}  // namespace medley
