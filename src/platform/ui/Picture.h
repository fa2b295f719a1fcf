#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Component.h"

#include <string>

namespace turf {

// A picture drawn over the node's rectangle: a sprite from the asset index by name ("ui/button"),
// tinted by a colour whose alpha is the picture's opacity. An empty sprite draws a plain rectangle
// of the colour. A missing sprite draws a visible placeholder and logs its name once.
class Picture : public Component {
public:
    explicit Picture(Node& owner, std::string sprite = {}) : Component(owner), m_sprite(std::move(sprite)) {}

    const std::string& Sprite() const { return m_sprite; }
    void SetSprite(std::string sprite);

    turf::Color Color() const { return m_color; }
    void SetColor(turf::Color color);
    // The colour's alpha; setting it keeps the colour.
    float Opacity() const { return m_color.a; }
    void SetOpacity(float opacity);

    // Keeps the sprite's width:height ratio inside the rectangle (centred) instead of stretching.
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve);

    // Nine-slice borders in the sprite's own pixels (left, right, top, bottom): the corners keep their
    // size, the edges stretch along their length only and the middle fills the rest, so a small frame
    // picture dresses a window of any size. All zero (the default) stretches the whole sprite.
    struct Slices {
        float left = 0, right = 0, top = 0, bottom = 0;
        bool Any() const { return left > 0 || right > 0 || top > 0 || bottom > 0; }
    };
    const Slices& SliceBorders() const { return m_slices; }
    void SetSliceBorders(Slices slices);

    // Whether the picture catches touches (a modal backdrop does; decorations do not).
    bool CatchesTouches() const { return m_catchesTouches; }
    void SetCatchesTouches(bool catches) { m_catchesTouches = catches; }
    bool CatchesPointer() const override { return m_catchesTouches; }

private:
    std::string m_sprite;
    turf::Color m_color = turf::Color::White();
    Slices m_slices;
    bool m_preserveAspect = false;
    bool m_catchesTouches = false;
};

} // namespace turf
