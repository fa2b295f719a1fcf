#pragma once

#include "authoring/BalanceSimulator.h"

#include <filesystem>
#include <string>

namespace turf {

// How a simulation run is shown: a text table for the terminal, and for a folder the same figures
// as CSV files, two SVG plots and a short Markdown report that embeds them.
class BalanceReport {
public:
    BalanceReport() = delete;

    // What the run was, for headings.
    struct Run {
        int games = 0;
        std::string policy;
        std::uint64_t seed = 0;
        int maxWeeks = 0;
    };

    static std::string Table(const SimulationFigures& figures, const Run& run);
    // Writes resources_by_week.csv, success.csv, mission_types.csv, outcomes.csv, resources.svg,
    // success.svg and report.md into `folder` (made when missing). Returns what went wrong, or empty.
    static std::string Write(const SimulationFigures& figures, const Run& run, const std::filesystem::path& folder);

    // The plots on their own.
    static std::string ResourcesSvg(const SimulationFigures& figures);
    static std::string SuccessSvg(const SimulationFigures& figures);
};

} // namespace turf
