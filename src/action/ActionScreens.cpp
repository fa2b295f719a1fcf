/*
 * Builds the controllers of the story's screens on node trees that already exist. AddActionScreens
 * puts one factory per screen into the map; when a factory runs, it reads nodes and authored
 * values from the layout, gathers them in the controller's Parts or Settings, and adds the
 * controller to the screen node. A required node that is missing stops the build with an
 * exception, while optional ones become null or are passed over. The selection and recap factories
 * share one pointer cell, through which the recap starts the selection's picture preloading.
 */
#include "action/ActionScreens.h"

#include "action/APAssignedCharacterMono.h"
#include "action/APCharactersPoolManagerMono.h"
#include "action/APCharactersSelectionManagerMono.h"
#include "action/APRecapChapterManagerMono.h"
#include "action/APRecapManagerMono.h"
#include "action/APTitleManagerMono.h"
#include "action/APChoiceMono.h"
#include "action/APChoicesManagerMono.h"
#include "action/APMainManagerMono.h"
#include "action/APStoryLogMono.h"
#include "action/ActionLayout.h"
#include "action/EpisodePictures.h"
#include "core/CharactersContainer.h"
#include "platform/layout/Layout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "shell/IShellGameState.h"
#include "shell/ManagersSwitcherMono.h"
#include "shell/ReadingTextMono.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace turf {

namespace {

// The character selection: the roster's pool, the party slots and confirm (the flow node's continue
// button, so the party is stored before the switch: this handler is added first).
void AddCharacterSelection(const ShellScreens::ScreenContext& context, const PhaseScreenServices& services,
                           APCharactersSelectionManagerMono** made) {
    const ActionLayout parts(context);
    const Layout& layout = context.layout;
    // A static list, because everyone is a reference: without a character container it needs an
    // empty list that outlives this call.
    static const std::vector<Character*> NO_CHARACTERS;
    const std::vector<Character*>& everyone =
        services.charactersContainer ? services.charactersContainer->Characters() : NO_CHARACTERS;

    APCharactersSelectionManagerMono::Parts screen;
    // The pool gets a maker for roster buttons; the maker holds the layout by reference, so it may
    // run only while that layout lives.
    screen.charactersPool =
        &parts.Need("CharactersPool").Add<APCharactersPoolManagerMono>(everyone, [&layout] {
            return layout.Instantiate("RosterButton");
        });
    screen.chapterLabel = &parts.Need<Label>("ChapterLabel");
    screen.episodeTitleLabel = &parts.Need<Label>("EpisodeTitle");
    screen.partyNote = &parts.Need<Label>("PartyNote");
    screen.rosterRows = {&parts.Need("RosterRow1"), &parts.Need("RosterRow2")};
    // The authored number is a double and the cast drops its fraction, so 4.5 means 4 a row.
    screen.rosterPerRow = static_cast<int>(parts.ValueOr("rosterPerRow", 4));
    screen.confirmButton = &parts.Need<Button>("ConfirmButton");
    // Find instead of Need: a button without a caption leaves this null, where a missing node
    // above would throw.
    screen.confirmCaption = context.screen.Find<Label>("ConfirmButton/Caption");
    screen.chapterPicture = &parts.Need<Picture>("ChapterPicture");
    screen.chaptersPictures = parts.Strings("chapterPictures");
    const Color frameColor = parts.ColorOr("mandatoryFrameColor", Color{0.78f, 0.2f, 0.17f, 1.0f});
    const std::string emptyIcon = parts.StringOr("emptySlotIcon", "ui/slot_empty");
    Node& partyRow = parts.Need("PartyRow");
    screen.assignedRows = {&partyRow};
    // The layout sets the size of the party: each child of PartyRow becomes one slot, in child
    // order.
    for (const auto& slot : partyRow.Children()) {
        screen.assignedCharacters.push_back(&slot->Add<APAssignedCharacterMono>(frameColor, emptyIcon));
    }
    screen.pickNoteKey = parts.StringOr("partyNotes/pick", "");
    screen.nobodyNoteKey = parts.StringOr("partyNotes/nobody", "");
    screen.assets = services.assets;
    *made = &context.screen.Add<APCharactersSelectionManagerMono>(services.game, services.shellGame,
                                                                  std::move(screen));
}

// The title screen after an episode: one medallion per title, its name, and its own button, which
// decides between the week intro (the node's next screen) and the chapter recap.
void AddTitleScreen(const ShellScreens::ScreenContext& context, const PhaseScreenServices& services) {
    const ActionLayout parts(context);
    APTitleManagerMono::Parts screen;
    screen.titleLabel = &parts.Need<Label>("TitleLabel");
    // The order is a contract with the title values: index i stands for value i + 1, so
    // TitleMerciful at index 2 is shown for title 3. Moving a name here shows the wrong medallion.
    for (const char* name : {"TitleBloody", "TitleBusinessWoman", "TitleMerciful", "TitleRelentless"}) {
        screen.titlePictures.push_back(&parts.Need(name));
    }
    screen.continueButton = &parts.Need<Button>("ContinueButton");
    screen.episodeLabel = context.screen.Find<Label>("EpisodeLabel");
    context.screen.Add<APTitleManagerMono>(services.game, services.shellGame, context.switcher,
                                           context.startingManager, std::move(screen));
}

// --- APMain: the episode screen ----------------------------------------------------------------------

[[noreturn]] void LayoutFault(const Layout& layout, const std::string& where, const std::string& what) {
    throw std::runtime_error(layout.File() + ": " + where + ": " + what);
}

// A missing key keeps the fallback, but a present one must parse: a number or a malformed text
// under "positive" throws with /choiceStyles/positive in the message.
Color ColorIn(const Layout& layout, const nlohmann::json& styles, const char* key, Color fallback) {
    if (!styles.contains(key)) {
        return fallback;
    }
    const auto color = styles[key].is_string() ? Color::FromHex(styles[key].get<std::string>()) : std::nullopt;
    if (!color) {
        LayoutFault(layout, std::string("/choiceStyles/") + key, "must be a colour \"#RRGGBB\"");
    }
    return *color;
}

// Works from the inside out: the choice buttons, the manager over them, then the main manager,
// which is given the choices manager and so must come after it.
void AddEpisodeScreen(const ShellScreens::ScreenContext& context, const PhaseScreenServices& services) {
    const Layout& layout = context.layout;
    Node& screen = context.screen;

    APChoiceMono::Styles styles;
    if (auto it = layout.Extra().find("choiceStyles"); it != layout.Extra().end()) {
        styles.positive = ColorIn(layout, *it, "positive", styles.positive);
        styles.negative = ColorIn(layout, *it, "negative", styles.negative);
        styles.statistic = ColorIn(layout, *it, "statistic", styles.statistic);
        // Unlike the colours, a sprite of the wrong type is passed over and the default stays.
        if (it->contains("disabledSprite") && (*it)["disabledSprite"].is_string()) {
            styles.disabledSprite = (*it)["disabledSprite"].get<std::string>();
        }
    }
    std::vector<Node*> rows;
    for (std::size_t i = 0; Node* row = screen.Find("ChoiceRow" + std::to_string(i)); ++i) {
        rows.push_back(row);
    }
    std::vector<APChoiceMono*> choices;
    // Counts up from 0 and stops at the first name not found, so the numbering must have no gap:
    // with Choice0, Choice1 and Choice3 only two choices are used.
    for (std::size_t i = 0; Node* choice = screen.Find("Choice" + std::to_string(i)); ++i) {
        choices.push_back(&choice->Add<APChoiceMono>(services.animator, styles));
    }
    // Two choices fit in a row: 5 choices need 3 rows, since 2 * 2 is less than 5. The check has
    // to come before the call below, which hands both lists over.
    if (choices.empty() || rows.size() * 2 < choices.size()) {
        LayoutFault(layout, "/root", "the episode screen needs buttons \"Choice0\"… two to a row \"ChoiceRow0\"…");
    }
    auto& choicesManager =
        screen.Require("Choices").Add<APChoicesManagerMono>(std::move(rows), std::move(choices), context.resourcesBar);

    APMainManagerMono::Settings settings;
    // Each setting passes its own default as the fallback, so a layout lists only the values it
    // changes.
    const auto value = [&](const char* name, double fallback) {
        return layout.Values().count(name) ? layout.Value(name) : fallback;
    };
    settings.sceneTextAnimationDuration = value("sceneTextAnimationDuration", settings.sceneTextAnimationDuration);
    settings.buttonsTextAnimationDuration =
        value("buttonsTextAnimationDuration", settings.buttonsTextAnimationDuration);
    settings.fadeInDuration = value("fadeInDuration", settings.fadeInDuration);
    if (auto it = layout.Extra().find("scrambleMode"); it != layout.Extra().end()) {
        // A value that is not a text and a name that is not known end in the same error; only an
        // absent key keeps the default mode.
        const auto mode = it->is_string() ? ScrambleModeFromName(it->get<std::string>()) : std::nullopt;
        if (!mode) {
            LayoutFault(layout, "/scrambleMode", "one of None, All, Uppercase, Lowercase, Numerals");
        }
        settings.scrambleMode = *mode;
    }
    settings.startingManager = context.startingManager;
    settings.comfort = services.comfort;
    settings.storyLog = services.storyLog;
    settings.measureText = services.measureText;
    // The container is dereferenced in the call below, so a missing one must stop here.
    if (services.charactersContainer == nullptr) {
        throw std::invalid_argument("the episode screen needs every character of the game");
    }
    screen.Add<APMainManagerMono>(services.game, services.shellGame, context.switcher, services.animator,
                                  choicesManager, context.resourcesBar, *services.charactersContainer,
                                  std::make_unique<EpisodePictures>(services.assets), settings);
    // The log is optional: without one, its button is switched off if the layout has it.
    if (services.storyLog != nullptr) {
        screen.Add<APStoryLogMono>(services.game, *services.storyLog, services.animator, services.comfort,
                                   services.measureText);
    } else if (Node* button = screen.Find("LogButton")) {
        button->SetActive(false);
    }
}

// The chapter recap: a page per chapter and an entry per episode, made from the layout's templates
// while the layout is at hand; the play button is the flow node's continue button.
void AddChapterRecap(const ShellScreens::ScreenContext& context, const PhaseScreenServices& services,
                     std::function<void()> preloadNext) {
    const ActionLayout parts(context);
    const Layout& layout = context.layout;
    const std::vector<std::string> pictures = parts.Strings("chapterPictures");
    APRecapManagerMono::Parts screen;
    screen.chaptersContainer = &parts.Need("ChaptersContainer");
    screen.playButton = &parts.Need("PlayButton");
    screen.swipeAnimationDuration = parts.ValueOr("swipeAnimationDuration", screen.swipeAnimationDuration);
    screen.preloadNext = std::move(preloadNext);
    // Holds layout, pictures and services by reference, and pictures is a local of this function,
    // so pages can be made only while AddChapterRecap is still running.
    screen.makePage = [&layout, &pictures, &services](Node& container) -> APRecapChapterManagerMono& {
        Node& page = container.AddChild(layout.Instantiate("Page"));
        // An entry's texts marked as read follow the text size, as the screens' own do.
        ReadingComfort* comfort = services.comfort;
        // The entry maker captures these instead of services: the comfort pointer and the measure
        // are copied, and its two references bind to the layout and the shell state themselves.
        IShellGameState& shellGame = services.shellGame;
        TextMeasure measure = services.measureText;
        return page.Add<APRecapChapterManagerMono>(
            services.game, services.shellGame, pictures, [&layout, comfort, &shellGame, measure] {
                std::unique_ptr<Node> entry = layout.Instantiate("Entry");
                for (Label* label : entry->GetAllInChildren<Label>(true)) {
                    // Without comfort settings, or for a label not marked for reading, the label
                    // stays as the template made it.
                    if (comfort != nullptr && label->Reading()) {
                        label->Owner().Add<ReadingTextMono>(*comfort, shellGame.LanguageChanged(), measure);
                    }
                }
                return entry;
            });
    };
    context.screen.Add<APRecapManagerMono>(services.game, services.shellGame, services.animator,
                                           context.music, std::move(screen));
}

} // namespace

void AddActionScreens(std::map<std::string, ShellScreens::ScreenFactory>& factories,
                      const PhaseScreenServices& services) {
    // Each screen of the story adds its factory here: "APRecap", "APCharSelect", "APMain", "APTitle".
    // The recap readies the character selection's pictures while it shows (whichever is built first).
    auto selection = std::make_shared<APCharactersSelectionManagerMono*>(nullptr);
    // Each factory keeps its own copy of the services, so it does not depend on the caller's
    // object when a screen is built later.
    factories["APCharSelect"] = [services, selection](const ShellScreens::ScreenContext& context) {
        AddCharacterSelection(context, services, selection.get());
    };
    factories["APRecap"] = [services, selection](const ShellScreens::ScreenContext& context) {
        // Looks into the shared cell when the preload is asked for, not when the recap is built:
        // null means that the selection has not been built yet, and nothing is done.
        AddChapterRecap(context, services, [selection] {
            if (*selection != nullptr) {
                (*selection)->PreloadPictures();
            }
        });
    };
    factories["APTitle"] = [services](const ShellScreens::ScreenContext& context) {
        AddTitleScreen(context, services);
    };
    factories["APMain"] = [services](const ShellScreens::ScreenContext& context) {
        AddEpisodeScreen(context, services);
    };
}

} // namespace turf
