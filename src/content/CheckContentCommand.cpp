#include "content/CheckContentCommand.h"

#include <cstdio>

namespace turf {

int RunCheckContentCommand(int, char**) {
    std::fputs("check-content: the content loaders are not built yet\n", stderr);
    return 1;
}

} // namespace turf
