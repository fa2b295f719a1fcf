#pragma once

namespace turf {

// The save file's door into the records it stores. Records that the save file writes and refills in
// place (resources, statistics, titles, characters, missions, episodes) name it as a friend; the save
// file code defines it and is the only place that touches their private fields.
struct SaveFileAccess;

} // namespace turf
