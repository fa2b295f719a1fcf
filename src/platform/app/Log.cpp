#include "platform/app/Log.h"

#include <cstdio>
#include <mutex>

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
        CurrentSink()(message);
        return;
    }
    std::fprintf(stderr, "turf: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

} // namespace turf
