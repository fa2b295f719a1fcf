#pragma once

#include "app/TurfGame.h"
#include "core/PlayerResources.h"
#include "game/GameManagerMono.h"
#include "game/MusicChangerMono.h"
#include "game/TutorialMessageBoard.h"
#include "game/support/TempFolder.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ManualClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "shell/ManagersSwitcherMono.h"
#include "shell/ShellScreens.h"
#include "shell/support/ShellFixture.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace turf::testing {

// The whole game as the player gets it (the shipped content, every screen and its controller, the
// real game state with saves in a fresh folder), on a bare tree and a manual clock, without a window
// and with recorded sound.
class WholeGame {
public:
    // prepareData runs on the fresh data folder before the game starts (to put files there); measure
    // gives the screens the game's fonts to fit their texts with (none by default: nothing is drawn);
    // assets gives them a picture loader (none by default).
    explicit WholeGame(std::string deviceLanguage = "en",
                       std::filesystem::path contentFolder = std::filesystem::path(TURF_SOURCE_DIR) /
                                                             "content",
                       const std::function<void(const std::filesystem::path&)>& prepareData = {},
                       TextMeasure measure = {}, AssetLoader* assets = nullptr) {
        ResetStatics();
        if (prepareData) {
            prepareData(data.Path());
        }
        TurfGame::Host host{root,
                            animator,
                            std::move(contentFolder),
                            data.Path(),
                            std::move(deviceLanguage),
                            [this] { ++quits; },
                            "0.7"};
        host.sounds = &tracks;
        host.volumes = &tracks;
        host.measureText = std::move(measure);
        host.assets = assets;
        game = std::make_unique<TurfGame>(std::move(host));
    }
    WholeGame(const WholeGame&) = delete;
    WholeGame& operator=(const WholeGame&) = delete;
    ~WholeGame() {
        game.reset();
        ResetStatics();
    }

    ShellScreens& Shell() const { return game->Screens(); }
    GameManagerMono& State() const { return game->Game(); }
    Node& Screen(const std::string& name) const { return *Shell().Screen(name); }
    std::string Active() const { return Shell().ActiveScreen(); }

    // Advances the clock by seconds in frames of a sixtieth.
    void Run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) {
            clock.Advance(1.0 / 60.0);
            animator.Update();
        }
    }
    // Taps a button found by name (or path) on a screen.
    void Tap(const std::string& screen, const std::string& button) {
        Screen(screen).Require<Button>(button).Tap();
    }
    // Switches straight to a screen, as a resumed game would.
    void SwitchTo(const std::string& screen) { State().OnManagerChanged(Shell().Switcher(screen)); }

    Node root{"Root"};
    ManualClock clock;
    Animator animator{clock};
    TempFolder data;
    RecordingTracks tracks;
    int quits = 0;
    std::unique_ptr<TurfGame> game;

private:
    static void ResetStatics() {
        MusicChangerMono::ResetForTests();
        TutorialMessageBoard::ResetForTests();
        PlayerResources::ResourcesUpdated().Clear();
    }
};

} // namespace turf::testing
