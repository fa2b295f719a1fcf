/*
 * Replays a prepared list of draws and throws as soon as a request does not fit the script. Both
 * Next functions go through Take, which checks that a draw is left and that its kind matches; they
 * then check the value against the range. m_next is the shared position in the script.
 */
#include "core/ScriptedRandomSource.h"

#include <stdexcept>
#include <string>

namespace turf {

// Values are stored unchecked, because the range they must fit is known only when a draw is asked
// for.
ScriptedRandomSource ScriptedRandomSource::Ints(std::initializer_list<int> values) {
    ScriptedRandomSource source;
    for (int value : values) {
        source.Push(Draw::Int(value));
    }
    return source;
}

ScriptedRandomSource ScriptedRandomSource::Doubles(std::initializer_list<double> values) {
    ScriptedRandomSource source;
    for (double value : values) {
        source.Push(Draw::Double(value));
    }
    return source;
}

// The returned reference points into m_draws, so it must be used before the script grows.
const ScriptedRandomSource::Draw& ScriptedRandomSource::Take(Draw::Kind kind) {
    const char* asked = kind == Draw::Kind::Int ? "a whole number" : "a number in [0, 1)";
    if (m_next >= m_draws.size()) {
        throw std::logic_error("scripted random source: draw " + std::to_string(m_next + 1) + " asked for " +
                               asked + " but the script has only " + std::to_string(m_draws.size()) +
                               " draws");
    }
    const Draw& draw = m_draws[m_next];
    if (draw.kind != kind) {
        throw std::logic_error("scripted random source: draw " + std::to_string(m_next + 1) + " asked for " +
                               asked + " but the script holds the other kind");
    }
    // Reached only after both checks pass, so a missing or wrong-kind draw leaves the position
    // unchanged.
    ++m_next;
    return draw;
}

int ScriptedRandomSource::NextInt(int min, int max) {
    const Draw& draw = Take(Draw::Kind::Int);
    // Take has already advanced, so m_next is now this draw's number counted from 1, and a draw
    // refused here still counts as consumed.
    if (draw.intValue < min || draw.intValue > max) {
        throw std::logic_error("scripted random source: draw " + std::to_string(m_next) + " is " +
                               std::to_string(draw.intValue) + ", outside the asked range " +
                               std::to_string(min) + ".." + std::to_string(max));
    }
    return draw.intValue;
}

double ScriptedRandomSource::NextDouble() {
    const Draw& draw = Take(Draw::Kind::Double);
    // Negating the in-range test also rejects NaN, for which both comparisons are false.
    if (!(draw.doubleValue >= 0.0 && draw.doubleValue < 1.0)) {
        throw std::logic_error("scripted random source: draw " + std::to_string(m_next) + " is " +
                               std::to_string(draw.doubleValue) + ", outside [0, 1)");
    }
    return draw.doubleValue;
}

} // namespace turf
