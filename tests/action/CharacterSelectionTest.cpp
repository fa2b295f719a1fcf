// The character selection on its real layout, in the whole game.
#include "action/APAssignedCharacterMono.h"
#include "action/APCharacterMono.h"
#include "action/APCharactersSelectionManagerMono.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "support/StoryGame.h"

#include <gtest/gtest.h>

namespace turf::testing {
namespace {

// Plays the selection screen through taps and reads back three things that must agree: the slots,
// the roster buttons and the confirm button. A tap on a roster button fills a slot and marks the
// button assigned, a tap on a filled slot undoes both, and confirm is on only while the party has
// the size the episode needs.
class CharacterSelection : public ::testing::Test {
protected:
    // The state keeps the address of the episode, so one built inside a test must live until that
    // test has finished with the screen.
    void Open(NarrativeEpisode& episode) {
        g.State().SetCurrentEpisode(&episode);
        g.SwitchTo("APCharSelect");
        ASSERT_EQ(g.Active(), "APCharSelect");
    }
    Node& Screen() const { return g.Screen("APCharSelect"); }
    APCharactersSelectionManagerMono& Controller() const {
        return *Screen().Get<APCharactersSelectionManagerMono>();
    }
    std::string Text(const std::string& node) const { return Screen().Require<Label>(node).Text(); }
    void TapMember(const std::string& name) {
        g.Tap("APCharSelect", "RosterArea/" + RowOf(name) + "/" + name);
    }
    // Looks in the first row only; a name found in neither row also yields RosterRow2, and the
    // lookup that uses the path then has to deal with it.
    std::string RowOf(const std::string& name) const {
        return Screen().Find("RosterArea/RosterRow1/" + name) ? "RosterRow1" : "RosterRow2";
    }
    APCharacterMono& RosterButton(const std::string& name) const {
        return *Screen().Require("RosterArea/" + RowOf(name) + "/" + name).Get<APCharacterMono>();
    }
    // Slots are numbered from 1, as in the node names.
    APAssignedCharacterMono& Slot(int n) const {
        return *Screen().Require("Slot" + std::to_string(n)).Get<APAssignedCharacterMono>();
    }
    bool ConfirmOn() const { return Screen().Require<Button>("ConfirmButton").Tappable(); }
    Character* Held(int n) const { return Slot(n).Character(); }

    StoryGame g;
};

TEST_F(CharacterSelection, ShowsTheChapterPictureNumberAndEpisodeTitleAndFollowsTheLanguage) {
    Open(g.Episode(4, 1));
    EXPECT_EQ(Screen().Require<Picture>("ChapterPicture").Sprite(), "chapter/chapter_4");
    EXPECT_EQ(Text("ChapterLabel"), "Chapter 4");
    EXPECT_EQ(Text("EpisodeTitle"), "Gray Coat");
    EXPECT_EQ(Text("PartyNote"), "Choose 2 for this job");

    // The screen stays open through the change, so its labels must be rewritten without another
    // Open.
    g.State().ChangeLanguage(Language::IT);
    EXPECT_EQ(Text("ChapterLabel"), "Capitolo 4");
    EXPECT_EQ(Text("EpisodeTitle"), *g.Episode(4, 1).TitleTexts().TryGet(Language::IT));
    EXPECT_EQ(Text("PartyNote"), "Scegli 2 per questo lavoro");
    EXPECT_EQ(Screen().Require<Label>("ConfirmButton/Caption").Text(), "Conferma");
}

TEST_F(CharacterSelection, ShowsTheWholeRosterAvailableAndAsManySlotsAsTheEpisodeNeeds) {
    Open(g.Episode(4, 2)); // three characters
    // An assert, because the loop below indexes the buttons by the number of characters and would
    // run past a shorter list.
    ASSERT_EQ(Controller().AvailableCharacters().size(), g.State().Characters().size());
    for (std::size_t i = 0; i < g.State().Characters().size(); ++i) {
        APCharacterMono* button = Controller().AvailableCharacters()[i];
        // Buttons and characters are matched by position, so the roster must keep the order of the
        // game's character list.
        EXPECT_EQ(button->Character(), g.State().Characters()[i]);
        EXPECT_TRUE(button->Owner().ActiveInHierarchy());
        EXPECT_FALSE(button->IsAssigned());
    }
    // The episode needs three, so slot 3 is the last one shown and slot 4 is hidden.
    EXPECT_TRUE(Slot(3).Owner().ActiveInHierarchy());
    EXPECT_FALSE(Slot(4).Owner().ActiveInHierarchy());
    // Characters outside the organisation have no button on the screen.
    EXPECT_EQ(Screen().Find("RosterArea/RosterRow2/Greta"), nullptr);
    // RowOf never reports a missing name, so both rows are searched directly.
    EXPECT_EQ(Screen().Find("RosterArea/RosterRow1/Greta"), nullptr);
}

TEST_F(CharacterSelection, FillsTwoSlotsIgnoresAThirdTapAndGivesACharacterBack) {
    Open(g.Episode(4, 1));
    EXPECT_FALSE(Slot(3).Owner().ActiveInHierarchy());
    // Two are needed and none is chosen; the button must stay off at one of two as well, and come
    // on only with the second pick.
    EXPECT_FALSE(ConfirmOn());

    TapMember("Sal");
    EXPECT_EQ(Held(1), &g.Member("Sal"));
    EXPECT_TRUE(RosterButton("Sal").IsAssigned());
    EXPECT_EQ(RosterButton("Sal").Owner().Get<Picture>()->Color(), APCharacterMono::ASSIGNED_TINT);
    EXPECT_FALSE(ConfirmOn());

    TapMember("Sal"); // a grey button ignores taps
    EXPECT_EQ(Held(2), nullptr);

    TapMember("Vera");
    EXPECT_EQ(Held(2), &g.Member("Vera"));
    EXPECT_TRUE(ConfirmOn());

    // Both slots are taken, so the tap must neither replace a member nor grey the button of the
    // character who was refused.
    TapMember("Doc");
    EXPECT_EQ(Controller().NumberOfAssignedCharacters(), 2);
    EXPECT_FALSE(RosterButton("Doc").IsAssigned());
    EXPECT_EQ(Held(1), &g.Member("Sal"));
    EXPECT_EQ(Held(2), &g.Member("Vera"));

    g.Tap("APCharSelect", "Slot1");
    // Only the tapped slot is emptied. Vera stays in slot 2 rather than moving up, which leaves
    // the gap that the next pick fills.
    EXPECT_EQ(Held(1), nullptr);
    EXPECT_EQ(Screen().Require<Picture>("PartyRow/Slot1/Portrait").Sprite(), "ui/slot_empty");
    EXPECT_FALSE(RosterButton("Sal").IsAssigned());
    EXPECT_EQ(RosterButton("Sal").Owner().Get<Picture>()->Color(), Color::White());
    EXPECT_FALSE(ConfirmOn());

    // The next pick fills the empty slot.
    TapMember("Doc");
    EXPECT_EQ(Held(1), &g.Member("Doc"));
    EXPECT_TRUE(ConfirmOn());
}

TEST_F(CharacterSelection, ConfirmStoresThePartyInSlotOrderBeforeTheEpisodeStarts) {
    // A party left over from before makes a wrong write visible: it must survive opening the
    // screen and the tap on the disabled button, and be replaced only by a real confirm.
    g.State().SetEpisodeSelectedCharacters({&g.Member("Lou")});
    Open(g.Episode(4, 1));
    // Straight after opening, confirm is off: an empty party cannot set out.
    g.Tap("APCharSelect", "ConfirmButton");
    EXPECT_EQ(g.Active(), "APCharSelect");
    EXPECT_EQ(g.State().EpisodeSelectedCharacters(), std::vector<Character*>{&g.Member("Lou")});

    TapMember("Mickey");
    TapMember("Doc");
    g.Tap("APCharSelect", "ConfirmButton");
    // The first pick takes slot 1 and the second slot 2, so the stored order is Mickey, then Doc.
    EXPECT_EQ(g.State().EpisodeSelectedCharacters(),
              (std::vector<Character*>{&g.Member("Mickey"), &g.Member("Doc")}));
    EXPECT_EQ(g.Active(), "APMain");
}

TEST_F(CharacterSelection, AnEpisodeThatNeedsNobodyMayStartAtOnceWithAnEmptyParty) {
    g.State().SetEpisodeSelectedCharacters({&g.Member("Lou")});
    Open(g.Episode(7, 5));
    EXPECT_FALSE(Slot(1).Owner().ActiveInHierarchy());
    EXPECT_EQ(Text("PartyNote"), "This time you go alone");
    // Zero chosen equals zero needed, so confirm is on from the start.
    EXPECT_TRUE(ConfirmOn());
    TapMember("Sal");
    // With no slot to fill, the tap on Sal must leave the count at 0.
    EXPECT_EQ(Controller().NumberOfAssignedCharacters(), 0);
    g.Tap("APCharSelect", "ConfirmButton");
    // The earlier party of Lou has to be replaced by an empty one, not kept because nobody was
    // picked.
    EXPECT_TRUE(g.State().EpisodeSelectedCharacters().empty());
    EXPECT_EQ(g.Active(), "APMain");
}

TEST_F(CharacterSelection, TheEpisodesNamedCharactersTakeSlotsThePlayerCannotEmpty) {
    NarrativeEpisode& shipped = g.Episode(4, 1);
    // An episode made for this test, borrowing the texts of a shipped one: it needs two characters
    // and names both, so the party is complete on opening.
    NarrativeEpisode named(4, 9, shipped.TitleTextsWrapper(), shipped.IntroTextsWrapper(), {}, 2,
                           {&g.Member("Sal"), &g.Member("Greta")}, Mood::Scare, 1);
    Open(named);

    EXPECT_EQ(Held(1), &g.Member("Sal"));
    // Greta has no roster button, yet can hold a slot when the episode names her; that is why only
    // Sal's button is checked below.
    EXPECT_EQ(Held(2), &g.Member("Greta"));
    EXPECT_TRUE(Slot(1).IsNamedCharacterAssigned());
    EXPECT_NE(Screen().Require<Picture>("Slot1").Color(), Color::White());
    EXPECT_TRUE(RosterButton("Sal").IsAssigned());
    EXPECT_EQ(Controller().NumberOfAssignedCharacters(), 2);
    EXPECT_TRUE(ConfirmOn());

    g.Tap("APCharSelect", "Slot1");
    // The tap that empties a slot the player filled must do nothing to a named one.
    EXPECT_EQ(Held(1), &g.Member("Sal"));
    TapMember("Vera");
    // Both slots are held by named characters, so no pick fits.
    EXPECT_EQ(Controller().NumberOfAssignedCharacters(), 2);

    g.Tap("APCharSelect", "ConfirmButton");
    EXPECT_EQ(g.State().EpisodeSelectedCharacters(),
              (std::vector<Character*>{&g.Member("Sal"), &g.Member("Greta")}));
}

TEST_F(CharacterSelection, ANamedCharacterCountsTowardsTheRequiredParty) {
    NarrativeEpisode& shipped = g.Episode(4, 2);
    // Three are needed and one is named, which leaves two for the player: Vera and Lou make two of
    // three, and Doc completes the party.
    NarrativeEpisode named(4, 9, shipped.TitleTextsWrapper(), shipped.IntroTextsWrapper(), {}, 3,
                           {&g.Member("Vera")}, Mood::Scare, 1);
    Open(named);
    EXPECT_EQ(Held(1), &g.Member("Vera"));
    EXPECT_FALSE(ConfirmOn());
    TapMember("Lou");
    EXPECT_FALSE(ConfirmOn());
    TapMember("Doc");
    EXPECT_TRUE(ConfirmOn());
    EXPECT_FALSE(Slot(4).Owner().ActiveInHierarchy());

    // Opening the screen again starts over: the named slot is framed again, the others are empty.
    g.SwitchTo("APCharSelect");
    // Of the earlier three only Vera is put back, as the episode names her. That is one of three,
    // so confirm is off again and Lou's button is free.
    EXPECT_EQ(Held(1), &g.Member("Vera"));
    EXPECT_EQ(Held(2), nullptr);
    EXPECT_FALSE(RosterButton("Lou").IsAssigned());
    EXPECT_FALSE(ConfirmOn());
}

} // namespace
} // namespace turf::testing
