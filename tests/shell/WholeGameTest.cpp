// The whole game on the shipped content, built as the player gets it.
#include "support/WholeGame.h"

#include "platform/ui/Label.h"
#include "shell/IResourcesBar.h"
#include "shell/MainMenuManagerMono.h"

#include <gtest/gtest.h>

namespace turf::testing {
namespace {

TEST(WholeGame, OpensOnTheMainMenuAndANewGameReachesTheFirstEpisode) {
    WholeGame g;
    EXPECT_EQ(g.Active(), "MainMenu");
    g.Tap("MainMenu", "NewGameButton");
    EXPECT_EQ(g.Active(), "GameIntro");
    g.Run(120.0);
    EXPECT_EQ(g.Active(), "APMain");
    ASSERT_NE(g.State().CurrentEpisode(), nullptr);
}

TEST(WholeGame, ContinuingShowsTheLoadedResourcesOnTheBar) {
    WholeGame g;
    g.State().Resources().UpdateResources(250, 40, 7);
    ASSERT_TRUE(g.State().SaveGame(SavingManager::APRecap));
    g.State().SetupGame(); // back to a new game's 100/100/100, as a fresh start would be
    g.SwitchTo("MainMenu");
    // What the menu's Continue does (the button itself was hidden: there was no save at the start).
    ASSERT_TRUE(g.State().LoadGame());
    EXPECT_EQ(g.Active(), "APRecap");
    Node& bar = g.Shell().ResourcesBar().BarNode();
    EXPECT_EQ(bar.Require<Label>("MoneyAmount").Text(), "250");
    EXPECT_EQ(bar.Require<Label>("ThugsAmount").Text(), "40");
    EXPECT_EQ(bar.Require<Label>("RespectAmount").Text(), "7");
}

} // namespace
} // namespace turf::testing
