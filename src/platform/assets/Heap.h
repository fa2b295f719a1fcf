#pragma once

namespace turf::heap {

// How the allocator is set for a game whose large blocks are pictures' pixels, decoded on worker threads
// and let go on the interface thread, and whose software GL draws on a thread per core. Called once at
// start-up; later calls change nothing.
void TuneAllocator();

// Hands the pages freed since the last call back to the system (a loaded screen's memory is then its
// textures, not its decoding or the windows it closed).
void ReturnFreedPages();

} // namespace turf::heap
