#pragma once

#include "app/TurfGame.h"
#include "core/PlayerResources.h"
#include "game/GameManagerMono.h"
#include "game/MusicChangerMono.h"
#include "game/TutorialMessageBoard.h"
#include "game/support/TempFolder.h"
#include "platform/app/UiDriver.h"
#include "platform/ui/Node.h"
#include "shell/ShellScreens.h"
#include "shell/support/ShellFixture.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace turf::testing {

// The whole game as the player gets it (shipped content, every screen and controller, the real game
// state with saves in a fresh folder, recorded sound) on the design surface of a stage with the real
// pointer router and a manual clock, so that touches land where a finger puts them. When the player
// leaves the game from the main menu, it opens again on the same data folder, as a player who starts
// it again would find it.
class TouchedGame {
public:
    // Saves and preferences go to dataFolder, or to a fresh folder of its own when none is given.
    explicit TouchedGame(std::filesystem::path dataFolder = {}) : m_dataFolder(std::move(dataFolder)) {
        if (m_dataFolder.empty()) {
            m_ownFolder.emplace();
            m_dataFolder = m_ownFolder->Path();
        }
        Start();
    }
    TouchedGame(const TouchedGame&) = delete;
    TouchedGame& operator=(const TouchedGame&) = delete;
    ~TouchedGame() { Stop(); }

    ShellScreens& Shell() const { return game->Screens(); }
    GameManagerMono& State() const { return game->Game(); }
    std::string Active() const { return Shell().ActiveScreen(); }
    UiStage& Stage() { return ui.Stage(); }

    // Starts the game again on the same data folder when the player left it. True when it did.
    bool ReopenIfLeft() {
        if (!left) {
            return false;
        }
        Stop();
        Start();
        return true;
    }

    const std::filesystem::path& DataFolder() const { return m_dataFolder; }

    UiDriver ui;
    RecordingTracks tracks;
    std::unique_ptr<TurfGame> game;
    // The player asked to leave (the game would have closed).
    bool left = false;
    int opened = 0;

private:
    std::optional<TempFolder> m_ownFolder;
    std::filesystem::path m_dataFolder;

    void Start() {
        ResetStatics();
        left = false;
        ++opened;
        auto gameRoot = std::make_unique<Node>("Game");
        gameRoot->Rect().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        gameRoot->Rect().SetSizeDelta({0.0f, 0.0f});
        Node& root = ui.SetScreen(std::move(gameRoot));
        TurfGame::Host host{root,         ui.Animator(), std::filesystem::path(TURF_SOURCE_DIR) / "content",
                            m_dataFolder, "en",          [this] { left = true; },
                            "0.7"};
        host.sounds = &tracks;
        host.volumes = &tracks;
        game = std::make_unique<TurfGame>(std::move(host));
        ui.Frame();
    }
    void Stop() {
        game.reset();
        ui.Animator().StopAllRoutines();
        ui.Stage().Pointer().Cancel();
        ui.Stage().Surface().ClearChildren();
        ResetStatics();
    }
    static void ResetStatics() {
        MusicChangerMono::ResetForTests();
        TutorialMessageBoard::ResetForTests();
        PlayerResources::ResourcesUpdated().Clear();
    }
};

} // namespace turf::testing
