#include "action/ActionScreens.h"

#include "action/APAssignedCharacterMono.h"
#include "action/APCharactersPoolManagerMono.h"
#include "action/APCharactersSelectionManagerMono.h"
#include "action/APTitleManagerMono.h"
#include "action/ActionLayout.h"
#include "core/CharactersContainer.h"
#include "platform/layout/Layout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "shell/ManagersSwitcherMono.h"

namespace turf {

namespace {

// The character selection: the roster's pool, the party slots and confirm (the flow node's continue
// button, so the party is stored before the switch: this handler is added first).
void AddCharacterSelection(const ShellScreens::ScreenContext& context, const PhaseScreenServices& services) {
    const ActionLayout parts(context);
    const Layout& layout = context.layout;
    static const std::vector<Character*> NO_CHARACTERS;
    const std::vector<Character*>& everyone =
        services.charactersContainer ? services.charactersContainer->Characters() : NO_CHARACTERS;

    APCharactersSelectionManagerMono::Parts screen;
    screen.charactersPool =
        &parts.Need("CharactersPool").Add<APCharactersPoolManagerMono>(everyone, [&layout] {
            return layout.Instantiate("RosterButton");
        });
    screen.chapterLabel = &parts.Need<Label>("ChapterLabel");
    screen.episodeTitleLabel = &parts.Need<Label>("EpisodeTitle");
    screen.partyNote = &parts.Need<Label>("PartyNote");
    screen.rosterRows = {&parts.Need("RosterRow1"), &parts.Need("RosterRow2")};
    screen.rosterPerRow = static_cast<int>(parts.ValueOr("rosterPerRow", 4));
    screen.confirmButton = &parts.Need<Button>("ConfirmButton");
    screen.confirmCaption = context.screen.Find<Label>("ConfirmButton/Caption");
    screen.chapterPicture = &parts.Need<Picture>("ChapterPicture");
    screen.chaptersPictures = parts.Strings("chapterPictures");
    const Color frameColor = parts.ColorOr("mandatoryFrameColor", Color{0.78f, 0.2f, 0.17f, 1.0f});
    const std::string emptyIcon = parts.StringOr("emptySlotIcon", "ui/slot_empty");
    Node& partyRow = parts.Need("PartyRow");
    screen.assignedRows = {&partyRow};
    for (const auto& slot : partyRow.Children()) {
        screen.assignedCharacters.push_back(&slot->Add<APAssignedCharacterMono>(frameColor, emptyIcon));
    }
    screen.pickNoteKey = parts.StringOr("partyNotes/pick", "");
    screen.nobodyNoteKey = parts.StringOr("partyNotes/nobody", "");
    context.screen.Add<APCharactersSelectionManagerMono>(services.game, services.shellGame,
                                                         std::move(screen));
}

// The title screen after an episode: one medallion per title, its name, and its own button, which
// decides between the week intro (the node's next screen) and the chapter recap.
void AddTitleScreen(const ShellScreens::ScreenContext& context, const PhaseScreenServices& services) {
    const ActionLayout parts(context);
    APTitleManagerMono::Parts screen;
    screen.titleLabel = &parts.Need<Label>("TitleLabel");
    for (const char* name : {"TitleBloody", "TitleBusinessWoman", "TitleMerciful", "TitleRelentless"}) {
        screen.titlePictures.push_back(&parts.Need(name));
    }
    screen.continueButton = &parts.Need<Button>("ContinueButton");
    screen.episodeLabel = context.screen.Find<Label>("EpisodeLabel");
    context.screen.Add<APTitleManagerMono>(services.game, services.shellGame, context.switcher,
                                           context.startingManager, std::move(screen));
}

} // namespace

void AddActionScreens(std::map<std::string, ShellScreens::ScreenFactory>& factories,
                      const PhaseScreenServices& services) {
    // Each screen of the story adds its factory here: "APRecap", "APCharSelect", "APMain", "APTitle".
    factories["APCharSelect"] = [services](const ShellScreens::ScreenContext& context) {
        AddCharacterSelection(context, services);
    };
    factories["APTitle"] = [services](const ShellScreens::ScreenContext& context) {
        AddTitleScreen(context, services);
    };
}

} // namespace turf
