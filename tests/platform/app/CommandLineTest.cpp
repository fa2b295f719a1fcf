/*
 * Pins down how the argument list becomes options, where the data folder ends up, and which
 * language and version the device reports. Parse returns options and an error text together, so
 * each case looks at Ok() or the error as well as the values. RunApp gets argument arrays that
 * begin with the program name, and must return its exit code without calling the setup callback.
 * The folder case works on the real file system and the process environment, so it stays under a
 * directory of its own and clears both at the end.
 */
#include "platform/app/CommandLine.h"

#include "platform/app/AppMain.h"
#include "platform/app/DataFolder.h"
#include "platform/app/SdlDevice.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace turf {
namespace {

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    // "--window 540x960" passes the value as the next argument, "--script=a.script" joins it with
    // an equals sign. The seed is 2^64 - 1, the largest unsigned 64-bit value: read through a
    // signed type or a double it would not come back exact.
    auto r = CommandLine::Parse({"--window", "540x960", "--fullscreen", "--headless", "--script=a.script",
                                 "--data-dir", "/tmp/d", "--seed", "18446744073709551615", "--start-at=week:8"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.options.windowWidth, 540);
    EXPECT_EQ(r.options.windowHeight, 960);
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.script, "a.script");
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.seed, 18446744073709551615ull);
    EXPECT_EQ(r.options.startAt, "week:8");
    EXPECT_TRUE(CommandLine::Parse({"--help"}).options.help);
    EXPECT_TRUE(CommandLine::Parse({}).Ok());

    auto autoplay = CommandLine::Parse({"--headless", "--autoplay", "7", "--autoplay-until=chapter:2",
                                        "--time-scale", "4.5"});
    ASSERT_TRUE(autoplay.Ok()) << autoplay.error;
    EXPECT_EQ(autoplay.options.autoplay, 7u);
    EXPECT_EQ(autoplay.options.autoplayUntilChapter, 2);
    EXPECT_DOUBLE_EQ(autoplay.options.timeScale, 4.5);
    // Headless and without a script, yet no notice is due; the same options without autoplay do
    // get one, as HeadlessWithoutAScriptSaysWhatItDoes checks.
    EXPECT_EQ(CommandLine::HeadlessNotice(autoplay.options), "") << "autoplay ends by itself";
    // Chapters count from 1, which leaves 0 free to mean "end". That is why "chapter:0" has to be
    // refused in the table below.
    EXPECT_EQ(CommandLine::Parse({"--autoplay", "1", "--autoplay-until", "end"}).options.autoplayUntilChapter, 0);
    EXPECT_DOUBLE_EQ(CommandLine::Parse({}).options.timeScale, 1.0);
}

TEST(CommandLine, BadArgumentsGiveOneLineAndNoOptions) {
    // Each row pairs an argument list with a piece of the message it must produce. "50x960" has
    // the right shape and is refused all the same, so the width has a lower limit above 50.
    // 99999999999999999999 is larger than 2^64 - 1 and must be reported, not wrapped round.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--windw", "5x5"}, "unknown argument \"--windw\""},
        {{"extra"}, "unknown argument \"extra\""},
        {{"--window"}, "--window needs a size"},
        {{"--window", "540"}, "expected WIDTHxHEIGHT"},
        {{"--window", "50x960"}, "expected WIDTHxHEIGHT"},
        {{"--window", "540x960x2"}, "expected WIDTHxHEIGHT"},
        {{"--seed", "-1"}, "--seed \"-1\""},
        {{"--seed", "12a"}, "--seed \"12a\""},
        {{"--seed", "99999999999999999999"}, "--seed"},
        {{"--script"}, "--script needs a script file"},
        {{"--start-at"}, "--start-at needs a place"},
        {{"--autoplay", "1", "--start-at", "5.2"}, "--start-at and --autoplay cannot go together"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--headless=yes"}, "--headless takes no value"},
        // A forgotten value must not swallow the next option.
        {{"--data-dir", "--headless"}, "--data-dir needs a folder, not the option \"--headless\""},
        {{"--script", "--data-dir", "d"}, "--script needs a script file, not the option \"--data-dir\""},
        {{"--window", "-h"}, "--window needs a size such as 540x960, not the option \"-h\""},
        {{"--time-scale", "0"}, "--time-scale \"0\": expected a factor from 0.1 to 100"},
        {{"--time-scale", "fast"}, "--time-scale \"fast\""},
        {{"--time-scale", "nan"}, "--time-scale \"nan\""},
        {{"--autoplay", "x"}, "--autoplay \"x\": expected a seed"},
        {{"--autoplay"}, "--autoplay needs a seed"},
        {{"--autoplay-until", "chapter:0"}, "expected chapter:N (N from 1) or end"},
        {{"--autoplay-until", "chapter"}, "expected chapter:N"},
        {{"--autoplay", "1", "--script", "a.script"}, "--script and --autoplay cannot go together"},
    };
    for (const auto& [args, expected] : cases) {
        auto r = CommandLine::Parse(args);
        // args[0] needs every row to hold at least one argument; an empty list is valid input
        // anyway and has no place in this table.
        EXPECT_FALSE(r.Ok()) << args[0];
        EXPECT_NE(r.error.find(expected), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
        // Two rows mention --headless, once with a value and once where a folder belongs. Parsing
        // must stop at the error and not go on to switch it on.
        EXPECT_FALSE(r.options.headless);
    }
    // The names are listed by hand, so a new option is covered only once it is added here.
    const std::string usage = CommandLine::Usage();
    for (const char* option :
         {"--window", "--fullscreen", "--headless", "--script", "--data-dir", "--seed", "--time-scale",
          "--autoplay", "--autoplay-until", "--start-at", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

TEST(CommandLine, AValueThatLooksLikeANumberOrAPathIsStillAValue) {
    // A dash makes a value look like an option only at its start: "./-odd" begins with a dot and
    // "a-b.script" has its dash in the middle.
    auto r = CommandLine::Parse({"--data-dir", "./-odd", "--script", "a-b.script"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.options.dataDir, "./-odd");
    EXPECT_EQ(r.options.script, "a-b.script");
}

TEST(CommandLine, HeadlessWithoutAScriptSaysWhatItDoes) {
    AppOptions headless;
    headless.headless = true;
    const std::string notice = CommandLine::HeadlessNotice(headless);
    EXPECT_NE(notice.find("until it is stopped"), std::string::npos) << notice;
    EXPECT_NE(notice.find("--script"), std::string::npos) << notice;
    // The same options with a script added: the notice goes away, as it does for the defaults,
    // which are not headless.
    headless.script = "a.script";
    EXPECT_EQ(CommandLine::HeadlessNotice(headless), "");
    EXPECT_EQ(CommandLine::HeadlessNotice(AppOptions{}), "");
}

TEST(RunApp, BadArgumentsExitWithTwoAndHelpWithZeroBeforeAnyWindowOpens) {
    // Counts the calls of setup. It can stay 0 only if RunApp returns before it gets as far as
    // setting up the app.
    int setups = 0;
    auto setup = [&](App&, const AppContext&) {
        return ++setups;
    };
    const char* bad[] = {"turf", "--window", "wide"};
    testing::internal::CaptureStderr();
    // The count passed is the array's length, program name included; the array has no closing null
    // to stop at. Capturing has to start before the call, or the output is lost to the check.
    EXPECT_EQ(RunApp(3, bad, setup), CommandLine::EXIT_USAGE);
    const std::string err = testing::internal::GetCapturedStderr();
    // rfind with position 0 can match only at the very start, so the error comes first and the
    // usage text after it. Bad arguments print to stderr, --help to stdout.
    EXPECT_EQ(err.rfind("turf: --window \"wide\"", 0), 0u) << err;
    EXPECT_NE(err.find("usage: turf"), std::string::npos);
    const char* help[] = {"turf", "--help"};
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunApp(2, help, setup), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--data-dir"), std::string::npos);
    EXPECT_EQ(setups, 0);
}

TEST(DataFolder, TheOptionWinsOverTheEnvironmentAndMissingFoldersAreMade) {
    // The process id keeps test processes running at the same time apart; what an earlier run with
    // the same id left behind is removed first.
    const auto base = std::filesystem::temp_directory_path() / ("turf_data_" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    ::setenv(DataFolder::ENVIRONMENT_VARIABLE, (base / "env").c_str(), 1);
    // An empty option counts as not given, so the environment variable decides.
    auto fromEnv = DataFolder::Resolve("");
    EXPECT_EQ(fromEnv.path, base / "env");
    EXPECT_TRUE(std::filesystem::is_directory(base / "env"));
    // The variable is still set, so a folder under "opt" shows that the option was followed.
    // Neither "opt" nor "deeper" exists yet: both levels must be made.
    auto fromOption = DataFolder::Resolve((base / "opt/deeper").string());
    EXPECT_TRUE(fromOption.error.empty()) << fromOption.error;
    EXPECT_TRUE(std::filesystem::is_directory(base / "opt/deeper"));
    // A file where the folder should be is an error naming it.
    std::filesystem::create_directories(base);
    {
        std::FILE* f = std::fopen((base / "file").c_str(), "w");
        std::fclose(f);
    }
    auto blocked = DataFolder::Resolve((base / "file").string());
    EXPECT_NE(blocked.error.find((base / "file").string()), std::string::npos) << blocked.error;
    ::unsetenv(DataFolder::ENVIRONMENT_VARIABLE);
    std::filesystem::remove_all(base);
}

TEST(SdlDevice, MapsLocalesToTheGamesLanguagesInOrder) {
    EXPECT_EQ(SdlDevice::LanguageIndexOf({"en"}), 0);
    EXPECT_EQ(SdlDevice::LanguageIndexOf({"es"}), 4);
    // The list is in order of preference: "ja" has no index and is passed over, "pt" gives 5, and
    // the "en" behind it no longer counts.
    EXPECT_EQ(SdlDevice::LanguageIndexOf({"ja", "pt", "en"}), 5);
    // No match is nullopt and not 0, because 0 is the index of "en".
    EXPECT_EQ(SdlDevice::LanguageIndexOf({"ja"}), std::nullopt);
    EXPECT_EQ(SdlDevice::LanguageIndexOf({}), std::nullopt);
    EXPECT_STREQ(SdlDevice::VersionText(), TURF_VERSION_TEXT);
    // The label reads "Version 1.<build number>": a plain number, never a dotted version.
    const std::string build = SdlDevice::VersionText();
    // Needed beside the digit check, which an empty text would pass: find_first_not_of finds
    // nothing in it and returns npos.
    EXPECT_FALSE(build.empty());
    EXPECT_EQ(build.find_first_not_of("0123456789"), std::string::npos) << build;
}

} // namespace
} // namespace turf
