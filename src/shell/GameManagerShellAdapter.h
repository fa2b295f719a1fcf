#pragma once

#include "shell/IShellGameState.h"

namespace turf {

class GameManagerMono;

// The game state as the shell's screens see it.
class GameManagerShellAdapter final : public IShellGameState {
public:
    // Listens to the switches before any flow node does, so that every node can tell an older switch
    // from the newest one.
    explicit GameManagerShellAdapter(GameManagerMono& game);

    const GameText& GameTexts() const override;
    turf::Language Language() const override;
    void SetLanguage(turf::Language language) override;
    Event<>& LanguageChanged() override;
    const PlayerResources& Resources() const override;
    bool DoesAnySaveExists() const override;
    void ResetGame() override;
    void LoadGame() override;
    Event<const std::string&>& SaveFileProblem() override;
    Event<const SaveNotice&>& SaveNotices() override;
    void OnManagerChanged(IManagerSwitcher* manager) override;
    Event<IManagerSwitcher*>& ManagerChanged() override;
    IManagerSwitcher* LatestSwitchTarget() const override { return m_latest; }
    void OnFirstFrame(IManagerSwitcher* startingManager, IManagerSwitcher* MPIntroManager,
                      IManagerSwitcher* MPMainManager, IManagerSwitcher* APRecapManager) override;

    GameManagerMono& Game() const { return m_game; }

private:
    GameManagerMono& m_game;
    IManagerSwitcher* m_latest = nullptr;
    Subscription m_switches;
};

} // namespace turf
