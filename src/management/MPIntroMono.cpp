/*
 * Shows the coming week's number and switches the music when the screen is activated.
 */
#include "management/MPIntroMono.h"

#include "core/GameTextConstsContainer.h"
#include "game/IGameData.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "shell/ScreenDisplay.h"

namespace turf {

MPIntroMono::MPIntroMono(Node& owner, IGameData& game, IShellGameState& shellGame,
                         std::optional<MusicChangerMono> music)
    : Component(owner), m_game(game), m_shellGame(shellGame), _musicChanger(music),
      m_weekLabel(&owner.Require<Label>("WeekLabel")) {}

std::string MPIntroMono::WeekText(const IGameData& game) {
    const std::string week =
        game.GameTexts().TextFor(GameTextConstsContainer::WEEK, game.Language()).value_or(std::string());
    // Adding in long long avoids overflow at the top of int. If the word has no text, the label is
    // just a space and the number.
    return week + " " + std::to_string(static_cast<long long>(game.GameDay()) + 3);
}

void MPIntroMono::ActivateManager(bool isActive) {
    if (isActive && _musicChanger) {
        _musicChanger->ChangeMusicEvent();
    }
    // Set before the display changes, so the screen appears with the current day and language.
    m_weekLabel->SetText(WeekText(m_game));
    ShowDisplay(Owner(), isActive);
}

} // namespace turf
