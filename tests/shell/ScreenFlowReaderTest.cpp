/*
 * Checks how ScreenFlow::Parse turns JSON text into a flow and how it turns broken text away. The
 * first test reads back a flow with one rich extra screen; the second runs a table of broken texts
 * and compares the error each one raises. Most texts come from Flow, so a case shows only what it
 * adds to a valid flow.
 */
#include "shell/ScreenFlow.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace turf::testing {
namespace {

// The smallest flow the game accepts, with a hole for one more screen or member.
std::string Flow(const std::string& extraScreen = "", const std::string& extraTop = "") {
    // The two holes need different commas: extraTop stands before "screens" and must end with one,
    // extraScreen follows the second screen and must begin with one. An added screen lands at
    // index 2, hence the /screens/2 paths in the expected messages.
    return R"({ "start": "MainMenu", "gameOver": "MainMenu", "endGame": "GameIntro", )" + extraTop +
           R"( "screens": [ { "name": "MainMenu", "layout": "main_menu.json", "next": "GameIntro" },
                           { "name": "GameIntro", "layout": "game_intro.json", "next": "MainMenu" } )" +
           extraScreen + " ] }";
}

TEST(ScreenFlowReader, ReadsEveryScreenWithItsRoutesAndTheButtonSoundDefault) {
    const ScreenFlow flow = ScreenFlow::Parse(
        Flow(R"(, { "name": "MPIntro", "layout": "week_intro.json", "next": "MainMenu", "resourcesBar": true,
                    "music": "MP", "heading": "Week", "continueButton": "Go", "startingManager": "GameIntro" })"),
        "flow.json");
    // An ASSERT, because screens[2] is read below and a shorter list would be read past its end.
    ASSERT_EQ(flow.screens.size(), 3u);
    EXPECT_EQ(flow.start, "MainMenu");
    EXPECT_EQ(flow.endGame, "GameIntro");
    // The text has no "buttonSound" here, so this is the default; the last check of the test sets
    // one and gets "Click".
    EXPECT_EQ(flow.buttonSound, "Button");
    const ScreenFlow::Screen& week = flow.screens[2];
    EXPECT_EQ(week.layout, "week_intro.json");
    EXPECT_TRUE(week.resourcesBar);
    // MainMenu leaves "resourcesBar" out, which reads as false.
    EXPECT_FALSE(flow.screens[0].resourcesBar);
    EXPECT_EQ(week.startingManager, "GameIntro");
    EXPECT_EQ(week.continueButton, "Go");
    EXPECT_EQ(ScreenFlow::Parse(Flow("", R"("buttonSound": "Click",)"), "flow.json").buttonSound, "Click");
}

TEST(ScreenFlowReader, RefusesABrokenFlowNamingTheFileAndWhere) {
    const struct {
        std::string text;
        // Only the beginning of the expected error. The cut-off JSON of the first case pins no
        // more than the file name.
        std::string message;
    } cases[] = {
        {R"({ "screens": [ )", "flow.json: "},
        {R"([])", "flow.json: /: needs a \"screens\" list"},
        {R"({ "screens": {} })", "flow.json: /: needs a \"screens\" list"},
        {Flow(", 7"), "flow.json: /screens/2: must be an object"},
        {Flow(R"(, { "name": "X", "layout": "x.json", "next": "MainMenu", "colour": 1 })"),
         "flow.json: /screens/2: unknown member \"colour\""},
        {Flow(R"(, { "layout": "x.json", "next": "MainMenu" })"),
         "flow.json: /screens/2: \"name\" is missing"},
        {Flow(R"(, { "name": 3, "layout": "x.json", "next": "MainMenu" })"),
         "flow.json: /screens/2/name: must be a text"},
        {Flow(R"(, { "name": "X", "layout": "x.json", "next": "MainMenu", "resourcesBar": 1 })"),
         "flow.json: /screens/2/resourcesBar: must be true or false"},
        {Flow(R"(, { "name": "MainMenu", "layout": "x.json", "next": "MainMenu" })"),
         "flow.json: /screens/2/name: screen \"MainMenu\" is listed twice"},
        {Flow(R"(, { "name": "X", "layout": "x.json", "next": "Nowhere" })"),
         "flow.json: /screens/2/next: no screen \"Nowhere\""},
        {Flow(R"(, { "name": "X", "layout": "x.json", "next": "MainMenu", "startingManager": "Y" })"),
         "flow.json: /screens/2/startingManager: no screen \"Y\""},
        {R"({ "start": "MainMenu", "gameOver": "Lost", "endGame": "GameIntro",
              "screens": [ { "name": "MainMenu", "layout": "m.json", "next": "GameIntro" },
                           { "name": "GameIntro", "layout": "g.json", "next": "MainMenu" } ] })",
         "flow.json: /gameOver: no screen \"Lost\""},
        {R"({ "gameOver": "MainMenu", "endGame": "MainMenu",
              "screens": [ { "name": "MainMenu", "layout": "m.json", "next": "MainMenu" } ] })",
         "flow.json: /: \"start\" is missing"},
        {R"({ "start": "MainMenu", "gameOver": "MainMenu", "endGame": "MainMenu",
              "screens": [ { "name": "MainMenu", "layout": "m.json", "next": "MainMenu" } ] })",
         "flow.json: /screens: the game needs a \"GameIntro\" screen"},
    };
    for (const auto& c : cases) {
        // Only std::runtime_error counts as a refusal; an exception of another type leaves the
        // loop and fails the whole test.
        try {
            (void)ScreenFlow::Parse(c.text, "flow.json");
            // Reached only when Parse returns. ADD_FAILURE does not stop the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& error) {
            // rfind with position 0 can match only at the very start, so 0 means "begins with the
            // message" and npos means it does not.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

} // namespace
} // namespace turf::testing
