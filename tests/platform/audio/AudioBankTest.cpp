/*
 * Checks that sound bank text turns into groups, events, parameters and layers that point to each
 * other by index, and that a broken bank is refused with its file and the path of the fault. One
 * case reads a small bank from the fixtures, a table feeds in texts with one fault each, and the
 * last two go through Load to the file system. The shipped bank is held against the event names in
 * the game's settings and then, if the content has been built, against the rendered sound files.
 */
#include "platform/audio/AudioBank.h"

#include "platform/audio/support/AudioFixtures.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace turf {
namespace {

TEST(AudioBank, ReadsGroupsEventsParametersAndLayers) {
    const AudioBank bank = AudioBank::Parse(testing::kTestBank, "test.json");
    ASSERT_EQ(bank.Groups().size(), 2U);
    EXPECT_EQ(bank.FindGroup("vca:/Sfx"), 1);
    // FindEvent returns a signed index so that -1 can mean "no such event", hence the cast before
    // it is used as a subscript.
    const auto& music = bank.Events()[static_cast<std::size_t>(bank.FindEvent("Music"))];
    EXPECT_TRUE(music.loop);
    EXPECT_FLOAT_EQ(music.fadeOut, 0.1F);
    ASSERT_EQ(music.parameters.size(), 1U);
    EXPECT_FLOAT_EQ(music.parameters[0].min, -1.0F);
    ASSERT_EQ(music.layers.size(), 2U);
    // A condition stores the parameter's index within its event, not its name; 0 is the only
    // parameter Music has.
    EXPECT_EQ(music.layers[1].conditions[0].parameter, 0);
    const auto& blip = bank.Events()[static_cast<std::size_t>(bank.FindEvent("Blip"))];
    EXPECT_FALSE(blip.loop);
    EXPECT_EQ(blip.group, 1);
    EXPECT_EQ(bank.FindEvent("Nothing"), -1);
    // Vectors compare in order, so this fixes the sequence of the sources over both events as well
    // as their names.
    EXPECT_EQ(bank.Sources(), (std::vector<std::string>{"calm", "tense", "base", "top", "blip", "ramp"}));
}

TEST(AudioBank, BrokenBanksNameTheFileAndThePath) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Positions in the paths count from 0. With "when" [1, 0] the upper end may not lie below the
    // lower one, so the fault is reported at /1 as "expected a number from 1". In the last row
    // only "t" sets a gain, so it differs from the default of "s", and the path points to the
    // second layer, where the two stop agreeing.
    const Case cases[] = {
        {"{", "bank.json: /: not valid JSON"},
        {R"({"groups": [], "events": {}})", "bank.json: /groups: expected a non-empty list"},
        {R"({"groups": ["a"], "events": {}, "extra": 1})", "bank.json: /extra: unknown key"},
        {R"({"groups": ["a", "a"], "events": {}})", "bank.json: /groups/1: volume group \"a\" listed twice"},
        {R"({"groups": ["a"], "events": {"E": {"group": "b", "layers": [{"source": "s"}]}}})",
         "bank.json: /events/E/group: no volume group \"b\""},
        {R"({"groups": ["a"], "events": {"E": {"group": "a", "layers": []}}})",
         "bank.json: /events/E/layers: expected a non-empty list"},
        {R"({"groups": ["a"], "events": {"E": {"group": "a", "layers": [{"source": "../x"}]}}})",
         "bank.json: /events/E/layers/0/source: a source is a plain name"},
        {R"({"groups": ["a"], "events": {"E": {"group": "a", "volume": 2, "layers": [{"source": "s"}]}}})",
         "bank.json: /events/E/volume: expected a number from 0 to 1"},
        {R"({"groups": ["a"], "events": {"E": {"group": "a", "layers": [{"source": "s", "when": {"Mood": [0, 1]}}]}}})",
         "bank.json: /events/E/layers/0/when/Mood: the event has no parameter \"Mood\""},
        {R"({"groups": ["a"], "events": {"E": {"group": "a", "parameters": {"P": {"min": 0, "max": 1}},
            "layers": [{"source": "s", "when": {"P": [1, 0]}}]}}})",
         "bank.json: /events/E/layers/0/when/P/1: expected a number from 1"},
        {R"({"groups": ["a"], "events": {"E": {"group": "a", "parameters": {"P": {"min": 2, "max": 1}},
            "layers": [{"source": "s"}]}}})",
         "bank.json: /events/E/parameters/P/max: below min"},
        {R"({"groups": ["a"], "events": {"E": {"group": "a", "layers": [{"source": "s"}, {"source": "t"}],
            "standIns": [{"source": "st", "layers": ["s"]}]}}})",
         "bank.json: /events/E/standIns/0/layers: expected the sources of two or more"},
        {R"({"groups": ["a"], "events": {"E": {"group": "a", "layers": [{"source": "s"}, {"source": "t"}],
            "standIns": [{"source": "st", "layers": ["s", "u"]}]}}})",
         "bank.json: /events/E/standIns/0/layers/1: the event has no layer of source \"u\""},
        {R"({"groups": ["a"], "events": {"E": {"group": "a", "layers": [{"source": "s"}, {"source": "t"}],
            "standIns": [{"source": "st", "layers": ["s", "s"]}]}}})",
         "bank.json: /events/E/standIns/0/layers/1: layer \"s\" named twice"},
        {R"({"groups": ["a"], "events": {"E": {"group": "a", "layers": [{"source": "s"}, {"source": "t", "gain": 2}],
            "standIns": [{"source": "st", "layers": ["s", "t"]}]}}})",
         "bank.json: /events/E/standIns/0/layers/1: the layers a stand-in holds must share one gain"},
    };
    for (const auto& [text, message] : cases) {
        try {
            AudioBank::Parse(text, "bank.json");
            // Reached only if Parse returns. An exception of another type is not caught here: it
            // fails the test and leaves the remaining rows unchecked.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const AudioBankError& error) {
            // Looks for the message as a part of the whole, so the error may say more, such as the
            // upper end of a range.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
                << "got: " << error.what() << "\nwanted: " << message;
        }
    }
}

TEST(AudioBank, MissingFileIsNamed) {
    EXPECT_THROW(
        {
            try {
                AudioBank::Load("/nonexistent/bank.json");
            } catch (const AudioBankError& error) {
                EXPECT_STREQ(error.what(), "/nonexistent/bank.json: cannot be read");
                // Throws the same exception on to EXPECT_THROW, which checks only the type.
                // Without this line the inner handler would swallow it and the test would fail for
                // want of an exception.
                throw;
            }
        },
        AudioBankError);
}

// The shipped bank has the music events the game asks for by name, and the action-phase parameters.
TEST(AudioBank, ShippedBankHasTheGamesEvents) {
    const std::string content = std::string(TURF_SOURCE_DIR) + "/content";
    const AudioBank bank = AudioBank::Load(content + "/audio/bank.json");

    std::ifstream gameFile(content + "/game.json");
    std::stringstream gameText;
    gameText << gameFile.rdbuf();
    // The last argument lets game.json contain comments, the one before it makes bad text throw.
    // If the file cannot be opened the text stays empty, which is not valid JSON, so the test
    // fails here.
    const auto game = nlohmann::json::parse(gameText.str(), nullptr, true, true);
    for (const auto& [role, name] : game.at("musicEvents").items()) {
        const int event = bank.FindEvent(name.get<std::string>());
        // ASSERT and not EXPECT, because the index is used as a subscript straight after: -1 cast
        // to size_t would be a huge position.
        ASSERT_GE(event, 0) << role << " names \"" << name << "\", which the bank lacks";
        const auto& definition = bank.Events()[static_cast<std::size_t>(event)];
        EXPECT_EQ(bank.Groups()[static_cast<std::size_t>(definition.group)], "vca:/Music");
        EXPECT_TRUE(definition.loop);
        EXPECT_GT(definition.fadeOut, 0.0F);
    }
    const auto& ap = bank.Events()[static_cast<std::size_t>(bank.FindEvent("AP"))];
    const auto& mood = ap.parameters[static_cast<std::size_t>(ap.FindParameter("Mood"))];
    EXPECT_FLOAT_EQ(mood.min, -1.0F);
    EXPECT_FLOAT_EQ(mood.max, 3.0F);
    EXPECT_GE(ap.FindParameter("Intensity"), 0);
    EXPECT_GE(bank.FindGroup("vca:/Sfx"), 0);

    // Every source is rendered by the build (checked once the content has been built here).
    const std::filesystem::path built = std::filesystem::path(TURF_BINARY_DIR) / "content" / "audio";
    // bank.json stands as the sign that the content was built. The skip leaves the test at this
    // point, but the checks above have already run and a failure among them still counts.
    if (!std::filesystem::exists(built / "bank.json")) {
        GTEST_SKIP() << "the content is not built in " << TURF_BINARY_DIR;
    }
    for (const auto& source : bank.Sources()) {
        // Either format will do, as a source is named without its extension.
        EXPECT_TRUE(std::filesystem::exists(built / (source + ".ogg")) ||
                    std::filesystem::exists(built / (source + ".wav")))
            << source << " was not rendered";
    }
}

} // namespace
} // namespace turf
