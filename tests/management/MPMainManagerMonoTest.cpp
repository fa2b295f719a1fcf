// The planning week on the shipped layouts: the intro, the week start, staffing by taps and long
// presses, the pending costs, the confirmation, a new game and a week read back from the save file.
#include "management/MPMainManagerMono.h"

#include "game/TutorialMessageBoard.h"
#include "game/WeekStaffing.h"
#include "game/support/TextFiles.h"
#include "generation/MissionsGenerator.h"
#include "generation/TutorialMissions.h"
#include "management/MPCalendarEntryMono.h"
#include "management/MPCalendarManagerMono.h"
#include "management/MPCharacterInfoManagerMono.h"
#include "management/MPCharacterMono.h"
#include "management/MPCharactersManagerMono.h"
#include "management/MPMissionCharacterMono.h"
#include "management/MPMissionCharactersWindowMono.h"
#include "management/MPMissionInfoManagerMono.h"
#include "management/MPMissionProbabilityWindowMono.h"
#include "platform/ui/Group.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PointerListener.h"
#include "shell/TutorialManagerMono.h"
#include "shell/TutorialMissionInfoMaskMono.h"
#include "shell/support/WholeGame.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace turf::testing {
namespace {

// A new game on the week intro, and what a player does on the planning screen.
class Planning {
public:
    explicit Planning(std::string language = "en") : game(std::make_unique<WholeGame>(std::move(language))) {
        m_windows =
            TutorialMessageBoard::TutorialWindowCalled().Subscribe([this](int id) { windows.push_back(id); });
    }

    WholeGame& G() const { return *game; }
    Node& Screen() const { return game->Screen("MPMain"); }
    MPMainManagerMono& Main() const { return *Screen().Get<MPMainManagerMono>(); }
    MPMissionInfoManagerMono& MissionWindow() const {
        return Screen().Require<MPMissionInfoManagerMono>("MissionInfo");
    }
    MPCharacterInfoManagerMono& CharacterWindow() const {
        return Screen().Require<MPCharacterInfoManagerMono>("CharacterInfo");
    }
    MPCharactersManagerMono& Bar() const {
        return Screen().Require<MPCharactersManagerMono>("CharactersBar");
    }
    std::vector<Mission>& Missions() const { return game->State().Missions(); }
    Character& Roster(std::size_t i) const { return *game->State().Characters().at(i); }

    // The intro of the next week, then its planning, rows arrived.
    void NextWeek() {
        game->SwitchTo("MPIntro");
        introText = game->Screen("MPIntro").Require<Label>("WeekLabel").Text();
        game->Tap("MPIntro", "ContinueButton");
        game->Run(3.0);
    }
    MPCalendarEntryMono& Entry(std::size_t mission) const {
        for (MPCalendarEntryMono* entry : Screen().GetAllInChildren<MPCalendarEntryMono>()) {
            if (entry->GetMission() == &Missions().at(mission)) {
                return *entry;
            }
        }
        throw std::runtime_error("no calendar entry shows mission " + std::to_string(mission));
    }
    void Open(std::size_t mission) {
        Entry(mission).Owner().Get<Button>()->Tap();
        game->Run(1.0);
    }
    MPCharacterMono& Portrait(std::size_t rosterIndex) const { return *Bar().Portraits().at(rosterIndex); }
    // Presses a portrait for that long (0: a quick tap) and lets go.
    void Press(std::size_t rosterIndex, double seconds = 0.0) {
        auto& pointer = *Portrait(rosterIndex).Owner().Get<PointerListener>();
        pointer.Pressed.Raise({0, 0});
        game->Run(seconds);
        pointer.Released.Raise({0, 0});
        game->Run(1.0);
    }
    void Close() {
        MissionWindow().CloseButton().Tap();
        game->Run(1.0);
    }
    std::string CostShown(const char* resource) const {
        return game->Shell().ResourcesBar().BarNode().Require<Label>(std::string(resource) + "Cost").Text();
    }

    std::unique_ptr<WholeGame> game;
    std::vector<int> windows;
    std::string introText;

private:
    Subscription m_windows;
};

TEST(MPMainManagerMono, TheFirstThreeWeeksOfANewGameTakeBothTutorialListsThenTheGenerator) {
    Planning p;
    auto* tutorials = p.G().State().TutorialWeeks();
    ASSERT_NE(tutorials, nullptr);
    ASSERT_EQ(tutorials->size(), 2u);

    p.NextWeek();
    EXPECT_EQ(p.introText, "Week 1");
    EXPECT_EQ(p.G().State().GameDay(), -1);
    EXPECT_EQ(&p.Missions(), &(*tutorials)[0].Missions());
    EXPECT_EQ(p.windows, std::vector<int>{0});
    EXPECT_EQ(p.Screen().Require<Label>("WeekLabel").Text(), "Week 1");

    p.NextWeek();
    EXPECT_EQ(p.introText, "Week 2");
    EXPECT_EQ(&p.Missions(), &(*tutorials)[1].Missions());
    EXPECT_EQ(p.windows, (std::vector<int>{0, 15}));

    // The heading follows a change of language made while the week is planned.
    p.G().State().ChangeLanguage(Language::DE);
    EXPECT_EQ(p.Screen().Require<Label>("WeekLabel").Text(), "Woche 2");
    p.G().State().ChangeLanguage(Language::EN);

    p.NextWeek();
    EXPECT_EQ(p.introText, "Week 3");
    EXPECT_EQ(p.G().State().GameDay(), 1);
    EXPECT_EQ(&p.Missions(), &p.G().State().Generator()->Missions());
    EXPECT_FALSE(p.Missions().empty());
    EXPECT_EQ(p.windows, (std::vector<int>{0, 15, TutorialMessageBoard::LIFT_ALL_MASKS}))
        << "an ordinary week uncovers the mission window";
    // Every generated mission got days on the calendar, and two missions on a row never share one.
    std::map<int, Day> rows;
    for (const Mission& mission : p.Missions()) {
        EXPECT_NE(mission.DaysOccupied(), Day::None);
        EXPECT_FALSE(HasAnyDay(rows[mission.Row()], mission.DaysOccupied()));
        rows[mission.Row()] |= mission.DaysOccupied();
    }
}

TEST(MPMainManagerMono, TheRowsSlideInWithTheScreensTouchesOffAndTheTutorialKeepsItsDays) {
    Planning p;
    p.G().SwitchTo("MPIntro");
    p.G().Tap("MPIntro", "ContinueButton");
    auto& touch = *p.Screen().Get<Group>();
    EXPECT_FALSE(touch.InputEnabled());
    auto& calendar = p.Screen().Require<MPCalendarManagerMono>("Calendar");
    const std::size_t rows = calendar.CalendarRows().size();
    ASSERT_EQ(rows, p.Missions().size());
    p.G().Run(0.25 * static_cast<double>(rows - 1) + 0.7);
    EXPECT_FALSE(touch.InputEnabled());
    p.G().Run(0.1);
    EXPECT_TRUE(touch.InputEnabled());
    // The tutorial's jobs are drawn on their authored days.
    for (std::size_t i = 0; i < p.Missions().size(); ++i) {
        const Mission& mission = p.Missions()[i];
        const Vec2 at = p.Entry(i).Owner().Rect().AnchoredPosition();
        EXPECT_FLOAT_EQ(at.x, (p.Entry(i).EntryWidth() + MPCalendarEntryMono::SPACING) *
                                  static_cast<float>(mission.StartingDay()));
    }
}

TEST(MPMainManagerMono, ATapAssignsAFreeCharacterALongPressShowsItAndTheCostsFollow) {
    Planning p;
    p.NextWeek();
    Mission& robbery = p.Missions()[0]; // two places, Monday and Tuesday; reward 60, cost Thugs 5
    ASSERT_EQ(robbery.MaxCharacters(), 2);
    EXPECT_EQ(p.CostShown("Thugs"), "");

    p.Open(0);
    EXPECT_EQ(p.MissionWindow().GetMission(), &robbery);
    EXPECT_TRUE(p.Bar().IsOpen());
    p.Press(0);
    ASSERT_EQ(robbery.Characters().size(), 1u);
    EXPECT_EQ(p.Roster(0).CharacterData().DaysOccupied(), Day::Monday | Day::Tuesday);
    EXPECT_FLOAT_EQ(p.Portrait(0).Card().Opacity(), MPCharacterMono::UNAVAILABLE_ALPHA);
    // Busy days differ from free ones in shape as well as colour: Monday is a block, Wednesday a dash.
    const auto& marks = p.Portrait(0).DayMarks();
    EXPECT_GT(marks[0]->Owner().Rect().LocalScale().y, marks[2]->Owner().Rect().LocalScale().y);
    EXPECT_NE(marks[0]->Color(), marks[2]->Color());
    EXPECT_EQ(p.MissionWindow().ProbabilityWindow().ChanceLabel().Text(), "-");

    // A long press shows the character and assigns nobody.
    p.Press(1, 0.4);
    EXPECT_EQ(robbery.Characters().size(), 1u);
    EXPECT_TRUE(p.CharacterWindow().IsEnabled());
    EXPECT_EQ(p.CharacterWindow().GetCharacter(), &p.Roster(1));
    EXPECT_EQ(p.CharacterWindow().ValueLabels()[0]->Text(),
              "<style=CGOLD>" +
                  std::to_string(p.Roster(1).CharacterData().Stats().ValueOf(Statistic::Combat)) +
                  "</style>/20");
    p.CharacterWindow().CloseButton().Tap();
    p.G().Run(1.0);
    EXPECT_FALSE(p.CharacterWindow().IsEnabled());

    p.Press(1);
    EXPECT_TRUE(WeekStaffing::IsFullyStaffed(robbery));
    EXPECT_EQ(p.CostShown("Thugs"), "-5");
    EXPECT_NE(p.MissionWindow().ProbabilityWindow().ChanceLabel().Text(), "-");
    // A full mission refuses a third character.
    p.Press(2);
    EXPECT_EQ(robbery.Characters().size(), 2u);
    EXPECT_EQ(p.Roster(2).CharacterData().DaysOccupied(), Day::None);

    p.Close();
    EXPECT_FALSE(p.MissionWindow().IsShown());
    EXPECT_TRUE(p.Entry(0).OverlayMask()[0]->Owner().ActiveSelf());
    EXPECT_FALSE(p.Entry(1).OverlayMask()[0]->Owner().ActiveSelf());
    EXPECT_EQ(p.Main().MissionsCosts(), WeekStaffing::PendingCosts(p.Missions(), nullptr));
}

TEST(MPMainManagerMono, APartlyStaffedMissionLetsItsPartyGoWhenItsWindowCloses) {
    Planning p;
    p.NextWeek();
    p.Open(0);
    p.Press(0);
    ASSERT_EQ(p.Missions()[0].Characters().size(), 1u);
    // A tap on the taken place takes the character off again.
    p.MissionWindow().CharactersAssignedManager().Slots()[0]->OnTapped();
    EXPECT_TRUE(p.Missions()[0].Characters().empty());
    EXPECT_FLOAT_EQ(p.Portrait(0).Card().Opacity(), 1.0f);
    p.Press(0);
    p.Close();
    EXPECT_TRUE(p.Missions()[0].Characters().empty());
    EXPECT_EQ(p.Roster(0).CharacterData().DaysOccupied(), Day::None);
    EXPECT_FALSE(p.Entry(0).OverlayMask()[0]->Owner().ActiveSelf());

    // Confirming with a window open on a partial party: the party goes, and what was shown is charged.
    p.Open(0);
    p.Press(0);
    p.Main().OnConfirmButtonPressed();
    EXPECT_TRUE(p.Missions()[0].Characters().empty());
    EXPECT_EQ(p.Main().MissionsCosts(), WeekStaffing::PendingCosts(p.Missions(), nullptr));
}

TEST(MPMainManagerMono, TheTutorialCoversOnlyTheMissionWindowsItsNotesExplain) {
    Planning p;
    auto& masks = p.Screen().Require<TutorialMissionInfoMaskMono>("MissionInfo");
    const auto covered = [&] {
        std::vector<int> on;
        for (int i = 0; i < TutorialMissionInfoMaskMono::MASK_COUNT; ++i) {
            if (masks.IsMasked(i)) {
                on.push_back(i);
            }
        }
        return on;
    };
    TutorialManagerMono& layer = *p.G().Shell().Tutorial();
    p.NextWeek();
    // The second job of the first week: no note explains it, so nothing covers it.
    p.Open(1);
    EXPECT_TRUE(covered().empty());
    EXPECT_EQ(layer.OpenWindow(), -1);
    p.Close();
    // The first job: its note lifts the header's cover only.
    p.Open(0);
    EXPECT_EQ(layer.OpenWindow(), 8);
    EXPECT_EQ(covered(), (std::vector<int>{1, 2, 3, 4}));
    p.Close();
    // Opened again: the note was read, the window comes uncovered.
    p.Open(0);
    EXPECT_EQ(layer.OpenWindow(), -1);
    EXPECT_TRUE(covered().empty());
    p.Close();
    // Past the tutorial weeks, with the episodes' notes still to come, no mission window is covered.
    p.NextWeek();
    p.NextWeek();
    ASSERT_TRUE(layer.IsOn());
    TutorialMessageBoard::CallTutorialWindowClose(); // as a note of the last episode closing
    p.NextWeek();
    p.Open(0);
    EXPECT_TRUE(covered().empty());
}

TEST(MPMainManagerMono, ConfirmingAsksOnlyWhenAMissionIsShortWhileSomebodyIdles) {
    Planning p;
    p.NextWeek();
    p.Main().SubmitButton().Tap();
    EXPECT_EQ(p.G().Active(), "MPMain");
    EXPECT_TRUE(p.Main().ConfirmWindow().ActiveSelf());
    p.Main().NoButton().Tap();
    EXPECT_FALSE(p.Main().ConfirmWindow().ActiveSelf());
    EXPECT_EQ(p.G().Active(), "MPMain");
    p.Main().SubmitButton().Tap();
    p.Main().YesButton().Tap();
    EXPECT_EQ(p.G().Active(), "MPRecap");

    // Every mission staffed: on without a question, idle characters or not.
    Planning q;
    q.NextWeek();
    std::size_t next = 0;
    for (std::size_t m = 0; m < q.Missions().size(); ++m) {
        q.Open(m);
        for (int place = 0; place < q.Missions()[m].MaxCharacters(); ++place) {
            q.Press(next++);
        }
        q.Close();
    }
    for (const Mission& mission : q.Missions()) {
        ASSERT_TRUE(WeekStaffing::IsFullyStaffed(mission));
    }
    q.Main().SubmitButton().Tap();
    EXPECT_FALSE(q.Main().ConfirmWindow().ActiveSelf());
    EXPECT_EQ(q.G().Active(), "MPRecap");
    // The results screen gets the week exactly as it was staffed.
    EXPECT_EQ(q.G().State().Missions()[0].Characters()[0], &q.Roster(0).CharacterData());
}

TEST(MPMainManagerMono, AMoveOntoAFullMissionKeepsTheCharacterOnItsMission) {
    Planning p;
    p.NextWeek();
    p.Open(1); // one place
    p.Press(2);
    p.Close();
    p.Open(2); // one place
    p.Press(3);
    p.Close();
    ASSERT_EQ(p.Missions()[1].Characters().size(), 1u);
    EXPECT_FALSE(p.Bar().RaiseCharacterAssignmentEvent(p.Roster(3), &p.Entry(1), &p.Entry(2)));
    ASSERT_EQ(p.Missions()[2].Characters().size(), 1u);
    EXPECT_EQ(p.Missions()[2].Characters()[0], &p.Roster(3).CharacterData());
    EXPECT_TRUE(p.Roster(3).CharacterData().IsOccupiedOn(p.Missions()[2].DaysOccupied()));
}

TEST(MPMainManagerMono, ANewGameStartsTheTutorialWeeksUnstaffedAndUnplayed) {
    Planning p;
    p.NextWeek();
    p.Open(1);
    p.Press(0);
    p.Close();
    ASSERT_FALSE(p.Missions()[1].Characters().empty());
    p.Missions()[1].IsAccomplished = true;
    p.G().State().ResetGame();
    for (TutorialMissions& week : *p.G().State().TutorialWeeks()) {
        for (const Mission& mission : week.Missions()) {
            EXPECT_TRUE(mission.Characters().empty());
            EXPECT_FALSE(mission.IsAccomplished);
        }
    }
}

// A tutorial week played before in the same session (a game started at a later place plays the
// tutorial weeks on the way there) is planned again from scratch: nobody stays on its jobs unbooked,
// where a tap could put them on a second job on the same day.
TEST(MPMainManagerMono, ATutorialWeekPlannedAgainKeepsNobodyFromItsLastPlay) {
    Planning p;
    std::vector<Mission>& first = (*p.G().State().TutorialWeeks())[0].Missions();
    ASSERT_GE(first.size(), 2u);
    first[0].AssignCharacter(p.Roster(0).CharacterData());
    first[0].IsAccomplished = true;
    p.NextWeek();
    ASSERT_EQ(&p.Missions(), &first);
    EXPECT_TRUE(first[0].Characters().empty());
    EXPECT_FALSE(first[0].IsAccomplished);
    EXPECT_EQ(p.Roster(0).CharacterData().DaysOccupied(), Day::None);
}

TEST(MPMainManagerMono, AWeekWithoutMissionsGivesTheScreenBackAtOnce) {
    Planning p;
    p.G().State().SetGameDay(0); // the next week is generated...
    auto* generator = p.G().State().Generator();
    p.NextWeek();
    generator->Clear(); // ...and, as a broken table could leave it, holds nothing
    p.Screen().Get<MPMainManagerMono>()->SetManagersActive(false);
    p.Screen().Require<MPCalendarManagerMono>("Calendar").PopulateCalendar(p.Missions(), false);
    p.Screen().Get<Group>()->SetInputEnabled(false);
    p.Screen().Get<MPMainManagerMono>()->SetManagersActive(true);
    EXPECT_TRUE(p.Screen().Get<Group>()->InputEnabled());
}

TEST(MPMainManagerMono, AWeekSavedOnThePlanningScreenComesBackWithItsStaffing) {
    std::string savedText;
    std::vector<std::pair<int, int>> places;
    std::vector<std::vector<std::string>> staffing;
    int gameDay = 0;
    {
        Planning p;
        p.G().State().SetGameDay(0);
        p.NextWeek();
        p.Open(0);
        for (int i = 0; i < p.Missions()[0].MaxCharacters(); ++i) {
            p.Press(static_cast<std::size_t>(i));
        }
        p.Close();
        gameDay = p.G().State().GameDay();
        for (const Mission& mission : p.Missions()) {
            places.emplace_back(mission.StartingDay(), mission.Row());
            staffing.emplace_back();
            for (const CharacterData* c : mission.Characters()) {
                staffing.back().push_back(c->Name());
            }
        }
        // The game writes its file at the week's resolution; this one is marked as made on the
        // planning screen, as such a save point would leave it.
        ASSERT_TRUE(p.G().State().SaveGame(SavingManager::MPRecap));
        std::string text = ReadText(p.G().data.Path() / "SaveGame.json");
        const auto at = text.find("\"_savingManager\": 2");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string("\"_savingManager\": 2").size(), "\"_savingManager\": 1");
        savedText = text;
    } // the game is killed
    Planning again;
    WriteText(again.G().data.Path() / "SaveGame.json", savedText);
    ASSERT_TRUE(again.G().State().LoadGame());
    again.G().Run(3.0);
    EXPECT_EQ(again.G().Active(), "MPMain");
    EXPECT_EQ(again.G().State().GameDay(), gameDay);
    ASSERT_EQ(again.Missions().size(), places.size());
    for (std::size_t m = 0; m < places.size(); ++m) {
        EXPECT_EQ(again.Missions()[m].StartingDay(), places[m].first);
        EXPECT_EQ(again.Missions()[m].Row(), places[m].second);
        ASSERT_EQ(again.Missions()[m].Characters().size(), staffing[m].size());
        for (std::size_t c = 0; c < staffing[m].size(); ++c) {
            const CharacterData* character = again.Missions()[m].Characters()[c];
            EXPECT_EQ(character->Name(), staffing[m][c]);
            // The roster's own record, booked again on the mission's days.
            EXPECT_EQ(character,
                      &WeekStaffing::FindRosterCharacter(again.G().State().Characters(), staffing[m][c])
                           ->CharacterData());
            EXPECT_TRUE(character->IsOccupiedOn(again.Missions()[m].DaysOccupied()));
        }
    }
    EXPECT_TRUE(again.Entry(0).OverlayMask()[0]->Owner().ActiveSelf());
    EXPECT_FALSE(again.G().State().IsGameLoaded());
    EXPECT_EQ(again.Main().MissionsCosts(), WeekStaffing::PendingCosts(again.Missions(), nullptr));
}

} // namespace
} // namespace turf::testing
