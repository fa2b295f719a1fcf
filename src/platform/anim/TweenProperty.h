#pragma once

namespace turf {

// The properties the node shortcuts tween, for TweenTarget::property: a new tween of the same property
// of the same object takes over from a running one. Moves of one axis only are their own property, so a
// horizontal slide and a vertical one can run together.
enum class TweenProperty : int {
    Position = 1,
    PositionX,
    PositionY,
    Size,
    Width,
    Height,
    Scale,
    Opacity,
    Color,
    Text,
};

inline constexpr int PropertyId(TweenProperty property) {
    return static_cast<int>(property);
}

} // namespace turf
