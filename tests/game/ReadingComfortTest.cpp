/*
 * Checks how the reading options pass between a ReadingComfort and a PreferenceStore, and how the
 * text speed changes a typing duration. Read and Write only deal with the store; prefs.Save is a
 * separate step that puts the values on disk. Stored numbers come from a file that may hold
 * anything, so a value outside an option's range or of the wrong kind has to give that option's
 * default.
 */
#include "game/ReadingComfort.h"

#include "game/PosixFileSystem.h"
#include "game/PreferenceStore.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace turf {
namespace {

using testing::TempFolder;
using Speed = ReadingComfort::TextSpeed;

// Reads the options from a preferences file holding `file` (no file at all for null).
void ReadFrom(const char* file, ReadingComfort& comfort) {
    // The folder and the store are gone when this function returns, so the options must have taken
    // over their values during Read.
    TempFolder folder;
    if (file != nullptr) {
        std::ofstream(folder / PreferenceStore::FILE_NAME) << file;
    }
    PosixFileSystem fs;
    PreferenceStore prefs(fs, folder.Path());
    comfort.Read(prefs);
}

TEST(ReadingComfortTest, TheStoredSpeedIsReadAndAnythingElseGivesNormal) {
    // The valid numbers run from 0 to 3, and 4 and -1 are the first ones outside on either side.
    // 2.5 is held as a float, so asking for an integer gives the default rather than a rounded 2.
    const struct {
        const char* file;
        Speed expected;
    } cases[] = {
        {nullptr, Speed::Normal},
        {R"({"TextSpeed": 0})", Speed::Slow},
        {R"({"TextSpeed": 1})", Speed::Normal},
        {R"({"TextSpeed": 2})", Speed::Fast},
        {R"({"TextSpeed": 3})", Speed::Instant},
        {R"({"TextSpeed": 4})", Speed::Normal},
        {R"({"TextSpeed": -1})", Speed::Normal},
        {R"({"TextSpeed": 2.5})", Speed::Normal},
    };
    for (const auto& c : cases) {
        ReadingComfort comfort;
        // Starts from Fast so that Normal in the result was set by Read. With a fresh object, a
        // Read that ignored bad values would pass unnoticed.
        comfort.SetSpeed(Speed::Fast);
        ReadFrom(c.file, comfort);
        EXPECT_EQ(comfort.Speed(), c.expected) << (c.file ? c.file : "no file");
    }
}

TEST(ReadingComfortTest, TheSpeedIsWrittenUnderItsKeyAndReadBack) {
    TempFolder folder;
    PosixFileSystem fs;
    {
        PreferenceStore prefs(fs, folder.Path());
        ReadingComfort comfort;
        comfort.SetSpeed(Speed::Instant);
        comfort.Write(prefs);
        ASSERT_TRUE(prefs.Save());
    }
    PreferenceStore prefs(fs, folder.Path());
    // The number on disk is part of the format: Instant is 3. Reordering the enum would change the
    // meaning of preferences already stored.
    EXPECT_EQ(prefs.GetInt("TextSpeed", -1), 3);
    ReadingComfort comfort;
    comfort.Read(prefs);
    EXPECT_EQ(comfort.Speed(), Speed::Instant);
}

TEST(ReadingComfortTest, TheStoredSizeAndMotionAreReadAndAnythingElseGivesTheDefaults) {
    using Size = ReadingComfort::TextSize;
    // In the last row ReduceMotion is 1.0, which is stored as a float and therefore does not count
    // as the integer 1. A 2 is no valid switch either and gives false, not true.
    const struct {
        const char* file;
        Size size;
        bool reduce;
    } cases[] = {
        {nullptr, Size::Normal, false},
        {R"({"TextSize": 1, "ReduceMotion": 1})", Size::Large, true},
        {R"({"TextSize": 0, "ReduceMotion": 0})", Size::Normal, false},
        {R"({"TextSize": 2, "ReduceMotion": 2})", Size::Normal, false},
        {R"({"TextSize": -1, "ReduceMotion": 1.0})", Size::Normal, false},
    };
    for (const auto& c : cases) {
        ReadingComfort comfort;
        // Both options start at the opposite of the expected result, so each row proves that Read
        // wrote them, including where it falls back to the default.
        comfort.SetSize(c.size == Size::Large ? Size::Normal : Size::Large);
        comfort.SetReduceMotion(!c.reduce);
        ReadFrom(c.file, comfort);
        EXPECT_EQ(comfort.Size(), c.size) << (c.file ? c.file : "no file");
        EXPECT_EQ(comfort.ReduceMotion(), c.reduce) << (c.file ? c.file : "no file");
        EXPECT_FLOAT_EQ(comfort.TextScale(), c.size == Size::Large ? ReadingComfort::LARGE_TEXT_SCALE : 1.0f);
    }
}

TEST(ReadingComfortTest, NormalKeepsTheAuthoredDurationAndTheOthersScaleIt) {
    ReadingComfort comfort;
    EXPECT_EQ(comfort.Speed(), ReadingComfort::DEFAULT_TEXT_SPEED);
    EXPECT_DOUBLE_EQ(comfort.TypingDuration(2.0), 2.0);
    int changes = 0;
    // Subscribed at Normal, so the three real changes counted below are Slow, Fast and Instant.
    // The second Instant raises nothing.
    auto counting = comfort.Changed().Subscribe([&] { ++changes; });
    comfort.SetSpeed(Speed::Slow);
    EXPECT_GT(comfort.TypingDuration(2.0), 2.0);
    comfort.SetSpeed(Speed::Fast);
    EXPECT_LT(comfort.TypingDuration(2.0), 2.0);
    // Fast shortens the duration but must not reach zero, which is left to Instant.
    EXPECT_GT(comfort.TypingDuration(2.0), 0.0);
    comfort.SetSpeed(Speed::Instant);
    EXPECT_DOUBLE_EQ(comfort.TypingDuration(2.0), 0.0);
    comfort.SetSpeed(Speed::Instant);
    EXPECT_EQ(changes, 3) << "a speed set again changes nothing";
    // A negative duration is raised to zero even at Normal speed, where a duration is otherwise
    // passed through unchanged.
    EXPECT_DOUBLE_EQ(ReadingComfort{}.TypingDuration(-1.0), 0.0);
}

} // namespace
} // namespace turf
