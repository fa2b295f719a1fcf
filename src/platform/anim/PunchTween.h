#pragma once

#include "platform/anim/Tween.h"
#include "platform/ui/Geometry.h"

#include <functional>
#include <vector>

namespace turf {

// A punch: the value springs out by the punch vector, then swings back and forth around where it
// started with a shrinking reach, and ends exactly where it started.
//
// The punch takes vibrato × duration swings (at least two), each a little longer than the one before;
// the reach shrinks evenly to nothing; a swing back past the resting value reaches elasticity (0..1)
// times the swing out. Each swing is eased with the tween's curve.
class PunchTween final : public Tween {
public:
    using Getter = std::function<Vec2()>;
    using Setter = std::function<void(const Vec2&)>;

    PunchTween(Getter getter, Setter setter, Vec2 punch, double duration, int vibrato = 10,
               float elasticity = 1.0f);

    Vec2 Punch() const { return m_punch; }
    int Vibrato() const { return m_vibrato; }
    float Elasticity() const { return m_elasticity; }
    // The value it rests at (read when the punch first starts).
    Vec2 RestingValue() const { return m_rest; }
    // The offsets from the resting value at the end of each swing (the last is zero).
    const std::vector<Vec2>& SwingOffsets() const { return m_offsets; }
    // The time each swing ends at, from the start of a loop.
    const std::vector<double>& SwingEnds() const { return m_ends; }

protected:
    void Startup() override;
    void Render(double time, int loop, bool fire) override;

private:
    Getter m_getter;
    Setter m_setter;
    Vec2 m_punch;
    int m_vibrato;
    float m_elasticity;
    Vec2 m_rest;
    std::vector<Vec2> m_offsets;
    std::vector<double> m_ends;
};

} // namespace turf
