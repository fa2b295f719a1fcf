#include "content/CheckContentCommand.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "check-content") {
        return turf::RunCheckContentCommand(argc - 2, argv + 2);
    }
    std::puts("Turf " TURF_VERSION_TEXT ": the rules are built; the game screens are not built yet.");
    return 0;
}
