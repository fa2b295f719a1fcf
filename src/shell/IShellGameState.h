#pragma once

#include "core/Event.h"
#include "core/Language.h"
#include "game/SaveNotice.h"

#include <string>

namespace turf {

class GameText;
class IManagerSwitcher;
class PlayerResources;

// What the shell's screens (menus, flow nodes, options, localized labels, resources bar) need of the
// game state. The game's own state object is adapted to it when the game is wired together; screen
// tests give a small fake.
class IShellGameState {
public:
    virtual ~IShellGameState() = default;

    // --- texts and language ---------------------------------------------------------------------
    virtual const GameText& GameTexts() const = 0;
    virtual turf::Language Language() const = 0;
    // Writes the language without telling anyone.
    virtual void SetLanguage(turf::Language language) = 0;
    // Raised after the language changed; every localized label refreshes on it.
    virtual Event<>& LanguageChanged() = 0;

    // --- the organisation ----------------------------------------------------------------------
    virtual const PlayerResources& Resources() const = 0;

    // --- saved games -----------------------------------------------------------------------------
    // True when the save file or its backup exists.
    virtual bool DoesAnySaveExists() const = 0;
    // Deletes both saves and sets up a new game over the current one.
    virtual void ResetGame() = 0;
    // Reads the newest save and switches to the screen of its save point. When no copy loads, the
    // game stays as it was and SaveFileProblem says why.
    virtual void LoadGame() = 0;
    // The save file could not be written or read: the text names the file and what is wrong.
    virtual Event<const std::string&>& SaveFileProblem() = 0;
    // What the player is told about it (a damaged save, the copy the game went on from, a folder
    // that cannot be written), with the technical detail for the log.
    virtual Event<const SaveNotice&>& SaveNotices() = 0;

    // --- screen switches -------------------------------------------------------------------------
    // Raises ManagerChanged with the node that is to become the active screen.
    virtual void OnManagerChanged(IManagerSwitcher* manager) = 0;
    virtual Event<IManagerSwitcher*>& ManagerChanged() = 0;
    // The target of the switch that started last (set before any node hears of it). A node told of
    // an older switch after a newer one started inside it leaves its screen alone.
    virtual IManagerSwitcher* LatestSwitchTarget() const = 0;
    // The first frame, once every screen exists: the game learns where it starts and resumes, the
    // starting screen becomes the only active one and every text takes the current language.
    virtual void OnFirstFrame(IManagerSwitcher* startingManager, IManagerSwitcher* MPIntroManager,
                              IManagerSwitcher* MPMainManager, IManagerSwitcher* APRecapManager) = 0;
};

} // namespace turf
