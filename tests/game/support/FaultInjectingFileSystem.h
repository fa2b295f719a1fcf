#pragma once

#include "game/PosixFileSystem.h"

#include <cerrno>
#include <optional>
#include <vector>

namespace turf::testing {

// Thrown to imitate the process dying in the middle of a file operation: nothing after the step runs,
// not even the clean-up of temporary files. Deliberately not a std::exception, so no game code
// catches it.
struct SimulatedCrash {
    FileStep step;
};

// The real file system, except that the n-th step (counted from 0 since the last Arm) fails with an
// error, or "crashes" (throws SimulatedCrash). Counting without arming tells how many steps an
// operation takes.
class FaultInjectingFileSystem : public PosixFileSystem {
public:
    enum class Mode { Fail, Crash };

    void Arm(int failingStep, Mode mode, int error = ENOSPC) {
        m_failingStep = failingStep;
        m_mode = mode;
        m_error = error;
        m_count = 0;
        m_steps.clear();
    }
    void Disarm() {
        m_failingStep.reset();
        m_count = 0;
        m_steps.clear();
    }

    int StepCount() const { return m_count; }
    const std::vector<FileStep>& Steps() const { return m_steps; }

protected:
    int BeforeStep(FileStep step, const std::filesystem::path& /*path*/) const override {
        const int index = m_count++;
        m_steps.push_back(step);
        if (m_failingStep && *m_failingStep == index) {
            if (m_mode == Mode::Crash) {
                throw SimulatedCrash{step};
            }
            return m_error;
        }
        return 0;
    }

private:
    std::optional<int> m_failingStep;
    Mode m_mode = Mode::Fail;
    int m_error = ENOSPC;
    mutable int m_count = 0;
    mutable std::vector<FileStep> m_steps;
};

} // namespace turf::testing
