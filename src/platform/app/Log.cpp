/*
 * Sends error lines to stderr or to an installed handler, with one mutex guarding both the handler
 * and the set of messages already written.
 */
#include "platform/app/Log.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace turf {

namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
} // namespace

void Log::Error(std::string_view message) {
    std::lock_guard lock(LogMutex());
    if (CurrentSink()) {
        // The handler runs with the mutex held, so it must not call back into Log.
        CurrentSink()(message);
        return;
    }
    std::fprintf(stderr, "turf: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
}

void Log::ErrorOnce(std::string_view message) {
    {
        // This scope ends before Error, which locks the same non-recursive mutex.
        std::lock_guard lock(LogMutex());
        static std::set<std::string, std::less<>> written;
        if (!written.insert(std::string(message)).second) {
            return;
        }
    }
    Error(message);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

} // namespace turf
