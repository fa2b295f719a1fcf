/*
 * Turns the argument list into an options record or a single error text, and holds the usage and
 * headless texts that go with it. Parsing is one pass from left to right in which an option may
 * consume the argument after it; checks that involve two options wait until the pass is over, so
 * their order on the line doesn't matter. The first problem ends the parse and discards whatever
 * had been set. When an option is repeated, the last one wins.
 */
#include "platform/app/CommandLine.h"

#include "core/FloatText.h"

#include <charconv>
#include <string_view>

namespace turf {

namespace {

// Succeeds only if the whole text is a number within min and max, both included. from_chars skips
// no blanks and takes no plus sign, and comparing ptr with end refuses trailing text such as
// "960px". out may be written even on failure ("50" with a minimum of 100 leaves 50 there), so use
// it only after true.
bool ParseInt(std::string_view text, long long min, long long max, long long& out) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= min && out <= max;
}

// An option's name, never a value: "--x", or "-x" that is not a negative number.
bool LooksLikeOption(const std::string& arg) {
    if (arg.rfind("--", 0) == 0) {
        return true;
    }
    // "-5" counts as a value, so it reaches the number parser and gets that option's own message;
    // a lone "-" and an empty text are values too.
    return arg.size() >= 2 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9');
}

} // namespace

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        // A null entry becomes an empty string, since building a std::string from a null pointer
        // is undefined.
        args.emplace_back(argv[i] ? argv[i] : "");
    }
    return Parse(args);
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result result;
    AppOptions& o = result.options;
    auto fail = [&](std::string message) {
        // Drops the options read so far, so a failed result never carries half a command line.
        result.options = AppOptions{};
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasValue = false;
        if (arg.rfind("--", 0) == 0) {
            // Splits at the first '=' only, so "--data-dir=a=b" gives the value "a=b". Short
            // options are not split: "-h=1" stays whole and ends as an unknown argument.
            if (auto eq = arg.find('='); eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasValue = true;
            }
        }
        // The next argument is this option's value unless it is itself an option: "--data-dir
        // --headless" is a forgotten folder, not a folder named "--headless".
        bool valueLooksLikeOption = false;
        // Advances i past a value taken from the next argument, so the loop doesn't read it again
        // as an option; call it at most once per option. A value attached with '=' skips the
        // look-alike test, which is how a folder whose name starts with dashes can be given.
        auto takeValue = [&]() -> bool {
            if (hasValue) {
                return true;
            }
            if (i + 1 < args.size()) {
                if (LooksLikeOption(args[i + 1])) {
                    valueLooksLikeOption = true;
                    return false;
                }
                value = args[++i];
                return true;
            }
            return false;
        };
        // When the flag is set, takeValue has left i unmoved, so args[i + 1] exists and is the
        // refused argument: "--data-dir --headless" reports that --data-dir needs a folder, not
        // the option "--headless".
        auto missing = [&](const std::string& message) {
            return fail(valueLooksLikeOption ? message + ", not the option \"" + args[i + 1] + "\""
                                             : message);
        };
        // Sees only a value attached with '='. In "--headless yes" the "yes" is left for the next
        // turn, which refuses it as unknown.
        auto noValue = [&]() {
            return !hasValue;
        };

        if (arg == "--help" || arg == "-h") {
            if (!noValue()) {
                return fail(arg + " takes no value");
            }
            // Parsing goes on after this, so a later bad argument still turns the result into an
            // error instead of help.
            o.help = true;
        } else if (arg == "--fullscreen") {
            if (!noValue()) {
                return fail(arg + " takes no value");
            }
            o.fullscreen = true;
        } else if (arg == "--headless") {
            if (!noValue()) {
                return fail(arg + " takes no value");
            }
            o.headless = true;
        } else if (arg == "--window") {
            if (!takeValue()) {
                return missing("--window needs a size such as 540x960");
            }
            const auto x = value.find('x');
            long long w = 0, h = 0;
            // The npos test must come first, because x + 1 would wrap to 0. For "540x960" x is 3,
            // giving "540" and "960"; "540x" fails on its empty half, and "540x960x2" because
            // "960x2" is not read to its end.
            if (x == std::string::npos || !ParseInt(std::string_view(value).substr(0, x), 100, 16384, w) ||
                !ParseInt(std::string_view(value).substr(x + 1), 100, 16384, h)) {
                return fail("--window \"" + value +
                            "\": expected WIDTHxHEIGHT, each 100 to 16384 (e.g. 540x960)");
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (arg == "--script") {
            // The extra emptiness test catches "--script=" and a quoted empty argument, for which
            // takeValue succeeds.
            if (!takeValue() || value.empty()) {
                return missing("--script needs a script file");
            }
            o.script = value;
        } else if (arg == "--data-dir") {
            if (!takeValue() || value.empty()) {
                return missing("--data-dir needs a folder");
            }
            o.dataDir = value;
        } else if (arg == "--seed") {
            if (!takeValue()) {
                return missing("--seed needs a number");
            }
            std::uint64_t seed = 0;
            const char* end = value.data() + value.size();
            // Parsing into an unsigned type refuses a minus sign, and a number beyond 64 bits
            // comes back as an error code, not wrapped around.
            auto [ptr, ec] = std::from_chars(value.data(), end, seed);
            if (value.empty() || ec != std::errc() || ptr != end) {
                return fail("--seed \"" + value +
                            "\": expected a whole number from 0 to 18446744073709551615");
            }
            o.seed = seed;
        } else if (arg == "--time-scale") {
            if (!takeValue()) {
                return missing("--time-scale needs a factor");
            }
            double scale = 0.0;
            const char* end = value.data() + value.size();
            auto [ptr, ec] = ParseDouble(value.data(), end, scale);
            // The range is written as a negated "inside" test so that a NaN, which fails every
            // comparison, is refused as well.
            if (value.empty() || ec != std::errc() || ptr != end || !(scale >= 0.1 && scale <= 100.0)) {
                return fail("--time-scale \"" + value + "\": expected a factor from 0.1 to 100 (e.g. 4)");
            }
            o.timeScale = scale;
        } else if (arg == "--autoplay") {
            if (!takeValue()) {
                return missing("--autoplay needs a seed");
            }
            std::uint64_t seed = 0;
            const char* end = value.data() + value.size();
            auto [ptr, ec] = std::from_chars(value.data(), end, seed);
            if (value.empty() || ec != std::errc() || ptr != end) {
                return fail("--autoplay \"" + value +
                            "\": expected a seed, a whole number from 0 to 18446744073709551615");
            }
            o.autoplay = seed;
        } else if (arg == "--autoplay-shots") {
            if (!takeValue() || value.empty()) {
                return missing("--autoplay-shots needs a folder");
            }
            o.autoplayShots = value;
        } else if (arg == "--autoplay-until") {
            if (!takeValue()) {
                return missing("--autoplay-until needs chapter:N or end");
            }
            long long chapter = 0;
            if (value == "end") {
                // 0 stands for playing to the end; chapters are accepted from 1, so the two can't
                // be confused.
                o.autoplayUntilChapter = 0;
            } else if (value.rfind("chapter:", 0) == 0 &&
                       ParseInt(std::string_view(value).substr(8), 1, 99, chapter)) {
                o.autoplayUntilChapter = static_cast<int>(chapter);
            } else {
                return fail("--autoplay-until \"" + value + "\": expected chapter:N (N from 1) or end");
            }
        } else if (arg == "--start-at") {
            if (!takeValue() || value.empty()) {
                return missing("--start-at needs a place such as 5.2.1 or week:8");
            }
            // Kept as plain text: only emptiness is refused here, not a malformed place.
            o.startAt = value;
        } else {
            // Quotes args[i] and not arg, so that a part after '=' still shows in the message; i
            // hasn't moved, as no branch took a value.
            return fail("unknown argument \"" + args[i] + "\"");
        }
    }
    if (!o.script.empty() && o.autoplay) {
        return fail("--script and --autoplay cannot go together: a run plays a script or plays itself");
    }
    if (!o.startAt.empty() && o.autoplay) {
        return fail("--start-at and --autoplay cannot go together: autoplay starts from the main menu");
    }
    return result;
}

// An empty text means there is nothing to say. RunApp prints any other to stderr and carries on,
// so this is a hint and not an error.
std::string CommandLine::HeadlessNotice(const AppOptions& options) {
    if (!options.headless || !options.script.empty() || options.autoplay) {
        return {};
    }
    return "running headless without a script: the game starts on its main menu with nothing shown and "
           "nothing to tap, and runs until it is stopped (Ctrl+C); add --script FILE to play a test "
           "script";
}

// Written by hand, apart from Parse: an option, range or default changed there must be changed
// here too.
std::string CommandLine::Usage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "       " +
           program +
           " check-content [DIR]\n"
           "options:\n"
           "  --window WxH      window size in points (default: a portrait window fitting the display)\n"
           "  --fullscreen      fill the screen\n"
           "  --headless        run without a display (SDL's offscreen driver); with --script to play a\n"
           "                    test script, alone to keep the game running unseen (for measuring it)\n"
           "  --script FILE     play the steps of a test script, then quit\n"
           "  --data-dir DIR    keep saves and options in DIR (default: $TURF_DATA_DIR, then the user's data "
           "folder)\n"
           "  --seed N          start the random draws from N, for a reproducible game\n"
           "  --time-scale F    in scripts and autoplay, run the game's clock F times as fast (e.g. 4)\n"
           "  --autoplay SEED   play the game by itself from the main menu (new game, or continue a\n"
           "                    saved one) to an ending and back, choosing by the seed; one line a milestone\n"
           "  --autoplay-until chapter:N|end\n"
           "                    stop autoplay when chapter N starts (default: end)\n"
           "  --autoplay-shots DIR  screenshot every distinct view autoplay meets into DIR\n"
           "  --start-at PLACE  start a new game at CHAPTER.EPISODE (its chapter recap), at\n"
           "                    CHAPTER.EPISODE.SCENE or at week:N (its intro), as a seeded play by the\n"
           "                    rules would hold it there (--seed picks the play, 1 by default); saves go to\n"
           "                    the \"debug-start\" folder inside the data folder unless --data-dir is given\n"
           "  --help            show this help\n";
}

} // namespace turf
