// --start-at on the whole game: the game opens at the episode's chapter recap, at the scene on the
// episode screen or at the week's intro, plays on from there, and keeps its saves apart from the
// player's.
#include "action/APMainManagerMono.h"
#include "app/StartAtOption.h"
#include "platform/ui/Label.h"
#include "shell/support/WholeGame.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace turf::testing {
namespace {

// Applies the option to a freshly built game and lets two seconds of game time pass before the
// caller asks which screen is active. Returns the description of the place and passes the problem,
// if there is one, back through error.
std::string StartAt(WholeGame& g, const std::string& place, std::string& error) {
    AppOptions options;
    options.startAt = place;
    const std::string where = StartAtOption::Apply(*g.game, options, error);
    g.Run(2.0);
    return where;
}

TEST(StartAt, OpensTheEpisodeTheSceneOrTheWeekAndPlaysOn) {
    {
        WholeGame g;
        std::string error;
        const std::string where = StartAt(g, "week:8", error);
        ASSERT_EQ(error, "");
        EXPECT_NE(where.find("week 8"), std::string::npos) << where;
        ASSERT_EQ(g.Active(), "MPIntro");
        EXPECT_EQ(g.Screen("MPIntro").Require<Label>("WeekLabel").PlainText(), "Week 8");
        g.Tap("MPIntro", "ContinueButton");
        g.Run(5.0);
        EXPECT_EQ(g.Active(), "MPMain");
        // Counted from the starting day, so the check holds whatever number the story's days begin
        // with.
        EXPECT_EQ(g.State().GameDay(), g.State().StartingGameDay() + 8);
        EXPECT_FALSE(g.State().Missions().empty());
    }
    {
        WholeGame g;
        std::string error;
        // Chapter 5, episode 2, scene 3, as the three checks at the end of this block confirm.
        StartAt(g, "5.2.3", error);
        ASSERT_EQ(error, "");
        ASSERT_EQ(g.Active(), "APMain");
        const auto* episode = g.Screen("APMain").Get<APMainManagerMono>();
        ASSERT_NE(episode, nullptr);
        ASSERT_NE(episode->CurrentScene(), nullptr);
        EXPECT_EQ(episode->CurrentScene()->SceneID(), 3);
        EXPECT_EQ(g.State().CurrentEpisode()->Chapter(), 5);
        EXPECT_EQ(g.State().CurrentEpisode()->Episode(), 2);
    }
    {
        WholeGame g;
        std::string error;
        // Without a scene number the game opens one step earlier, at the recap, and its play
        // button leads on to the character selection.
        StartAt(g, "5.2", error);
        ASSERT_EQ(error, "");
        EXPECT_EQ(g.Active(), "APRecap");
        g.Tap("APRecap", "PlayButton");
        g.Run(3.0);
        EXPECT_EQ(g.Active(), "APCharSelect");
    }
}

TEST(StartAt, APlaceTheStoryLacksLeavesTheMainMenu) {
    // A chapter or episode that is not there, a scene past the end, a week below the first, and
    // one number too many.
    for (const char* place : {"9.1", "5.2.99", "week:0", "5.2.1.1"}) {
        WholeGame g;
        std::string error;
        EXPECT_EQ(StartAt(g, place, error), "") << place;
        EXPECT_EQ(error.rfind("--start-at ", 0), 0u) << error;
        EXPECT_EQ(g.Active(), "MainMenu") << place;
        // The refused place must leave the state alone too, not just the screen.
        EXPECT_EQ(g.State().GameDay(), g.State().StartingGameDay()) << place;
    }
    // CheckForm needs no game: it returns a message for a malformed place and an empty text for a
    // well-formed one.
    EXPECT_NE(StartAtOption::CheckForm("5.x"), "");
    EXPECT_EQ(StartAtOption::CheckForm("5.2.1"), "");
}

TEST(StartAt, PlaysInAFolderOfItsOwnUnlessOneIsGiven) {
    // Plays the part of the player's own data folder, named through the environment variable.
    TempFolder player;
    ::setenv(DataFolder::ENVIRONMENT_VARIABLE, player.Path().c_str(), 1);
    AppOptions options;
    options.startAt = "week:8";
    // The result is kept so that the variable can be removed before the first ASSERT; a failure
    // there would otherwise leave it set for later tests in the same process.
    const DataFolder::Result own = StartAtOption::Folder(options);
    ::unsetenv(DataFolder::ENVIRONMENT_VARIABLE);
    ASSERT_EQ(own.error, "");
    EXPECT_EQ(own.path, player.Path() / StartAtOption::FOLDER);
    // Folder has to create the directory, not just name it.
    EXPECT_TRUE(std::filesystem::is_directory(own.path));

    TempFolder given;
    options.dataDir = given.Path().string();
    // A given folder is used as it is, with no subfolder added.
    EXPECT_EQ(StartAtOption::Folder(options).path, given.Path());
}

} // namespace
} // namespace turf::testing
