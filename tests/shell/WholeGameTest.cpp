// The whole game on the shipped content, built as the player gets it.
#include "support/WholeGame.h"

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

} // namespace
} // namespace turf::testing
