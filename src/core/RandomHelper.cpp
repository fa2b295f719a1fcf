/*
 * Routes each roll through one process-wide state that holds an owned seeded generator and an
 * optional borrowed source. Source() picks the borrowed one whenever it is set, so the roll
 * functions need not know which is active. Seed and SetSeed reach only the owned generator.
 */
#include "core/RandomHelper.h"

#include "core/SeededRandomSource.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

namespace turf {

namespace {

struct RandomState {
    std::unique_ptr<SeededRandomSource> own;
    IRandomSource* installed = nullptr;
};

std::uint32_t TickCountMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the count wraps round after about 49.7 days.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

RandomState& State() {
    // Built on the first call, whichever function makes it.
    static RandomState state{std::make_unique<SeededRandomSource>(TickCountMilliseconds()), nullptr};
    return state;
}

} // namespace

IRandomSource& RandomHelper::Source() {
    RandomState& state = State();
    return state.installed ? *state.installed : *state.own;
}

int RandomHelper::RollInt(int min, int max) {
    if (max < min) {
        // Compared in 64 bits because min - 1 would overflow for the smallest int. RollInt(5, 4)
        // goes on as 5..5, while RollInt(5, 3) throws.
        if (std::int64_t{max} != std::int64_t{min} - 1) {
            throw std::invalid_argument("RollInt: max " + std::to_string(max) + " is below min " +
                                        std::to_string(min) + " - 1");
        }
        max = min; // the empty half-open range [min, min) yields min
    }
    return Source().NextInt(min, max);
}

double RandomHelper::RollDouble() {
    return Source().NextDouble();
}

double RandomHelper::RollDouble(double min, double max) {
    // With min 2 and max 6, a draw of 0.25 gives 3.
    return (max - min) * Source().NextDouble() + min;
}

std::vector<double> RandomHelper::ConvertProbabilitiesIntToDouble(const std::vector<int>& probabilities) {
    std::vector<double> fractions;
    fractions.reserve(probabilities.size());
    for (int percentage : probabilities) {
        fractions.push_back(percentage / 100.0);
    }
    return fractions;
}

std::uint64_t RandomHelper::Seed() {
    return State().own->Seed();
}

void RandomHelper::SetSeed(std::uint64_t seed) {
    // The old generator is destroyed, so a reference to it taken earlier from Source() must not be
    // used afterwards.
    State().own = std::make_unique<SeededRandomSource>(seed);
}

IRandomSource* RandomHelper::InstallSource(IRandomSource* source) {
    RandomState& state = State();
    IRandomSource* previous = state.installed;
    state.installed = source;
    return previous;
}

} // namespace turf
