/*
 * Takes the program from raw arguments to an exit code: options are parsed, the data folder
 * resolved, the app built, the caller's setup run on it, and then the loop. Arguments and folder
 * are settled before the app is constructed, so help and bad input are answered without opening a
 * window. A stage that fails returns its own code and the later ones never start.
 */
#include "platform/app/AppMain.h"

#include "platform/app/App.h"
#include "platform/app/DataFolder.h"
#include "platform/app/Log.h"

#include <cstdio>
#include <string>

namespace turf {

int RunApp(int argc, const char* const* argv, const AppSetup& setup,
           const std::function<void()>& beforeClose) {
    const CommandLine::Result args = CommandLine::Parse(argc, argv);
    if (!args.Ok()) {
        std::fprintf(stderr, "turf: %s\n%s", args.error.c_str(), CommandLine::Usage().c_str());
        return CommandLine::EXIT_USAGE;
    }
    if (args.options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (const std::string notice = CommandLine::HeadlessNotice(args.options); !notice.empty()) {
        std::fprintf(stderr, "turf: %s\n", notice.c_str());
    }
    const DataFolder::Result data = DataFolder::Resolve(args.options.dataDir);
    if (!data.error.empty()) {
        Log::Error(data.error);
        return 1;
    }
    try {
        App app(args.options);
        const AppContext context{args.options, data.path};
        // However setup or the loop end, the game goes before the app.
        struct Close {
            const std::function<void()>& call;
            // Declared after app, so it is destroyed first on a normal return, a nonzero setup
            // code or an exception. The call must not throw: an exception leaving this destructor
            // ends the program.
            ~Close() {
                if (call) {
                    call();
                }
            }
        } close{beforeClose};
        if (setup) {
            if (const int code = setup(app, context); code != 0) {
                return code;
            }
        }
        return app.Run();
    } catch (const AppStartError& e) {
        Log::Error(e.what());
        return 1;
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return 1;
    }
}

} // namespace turf
