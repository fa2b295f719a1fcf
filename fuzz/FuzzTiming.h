#pragma once

// Times every input of a fuzz target and, when the process ends, prints how many took longer than
// 100 ms and the slowest, so a run shows inputs that hang the reader without stopping the run.

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace turf::fuzz {

class InputTimer {
public:
    InputTimer() : m_start(std::chrono::steady_clock::now()) {}
    ~InputTimer() {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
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
                std::fprintf(stderr, "turf::timed_inputs: %lld\nturf::inputs_over_100ms: %lld\n"
                                     "turf::slowest_input_ms: %.1f\n",
                             f.inputs, f.slow, f.slowest);
            });
            return true;
        }();
        (void)registered;
        return figures;
    }
    std::chrono::steady_clock::time_point m_start;
};

} // namespace turf::fuzz
