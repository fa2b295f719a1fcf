#pragma once

#include "game/MusicChangerMono.h"
#include "platform/ui/Component.h"
#include "shell/IManager.h"

#include <optional>
#include <string>

namespace turf {

class IGameData;
class Label;
class Node;

// The week intro: announces the coming week's number over the management track. The player moves
// on with the flow node's continue button.
class MPIntroMono : public Component, public IManager {
public:
    // The screen's layout names the week label "WeekLabel".
    MPIntroMono(Node& owner, IGameData& game, IShellGameState& shellGame,
                std::optional<MusicChangerMono> music);

    IShellGameState& GameData() const override { return m_shellGame; }
    void ActivateManager(bool isActive) override;

    // "Week N": the week about to be planned, N = game day + 3 while the game day still counts the
    // week before (a game starting at -2 shows week 1 first).
    static std::string WeekText(const IGameData& game);

    Label& WeekLabel() const { return *m_weekLabel; }

private:
    IGameData& m_game;
    IShellGameState& m_shellGame;
    std::optional<MusicChangerMono> _musicChanger;
    Label* m_weekLabel;
};

} // namespace turf
