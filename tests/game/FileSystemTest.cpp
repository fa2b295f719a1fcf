/*
 * Checks that files are written, replaced, read and removed correctly, and that an atomic write
 * survives faults. Plain behaviour is tested on PosixFileSystem in a temporary folder. The fault
 * tests use FaultInjectingFileSystem, which numbers the steps of an operation and can make a
 * chosen one fail, crash or be interrupted. They first count the steps of an undisturbed write,
 * then repeat the write with a fault at each step in turn, restoring the old content in between.
 */
#include "game/PosixFileSystem.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace turf {
namespace {

using testing::FaultInjectingFileSystem;
using testing::SimulatedCrash;
using testing::TempFolder;

// An unreadable file gives a marker and not an empty string, so it cannot be mistaken for a file
// that is empty.
std::string ReadOrEmpty(const IFileSystem& fs, const std::filesystem::path& path) {
    std::string text;
    return fs.ReadWhole(path, text) ? text : std::string("<unreadable>");
}

TEST(PosixFileSystemTest, WritesReplacesReadsAndRemoves) {
    TempFolder folder;
    PosixFileSystem fs;
    const auto file = folder / "a.json";

    EXPECT_FALSE(fs.Exists(file));
    ASSERT_TRUE(fs.WriteAtomic(file, "first"));
    ASSERT_TRUE(fs.WriteAtomic(file, "second, longer"));
    EXPECT_EQ(ReadOrEmpty(fs, file), "second, longer");
    // The text goes to a neighbouring .tmp file first, and success must leave none of it behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "a.json.tmp"));

    ASSERT_TRUE(fs.WriteSynced(folder / "b.json", "second, longer"));
    EXPECT_EQ(ReadOrEmpty(fs, folder / "b.json"), "second, longer");
    ASSERT_TRUE(fs.Rename(folder / "b.json", folder / "c.json"));
    EXPECT_FALSE(fs.Exists(folder / "b.json"));
    EXPECT_EQ(ReadOrEmpty(fs, folder / "c.json"), "second, longer");

    EXPECT_TRUE(fs.Remove(file));
    EXPECT_FALSE(fs.Exists(file));
    EXPECT_TRUE(fs.Remove(file)) << "a missing file is not an error";
    EXPECT_FALSE(fs.Exists(folder.Path())) << "a folder is not a file";
}

TEST(PosixFileSystemTest, ErrorsNameTheFile) {
    TempFolder folder;
    PosixFileSystem fs;
    std::string text;
    const FileResult read = fs.ReadWhole(folder / "missing.json", text);
    EXPECT_FALSE(read);
    EXPECT_NE(read.error.find("missing.json"), std::string::npos) << read.error;

    // A write does not create missing folders, so this fails.
    const FileResult write = fs.WriteAtomic(folder / "no-such-folder" / "x.json", "x");
    EXPECT_FALSE(write);
    EXPECT_NE(write.error.find("x.json"), std::string::npos) << write.error;
}

// A failure or a crash at any step of an atomic write leaves the old content or the new one, and a
// failure reported as such never leaves the temporary file behind.
TEST(PosixFileSystemTest, FaultAtEveryStepOfAnAtomicWriteKeepsOldOrNewContent) {
    TempFolder folder;
    FaultInjectingFileSystem fs;
    const auto file = folder / "save.json";
    const std::string oldText(1000, 'o');
    const std::string newText(1500, 'n');

    // Creates the file first, so that the write counted below replaces an existing file just as
    // the writes in the loop do.
    ASSERT_TRUE(fs.WriteAtomic(file, oldText));
    // Step -1 matches no real step: nothing fails, but the steps are counted.
    fs.Arm(-1, FaultInjectingFileSystem::Mode::Fail);
    ASSERT_TRUE(fs.WriteAtomic(file, oldText));
    const int steps = fs.StepCount();
    // Without a lower bound, a count of 0 would let the loops below pass without testing anything.
    ASSERT_GE(steps, 6);

    for (auto mode : {FaultInjectingFileSystem::Mode::Fail, FaultInjectingFileSystem::Mode::Crash}) {
        for (int step = 0; step < steps; ++step) {
            SCOPED_TRACE("step " + std::to_string(step) +
                         (mode == FaultInjectingFileSystem::Mode::Crash ? " crash" : " fail"));
            // The fault must be off while the old content is restored, or the setup itself could
            // fail.
            fs.Disarm();
            ASSERT_TRUE(fs.WriteAtomic(file, oldText));
            fs.Arm(step, mode);
            bool reportedOk = false;
            try {
                // In crash mode the call throws instead of returning, so reportedOk stays false
                // and just the old-or-new rule applies.
                reportedOk = fs.WriteAtomic(file, newText).ok;
            } catch (const SimulatedCrash&) {
            }
            fs.Disarm();
            const std::string now = ReadOrEmpty(fs, file);
            EXPECT_TRUE(now == oldText || now == newText) << now.size() << " bytes";
            if (reportedOk) {
                EXPECT_EQ(now, newText);
            }
            // Crashes are left out, because a process that dies has no chance to delete its
            // temporary file.
            if (mode == FaultInjectingFileSystem::Mode::Fail && now == oldText) {
                EXPECT_FALSE(std::filesystem::exists(folder / "save.json.tmp"));
            }
        }
    }
}

// A call interrupted by a signal is made again, at every step of a write and a read; a write that
// takes nothing is an error, not a loop.
TEST(PosixFileSystemTest, InterruptedCallsAreRetriedAndAWriteOfNothingFails) {
    TempFolder folder;
    FaultInjectingFileSystem fs;
    const auto file = folder / "save.json";
    ASSERT_TRUE(fs.WriteAtomic(file, "old"));
    fs.Arm(-1, FaultInjectingFileSystem::Mode::Fail);
    ASSERT_TRUE(fs.WriteAtomic(file, "old"));
    const int steps = fs.StepCount();
    // The kind of each step is kept as well, because the last part of the loop applies to write
    // steps alone.
    const std::vector<FileStep> kinds = fs.Steps();
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE(std::string("step ") + FileStepName(kinds[step]));
        fs.Arm(step, FaultInjectingFileSystem::Mode::Fail, EINTR);
        const FileResult written = fs.WriteAtomic(file, "new text");
        EXPECT_TRUE(written && written.error.empty()) << written.error;
        // Armed again for the read, which has steps of its own; a step number past its last one is
        // simply not reached.
        fs.Arm(step, FaultInjectingFileSystem::Mode::Fail, EINTR);
        std::string text;
        EXPECT_TRUE(fs.ReadWhole(file, text));
        EXPECT_EQ(text, "new text");
        fs.Disarm();
        // Back to the old text, so that the check after the failing write can tell whether the
        // file was touched.
        ASSERT_TRUE(fs.WriteAtomic(file, "old"));
        if (kinds[step] == FileStep::Write) {
            // Passed in place of an error code, this makes the write call take no bytes. Repeating
            // it as after an interruption would never end, so it has to be reported as an error,
            // with the old file intact and the temporary one removed.
            fs.Arm(step, FaultInjectingFileSystem::Mode::Fail, PosixFileSystem::WRITE_NOTHING);
            const FileResult nothing = fs.WriteAtomic(file, "new text");
            fs.Disarm();
            EXPECT_FALSE(nothing);
            EXPECT_NE(nothing.error.find("cannot write"), std::string::npos) << nothing.error;
            EXPECT_EQ(ReadOrEmpty(fs, file), "old");
            EXPECT_FALSE(std::filesystem::exists(folder / "save.json.tmp"));
        }
    }
}

} // namespace
} // namespace turf
