#include "app/TurfGame.h"
#include "content/CheckContentCommand.h"
#include "content/TextsCommand.h"
#include "core/RandomHelper.h"
#include "platform/app/App.h"
#include "platform/app/AppMain.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DataFolder.h"
#include "platform/app/Log.h"

#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "check-content") {
        return turf::RunCheckContentCommand(argc - 2, argv + 2);
    }
    if (argc >= 2 && std::string_view(argv[1]) == "texts") {
        return turf::RunTextsCommand(argc - 2, argv + 2);
    }
    const turf::CommandLine::Result args = turf::CommandLine::Parse(argc, argv);
    if (!args.Ok()) {
        std::fprintf(stderr, "turf: %s\n%s", args.error.c_str(), turf::CommandLine::Usage().c_str());
        return turf::CommandLine::EXIT_USAGE;
    }
    if (args.options.help) {
        std::fputs(turf::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (const std::string notice = turf::CommandLine::HeadlessNotice(args.options); !notice.empty()) {
        std::fprintf(stderr, "turf: %s\n", notice.c_str());
    }
    if (args.options.seed) {
        // Every draw of the game (weeks, rolls, ties) follows from this seed: the same seed, the same game.
        turf::RandomHelper::SetSeed(*args.options.seed);
    }
    const turf::DataFolder::Result data = turf::DataFolder::Resolve(args.options.dataDir);
    if (!data.error.empty()) {
        turf::Log::Error(data.error);
        return 1;
    }
    try {
        turf::App app(args.options);
        // The game lives inside the app's lifetime: its screens hang on the app's surface.
        turf::TurfGame game(app, turf::AppContext{args.options, data.path});
        return app.Run();
    } catch (const std::exception& error) {
        turf::Log::Error(error.what());
        return 1;
    }
}
