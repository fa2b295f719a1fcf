/*
 * Shows the title earned in the previous episode and sends the player on when the continue button
 * is tapped. ActivateManager fills the screen before displaying it, and a language change refills
 * it through the same ShowTitle. On a tap, OnButtonPressed chooses between the switcher's default
 * step and a named screen.
 */
#include "action/APTitleManagerMono.h"

#include "action/ActionTexts.h"
#include "core/EnumNames.h"
#include "core/NarrativeEpisode.h"
#include "game/IGameData.h"
#include "game/IManagerSwitcher.h"
#include "game/TitleScreenRules.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "shell/IShellGameState.h"
#include "shell/ScreenDisplay.h"

namespace turf {

APTitleManagerMono::APTitleManagerMono(Node& owner, IGameData& game, IShellGameState& shellGame,
                                       IManagerSwitcher& switcher,
                                       std::function<IManagerSwitcher*()> startingManager, Parts parts)
    : Component(owner), m_game(game), m_shellGame(shellGame), _switcher(switcher),
      _startingManager(std::move(startingManager)), m_parts(std::move(parts)) {
    m_buttonHandler = m_parts.continueButton->AddTapHandler([this] { OnButtonPressed(); });
    // The screen's nodes go before its controller; the button's handlers go with it then.
    m_buttonGone = m_parts.continueButton->Owner().Destroying.Subscribe([this] { m_buttonAlive = false; });
    m_languageChanged = m_shellGame.LanguageChanged().Subscribe([this] {
        // A hidden screen can skip this, since ActivateManager writes the texts again before the
        // next display.
        if (Owner().ActiveSelf()) {
            ShowTitle();
        }
    });
}

// The button may be destroyed first, and m_buttonAlive records that, so the pointer is not used
// afterwards. While the button lives, its handlers must go, because the one added here captures
// this. The call removes every tap handler on the button, including those added elsewhere.
APTitleManagerMono::~APTitleManagerMono() {
    if (m_buttonAlive) {
        m_parts.continueButton->RemoveAllTapHandlers();
    }
}

void APTitleManagerMono::ActivateManager(bool isActive) {
    if (isActive) {
        ShowTitle();
    }
    ShowDisplay(Owner(), isActive);
}

void APTitleManagerMono::ShowTitle() {
    const NarrativeEpisode* previous = m_game.PreviousEpisode();
    const Title title = TitleScreenRules::ShownTitle(previous);
    for (std::size_t i = 0; i < m_parts.titlePictures.size(); ++i) {
        // Pictures follow the enum's values from 1: a title of value 3 shows the picture at index
        // 2 and hides the others. Value 0 matches no picture.
        m_parts.titlePictures[i]->SetActive(static_cast<int>(i) + 1 == static_cast<int>(title));
    }
    const Language language = m_game.Language();
    m_parts.titleLabel->SetText(TextOrEmpty(m_game.GameTexts(), EnumName(title), language));
    if (m_parts.episodeLabel) {
        // Before any episode has been finished there is no previous one, and the label is cleared.
        m_parts.episodeLabel->SetText(previous ? TextIn(previous->TitleTexts(), language) : std::string{});
    }
}

void APTitleManagerMono::OnButtonPressed() {
    // The week intro is reached by the switcher's own next step, without naming a screen.
    // Otherwise the starting manager is looked up at the tap, not at construction, and may be
    // absent in two ways: no function was given, or it returned null.
    if (TitleScreenRules::NextRoute(m_game.CurrentEpisode(), m_game.IsNextMPPhaseActive()) ==
        TitleScreenRules::Route::WeekIntro) {
        _switcher.ChangeManager();
    } else if (IManagerSwitcher* recap = _startingManager ? _startingManager() : nullptr) {
        _switcher.ChangeManager(recap);
    } else {
        // A flow that names no screen for the next episode keeps the player on the authored route.
        _switcher.ChangeManager();
    }
}

} // namespace turf
