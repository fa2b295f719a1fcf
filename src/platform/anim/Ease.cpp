/*
 * Maps an animation's progress from 0 to 1 onto an eased value and converts curves to and from
 * their names. Evaluate keeps no state and pins both ends exactly, but the Back and Elastic curves
 * leave the range 0 to 1 in between. One table serves both name lookups, so a new curve needs a
 * row there as well as a case in Evaluate.
 */
#include "platform/anim/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace turf {

namespace {

constexpr double BACK_OVERSHOOT = 1.70158;
constexpr double PI = std::numbers::pi;

// Four arcs of one parabola, each shifted to its own lowest point and lifted. Since d * d equals
// n, they meet at height 1. For t = 0.5 the second arc applies: t becomes about -0.0455, and n * t
// * t + 0.75 gives 0.765625.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) {
        return n * t * t;
    }
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// In, Out and InOut forms of the power curves t^n.
double InPow(double t, int n) {
    return std::pow(t, n);
}
double OutPow(double t, int n) {
    return 1.0 - std::pow(1.0 - t, n);
}
double InOutPow(double t, int n) {
    return t < 0.5 ? std::pow(2.0, n - 1) * std::pow(t, n) : 1.0 - std::pow(-2.0 * t + 2.0, n) / 2.0;
}

struct Named {
    Ease ease;
    std::string_view name;
};

constexpr Named NAMES[] = {
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

} // namespace

double Evaluate(Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // The end points are exact for every curve, whatever the rounding of the formulas below.
    if (t <= 0.0) {
        return 0.0;
    }
    if (t >= 1.0) {
        return 1.0;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0 - std::cos(t * PI / 2.0);
    case Ease::OutSine:
        return std::sin(t * PI / 2.0);
    case Ease::InOutSine:
        return -(std::cos(PI * t) - 1.0) / 2.0;
    case Ease::InQuad:
        return InPow(t, 2);
    case Ease::OutQuad:
        return OutPow(t, 2);
    case Ease::InOutQuad:
        return InOutPow(t, 2);
    case Ease::InCubic:
        return InPow(t, 3);
    case Ease::OutCubic:
        return OutPow(t, 3);
    case Ease::InOutCubic:
        return InOutPow(t, 3);
    case Ease::InQuart:
        return InPow(t, 4);
    case Ease::OutQuart:
        return OutPow(t, 4);
    case Ease::InOutQuart:
        return InOutPow(t, 4);
    case Ease::InQuint:
        return InPow(t, 5);
    case Ease::OutQuint:
        return OutPow(t, 5);
    case Ease::InOutQuint:
        return InOutPow(t, 5);
    case Ease::InExpo:
        // At t = 0 this would give 2^-10, about 0.001, so the early return for 0 is needed;
        // OutExpo likewise falls short of 1 at t = 1.
        return std::pow(2.0, 10.0 * t - 10.0);
    case Ease::OutExpo:
        return 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo:
        return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    case Ease::InCirc:
        return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case Ease::InOutCirc:
        return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                       : (std::sqrt(1.0 - std::pow(-2.0 * t + 2.0, 2)) + 1.0) / 2.0;
    // The factors differ by 1, so the curve ends at 1. It dips below zero first: t = 0.5 gives
    // about -0.088.
    case Ease::InBack: {
        constexpr double c3 = BACK_OVERSHOOT + 1.0;
        return c3 * t * t * t - BACK_OVERSHOOT * t * t;
    }
    // InBack turned around, 1 - InBack(1 - t), so it overshoots the end instead: t = 0.5 gives
    // about 1.088.
    case Ease::OutBack: {
        constexpr double c3 = BACK_OVERSHOOT + 1.0;
        const double u = t - 1.0;
        return 1.0 + c3 * u * u * u + BACK_OVERSHOOT * u * u;
    }
    case Ease::InOutBack: {
        constexpr double c2 = BACK_OVERSHOOT * 1.525;
        return t < 0.5 ? (std::pow(2.0 * t, 2) * ((c2 + 1.0) * 2.0 * t - c2)) / 2.0
                       : (std::pow(2.0 * t - 2.0, 2) * ((c2 + 1.0) * (t * 2.0 - 2.0) + c2) + 2.0) / 2.0;
    }
    // A sine whose swing grows towards the end. The shift of 10.75 puts the sine at -1 for t = 1,
    // so the curve arrives at 1.
    case Ease::InElastic: {
        constexpr double c4 = 2.0 * PI / 3.0;
        return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * c4);
    }
    // Here the swing fades out around 1. The shift of 0.75 puts the sine at -1 for t = 0, so the
    // curve starts from 0.
    case Ease::OutElastic: {
        constexpr double c4 = 2.0 * PI / 3.0;
        return std::pow(2.0, -10.0 * t) * std::sin((t * 10.0 - 0.75) * c4) + 1.0;
    }
    // At t = 0.5 the sine is -1 in both forms, so the halves meet at 0.5.
    case Ease::InOutElastic: {
        constexpr double c5 = 2.0 * PI / 4.5;
        return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * std::sin((20.0 * t - 11.125) * c5)) / 2.0
                       : (std::pow(2.0, -20.0 * t + 10.0) * std::sin((20.0 * t - 11.125) * c5)) / 2.0 + 1.0;
    }
    case Ease::InBounce:
        // OutBounce turned around, which puts the small bounces at the start.
        return 1.0 - OutBounce(1.0 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half runs a whole bounce at half height: t = 0.25 uses OutBounce(0.5) and gives (1
        // - 0.765625) / 2, about 0.117.
        return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
    }
    // Reached only by a value outside the cases above, which is then treated as linear.
    return t;
}

// A value without a row reads "Linear", so the result alone cannot tell it from the real Linear.
std::string_view EaseName(Ease ease) {
    for (const auto& n : NAMES) {
        if (n.ease == ease) {
            return n.name;
        }
    }
    return "Linear";
}

// The match is exact, including case. An unknown name gives nullopt, which leaves the fallback to
// the caller.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& n : NAMES) {
        if (n.name == name) {
            return n.ease;
        }
    }
    return std::nullopt;
}

} // namespace turf
