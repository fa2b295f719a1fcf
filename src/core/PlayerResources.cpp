#include "core/PlayerResources.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace turf {

namespace {

// Subtracting is adding the negated amount; the lowest int has no negation and saturates.
std::int32_t Negated(std::int32_t value) {
    return value == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                             : -value;
}

// A copy of a record's amounts, without a heap allocation for the usual three.
class Amounts {
public:
    explicit Amounts(const PlayerResources& resources) {
        const auto& wrappers = resources.ResourceWrappers();
        if (wrappers.size() > m_few.size()) {
            for (const ResourceWrapper& wrapper : wrappers) {
                m_many.push_back(wrapper.Amount());
            }
        }
        for (std::size_t i = 0; i < wrappers.size() && i < m_few.size(); ++i) {
            m_few[i] = wrappers[i].Amount();
        }
        m_size = wrappers.size();
    }
    std::size_t size() const { return m_size; }
    std::int32_t operator[](std::size_t i) const { return m_many.empty() ? m_few[i] : m_many[i]; }

private:
    std::array<std::int32_t, 3> m_few{};
    std::vector<std::int32_t> m_many;
    std::size_t m_size = 0;
};

} // namespace

PlayerResources::PlayerResources(std::int32_t money, std::int32_t thugs, std::int32_t respect) {
    _resourceWrappers.reserve(3);
    _resourceWrappers.emplace_back(Resource::Money, money);
    _resourceWrappers.emplace_back(Resource::Thugs, thugs);
    _resourceWrappers.emplace_back(Resource::Respect, respect);
}

Event<>& PlayerResources::ResourcesUpdated() {
    static Event<> event;
    return event;
}

bool PlayerResources::CheckAllResourcesAreZero() const {
    return std::all_of(_resourceWrappers.begin(), _resourceWrappers.end(),
                       [](const ResourceWrapper& wrapper) { return wrapper.Amount() <= 0; });
}

bool PlayerResources::IsAnyResourceLessOrEqualZero() const {
    return std::any_of(_resourceWrappers.begin(), _resourceWrappers.end(),
                       [](const ResourceWrapper& wrapper) { return wrapper.Amount() <= 0; });
}

// A record refilled from a damaged save may hold fewer entries than three; pairing stops at the
// shorter of the two records instead of reading past the end.
template <typename Change>
void PlayerResources::ChangeEach(std::size_t count, Change change) {
    const std::size_t n = std::min(count, _resourceWrappers.size());
    for (std::size_t i = 0; i < n; ++i) {
        change(i, _resourceWrappers[i]);
    }
    ResourcesUpdated().Raise();
}

void PlayerResources::UpdateResources(const PlayerResources& resources) {
    // Read the other record's amounts first: updating a record from itself must see the old values.
    const Amounts amounts(resources);
    ChangeEach(amounts.size(), [&](std::size_t i, ResourceWrapper& own) { own.UpdateResource(amounts[i]); });
}

void PlayerResources::UpdateResources(std::int32_t money, std::int32_t thugs, std::int32_t respect) {
    const std::array<std::int32_t, 3> values{money, thugs, respect};
    ChangeEach(values.size(), [&](std::size_t i, ResourceWrapper& own) { own.UpdateResource(values[i]); });
}

void PlayerResources::AddResources(const PlayerResources& resourcesToAdd) {
    // The amounts are read first: the record may be added to itself.
    const Amounts amounts(resourcesToAdd);
    ChangeEach(amounts.size(), [&](std::size_t i, ResourceWrapper& own) { own.AddResource(amounts[i]); });
}

void PlayerResources::AddResources(std::int32_t money, std::int32_t thugs, std::int32_t respect) {
    const std::array<std::int32_t, 3> values{money, thugs, respect};
    ChangeEach(values.size(), [&](std::size_t i, ResourceWrapper& own) { own.AddResource(values[i]); });
}

void PlayerResources::SubtractResources(const PlayerResources& resourcesToSubtract) {
    const Amounts amounts(resourcesToSubtract);
    ChangeEach(amounts.size(),
               [&](std::size_t i, ResourceWrapper& own) { own.AddResource(Negated(amounts[i])); });
}

void PlayerResources::SubtractResources(std::int32_t money, std::int32_t thugs, std::int32_t respect) {
    const std::array<std::int32_t, 3> values{money, thugs, respect};
    ChangeEach(values.size(),
               [&](std::size_t i, ResourceWrapper& own) { own.AddResource(Negated(values[i])); });
}

} // namespace turf
