#pragma once

#include <utility>
#include <vector>

namespace turf {

// Cost base values by difficulty: entry d - 1 is the base of difficulty d.
class CostList {
public:
    CostList() = default;
    explicit CostList(std::vector<int> costValue) : _costValue(std::move(costValue)) {}

    const std::vector<int>& CostValue() const { return _costValue; }

private:
    std::vector<int> _costValue{8, 17, 25, 34, 42};
};

} // namespace turf
