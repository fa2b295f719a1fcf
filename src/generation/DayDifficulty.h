#pragma once

#include <utility>
#include <vector>

namespace turf {

// One row of the difficulty table: for the week `Day`, entry i is the probability of difficulty i + 1.
class DayDifficulty {
public:
    DayDifficulty() = default;
    DayDifficulty(int day, std::vector<double> probs)
        : _day(day), _difficultyProbabilities(std::move(probs)) {}

    int Day() const { return _day; }
    const std::vector<double>& DifficultyProbabilities() const { return _difficultyProbabilities; }

private:
    int _day = 0;
    std::vector<double> _difficultyProbabilities;
};

} // namespace turf
