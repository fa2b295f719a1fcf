#pragma once

// Times every input of a fuzz target and, when the process ends, prints how many took longer than
// 100 ms and the slowest, so a run shows inputs that hang the reader without stopping the run. The time
// is the thread's own processor time, so a busy machine that leaves the run waiting does not count.

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace turf::fuzz {

class InputTimer {
public:
    InputTimer() : m_start(Now()) {}
    ~InputTimer() {
        const double ms = (Now() - m_start) * 1000.0;
        Figures& figures = TheFigures();
        ++figures.inputs;
        if (ms > 100.0) {
            ++figures.slow;
        }
        if (ms > figures.slowest) {
            figures.slowest = ms;
        }
    }

private:
    struct Figures {
        long long inputs = 0;
        long long slow = 0;
        double slowest = 0.0;
    };
    static Figures& TheFigures() {
        static Figures figures;
        static const bool registered = [] {
            std::atexit([] {
                const Figures& f = TheFigures();
                std::fprintf(stderr,
                             "turf::timed_inputs: %lld\nturf::inputs_over_100ms: %lld\n"
                             "turf::slowest_input_ms: %.1f\n",
                             f.inputs, f.slow, f.slowest);
            });
            return true;
        }();
        (void)registered;
        return figures;
    }
    static double Now() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    }
    double m_start;
};

} // namespace turf::fuzz
