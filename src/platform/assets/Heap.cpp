#include "platform/assets/Heap.h"

#include <cstdlib> // first: it tells which C library this is
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace turf::heap {

void TuneAllocator() {
#if defined(__GLIBC__)
    static const bool once = [] {
        // Every thread that allocates gets its own arena, and each arena keeps what was freed in it: with
        // the GL's threads and the decoding workers, a dozen arenas each holding its peak. Two serve a game
        // whose threads allocate little at a time (unless the player chose otherwise).
        if (std::getenv("MALLOC_ARENA_MAX") == nullptr) {
            mallopt(M_ARENA_MAX, 2);
        }
        // The thresholds would grow with the largest block freed, after which pictures' pixels come from
        // the arenas instead of their own mappings, and a worker's arena keeps the peak of its decoding
        // for good (malloc_trim does not shrink it). Fixed thresholds give every large block its own
        // mapping, handed back the moment it is freed.
        mallopt(M_MMAP_THRESHOLD, 256 * 1024);
        mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
        return true;
    }();
    (void)once;
#endif
}

void ReturnFreedPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace turf::heap
