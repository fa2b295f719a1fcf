/*
 * Steps the shared reading speed and keeps its caption current. An arrow tap runs Step, which
 * changes the speed, stores it and redraws the caption, while a language change only redraws it.
 * Both paths read the speed from the same ReadingComfort object.
 */
#include "shell/TextSpeedOptionMono.h"

#include "core/GameText.h"
#include "game/PreferenceStore.h"
#include "game/ReadingComfort.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "shell/IShellGameState.h"

#include <algorithm>

namespace turf {

namespace {

// The caption when the texts lack a speed's key (the content check names the key).
constexpr const char* ENGLISH[ReadingComfort::TEXT_SPEED_COUNT] = {"Slow", "Normal", "Fast", "Instant"};

} // namespace

TextSpeedOptionMono::TextSpeedOptionMono(Node& owner, IShellGameState& game, PreferenceStore& prefs,
                                         ReadingComfort& comfort)
    : Component(owner), m_game(game), m_prefs(prefs), m_comfort(comfort),
      m_text(&owner.Require<Label>("TextSpeedText")) {
    owner.Require<Button>("TextSpeedDownArrow").AddTapHandler([this] { Step(-1); });
    owner.Require<Button>("TextSpeedUpArrow").AddTapHandler([this] { Step(1); });
    m_languageChanged = m_game.LanguageChanged().Subscribe([this] { RefreshText(); });
    // The stored speed must be read before the first caption is drawn, or the caption would show
    // the earlier value.
    m_comfort.Read(m_prefs);
    RefreshText();
}

void TextSpeedOptionMono::Step(int delta) {
    // With four speeds, stepping up from index 3 gives 4, which clamps back to 3.
    const int next = std::clamp(static_cast<int>(m_comfort.Speed()) + delta, 0, ReadingComfort::TEXT_SPEED_COUNT - 1);
    m_comfort.SetSpeed(static_cast<ReadingComfort::TextSpeed>(next));
    m_comfort.Write(m_prefs);
    RefreshText();
    // A failed save raises a notice, but the new speed stays in effect and on the caption.
    if (FileResult result = m_prefs.Save(); !result) {
        m_game.SaveNotices().Raise(SaveNotice{SaveNotice::Kind::CannotWrite, result.error});
    }
}

void TextSpeedOptionMono::RefreshText() {
    const auto index = static_cast<std::size_t>(m_comfort.Speed());
    std::string text = ENGLISH[index];
    try {
        if (auto localized = m_game.GameTexts().TextFor(ReadingComfort::TEXT_SPEED_KEYS[index], m_game.Language())) {
            text = *localized;
        }
    } catch (const std::exception&) {
        // The English word stays.
    }
    m_text->SetText(std::move(text));
}

} // namespace turf
