/*
 * Registers the factories that put controllers on the screens of the week, and assembles the
 * planning screen from its layout. Calling a factory attaches components to the nodes of the
 * screen in its context. Pictures and colours are mandatory and stop the build with an error
 * naming the layout file and the entry, while most timings and counts fall back to a default. The
 * planning screen is built from its parts upwards, because later components take references to
 * earlier ones.
 */
#include "management/ManagementScreens.h"

#include "management/CalendarEntriesPoolManagerMono.h"
#include "management/CalendarRowsPoolManagerMono.h"
#include "management/MPCalendarEntryMono.h"
#include "management/MPCalendarManagerMono.h"
#include "management/MPCharacterInfoManagerMono.h"
#include "management/MPCharacterMono.h"
#include "management/MPCharactersHigherStatWindowMono.h"
#include "management/MPCharactersManagerMono.h"
#include "management/MPCharactersPoolManagerMono.h"
#include "management/MPIntroMono.h"
#include "management/MPMainManagerMono.h"
#include "management/MPMissionInfoManagerMono.h"
#include "management/MPRecapManagerMono.h"
#include "platform/layout/Layout.h"
#include "platform/ui/Node.h"
#include "shell/ManagersSwitcherMono.h"
#include "shell/TutorialMissionInfoMaskMono.h"

#include <stdexcept>

namespace turf {
namespace {

// --- authored values of the planning screen's layout ------------------------------------------------

[[noreturn]] void Fail(const Layout& layout, const std::string& where, const std::string& what) {
    // Joins file, place and problem into one message, such as the file name followed by ":
    // /mission/starFull: missing". Being noreturn, it lets the helpers below use a value right
    // after their check.
    throw std::runtime_error(layout.File() + ": " + where + ": " + what);
}

// Looks up a JSON pointer, a path such as "/mission/starEmpty", in the layout's extra data.
// Testing with contains first makes a missing entry fail with the layout's file name, which the
// JSON library's own exception would not carry.
const nlohmann::json& Member(const Layout& layout, const std::string& pointer) {
    const nlohmann::json::json_pointer path(pointer);
    if (!layout.Extra().contains(path)) {
        Fail(layout, pointer, "missing");
    }
    return layout.Extra().at(path);
}

std::string StringAt(const Layout& layout, const std::string& pointer) {
    const nlohmann::json& value = Member(layout, pointer);
    // Checked before get, which would otherwise throw a type error that names neither the file nor
    // the entry.
    if (!value.is_string()) {
        Fail(layout, pointer, "not a picture's name");
    }
    return value.get<std::string>();
}

std::vector<std::string> StringsAt(const Layout& layout, const std::string& pointer, std::size_t count) {
    const nlohmann::json& value = Member(layout, pointer);
    // The count must match exactly, so a list that is too long is refused as well as one that is
    // too short. The size is read only once the value is known to be an array.
    if (!value.is_array() || value.size() != count) {
        Fail(layout, pointer, "not a list of " + std::to_string(count) + " pictures");
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        // Each element is read through its own pointer, so a bad third entry of "/mission/stats"
        // is reported as "/mission/stats/2".
        names.push_back(StringAt(layout, pointer + "/" + std::to_string(i)));
    }
    return names;
}

Color ColorAt(const Layout& layout, const std::string& pointer) {
    const auto color = Color::FromHex(StringAt(layout, pointer));
    // A string that does not parse as a colour comes back empty, so it has to be tested before it
    // is dereferenced below.
    if (!color) {
        Fail(layout, pointer, "not a colour (#RRGGBB or #RRGGBBAA)");
    }
    return *color;
}

// The fallback covers a missing name only; a value of 0 in the layout is used as it stands.
double ValueOr(const Layout& layout, const std::string& name, double fallback) {
    const auto it = layout.Values().find(name);
    return it == layout.Values().end() ? fallback : it->second;
}

// --- the week intro -------------------------------------------------------------------------------

void AddWeekIntro(const ShellScreens::ScreenContext& context, const PhaseScreenServices& services) {
    context.screen.Add<MPIntroMono>(services.game, services.shellGame, context.music);
}

// --- the planning screen --------------------------------------------------------------------------

void AddPlanning(const ShellScreens::ScreenContext& context, const PhaseScreenServices& services) {
    // The order of the steps below matters: the portraits need the character window, the bar needs
    // the portraits, the calendar needs both pools and the mission window, and the main manager
    // needs the calendar, the bar and the mission window.
    const Layout& layout = context.layout;
    Node& screen = context.screen;
    IGameData& game = services.game;
    Animator& animator = services.animator;

    MPMissionInfoManagerMono::Look missionLook;
    missionLook.starEmpty = StringAt(layout, "/mission/starEmpty");
    missionLook.starFull = StringAt(layout, "/mission/starFull");
    missionLook.resourcesSprites = StringsAt(layout, "/mission/resources", 3);
    // Both lists must hold six pictures in the same statistic order, since the coloured and grey
    // versions are picked by the same index.
    missionLook.statsSprites = StringsAt(layout, "/mission/stats", 6);
    missionLook.statsGraySprites = StringsAt(layout, "/mission/statsGrey", 6);
    missionLook.emptyPlace = StringAt(layout, "/mission/emptyPlace");
    missionLook.chanceGradient = layout.GradientNamed("chance");
    missionLook.animationDuration = ValueOr(layout, "missionWindowDuration", 1.0);
    auto& missionInfo =
        screen.Require("MissionInfo").Add<MPMissionInfoManagerMono>(game, animator, missionLook);
    // The covers the tutorial weeks lift one by one; the tutorial layer finds them on the window.
    std::vector<Node*> tutorialMasks;
    // The masks are gathered in number order and all MASK_COUNT of them are required. The list is
    // then moved into the mask component, so it must not be used here afterwards.
    for (int i = 0; i < TutorialMissionInfoMaskMono::MASK_COUNT; ++i) {
        tutorialMasks.push_back(&missionInfo.Owner().Require("Mask/Window/TutorialMask" + std::to_string(i)));
    }
    missionInfo.Owner().Add<TutorialMissionInfoMaskMono>(std::move(tutorialMasks));

    auto& characterInfo =
        screen.Require("CharacterInfo")
            .Add<MPCharacterInfoManagerMono>(game, animator, ValueOr(layout, "characterWindowDuration", 1.0),
                                             services.assets);

    MPCharacterMono::Look portraitLook;
    portraitLook.busyDay = ColorAt(layout, "/portrait/busyDay");
    portraitLook.freeDay = ColorAt(layout, "/portrait/freeDay");
    // The pool gets a function that makes a portrait: it instantiates the "Portrait" template
    // under the pool's node and adds the controller to it. The look is captured by copy, so the
    // function does not depend on this local variable.
    auto& portraits = screen.Require("CharactersPool")
                          .Add<MPCharactersPoolManagerMono>(
                              services.charactersContainer, characterInfo,
                              [&layout, &animator, portraitLook](Node& pool) -> MPCharacterMono& {
                                  Node& portrait = pool.AddChild(layout.Instantiate("Portrait"));
                                  return portrait.Add<MPCharacterMono>(animator, portraitLook);
                              });
    MPCharactersManagerMono::Settings barSettings;
    barSettings.animationDuration = ValueOr(layout, "barAnimationDuration", barSettings.animationDuration);
    // Unlike the duration above, the open height is given no fallback here, so the layout is
    // expected to provide it.
    barSettings.finalPosition = static_cast<float>(layout.Value("barOpenHeight"));
    auto& bar =
        screen.Require("CharactersBar").Add<MPCharactersManagerMono>(game, animator, portraits, barSettings);
    // Reads the same list as the mission window, so both show the same picture for a statistic.
    screen.Require("HigherStats")
        .Add<MPCharactersHigherStatWindowMono>(game, StringsAt(layout, "/mission/stats", 6));

    MPCalendarEntryMono::Look entryLook;
    // Each of the three backgrounds lists must hold exactly three pictures, whichever kind of
    // entry it serves.
    entryLook.trainingBackgroundSprites = StringsAt(layout, "/entry/training", 3);
    entryLook.zeroIssuedCostBackgroundSprites = StringsAt(layout, "/entry/zeroIssuedCost", 3);
    entryLook.notZeroIssuedCostBackgroundSprites = StringsAt(layout, "/entry/notZeroIssuedCost", 3);
    entryLook.starEmpty = StringAt(layout, "/entry/starEmpty");
    entryLook.starFull = StringAt(layout, "/entry/starFull");
    entryLook.characterEmpty = StringAt(layout, "/entry/characterEmpty");
    entryLook.characterFull = StringAt(layout, "/entry/characterFull");
    entryLook.darkLettering = ColorAt(layout, "/entry/darkLettering");
    entryLook.lightLettering = ColorAt(layout, "/entry/lightLettering");
    entryLook.measureText = services.measureText;
    // The layout's number is a double, and the cast drops its fraction: 12.9 makes 12 rows. The
    // entries below are counted the same way.
    auto& rows =
        screen.Require("RowsPool")
            .Add<CalendarRowsPoolManagerMono>(
                layout, static_cast<int>(ValueOr(layout, "numberOfRows",
                                                 CalendarRowsPoolManagerMono::DEFAULT_NUMBER_OF_ROWS)));
    auto& entries =
        screen.Require("EntriesPool")
            .Add<CalendarEntriesPoolManagerMono>(
                layout,
                [&game, &entryLook](Node& entry) -> MPCalendarEntryMono& {
                    return entry.Add<MPCalendarEntryMono>(game, entryLook);
                },
                static_cast<int>(ValueOr(layout, "numberOfEntries",
                                         CalendarEntriesPoolManagerMono::DEFAULT_NUMBER_OF_ENTRIES)));
    MPCalendarManagerMono::Settings calendarSettings;
    calendarSettings.animationDuration =
        ValueOr(layout, "rowAnimationDuration", calendarSettings.animationDuration);
    calendarSettings.animationDelayBetweenRows =
        ValueOr(layout, "rowAnimationDelay", calendarSettings.animationDelayBetweenRows);
    // Takes both pools by reference, along with the mission window, so all three must already be
    // on their nodes.
    auto& calendar = screen.Require("Calendar")
                         .Add<MPCalendarManagerMono>(game, animator, rows, entries, missionInfo,
                                                     calendarSettings, services.attachCalendar);

    // Added last, on the screen's own node, because it ties the finished parts together. Parts is
    // filled by position, so this order must follow the order of its members.
    screen.Add<MPMainManagerMono>(game, services.shellGame,
                                  MPMainManagerMono::Parts{services.generator, services.tutorialWeeks,
                                                           context.resourcesBar, calendar, bar, missionInfo,
                                                           context.switcher});
}

} // namespace

// Assigning through the map's brackets replaces a factory already registered under the same name.
// Each lambda holds its own copy of services, so it can be called after this function has
// returned; the game the copy refers to is still the shared one and must outlive the factories.
void AddManagementScreens(std::map<std::string, ShellScreens::ScreenFactory>& factories,
                          const PhaseScreenServices& services) {
    // Each screen of the week adds its factory here: "MPIntro", "MPMain", "MPRecap".

    // The week's results: resolving the week, its rows, and the way on to the chapter recap or game over.
    factories["MPRecap"] = [services](const ShellScreens::ScreenContext& context) {
        MPRecapManagerMono::AttachTo(context, services);
    };
    factories["MPIntro"] = [services](const ShellScreens::ScreenContext& context) {
        AddWeekIntro(context, services);
    };
    factories["MPMain"] = [services](const ShellScreens::ScreenContext& context) {
        AddPlanning(context, services);
    };
}

} // namespace turf
