#pragma once

#include <optional>
#include <string_view>

namespace turf {

// The easing curves of tweens: how a value moves from its start to its end over time.
// In: slow start; Out: slow end; InOut: both. Back overshoots, Elastic springs, Bounce bounces.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve a tween uses unless told otherwise.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// Every curve, in declaration order (for content checks and tests).
inline constexpr Ease ALL_EASES[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

// The eased progress for a linear progress t in [0, 1]: 0 at 0 and exactly 1 at 1; Back and Elastic
// leave [0, 1] in between. t outside [0, 1] is clamped.
double Evaluate(Ease ease, double t);

// The curve's name as authored in content ("OutQuad", "InOutSine", "Linear").
std::string_view EaseName(Ease ease);
// The curve of an authored name (exact spelling, as EaseName gives it); nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace turf
