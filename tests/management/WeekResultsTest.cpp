// The week results screen on the shipped layout and the whole game: the week resolved when the screen
// opens, its rows, totals and slide-in, the zero warning, the two routes on, and a game killed on it.
#include "content/LoadedContent.h"
#include "core/ScopedRandomSource.h"
#include "core/ScriptedRandomSource.h"
#include "game/SaveStateManager.h"
#include "management/MPMissionInfoWindowPoolManagerMono.h"
#include "management/MPRecapManagerMono.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScrollView.h"
#include "shell/support/WholeGame.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace turf::testing {
namespace {

// The whole game with a week of missions handed over as the planning screen hands them: the game day
// already advanced, the roster's characters assigned.
class WeekResults : public ::testing::Test {
protected:
    WeekResults() { game.State().SetGameDay(game.State().GameDay() + 1); }

    const MissionType* Type(const std::string& name) const {
        for (const MissionType* type : game.game->Content().missionTypes.MissionTypes()) {
            if (type->Name() == name) {
                return type;
            }
        }
        throw std::runtime_error("no mission type " + name);
    }
    CharacterData& Crew(std::size_t i) const { return game.State().Characters().at(i)->CharacterData(); }
    Mission& Add(PlayerResources reward, PlayerResources cost, PlayerResources notIssued, int difficulty,
                 int places, const std::string& type = "Robbery") {
        week.emplace_back(reward, cost, notIssued, std::vector<const MissionType*>{Type(type)}, places, difficulty,
                          1, places, static_cast<int>(week.size()) % 6, static_cast<int>(week.size()));
        return week.back();
    }
    // Hands the week to the game and opens the results with these rolls.
    void Resolve(std::initializer_list<int> rolls) {
        game.State().SetMissions(week);
        ScriptedRandomSource source = ScriptedRandomSource::Ints(rolls);
        ScopedRandomSource installed(source);
        game.SwitchTo("MPRecap");
        EXPECT_EQ(source.Remaining(), 0u);
    }
    Node& Screen() const { return game.Screen("MPRecap"); }
    std::string Text(const std::string& path) const { return Screen().Require<Label>(path).Text(); }
    MPRecapManagerMono& Recap() const { return *Screen().Get<MPRecapManagerMono>(); }
    Node& Row(std::size_t i) const { return Screen().Require("Window/List/Content").Child(i); }
    std::string Sprite(Node& row, const std::string& part) const { return row.Require<Picture>(part).Sprite(); }
    std::string RowText(Node& row, const std::string& part) const { return row.Require<Label>(part).Text(); }
    std::string En(const std::string& key) const {
        return game.State().GameTexts().TextFor(key, Language::EN).value_or("");
    }

    WholeGame game;
    std::vector<Mission> week = [] {
        std::vector<Mission> missions;
        missions.reserve(32); // Add hands out references
        return missions;
    }();
};

TEST_F(WeekResults, TheRowsShowWhatEachMissionDidAndTheTotalsWhatTheWeekDid) {
    // Difficulty 3, two places: target 49. Sal and Vera bring their best of thievery and combat.
    Mission& won = Add({50, 0, 0}, {0, 3, 0}, {0, 0, 0}, 3, 2);
    won.AssignCharacter(Crew(0));
    won.AssignCharacter(Crew(1));
    Mission& lost = Add({0, 40, 0}, {20, 0, 0}, {0, 0, 0}, 5, 1, "Protection Money");
    lost.AssignCharacter(Crew(2));
    Add({0, 0, 30}, {9, 0, 0}, {0, 0, 10}, 2, 3); // nobody goes
    Mission& training = Add({0, 0, 0}, {0, 0, 2}, {}, 1, 1, "Thugs Training");
    training.IsTraining = true;
    training.AssignCharacter(Crew(3));

    Resolve({50, 1, 50});

    EXPECT_EQ(game.Active(), "MPRecap");
    EXPECT_EQ(Text("WeekLabel"), "Week 1 Results"); // the number the week's intro showed
    EXPECT_EQ(Text("CompletedLabel"), "<style=CGOLD>2</style>/4");
    EXPECT_EQ(Text("MoneyLabel"), "+30"); // 50 earned, 20 paid
    EXPECT_EQ(Text("ThugsLabel"), "-3");
    EXPECT_EQ(Text("RespectLabel"), "-12");
    EXPECT_EQ(game.State().Resources(), PlayerResources(130, 97, 88));
    EXPECT_EQ(game.State().SavingManager(), SavingManager::MPRecap);
    EXPECT_FALSE(Screen().Require("ZeroWarning").ActiveSelf());

    ASSERT_EQ(Screen().Require("Window/List/Content").ChildCount(), 4u);
    Node& first = Row(0);
    EXPECT_EQ(RowText(first, "Name"), En("MP Type Robbery"));
    EXPECT_EQ(Sprite(first, "Result"), "result/success");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Sprite(first, "Star" + std::to_string(i)), i < 3 ? "ui/star_full" : "ui/star_empty");
    }
    EXPECT_TRUE(first.Require("Reward").ActiveSelf());
    EXPECT_EQ(Sprite(first, "RewardIcon"), "icon/money");
    EXPECT_EQ(RowText(first, "RewardLabel"), "+50");
    EXPECT_EQ(Sprite(first, "CostIcon"), "icon/thugs");
    EXPECT_EQ(RowText(first, "CostLabel"), "-3");
    EXPECT_TRUE(first.Require("Portrait1").ActiveSelf());
    EXPECT_FALSE(first.Require("Portrait2").ActiveSelf());
    EXPECT_EQ(Sprite(first, "Portrait0"), game.State().Characters()[0]->Portrait());
    EXPECT_FALSE(first.Require("EmptyResources").ActiveSelf());

    Node& failed = Row(1);
    EXPECT_EQ(Sprite(failed, "Result"), "result/fail");
    EXPECT_FALSE(failed.Require("Reward").ActiveSelf());
    EXPECT_EQ(RowText(failed, "CostLabel"), "-20");

    Node& notIssued = Row(2);
    EXPECT_EQ(Sprite(notIssued, "Result"), "result/not_issued");
    EXPECT_EQ(Sprite(notIssued, "CostIcon"), "icon/respect");
    EXPECT_EQ(RowText(notIssued, "CostLabel"), "-10"); // the penalty, not the cost
    EXPECT_FALSE(notIssued.Require("Reward").ActiveSelf());
    EXPECT_FALSE(notIssued.Require("Portrait0").ActiveSelf());
    EXPECT_TRUE(notIssued.Require("EmptyResources").ActiveSelf());

    Node& trained = Row(3);
    EXPECT_EQ(RowText(trained, "Name"), En("MP Category Training"));
    const Statistic raised = Crew(3).StatIncreased();
    ASSERT_NE(raised, Statistic::None);
    EXPECT_EQ(Sprite(trained, "RewardIcon"), "icon/stat_" + [&] {
        std::string name(EnumName(raised));
        for (char& c : name) {
            c = static_cast<char>(std::tolower(c));
        }
        return name;
    }());
    EXPECT_EQ(RowText(trained, "RewardLabel"), "+1");
}

TEST_F(WeekResults, RowsSlideInAQuarterOfASecondApartAndNothingMovesOnceTheyArrived) {
    for (int i = 0; i < 3; ++i) {
        Add({10, 0, 0}, {0, 1, 0}, {}, 1, 1);
    }
    Resolve({});
    const float start = Row(0).Child(0).Rect().LocalPosition().x;
    ASSERT_GT(start, 500.0f); // waiting off to the right
    auto x = [&](std::size_t row) { return Row(row).Child(0).Rect().LocalPosition().x; };
    game.Run(0.25 + 1.0 / 120.0);
    EXPECT_LT(x(0), start);
    EXPECT_FLOAT_EQ(x(1), start); // the second one starts at 0.25 s
    game.Run(0.5);
    EXPECT_FLOAT_EQ(x(0), 0.0f); // done at 0.75 s
    EXPECT_GT(x(1), 0.0f);
    game.Run(0.25);
    EXPECT_FLOAT_EQ(x(1), 0.0f); // done at 1.0 s
    game.Run(0.25);
    EXPECT_FLOAT_EQ(x(2), 0.0f);
    // In place, the sliding part covers its row exactly.
    EXPECT_EQ(Row(2).Child(0).Rect().WorldRect(), Row(2).Rect().WorldRect());
    // Once the resources bar has finished greeting the screen too, nothing is left to draw.
    game.Run(0.5);
    EXPECT_FALSE(game.animator.IsAnimating());
}

TEST_F(WeekResults, AWeekAtZeroWarnsTheSecondEndsTheGameAndWhatIsLostCannotBeContinued) {
    // Week one: money runs dry. The warning says so; continue goes on to the chapter recap.
    Add({0, 0, 0}, {0, 0, 0}, {150, 0, 0}, 1, 1);
    Resolve({});
    EXPECT_EQ(game.State().Resources().Money(), 0);
    EXPECT_TRUE(game.State().HasAnyResourceReachedZero());
    ASSERT_TRUE(Screen().Require("ZeroWarning").ActiveSelf());
    EXPECT_EQ(Text("ZeroWarningText"), En("Results Zero Money") + "\n" + En("Results Zero Warning"));
    // The list makes room for the warning.
    EXPECT_GT(Screen().Require("List").Rect().WorldRect().y,
              Screen().Require("ZeroWarning").Rect().WorldRect().y);
    EXPECT_EQ(game.State().SavingManager(), SavingManager::MPRecap);
    game.Tap("MPRecap", "ContinueButton");
    EXPECT_EQ(game.Active(), "APRecap");

    // The warning is carried in the save.
    game.State().SetHasAnyResourceReachedZero(false);
    ASSERT_TRUE(game.State().LoadGame());
    EXPECT_TRUE(game.State().HasAnyResourceReachedZero());

    // As when the session began by continuing a saved game, the menu offers Continue.
    game.Screen("MainMenu").Require("ContinueGameButton").SetActive(true);

    // Week two ends at zero again: lost. Nothing is saved, the saves are gone, and continuing shows the
    // game-over screen over a new game.
    week.clear();
    game.State().SetGameDay(game.State().GameDay() + 1);
    Add({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1, 1);
    Resolve({});
    EXPECT_EQ(Text("ZeroWarningText"), En("Results Game Over"));
    EXPECT_EQ(Text("WeekLabel"), "Week 2 Results");
    EXPECT_FALSE(game.State().SaveManager().DoesSaveFileExists());
    EXPECT_FALSE(game.State().SaveManager().DoesBackupFileExists());
    game.Tap("MPRecap", "ContinueButton");
    EXPECT_EQ(game.Active(), "GameOver");
    EXPECT_EQ(game.State().Resources(), PlayerResources(100, 100, 100));
    EXPECT_EQ(game.State().GameDay(), game.State().StartingGameDay());
    EXPECT_FALSE(game.State().HasAnyResourceReachedZero());
    // Back on the main menu there is nothing to continue, and a new game starts without asking.
    game.Tap("GameOver", "ContinueButton");
    EXPECT_EQ(game.Active(), "MainMenu");
    EXPECT_FALSE(game.Screen("MainMenu").Require("ContinueGameButton").ActiveSelf());
}

TEST_F(WeekResults, AWeekAboveZeroAfterAWarningClearsItAndTheRouteGoesBackToTheChapterRecap) {
    game.State().SetHasAnyResourceReachedZero(true);
    game.Shell().Switcher("MPRecap")->GameOver(true); // as a lost week would have left it
    Add({5, 0, 0}, {1, 0, 0}, {}, 1, 1).AssignCharacter(Crew(0));
    Resolve({50});
    EXPECT_FALSE(game.State().HasAnyResourceReachedZero());
    EXPECT_FALSE(Screen().Require("ZeroWarning").ActiveSelf());
    game.Tap("MPRecap", "ContinueButton");
    EXPECT_EQ(game.Active(), "APRecap");
}

TEST_F(WeekResults, AGameKilledOnTheResultsComesBackAfterTheWeekWithoutPayingItAgain) {
    Mission& won = Add({40, 0, 0}, {0, 10, 0}, {}, 1, 1);
    won.AssignCharacter(Crew(0));
    Add({0, 0, 0}, {0, 0, 0}, {0, 0, 7}, 1, 1);
    Resolve({50});
    const PlayerResources after = game.State().Resources();
    ASSERT_EQ(after, PlayerResources(140, 90, 93));

    // Another run of the game on the same saves, as after a kill; Continue.
    WholeGame again;
    for (const char* file : {SaveStateManager::SAVE_FILE, SaveStateManager::BACKUP_FILE}) {
        const auto from = game.data.Path() / (file + 1);
        if (std::filesystem::exists(from)) {
            std::filesystem::copy_file(from, again.data.Path() / (file + 1));
        }
    }
    ASSERT_TRUE(again.State().LoadGame());
    EXPECT_EQ(again.Active(), "APRecap");
    EXPECT_EQ(again.State().Resources(), after);
    ASSERT_EQ(again.State().Missions().size(), 2u);
    EXPECT_TRUE(again.State().Missions()[0].IsAccomplished);
    again.Run(2.0);
    EXPECT_EQ(again.State().Resources(), after);
}

TEST_F(WeekResults, AWeekBusierThanThePoolMakesMoreRowsAndLeavesNoneOut) {
    const std::size_t made = Recap().Pool().Size();
    for (std::size_t i = 0; i < made + 4; ++i) {
        Add({10, 0, 0}, {0, 1, 0}, {}, 1, 1);
    }
    Resolve({});
    EXPECT_EQ(Screen().Require("Window/List/Content").ChildCount(), made + 4);
    EXPECT_EQ(Recap().Pool().Size(), made + 4);
    EXPECT_EQ(Text("CompletedLabel"), "<style=CGOLD>0</style>/" + std::to_string(made + 4));
    // The list scrolls over all of them, from the top.
    auto& scroll = Screen().Require<ScrollView>("List");
    EXPECT_GT(scroll.ScrollableLength(), 0.0f);
    EXPECT_FLOAT_EQ(scroll.Offset(), 0.0f);

    // A quiet week next gives the rows back: only its own are shown.
    week.clear();
    Add({10, 0, 0}, {0, 1, 0}, {}, 1, 1);
    Resolve({});
    EXPECT_EQ(Screen().Require("Window/List/Content").ChildCount(), 1u);
}

TEST_F(WeekResults, TheTitleAndTheNamesFollowTheLanguage) {
    Add({10, 0, 0}, {0, 1, 0}, {0, 0, 0}, 1, 1);
    Add({0, 0, 0}, {0, 0, 0}, {100, 0, 0}, 1, 1);
    Resolve({});
    game.State().ChangeLanguage(Language::IT);
    EXPECT_EQ(Text("WeekLabel"), "Settimana 1 Risultati");
    EXPECT_EQ(RowText(Row(0), "Name"), *game.State().GameTexts().TextFor("MP Type Robbery", Language::IT));
    EXPECT_EQ(Text("ZeroWarningText").rfind(*game.State().GameTexts().TextFor("Results Zero Money", Language::IT), 0),
              0u);
}

// Once the player has gone on, the week's missions may be gone (the next week's planning makes new
// ones): a language chosen in the options meanwhile leaves the closed results alone.
TEST_F(WeekResults, ALanguageChosenAfterThePlayerWentOnLeavesTheGoneWeekAlone) {
    Add({10, 0, 0}, {0, 1, 0}, {0, 0, 0}, 1, 1);
    Resolve({});
    game.SwitchTo("APRecap");
    week.clear();
    week.shrink_to_fit();
    game.State().ChangeLanguage(Language::IT);
    EXPECT_EQ(Screen().Require("Window/List/Content").ChildCount(), 0u);
    game.State().ChangeLanguage(Language::EN);
}

} // namespace
} // namespace turf::testing
