/*
 * Pins down the text of a save file and what the reader accepts. SmallSave supplies one filled-in
 * save; Write turns it into text, and the tests then compare, alter or cut that text and hand it
 * to Read. Read returns false with an error for damage it cannot accept, while absent root members
 * and a checksum that does not fit are only noted in the report. Existing saves depend on this
 * layout, so a change to the expected text is a change of the file format.
 */
#include "game/SaveFileFormat.h"

#include <gtest/gtest.h>

namespace turf {
namespace {

// Holds a value for each root member, so that the writer leaves none out and the reader reports
// none missing. The numbers must stay within what the reader accepts, because the rejection tests
// start from this save and expect their own single change to be the only fault. Many of them
// search for exact pieces such as a game day of 3 or an amount of 35.
SaveFileData SmallSave() {
    SaveFileData data;
    data.numberOfRows = 4;
    data.resources = SaveFileData::Resources{{140, 35, 60}};
    data.tags = std::vector<std::pair<int, int>>{{1, 0}, {2, 1}};
    data.titles = SaveFileData::TitleScores{{2, 0, 1, -1}};
    // The training flag, the row and the cost not issued keep their defaults, which shows that
    // defaults are written out too: false, 0 and three zero amounts.
    SaveFileData::Mission mission;
    mission.isAccomplished = true;
    mission.reward.amounts = {0, 12, 0};
    mission.cost.amounts = {9, 0, 0};
    mission.types = {{"Robbery", 1, {1, 2}}};
    mission.maxCharacters = 2;
    mission.difficulty = 3;
    mission.duration = 2;
    mission.manpower = 4;
    mission.characters = {{"Rosa", {{7, 4, 14, 7, 15, 18}}}};
    mission.daysOccupied = 6;
    mission.startingDay = 1;
    mission.requiredStats = {1, 2};
    data.missions = std::vector<SaveFileData::Mission>{mission};
    data.gameDay = 3;
    data.isNextMPPhaseActive = true;
    data.hasAnyResourceReachedZero = false;
    // A save point that the reader knows; 0 and 7 are refused further down.
    data.savingManager = 3;
    SaveFileData::Snapshot snapshot;
    snapshot.currentChapter = 2;
    snapshot.currentEpisode = 1;
    snapshot.previousChapter = 1;
    snapshot.previousEpisode = 5;
    snapshot.playingCharacters = {"Rosa"};
    snapshot.charactersStats = {{{7, 4, 14, 7, 15, 18}}};
    snapshot.haveBeenPlayed = {true};
    snapshot.gainedTitles = {{{1, 0, 0, 0}}};
    snapshot.gainedNamedTitles = {1};
    data.soWrapper = snapshot;
    return data;
}

// Builds the expected text of one numbered list in the save. The indent is that of the line on
// which the object opens, so the first brace gets none and the inner lines add two, four or six
// spaces to it. With the list ResourceWrappers, the kind Type and 140, 35, 60, it yields three
// objects: Type 1 with Amount 140, Type 2 with Amount 35 and Type 3 with Amount 60. No line break
// follows the last brace, so the caller can append a comma.
std::string Wrappers(const char* list, const char* kind, std::initializer_list<int> values,
                     const std::string& indent) {
    std::string text = "{\n" + indent + "  \"" + list + "\": [\n";
    // Entries are numbered from 1, and the reader insists on that order, as the case with a Type
    // of 3 in second place shows.
    int i = 1;
    for (int value : values) {
        // Converted to a string so that the characters are compared and not two pointers.
        // Resources call their number Amount, while statistics and titles call it Value.
        text += indent + "    {\n" + indent + "      \"" + kind + "\": " + std::to_string(i) + ",\n" +
                indent + "      \"" + (std::string(kind) == "Type" ? "Amount" : "Value") +
                "\": " + std::to_string(value) + "\n" + indent + "    }" +
                (i < static_cast<int>(values.size()) ? "," : "") + "\n";
        ++i;
    }
    return text + indent + "  ]\n" + indent + "}";
}

TEST(SaveFileFormatTest, WritesTheLayoutMemberByMember) {
    const std::string text = SaveFileFormat::Write(SmallSave());
    // Ten spaces, the depth of the _stats member inside a mission's character. The snapshot's
    // statistics sit less deep and are built separately below.
    const std::string stats = Wrappers("_statWrappers", "Stat", {7, 4, 14, 7, 15, 18}, "          ");
    const std::string expected =
        "{\n"
        "  \"_MPCalendarManager\": {\n"
        "    \"_numberOfRows\": 4\n"
        "  },\n"
        "  \"_resources\": " +
        Wrappers("ResourceWrappers", "Type", {140, 35, 60}, "  ") +
        ",\n"
        "  \"_tags\": {\n"
        "    \"Dict\": {\n"
        "      \"1\": 0,\n"
        "      \"2\": 1\n"
        "    }\n"
        "  },\n"
        "  \"_titles\": " +
        Wrappers("TitleWrappers", "Title", {2, 0, 1, -1}, "  ") +
        ",\n"
        "  \"_missions\": [\n"
        "    {\n"
        "      \"IsTraining\": false,\n"
        "      \"IsAccomplished\": true,\n"
        "      \"Reward\": " +
        Wrappers("ResourceWrappers", "Type", {0, 12, 0}, "      ") +
        ",\n      \"Cost\": " + Wrappers("ResourceWrappers", "Type", {9, 0, 0}, "      ") +
        ",\n      \"NotIssuedCost\": " + Wrappers("ResourceWrappers", "Type", {0, 0, 0}, "      ") +
        ",\n"
        "      \"Types\": [\n"
        "        {\n"
        "          \"_name\": \"Robbery\",\n"
        "          \"_category\": 1,\n"
        "          \"_requiredStats\": [\n"
        "            1,\n"
        "            2\n"
        "          ]\n"
        "        }\n"
        "      ],\n"
        "      \"MaxCharacters\": 2,\n"
        "      \"Difficulty\": 3,\n"
        "      \"Duration\": 2,\n"
        "      \"Manpower\": 4,\n"
        "      \"Characters\": [\n"
        "        {\n"
        "          \"_name\": \"Rosa\",\n"
        "          \"_stats\": " +
        stats +
        "\n"
        "        }\n"
        "      ],\n"
        "      \"DaysOccupied\": 6,\n"
        "      \"StartingDay\": 1,\n"
        "      \"Row\": 0,\n"
        "      \"RequiredStats\": [\n"
        "        1,\n"
        "        2\n"
        "      ]\n"
        "    }\n"
        "  ],\n"
        "  \"_gameDay\": 3,\n"
        "  \"_isNextMPPhaseActive\": true,\n"
        "  \"_hasAnyResourceReachedZero\": false,\n"
        "  \"_savingManager\": 3,\n"
        "  \"_soWrapper\": {\n"
        "    \"_currentChapter\": 2,\n"
        "    \"_currentEpisode\": 1,\n"
        "    \"_previousChapter\": 1,\n"
        "    \"_previousEpisode\": 5,\n"
        "    \"_playingCharacters\": [\n"
        "      \"Rosa\"\n"
        "    ],\n"
        "    \"_charactersStats\": [\n"
        "      " +
        Wrappers("_statWrappers", "Stat", {7, 4, 14, 7, 15, 18}, "      ") +
        "\n"
        "    ],\n"
        "    \"_haveBeenPlayed\": [\n"
        "      true\n"
        "    ],\n"
        "    \"_gainedTitles\": [\n"
        "      " +
        Wrappers("TitleWrappers", "Title", {1, 0, 0, 0}, "      ") +
        "\n"
        "    ],\n"
        "    \"_gainedNamedTitles\": [\n"
        "      1\n"
        "    ]\n"
        "  }";
    // Every member as it always was, then the checksum of all the text before its comma.
    const std::string closing = ",\n  \"_checksum\": \"fnv1a64:";
    ASSERT_EQ(text.substr(0, expected.size() + closing.size()), expected + closing);
    // After the closing piece come 16 digits, as many hexadecimal ones as a 64-bit checksum needs,
    // and four more characters: the quote, a line break, the brace and the final line break.
    EXPECT_EQ(text.size(), expected.size() + closing.size() + 16 + 4) << text.substr(expected.size());
    EXPECT_EQ(text.substr(text.size() - 4), "\"\n}\n");

    SaveFileData read;
    std::string error;
    SaveFileFormat::ReadReport report;
    ASSERT_TRUE(SaveFileFormat::Read(text, read, error, &report)) << error;
    // The comparison covers the whole structure, so a member that is written but not read back
    // would fail here even though the text is right.
    EXPECT_EQ(read, SmallSave());
    EXPECT_TRUE(report.missingMembers.empty());
    EXPECT_EQ(report.checksum, SaveFileFormat::ChecksumState::Matches);
}

// A save written before the checksum existed reads as before; any change of the text after writing,
// the checksum's own digits included, shows as a difference.
TEST(SaveFileFormatTest, TheChecksumTellsAlteredTextFromOlderSaves) {
    const std::string text = SaveFileFormat::Write(SmallSave());
    // Searches from the end, where the checksum is written as the last member.
    const std::size_t tail = text.rfind(",\n  \"_checksum\"");
    ASSERT_NE(tail, std::string::npos);
    // Cutting at the comma and closing the object again gives the text as it looked without a
    // checksum.
    const std::string older = text.substr(0, tail) + "\n}\n";
    struct Case {
        const char* what;
        std::string text;
        SaveFileFormat::ChecksumState expected;
    };
    std::string amount = text;
    amount.replace(amount.find("\"Amount\": 140"), 14, "\"Amount\": 540");
    std::string digit = text;
    // The fifth character from the end is the last digit, behind the quote, line break, brace and
    // line break, so this is the digit before it. A 0 becomes 1 and anything else becomes 0, which
    // guarantees a change whatever the checksum is.
    digit[digit.size() - 6] = digit[digit.size() - 6] == '0' ? '1' : '0';
    std::string spaced = text;
    // A space after the opening brace changes no value. That it still counts as a difference shows
    // that the checksum covers the text itself and not the data read from it.
    spaced.insert(1, " ");
    const Case cases[] = {
        {"as written", text, SaveFileFormat::ChecksumState::Matches},
        {"older save", older, SaveFileFormat::ChecksumState::Absent},
        {"an amount changed", amount, SaveFileFormat::ChecksumState::Differs},
        {"a digit of the checksum", digit, SaveFileFormat::ChecksumState::Differs},
        {"white space added", spaced, SaveFileFormat::ChecksumState::Differs},
    };
    for (const Case& c : cases) {
        SaveFileData read;
        std::string error;
        SaveFileFormat::ReadReport report;
        // The read must succeed in each case, a wrong checksum included. Whether to use such a
        // save is left to the caller, who learns of it only by passing a report.
        ASSERT_TRUE(SaveFileFormat::Read(c.text, read, error, &report)) << c.what << ": " << error;
        EXPECT_EQ(report.checksum, c.expected) << c.what;
    }
}

TEST(SaveFileFormatTest, NonAsciiNamesAreWrittenAsUtf8) {
    SaveFileData data = SmallSave();
    data.soWrapper->playingCharacters = {"Lucía Ferrè"};
    const std::string text = SaveFileFormat::Write(data);
    EXPECT_NE(text.find("\"Lucía Ferrè\""), std::string::npos);
    // 0xEF is the first byte of a UTF-8 byte-order mark. The writer must not emit one, because the
    // reader refuses a text that begins with it.
    EXPECT_NE(text.substr(0, 1), "\xEF");
}

TEST(SaveFileFormatTest, MissingRootMembersStayEmptyAndUnknownOnesAreSkipped) {
    SaveFileData read;
    std::string error;
    SaveFileFormat::ReadReport report;
    ASSERT_TRUE(SaveFileFormat::Read(R"({"_gameDay": -1, "_future": [1, 2], "_tags": {"Dict": {"7": 2}}})",
                                     read, error, &report))
        << error;
    // The layout has ten root members besides the checksum, and this text holds two of them,
    // _gameDay and _tags. The other eight are listed in the order of the layout, so
    // _MPCalendarManager comes first.
    EXPECT_EQ(report.missingMembers.size(), 8u);
    EXPECT_EQ(report.missingMembers.front(), "_MPCalendarManager");
    EXPECT_FALSE(report.Whole());
    EXPECT_EQ(read.gameDay, -1);
    EXPECT_EQ(read.tags, (std::vector<std::pair<int, int>>{{7, 2}}));
    // Absent members stay without a value instead of becoming zeros, so a caller can tell a lost
    // member from one that was saved as zero.
    EXPECT_FALSE(read.resources);
    EXPECT_FALSE(read.soWrapper);
    EXPECT_FALSE(read.numberOfRows);
}

TEST(SaveFileFormatTest, RejectsDamageWithThePathOfTheFault) {
    const std::string good = SaveFileFormat::Write(SmallSave());
    // Replaces the first match only, so a pattern that occurs several times changes its earliest
    // place: the Type of 2 is the one in the resources. A pattern that is not found fails the
    // expectation with its text before replace throws for the invalid position.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        std::string errorPart;
    };
    // Each row makes one change to a good save and names the part of the error that must appear.
    // For a bad value that is its path, with list positions counted from 0: the amount of 35 is
    // the second resource and is reported under index 1. The checksum no longer fits in the
    // altered rows either, but that alone never rejects a text, so the errors come from the change
    // itself.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"[]", "expected an object"},
        {"\xEF\xBB\xBF" + good, "byte-order mark"},
        {replaced("\"_gameDay\": 3", "\"_gameDay\": \"3\""), "/_gameDay: expected a whole number"},
        {replaced("\"_gameDay\": 3", "\"_gameDay\": 3.5"), "/_gameDay"},
        {replaced("\"_gameDay\": 3", "\"_gameDay\": 99999999999"), "/_gameDay: number out of range"},
        {replaced("\"Type\": 2", "\"Type\": 3"), "/_resources/ResourceWrappers/1/Type"},
        {replaced("\"_isNextMPPhaseActive\": true", "\"_isNextMPPhaseActive\": 1"), "/_isNextMPPhaseActive"},
        {replaced("\"1\": 0", "\"x\": 0"), "/_tags/Dict/x"},
        {replaced("\"StartingDay\": 1", "\"StartingDay\": 6"), "/_missions/0/StartingDay"},
        {replaced("\"_name\": \"Rosa\"", "\"_name\": null"), "/_missions/0/Characters/0/_name"},
        {replaced("\"_haveBeenPlayed\": [\n      true", "\"_haveBeenPlayed\": [\n      7"),
         "/_soWrapper/_haveBeenPlayed/0"},
        {replaced("\"_gainedNamedTitles\": [\n      1", "\"_gainedNamedTitles\": [\n      9"),
         "/_soWrapper/_gainedNamedTitles/0"},
        {replaced("\"_currentChapter\": 2,", ""), "/_soWrapper: missing member \"_currentChapter\""},
        {replaced("\"Rosa\"\n    ]", "\"Ros\xff\"\n    ]"), "not valid JSON"},
        // Numbers no type of the game holds, nesting that would exhaust a reader's stack.
        {replaced("\"_gameDay\": 3", "\"_gameDay\": 1e400"), "not valid JSON: number overflow"},
        {replaced("\"_gameDay\": 3", "\"_gameDay\": -1e400"), "not valid JSON: number overflow"},
        {replaced("\"_gameDay\": 3", "\"_gameDay\": 18446744073709551616"), "/_gameDay"},
        {replaced("\"_gameDay\": 3", "\"_gameDay\": 18446744073709551615"), "/_gameDay: number out of range"},
        {replaced("\"_gameDay\": 3",
                  "\"_gameDay\": " + std::string(1000000, '[') + std::string(1000000, ']')),
         "nested more than 128 levels deep"},
        {replaced("\"_gameDay\": 3", "\"_future\": " + std::string(1000000, '{') + "}"),
         "nested more than 128 levels deep"},
        // Values no game of ours holds.
        {replaced("\"Amount\": 35", "\"Amount\": -35"), "/_resources/ResourceWrappers/1/Amount"},
        {replaced("\"Value\": 14", "\"Value\": 21"), "/_statWrappers/2/Value"},
        {replaced("\"_savingManager\": 3", "\"_savingManager\": 0"), "/_savingManager: no save point 0"},
        {replaced("\"_savingManager\": 3", "\"_savingManager\": 7"), "/_savingManager: no save point 7"},
        {"{}", "holds no saved game"},
        {"{\"_future\": 1}", "holds no saved game"},
    };
    for (const Case& c : cases) {
        // The target begins as a filled save with day 42, a day that none of the texts holds. A
        // reader that filled it in while still checking would leave a different day behind.
        SaveFileData read = SmallSave();
        read.gameDay = 42;
        std::string error;
        EXPECT_FALSE(SaveFileFormat::Read(c.text, read, error)) << c.errorPart;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        EXPECT_EQ(read.gameDay, 42) << "a rejected text leaves the target alone";
    }
}

// A write that was interrupted can stop at any byte, so each possible length is tried, from the
// empty text upwards. Each of these texts lacks at least the closing brace and so is never
// complete JSON. The loop ends two characters short of the full length, because a text that lacks
// only the final line break is still whole.
TEST(SaveFileFormatTest, EveryTruncationIsRejected) {
    const std::string good = SaveFileFormat::Write(SmallSave());
    // The final newline is not needed by the closing brace.
    for (std::size_t length = 0; length + 1 < good.size(); ++length) {
        SaveFileData read;
        std::string error;
        EXPECT_FALSE(SaveFileFormat::Read(std::string_view(good).substr(0, length), read, error)) << length;
    }
}

} // namespace
} // namespace turf
