/*
 * Turns the totals of a simulation run into text: a table for the terminal, two SVG plots, CSV
 * files and a Markdown report. Spreads reduces the weekly samples to percentiles, and the table,
 * the resource plot and the weekly CSV all take their numbers from it, so they agree. Rate and
 * Format do the same for shares, including those of empty groups. Write finishes the texts in
 * memory, the report with Table's output inside it, and then puts the files out one after another,
 * stopping at the first failure.
 */
#include "authoring/BalanceReport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace turf {

namespace {

// Indexed like the samples in resourcesByWeek, which BalanceSimulator::Run stores as money, thugs,
// respect. Reordering one side alone would put a resource's numbers under another's name and
// colour.
constexpr std::array<const char*, 3> RESOURCE_NAMES{"Money", "Thugs", "Respect"};
constexpr std::array<const char*, 3> RESOURCE_COLOURS{"#2e7d32", "#c62828", "#1565c0"};

// Median and 10th/90th percentiles of one resource in one week.
struct Spread {
    int p10 = 0, p50 = 0, p90 = 0;
};

// One row of the weekly figures. `week` counts from 1, and `games` is the number of samples behind
// the percentiles, which can only stay or shrink from week to week as games end.
struct WeekSpread {
    int week = 0;
    std::size_t games = 0;
    std::array<Spread, 3> resources;
};

// Stops at the first week without samples instead of skipping it: a game adds its samples in week
// order without gaps, so nothing can follow an empty week. With room for 50 weeks and a longest
// game of 12, the result has 12 rows.
std::vector<WeekSpread> Spreads(const SimulationFigures& figures) {
    std::vector<WeekSpread> spreads;
    for (std::size_t w = 0; w < figures.resourcesByWeek.size(); ++w) {
        const auto& samples = figures.resourcesByWeek[w];
        if (samples.empty()) {
            break;
        }
        WeekSpread spread;
        spread.week = static_cast<int>(w) + 1;
        spread.games = samples.size();
        // One buffer serves the three resources. Percentile reorders it, which does no harm: its
        // result depends on the values and not on their order, and the next resource overwrites
        // all of them.
        std::vector<int> values(samples.size());
        for (std::size_t r = 0; r < 3; ++r) {
            for (std::size_t i = 0; i < samples.size(); ++i) {
                values[i] = samples[i][r];
            }
            spread.resources[r] = {Percentile(values, 10), Percentile(values, 50), Percentile(values, 90)};
        }
        spreads.push_back(spread);
    }
    return spreads;
}

// An empty group gives 0 instead of a division by zero, so a difficulty nobody tried prints as
// 0.0% and not as nan. The casts come before the division to keep the fraction: 3 of 4 is 0.75.
double Rate(std::int64_t part, std::int64_t whole) {
    return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

// snprintf cuts the result at 255 characters, so text of open length is better streamed around it.
// The values pass through C varargs and must match their conversions exactly, hence the casts to
// long long for %lld and the c_str() for %s in the callers.
std::string Format(const char* format, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// Counts the games lost up to and including `week`. Losses of 2 in week 3, 1 in week 10 and 4 in
// week 14 give 3 for week 10.
int LostWithin(const SimulationFigures& figures, int week) {
    int lost = 0;
    for (const auto& [w, count] : figures.lostInWeek) {
        lost += w <= week ? count : 0;
    }
    return lost;
}

// The bound of 1073741824 lies far beyond the length of a practical run, so the same sum serves
// for the total.
int LostTotal(const SimulationFigures& figures) {
    return LostWithin(figures, 1 << 30);
}

// Covers the characters that would break element text. Quotes pass unchanged, so the result fits
// between tags but not inside an attribute value.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        default: out += c;
        }
    }
    return out;
}

// A tiny SVG writer: the pieces the two plots are drawn with.
class Svg {
public:
    // Shapes are appended to m_body as they are called for, and SVG paints in document order, so a
    // later shape covers an earlier one. Coordinates are pixels with y growing downward.
    Svg(int width, int height) : m_width(width), m_height(height) {}
    void Rect(double x, double y, double w, double h, const std::string& fill, double opacity = 1.0) {
        m_body << Format("<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"%s\" fill-opacity=\"%.2f\"/>\n",
                         x, y, w, h, fill.c_str(), opacity);
    }
    void Line(double x1, double y1, double x2, double y2, const std::string& stroke, double width = 1.0) {
        m_body << Format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" stroke-width=\"%.1f\"/>\n",
                         x1, y1, x2, y2, stroke.c_str(), width);
    }
    // The points are streamed one pair at a time, because a long run's whole list would not fit
    // Format's buffer.
    void Polyline(const std::vector<std::pair<double, double>>& points, const std::string& stroke, double width) {
        m_body << "<polyline fill=\"none\" stroke=\"" << stroke << "\" stroke-width=\"" << width << "\" points=\"";
        for (const auto& [x, y] : points) {
            m_body << Format("%.1f,%.1f ", x, y);
        }
        m_body << "\"/>\n";
    }
    void Polygon(const std::vector<std::pair<double, double>>& points, const std::string& fill, double opacity) {
        m_body << "<polygon fill=\"" << fill << "\" fill-opacity=\"" << Format("%.2f", opacity) << "\" points=\"";
        for (const auto& [x, y] : points) {
            m_body << Format("%.1f,%.1f ", x, y);
        }
        m_body << "\"/>\n";
    }
    // Only the opening tag goes through Format; the escaped text follows by stream and may have
    // any length. `y` is the baseline of the letters, and `anchor` says whether the text starts,
    // centres or ends at `x`.
    void Text(double x, double y, const std::string& text, int size = 12, const char* anchor = "start",
              const char* weight = "normal") {
        m_body << Format("<text x=\"%.1f\" y=\"%.1f\" font-family=\"sans-serif\" font-size=\"%d\" text-anchor=\"%s\" "
                         "font-weight=\"%s\" fill=\"#222\">",
                         x, y, size, anchor, weight)
               << Escape(text) << "</text>\n";
    }
    // The white rectangle comes before the body so that it lies behind the drawing. m_body is left
    // as it is, so more can be drawn and Str called again.
    std::string Str() const {
        std::ostringstream out;
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << m_width << "\" height=\"" << m_height
            << "\" viewBox=\"0 0 " << m_width << " " << m_height << "\">\n"
            << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
            << m_body.str() << "</svg>\n";
        return out.str();
    }

private:
    int m_width, m_height;
    std::ostringstream m_body;
};

// A round step for an axis that reaches `top` in about five steps.
int NiceStep(int top) {
    // For top 730, raw is 146, the power of ten below it is 100, and 200 is the first multiple to
    // reach 146. The max keeps the step at 1 or more for a top under 5; a step of 0 would keep the
    // caller's grid loop from ending.
    const int raw = std::max(1, top / 5);
    int step = 1;
    // Leaves the largest power of ten that is not above raw, so raw is less than ten times `step`
    // and one of the multiples below reaches it.
    while (step * 10 <= raw) {
        step *= 10;
    }
    for (int m : {1, 2, 5, 10}) {
        if (step * m >= raw) {
            return step * m;
        }
    }
    return step * 10;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    // Binary mode keeps line ends as written on every platform, and trunc replaces the file of an
    // earlier run.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the check, because buffered text may reach the disk only now and a full disk
    // would otherwise go unnoticed. A failed open is caught by the same check, since the stream
    // stays in its failed state.
    out.close();
    if (!out) {
        error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace

// Lays the figures out in fixed-width columns, so it needs a monospaced font; Write puts the same
// text into a code block in the report.
std::string BalanceReport::Table(const SimulationFigures& figures, const Run& run) {
    std::ostringstream out;
    out << "Balance of " << run.games << " games, policy " << run.policy << ", seed " << run.seed << ", at most "
        << run.maxWeeks << " weeks: " << figures.weeksSimulated << " weeks resolved\n\n";
    const int lost = LostTotal(figures);
    int ended = 0;
    for (const auto& [name, count] : figures.endings) {
        ended += count;
    }
    out << Format("Games lost: %d (%.1f%%), %d within the first ten weeks; story finished: %d; stopped by the week "
                  "limit: %d",
                  lost, 100.0 * Rate(lost, figures.games), LostWithin(figures, 10), ended, figures.unfinished);
    if (figures.stuck > 0) {
        out << "; stuck in the story: " << figures.stuck << " (" << figures.firstStuck << ")";
    }
    out << "\n";
    if (!figures.lostInWeek.empty()) {
        out << "Lost in week:";
        for (const auto& [week, count] : figures.lostInWeek) {
            out << " " << week << "×" << count;
        }
        out << "\n";
    }
    if (!figures.endings.empty()) {
        out << "Endings:";
        for (const auto& [name, count] : figures.endings) {
            out << " " << name << "×" << count;
        }
        out << "\n";
    }
    out << "\nResources at the end of each week (10th percentile / median / 90th percentile of the games still "
           "playing)\n";
    // A heading of 17 characters spans three numbers of 5 and the two slashes between them, as the
    // rows below print them. Widths must be changed in both places.
    out << Format("%5s %6s  %-17s  %-17s  %-17s\n", "week", "games", "Money", "Thugs", "Respect");
    for (const WeekSpread& spread : Spreads(figures)) {
        out << Format("%5d %6zu", spread.week, spread.games);
        for (const Spread& s : spread.resources) {
            out << Format("  %5d/%5d/%5d", s.p10, s.p50, s.p90);
        }
        out << "\n";
    }
    out << "\nMissions by difficulty (rewards, costs and penalties summed over the three resources)\n";
    out << Format("%4s %9s %8s %9s %9s %11s %11s %12s\n", "diff", "missions", "skipped", "attempts", "success",
                  "reward/try", "cost/try", "penalty/skip");
    // Index 0 holds difficulty 1. Reward and cost are averaged over the attempts, failed ones
    // included, while the penalty is averaged over the skipped missions, which are the ones it is
    // counted for. A total reward of 400 over 10 tries shows 40.0 even if just 5 succeeded.
    for (int d = 0; d < SimulationFigures::MAX_DIFFICULTY; ++d) {
        const auto tries = figures.attemptsByDifficulty[d];
        const auto skipped = figures.notIssuedByDifficulty[d];
        out << Format("%4d %9lld %8lld %9lld %8.1f%% %11.1f %11.1f %12.1f\n", d + 1,
                      static_cast<long long>(figures.missionsByDifficulty[d]), static_cast<long long>(skipped),
                      static_cast<long long>(tries), 100.0 * Rate(figures.successesByDifficulty[d], tries),
                      Rate(figures.rewardPaid[d], tries), Rate(figures.costPaid[d], tries),
                      Rate(figures.penaltyPaid[d], skipped));
    }
    out << "\nSuccess by party size\n";
    for (int p = 0; p < SimulationFigures::MAX_PARTY; ++p) {
        // The blank after a single "character" takes the place of the plural s and keeps the
        // columns in line.
        out << Format("%4d character%s %9lld attempts %6.1f%%\n", p + 1, p == 0 ? " " : "s",
                      static_cast<long long>(figures.attemptsByParty[p]),
                      100.0 * Rate(figures.successesByParty[p], figures.attemptsByParty[p]));
    }
    out << Format("Training missions: %lld attempted, %.1f%% passed\n", static_cast<long long>(figures.trainingAttempts),
                  100.0 * Rate(figures.trainingSuccesses, figures.trainingAttempts));
    out << "\nMission types (share of missions named by the type / having it among their types)\n";
    // Walks typeAppears because a type that names a mission is also counted among its types, but
    // not the other way round. A type that never names one has no entry in typeNamesMission, hence
    // the check before at(), which would throw. The second column can add up to more than 100%, as
    // a mission may have several types.
    for (const auto& [name, count] : figures.typeAppears) {
        const auto named = figures.typeNamesMission.count(name) ? figures.typeNamesMission.at(name) : 0;
        out << Format("  %-30s %6.1f%% %6.1f%%\n", name.c_str(), 100.0 * Rate(named, figures.missions),
                      100.0 * Rate(count, figures.missions));
    }
    return out.str();
}

// Stacks three panels over the same week axis, each with a value scale of its own. The 40 added to
// PANEL leaves room for the week numbers: the panels start at 50, 320 and 590 in a picture 860
// high.
std::string BalanceReport::ResourcesSvg(const SimulationFigures& figures) {
    const std::vector<WeekSpread> spreads = Spreads(figures);
    constexpr int WIDTH = 900, PANEL = 230, LEFT = 70, RIGHT = 20, TOP = 40;
    Svg svg(WIDTH, TOP + 3 * (PANEL + 40) + 10);
    svg.Text(WIDTH / 2.0, 24, "Resources at the end of each week: median, band from 10th to 90th percentile", 16,
             "middle", "bold");
    // At least 1, so figures without any week still give a picture with axes.
    const int weeks = std::max<int>(1, static_cast<int>(spreads.size()));
    const double plotWidth = WIDTH - LEFT - RIGHT;
    // Spreads the weeks from the left edge to the right one. With 11 weeks, week 6 lands at 70 +
    // 810 * 0.5 = 475. A single week goes to the middle, where the formula would divide zero by
    // zero.
    auto x = [&](int week) { return LEFT + plotWidth * (weeks == 1 ? 0.5 : (week - 1) / double(weeks - 1)); };
    for (std::size_t r = 0; r < 3; ++r) {
        const double top = TOP + static_cast<double>(r) * (PANEL + 40) + 10;
        // Starts at 1 so that axisTop cannot become 0, which y divides by.
        int highest = 1;
        for (const WeekSpread& s : spreads) {
            highest = std::max(highest, s.resources[r].p90);
        }
        const int step = NiceStep(highest);
        // Rounded up to a whole step, so the top grid line is at or above the band: a highest
        // value of 95 gets step 20 and an axis up to 100.
        const int axisTop = ((highest + step - 1) / step) * step;
        auto y = [&](int value) { return top + PANEL - PANEL * value / double(axisTop); };
        for (int v = 0; v <= axisTop; v += step) {
            svg.Line(LEFT, y(v), WIDTH - RIGHT, y(v), "#ddd");
            svg.Text(LEFT - 6, y(v) + 4, std::to_string(v), 11, "end");
        }
        // Marks week 1 and then the multiples of the step: 52 weeks give a step of 10 and the
        // labels 1, 10, 20, 30, 40 and 50.
        const int weekStep = std::max(1, NiceStep(weeks));
        for (int w = 1; w <= weeks; ++w) {
            if (w == 1 || w % weekStep == 0) {
                svg.Line(x(w), top + PANEL, x(w), top + PANEL + 4, "#444");
                svg.Text(x(w), top + PANEL + 16, std::to_string(w), 11, "middle");
            }
        }
        svg.Line(LEFT, top + PANEL, WIDTH - RIGHT, top + PANEL, "#444");
        svg.Line(LEFT, top, LEFT, top + PANEL, "#444");
        svg.Text(LEFT + 8, top + 14, RESOURCE_NAMES[r], 13, "start", "bold");
        // The band is one closed outline: the 90th percentiles from left to right, then the 10th
        // percentiles back from right to left. Adding the lower edge in week order would make the
        // outline cross itself.
        std::vector<std::pair<double, double>> band, median;
        for (const WeekSpread& s : spreads) {
            band.emplace_back(x(s.week), y(s.resources[r].p90));
            median.emplace_back(x(s.week), y(s.resources[r].p50));
        }
        for (auto it = spreads.rbegin(); it != spreads.rend(); ++it) {
            band.emplace_back(x(it->week), y(it->resources[r].p10));
        }
        // The band goes first so that the median line lies on top of it.
        svg.Polygon(band, RESOURCE_COLOURS[r], 0.25);
        svg.Polyline(median, RESOURCE_COLOURS[r], 2.5);
    }
    svg.Text(WIDTH / 2.0, TOP + 3 * (PANEL + 40) + 2, "week", 12, "middle");
    return svg.Str();
}

std::string BalanceReport::SuccessSvg(const SimulationFigures& figures) {
    constexpr int WIDTH = 900, HEIGHT = 440, LEFT = 60, TOP = 70, PLOT = 300;
    Svg svg(WIDTH, HEIGHT);
    svg.Text(WIDTH / 2.0, 26, "Success rate of attempted missions", 16, "middle", "bold");
    // Rate 0 sits on the baseline at 370 and rate 1 at 70.
    auto y = [&](double rate) { return TOP + PLOT - PLOT * rate; };
    for (int v = 0; v <= 100; v += 20) {
        svg.Line(LEFT, y(v / 100.0), WIDTH - 20, y(v / 100.0), "#ddd");
        svg.Text(LEFT - 6, y(v / 100.0) + 4, std::to_string(v) + "%", 11, "end");
    }
    // Generic over the arrays, so the two groupings can differ in length; attempts and successes
    // must match each other. A bar fills the middle 70% of its slot, with 15% free on either side,
    // and bx + slot * 0.35 is its centre, where the texts are anchored.
    auto bars = [&](double left, double width, const char* title, const auto& attempts, const auto& successes,
                    const char* label, const char* colour) {
        const double slot = width / static_cast<double>(attempts.size());
        svg.Text(left + width / 2, TOP - 8, title, 13, "middle", "bold");
        for (std::size_t i = 0; i < attempts.size(); ++i) {
            const double rate = Rate(successes[i], attempts[i]);
            const double bx = left + slot * static_cast<double>(i) + slot * 0.15;
            svg.Rect(bx, y(rate), slot * 0.7, TOP + PLOT - y(rate), colour, 0.85);
            // A dash tells a group that was never tried from one that failed every time, which
            // shows 0%.
            svg.Text(bx + slot * 0.35, y(rate) - 5, attempts[i] == 0 ? "-" : Format("%.0f%%", 100 * rate), 11, "middle");
            svg.Text(bx + slot * 0.35, TOP + PLOT + 16, std::string(label) + " " + std::to_string(i + 1), 11, "middle");
            svg.Text(bx + slot * 0.35, TOP + PLOT + 32, Format("%lld tries", static_cast<long long>(attempts[i])), 10,
                     "middle");
        }
    };
    // `half` is 410. The difficulties take 60% of the width, from 60 to 542, and the party sizes
    // 40%, from 562 to 880, with a gap of 20 between them.
    const double half = (WIDTH - LEFT - 20) / 2.0;
    bars(LEFT, half * 1.2 - 10, "by difficulty", figures.attemptsByDifficulty, figures.successesByDifficulty,
         "difficulty", "#6a1b9a");
    bars(LEFT + half * 1.2 + 10, half * 0.8 - 10, "by party size", figures.attemptsByParty, figures.successesByParty,
         "party", "#ef6c00");
    // Drawn last so that the baseline covers the feet of the bars.
    svg.Line(LEFT, TOP + PLOT, WIDTH - 20, TOP + PLOT, "#444");
    return svg.Str();
}

std::string BalanceReport::Write(const SimulationFigures& figures, const Run& run, const std::filesystem::path& folder) {
    std::error_code code;
    // With an error code the call reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(folder, code);
    if (code) {
        return folder.string() + ": cannot be made: " + code.message();
    }
    std::string error;
    std::ostringstream resources;
    resources << "week,games";
    for (const char* name : RESOURCE_NAMES) {
        resources << "," << name << "_p10," << name << "_median," << name << "_p90";
    }
    resources << "\n";
    for (const WeekSpread& s : Spreads(figures)) {
        resources << s.week << "," << s.games;
        for (const Spread& r : s.resources) {
            resources << "," << r.p10 << "," << r.p50 << "," << r.p90;
        }
        resources << "\n";
    }
    std::ostringstream success;
    success << "grouping,value,missions,not_issued,attempts,successes,success_rate,reward_paid,cost_paid,penalty_paid\n";
    for (int d = 0; d < SimulationFigures::MAX_DIFFICULTY; ++d) {
        success << "difficulty," << d + 1 << "," << figures.missionsByDifficulty[d] << ","
                << figures.notIssuedByDifficulty[d] << "," << figures.attemptsByDifficulty[d] << ","
                << figures.successesByDifficulty[d] << ","
                << Format("%.4f", Rate(figures.successesByDifficulty[d], figures.attemptsByDifficulty[d])) << ","
                << figures.rewardPaid[d] << "," << figures.costPaid[d] << "," << figures.penaltyPaid[d] << "\n";
    }
    // Missions, skips and payments are not counted by party size. The bare commas hold their
    // places, so these rows have the same ten columns as the difficulty rows.
    for (int p = 0; p < SimulationFigures::MAX_PARTY; ++p) {
        success << "party," << p + 1 << ",,," << figures.attemptsByParty[p] << "," << figures.successesByParty[p]
                << "," << Format("%.4f", Rate(figures.successesByParty[p], figures.attemptsByParty[p])) << ",,,\n";
    }
    std::ostringstream types;
    types << "type,names_missions,among_types,share_named,share_among\n";
    // The shares are fractions here, so 0.2500 stands for what Table prints as 25.0%.
    for (const auto& [name, count] : figures.typeAppears) {
        const auto named = figures.typeNamesMission.count(name) ? figures.typeNamesMission.at(name) : 0;
        types << name << "," << named << "," << count << "," << Format("%.4f", Rate(named, figures.missions)) << ","
              << Format("%.4f", Rate(count, figures.missions)) << "\n";
    }
    std::ostringstream outcomes;
    outcomes << "outcome,detail,games\n";
    for (const auto& [week, count] : figures.lostInWeek) {
        outcomes << "lost,week " << week << "," << count << "\n";
    }
    for (const auto& [name, count] : figures.endings) {
        outcomes << "ending," << name << "," << count << "\n";
    }
    // Written even when the count is 0, unlike the stuck row below it.
    outcomes << "week limit,," << figures.unfinished << "\n";
    if (figures.stuck > 0) {
        outcomes << "stuck,\"" << figures.firstStuck << "\"," << figures.stuck << "\n";
    }
    std::ostringstream report;
    // Plots and CSV files are linked by bare file name, so the folder can be moved as a whole. A
    // name changed here must change in the list of files too.
    report << "# Balance: " << run.games << " games, " << run.policy << " policy\n\n"
           << "Made with `turf simulate --games " << run.games << " --policy " << run.policy << " --seed " << run.seed
           << " --weeks " << run.maxWeeks << "`.\n\n"
           << "![Resources by week](resources.svg)\n\n![Success rate](success.svg)\n\n"
           << "Figures as CSV: [resources by week](resources_by_week.csv), [success](success.csv), "
           << "[mission types](mission_types.csv), [outcomes](outcomes.csv).\n\n```\n"
           << Table(figures, run) << "```\n";
    // report.md comes last, so a new report is put out only after the files it links to. A failure
    // halfway leaves the files before it in place.
    const std::pair<const char*, std::string> files[] = {
        {"resources_by_week.csv", resources.str()}, {"success.csv", success.str()},
        {"mission_types.csv", types.str()},         {"outcomes.csv", outcomes.str()},
        {"resources.svg", ResourcesSvg(figures)},   {"success.svg", SuccessSvg(figures)},
        {"report.md", report.str()}};
    for (const auto& [name, text] : files) {
        if (!WriteFile(folder / name, text, error)) {
            return error;
        }
    }
    return {};
}

} // namespace turf
