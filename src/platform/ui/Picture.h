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

    // Whether the picture catches touches (a modal backdrop does; decorations do not).
    bool CatchesTouches() const { return m_catchesTouches; }
    void SetCatchesTouches(bool catches) { m_catchesTouches = catches; }
    bool CatchesPointer() const override { return m_catchesTouches; }

private:
    std::string m_sprite;
    turf::Color m_color = turf::Color::White();
    bool m_preserveAspect = false;
    bool m_catchesTouches = false;
};

} // namespace turf
