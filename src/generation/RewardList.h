#pragma once

#include <utility>
#include <vector>

namespace turf {

// Reward base values by difficulty: entry d - 1 is the base of difficulty d.
class RewardList {
public:
    RewardList() = default;
    explicit RewardList(std::vector<int> rewardValue) : _rewardValue(std::move(rewardValue)) {}

    const std::vector<int>& RewardValue() const { return _rewardValue; }

private:
    std::vector<int> _rewardValue{10, 20, 30, 40, 50};
};

} // namespace turf
