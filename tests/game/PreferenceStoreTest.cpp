/*
 * Checks a store of named numbers that is read from a file when it is constructed and written back
 * by Save. Each test works in its own temporary folder and hands the store a file system to go
 * through, either the POSIX one or one that fails on demand. What really reached the disk is seen
 * by opening a second store on the same folder, since the first one answers from memory. Damage to
 * the file never stops construction: it ends in defaults and a LoadMessage.
 */
#include "game/PreferenceStore.h"

#include "game/PosixFileSystem.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/TempFolder.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace turf {
namespace {

using testing::FaultInjectingFileSystem;
using testing::TempFolder;

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// store opens it. Binary mode keeps the bytes exactly as given.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(PreferenceStoreTest, AbsentFileGivesDefaults) {
    TempFolder folder;
    PosixFileSystem fs;
    PreferenceStore store(fs, folder.Path());
    EXPECT_FALSE(store.HasKey("MusicVolume"));
    EXPECT_EQ(store.GetFloat("MusicVolume", 1.0f), 1.0f);
    EXPECT_EQ(store.GetInt("Language", 3), 3);
    EXPECT_TRUE(store.LoadMessage().empty());
    // With no value set, Save succeeds without creating the file, so merely starting the game
    // leaves no trace in the folder.
    EXPECT_TRUE(store.Save()) << "nothing to write";
    EXPECT_FALSE(fs.Exists(folder / PreferenceStore::FILE_NAME));
}

TEST(PreferenceStoreTest, ValuesKeepTheirKindAcrossSaveAndLoad) {
    TempFolder folder;
    PosixFileSystem fs;
    {
        PreferenceStore store(fs, folder.Path());
        store.SetFloat("MusicVolume", 0.7f);
        // A whole number stored as a float. It has to be written so that it still reads back as a
        // float, or GetFloat would return the default.
        store.SetFloat("EffectsVolume", 1.0f);
        store.SetInt("IsMusicMuted", 1);
        store.SetInt("Language", 0);
        // JSON has no way to write a NaN, and one in the file would make the whole of it
        // unreadable. The key is dropped instead and the other values are still saved.
        store.SetFloat("Broken", std::nanf(""));
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(fs, folder.Path());
    EXPECT_TRUE(store.LoadMessage().empty()) << store.LoadMessage();
    EXPECT_EQ(store.GetFloat("MusicVolume"), 0.7f);
    EXPECT_EQ(store.GetFloat("EffectsVolume"), 1.0f);
    EXPECT_EQ(store.GetInt("IsMusicMuted"), 1);
    EXPECT_TRUE(store.HasKey("Language"));
    // The default of 5 differs from the stored 0, so a stored zero is told apart from an absent
    // key.
    EXPECT_EQ(store.GetInt("Language", 5), 0);
    EXPECT_FALSE(store.HasKey("Broken")) << "a value that cannot be written is refused";
    // A key holds one kind of value; asking for the other kind gives the default.
    EXPECT_EQ(store.GetInt("MusicVolume", -1), -1);
    EXPECT_EQ(store.GetFloat("IsMusicMuted", -1.0f), -1.0f);
}

TEST(PreferenceStoreTest, DamagedFileGivesDefaultsAndNamesTheFile) {
    struct Case {
        const char* name;
        // A std::string and not a C string, because the case made of zero bytes would otherwise
        // end at its first character.
        std::string text;
        bool keepsLanguage;
    };
    // Damage comes at two levels. If the text parses, only the bad values are dropped and Language
    // survives: 1e40 is a valid JSON number but beyond the range of a float. If the text does not
    // parse, as with 1e400, which no double holds, nothing in it is used.
    const Case cases[] = {
        {"empty", "", false},
        {"truncated", "{\"Language\": 2, \"MusicVol", false},
        {"array", "[1, 2]", false},
        {"zero bytes", std::string(16, '\0'), false},
        {"one bad value", "{\"Language\": 2, \"MusicVolume\": \"loud\", \"IsMusicMuted\": 1e40}", true},
        // Read as a signed number it would be -1, which passes for a valid value.
        {"too large for an integer", "{\"Language\": 2, \"IsMusicMuted\": 18446744073709551615}", true},
        {"too large for any number", "{\"Language\": 2, \"IsMusicMuted\": 1e400}", false},
        {"nested a million deep",
         "{\"Language\": 2, \"MusicVolume\": " + std::string(1000000, '[') + std::string(1000000, ']') + "}",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        PosixFileSystem fs;
        WriteFile(folder / PreferenceStore::FILE_NAME, c.text);
        PreferenceStore store(fs, folder.Path());
        // Even where Language is kept, the message must name the file, so a partial loss is
        // reported too.
        EXPECT_NE(store.LoadMessage().find(PreferenceStore::FILE_NAME), std::string::npos)
            << store.LoadMessage();
        EXPECT_FALSE(store.HasKey("MusicVolume"));
        EXPECT_FALSE(store.HasKey("IsMusicMuted"));
        EXPECT_EQ(store.GetInt("Language", -1), c.keepsLanguage ? 2 : -1);
        // The next save writes a clean file.
        store.SetInt("AreEffectsMuted", 0);
        ASSERT_TRUE(store.Save());
        // Reading the file again without a message shows that the save replaced the damaged text
        // and did not carry any of it over.
        PreferenceStore reread(fs, folder.Path());
        EXPECT_TRUE(reread.LoadMessage().empty()) << reread.LoadMessage();
        EXPECT_TRUE(reread.HasKey("AreEffectsMuted"));
    }
}

TEST(PreferenceStoreTest, FailedSaveKeepsTheFileAndRetriesLater) {
    TempFolder folder;
    FaultInjectingFileSystem fs;
    PreferenceStore store(fs, folder.Path());
    store.SetInt("Language", 1);
    ASSERT_TRUE(store.Save());

    store.SetInt("Language", 4);
    // Armed only around this one Save, so that the stores opened further down can read the file
    // normally.
    fs.Arm(0, FaultInjectingFileSystem::Mode::Fail);
    const FileResult failed = store.Save();
    fs.Disarm();
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.error.find(PreferenceStore::FILE_NAME), std::string::npos) << failed.error;
    // The disk still holds 1 while the store itself holds 4: a failed save must neither damage nor
    // empty the earlier file.
    EXPECT_EQ(PreferenceStore(fs, folder.Path()).GetInt("Language"), 1);

    ASSERT_TRUE(store.Save()) << "still dirty, so the next save writes";
    EXPECT_EQ(PreferenceStore(fs, folder.Path()).GetInt("Language"), 4);
}

} // namespace
} // namespace turf
