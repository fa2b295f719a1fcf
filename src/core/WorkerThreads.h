#pragma once

#include <algorithm>
#include <thread>

namespace turf {

// How many threads may share a piece of work, the calling one included: the machine's cores, or 1 in
// a build without threads (the browser build, which runs on pages that are not cross-origin isolated).
inline unsigned WorkerThreadsAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 1;
#else
    return std::max(1u, std::thread::hardware_concurrency());
#endif
}

} // namespace turf
