/*
 * Loads a content folder, prints each problem found and turns the result into an exit code. The
 * folder comes from the single argument or from DefaultContentFolder, and the loader's problems
 * and those of the caller's extra checks are gathered in one list before printing. Code 0 means no
 * problems, 1 means at least one and 2 means bad arguments.
 */
#include "content/CheckContentCommand.h"

#include "content/ContentLoader.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace turf {

namespace {

constexpr const char* USAGE =
    "usage: turf check-content [DIR]\n"
    "  Loads and checks every authored file under DIR (by default the content folder\n"
    "  next to the game, or ./content) and prints every problem found.\n";

// The built content next to the game binary, else ./content.
std::filesystem::path DefaultContentFolder() {
    // With an error code these file system calls report failure instead of throwing. Where
    // /proc/self/exe cannot be read, the function falls back on the content folder of the working
    // directory.
    std::error_code error;
    const auto binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto beside = binary.parent_path() / "content";
        if (std::filesystem::is_directory(beside, error)) {
            return beside;
        }
    }
    return "content";
}

} // namespace

int RunCheckContentCommand(
    int argc, char** argv,
    const std::function<void(const std::filesystem::path&, ContentProblems&)>& moreChecks) {
    std::filesystem::path folder;
    // argc counts only what follows the command name, so one argument is the folder, or the help
    // option, and it sits in argv[0].
    if (argc > 1) {
        std::fprintf(stderr, "check-content: one content folder at most, %d given\n%s", argc, USAGE);
        return 2;
    }
    if (argc == 1) {
        const std::string_view argument(argv[0]);
        if (argument == "-h" || argument == "--help") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (argument.empty() || argument.front() == '-') {
            std::fprintf(stderr, "check-content: unknown option \"%s\"\n%s", argv[0], USAGE);
            return 2;
        }
        folder = std::filesystem::path(argument);
    } else {
        folder = DefaultContentFolder();
    }

    const ContentLoadResult result = LoadContent(folder);
    ContentProblems problems;
    // The loader's findings are copied into a list of their own because the result is const and
    // moreChecks still has to add to them.
    problems.Append(result.problems);
    if (moreChecks) {
        moreChecks(folder, problems);
    }
    // One problem of any kind gives exit code 1, even when the last line says that the game can
    // run with it.
    if (!problems.Empty()) {
        for (const auto& problem : problems.All()) {
            std::fprintf(stdout, "%s\n", problem.Text().c_str());
        }
        std::fprintf(stdout, "%s: %zu problem%s%s\n", folder.string().c_str(), problems.Count(),
                     problems.Count() == 1 ? "" : "s",
                     !problems.BlocksPlay() ? " (the game can run with them: only unfinished pictures)" : "");
        return 1;
    }
    // The content is read only on this path, after the list of problems has proved empty.
    const LoadedContent& c = *result.content;
    std::size_t scenes = 0;
    for (const auto* episode : c.episodes.Episodes()) {
        scenes += episode->Scenes().size();
    }
    std::fprintf(
        stdout,
        "%s: no problems: %zu texts, %zu characters, %zu mission types, %zu tutorial weeks, %zu tutorial "
        "windows, %zu story tags, %zu episodes with %zu scenes, %zu pictures, %zu sound events\n",
        folder.string().c_str(), c.gameTexts.Text().size(), c.characters.Characters().size(),
        c.missionTypes.MissionTypes().size(), c.tutorialWeeks.size(), c.tutorialWindows.windows.size(),
        c.tags.size(), c.episodes.Episodes().size(), scenes, c.pictures.size(), c.soundEvents.size());
    return 0;
}

} // namespace turf
