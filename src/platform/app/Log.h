#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace turf {

// The game's error log: one line per message on stderr. Tests may capture the lines instead.
class Log {
public:
    static void Error(std::string_view message);
    // The same, but a message already written once in this run is not written again (a failure that
    // every retry meets says so once).
    static void ErrorOnce(std::string_view message);
    // Sends the lines to a handler instead of stderr (nullptr restores stderr); returns the previous one.
    using Sink = std::function<void(std::string_view)>;
    static Sink SetSink(Sink sink);
};

} // namespace turf
