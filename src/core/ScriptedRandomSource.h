#pragma once

#include "core/IRandomSource.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace turf {

// A source that hands out given draws in order, for tests that need particular rolls. Each
// RandomHelper roll consumes one draw of the matching kind. A draw of the wrong kind, outside the
// asked range, or none left throws std::logic_error naming what was asked, so a test whose script
// no longer matches the algorithm fails loudly instead of drifting.
class ScriptedRandomSource final : public IRandomSource {
public:
    struct Draw {
        enum class Kind { Int, Double };
        Kind kind;
        int intValue;
        double doubleValue;

        static Draw Int(int value) { return {Kind::Int, value, 0.0}; }
        static Draw Double(double value) { return {Kind::Double, 0, value}; }
    };

    ScriptedRandomSource() = default;
    explicit ScriptedRandomSource(std::vector<Draw> draws) : m_draws(std::move(draws)) {}
    ScriptedRandomSource(std::initializer_list<Draw> draws) : m_draws(draws) {}
    // A script of whole-number draws only, or of [0, 1) draws only.
    static ScriptedRandomSource Ints(std::initializer_list<int> values);
    static ScriptedRandomSource Doubles(std::initializer_list<double> values);

    // Appends draws to the end of the script.
    void Push(Draw draw) { m_draws.push_back(draw); }

    int NextInt(int min, int max) override;
    double NextDouble() override;

    std::size_t Consumed() const { return m_next; }
    std::size_t Remaining() const { return m_draws.size() - m_next; }

private:
    const Draw& Take(Draw::Kind kind);

    std::vector<Draw> m_draws;
    std::size_t m_next = 0;
};

} // namespace turf
