/*
 * Runs the balance simulation from the command line. The arguments are parsed and checked in full
 * before the content is loaded, then a BalanceSimulator plays the games and its figures go through
 * BalanceReport to the console and, on request, to a folder. Bad arguments end with code 2 through
 * Usage, while refused content, an exception from the simulation or a report that cannot be
 * written ends with code 1.
 */
#include "authoring/SimulateCommand.h"

#include "authoring/BalanceReport.h"
#include "authoring/BalanceSimulator.h"
#include "content/ContentLoader.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace turf {

namespace {

constexpr const char* USAGE =
    "usage: turf simulate --games N --policy careful|greedy|random --seed S [--weeks W] [--out DIR]\n"
    "                     [--content DIR]\n"
    "  Plays N whole games by the rules alone, no window: the story's episodes by a seeded player, the\n"
    "  management weeks in between staffed by the policy and resolved as the results screen resolves them.\n"
    "  careful  the easiest missions first, with the characters who fit them best, when the expected\n"
    "           reward less the cost beats the penalty of leaving the job\n"
    "  greedy   the richest rewards first, everyone who is free goes\n"
    "  random   random missions with random characters\n"
    "  Prints games lost (and in which week), endings reached, money, thugs and respect by week (median,\n"
    "  10th and 90th percentiles), success by difficulty and party size and how often each mission type\n"
    "  appears. W limits the weeks of a game (60). With --out the same figures go to DIR as CSV files, two\n"
    "  SVG plots and report.md. DIR of --content is the authored content folder (./content).\n"
    "  Game i (from 0) is played from seed S + i: the same arguments always give the same figures.\n";

// Returns the exit code for bad arguments, so a caller can report and leave in one statement.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "simulate: %s\n%s", problem.c_str(), USAGE);
    return 2;
}

// Accepts the text only when the whole of it is a number of at least lowest. "12a" stops before
// the end, and a number too large for the type comes back from from_chars as an error, so both
// give nothing.
template <typename Number>
std::optional<Number> ParseNumber(const std::string& text, Number lowest) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest) {
        return std::nullopt;
    }
    return value;
}

} // namespace

int RunSimulateCommand(int argc, char** argv) {
    // The loop below treats the very first entry as an option, so argv must already start after
    // the program and command names.
    const std::vector<std::string> args(argv, argv + argc);
    std::optional<int> games, weeks = 60;
    std::optional<std::uint64_t> seed;
    std::optional<StaffingPolicy> policy;
    std::string out, content = "content", policyName;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        const bool known = arg == "--games" || arg == "--policy" || arg == "--seed" || arg == "--weeks" ||
                           arg == "--out" || arg == "--content";
        if (!known) {
            return Usage("unknown argument \"" + arg + "\"");
        }
        // A value may not begin with a dash, so in "--games --seed 1" the missing number is
        // reported for --games instead of "--seed" being taken as its value. Negative numbers are
        // refused here too.
        if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1][0] == '-') {
            return Usage(arg + " needs a value");
        }
        // Moves i on to the value so that the loop does not read it as an option. arg still refers
        // to the option's name, since args never changes size.
        const std::string& value = args[++i];
        if (arg == "--games") {
            games = ParseNumber<int>(value, 1);
            if (!games) {
                return Usage("--games needs a whole number of 1 or more, not \"" + value + "\"");
            }
        } else if (arg == "--weeks") {
            // Without this option weeks keeps its starting value of 60, and a later --weeks
            // replaces an earlier one.
            weeks = ParseNumber<int>(value, 1);
            if (!weeks || *weeks > 10000) {
                return Usage("--weeks needs a whole number from 1 to 10000, not \"" + value + "\"");
            }
        } else if (arg == "--seed") {
            seed = ParseNumber<std::uint64_t>(value, 0);
            if (!seed) {
                return Usage("--seed needs a whole number of 0 or more, not \"" + value + "\"");
            }
        } else if (arg == "--policy") {
            policy = StaffingPolicyNamed(value);
            // The report names the policy as it was typed, so the text is kept beside the parsed
            // value.
            policyName = value;
            if (!policy) {
                return Usage("--policy is careful, greedy or random, not \"" + value + "\"");
            }
        } else if (arg == "--out") {
            out = value;
        } else {
            content = value;
        }
    }
    // Only the first missing option is named, in the order games, policy, seed.
    if (!games || !policy || !seed) {
        return Usage(!games ? "--games is missing" : !policy ? "--policy is missing" : "--seed is missing");
    }

    ContentLoadResult loaded = LoadContent(content);
    if (!loaded.Ok()) {
        for (const auto& problem : loaded.problems.All()) {
            std::fprintf(stderr, "simulate: %s/%s\n", content.c_str(), problem.Text().c_str());
        }
        std::fprintf(stderr, "simulate: the content in %s cannot be played\n", content.c_str());
        return 1;
    }
    try {
        BalanceSimulator simulator(*loaded.content);
        const SimulationFigures figures = simulator.Run(*games, *policy, *seed, *weeks);
        const BalanceReport::Run run{*games, policyName, *seed, *weeks};
        // The table is printed before any file is written, so the figures of a long run are still
        // on the console if writing to the folder fails.
        std::fputs(BalanceReport::Table(figures, run).c_str(), stdout);
        if (!out.empty()) {
            // Write returns its error as text, and an empty text means the report was written.
            if (const std::string error = BalanceReport::Write(figures, run, out); !error.empty()) {
                std::fprintf(stderr, "simulate: %s\n", error.c_str());
                return 1;
            }
            std::fprintf(stdout, "\nWritten to %s (report.md)\n", out.c_str());
        }
    } catch (const std::exception& error) {
        // A generator setting the checks let through but a week cannot be made from.
        std::fprintf(stderr, "simulate: %s/generator.json: %s\n", content.c_str(), error.what());
        return 1;
    }
    return 0;
}

} // namespace turf
