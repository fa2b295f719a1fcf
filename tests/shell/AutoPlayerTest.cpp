// The self-playing game's one-line account of a save: what a run killed and started again compares.
#include "app/AutoPlayer.h"

#include "game/SaveStateManager.h"
#include "support/WholeGame.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace turf::testing {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AutoPlayerStateLine, AGameSavedAndContinuedElsewhereReadsTheSameAndAnotherGameDoesNot) {
    std::string saved;
    std::filesystem::path saveFile;
    WholeGame first;
    // A week in play: the first tutorial week's jobs hold their days on the calendar.
    first.SwitchTo("MPIntro");
    first.Tap("MPIntro", "ContinueButton");
    first.Run(3.0);
    first.State().Resources().AddResources(25, -10, 5);
    ASSERT_TRUE(first.State().SaveGame(SavingManager::APRecap));
    saveFile = first.State().SaveManager().Path();
    saved = Read(saveFile);

    const std::string line = AutoPlayer::StateLine(saved);
    EXPECT_EQ(line.rfind("APRecap day=-1 episode=C1E1 money=125 thugs=90 respect=105 digest=", 0), 0u) << line;

    WholeGame second("en", std::filesystem::path(TURF_SOURCE_DIR) / "content",
                     [&](const std::filesystem::path& data) {
                         std::filesystem::copy_file(saveFile, data / "SaveGame.json");
                     });
    ASSERT_TRUE(second.State().LoadGame());
    // The loaded jobs get their days again only when the calendar lays them out; the line is the same.
    EXPECT_EQ(AutoPlayer::StateLine(second.State().SaveManager().ComposeText()), line);

    second.State().Resources().AddResources(1, 0, 0);
    EXPECT_NE(AutoPlayer::StateLine(second.State().SaveManager().ComposeText()), line);
    EXPECT_EQ(AutoPlayer::StateLine("{ \"_gameDay\": ").rfind("unreadable digest=", 0), 0u);
}

} // namespace
} // namespace turf::testing
