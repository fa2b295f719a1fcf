/*
 * Runs one option row from data: the row brings the caption keys, the English words and a getter
 * and setter that treat the option as a step number. An arrow tap goes through Step, which changes
 * the shared reading options, writes them to the preferences, redraws the caption and saves. The
 * caption is also redrawn when the language or the reading options change elsewhere.
 */
#include "shell/ComfortOptionMono.h"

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

template <std::size_t N>
std::vector<std::string> Keys(const std::array<const char*, N>& keys) {
    return {keys.begin(), keys.end()};
}

} // namespace

ComfortOptionMono::Row ComfortOptionMono::TextSpeedRow() {
    // The step number is the enum's value, so keys and English words must both follow the enum's
    // order, with an English word for every key.
    return {"TextSpeed", Keys(ReadingComfort::TEXT_SPEED_KEYS), {"Slow", "Normal", "Fast", "Instant"},
            [](const ReadingComfort& c) { return static_cast<int>(c.Speed()); },
            [](ReadingComfort& c, int step) { c.SetSpeed(static_cast<ReadingComfort::TextSpeed>(step)); }};
}

ComfortOptionMono::Row ComfortOptionMono::TextSizeRow() {
    return {"TextSize", Keys(ReadingComfort::TEXT_SIZE_KEYS), {"Normal", "Large"},
            [](const ReadingComfort& c) { return static_cast<int>(c.Size()); },
            [](ReadingComfort& c, int step) { c.SetSize(static_cast<ReadingComfort::TextSize>(step)); }};
}

ComfortOptionMono::Row ComfortOptionMono::ReduceMotionRow() {
    // A switch is a row of two steps: 0 is off and 1 is on.
    return {"ReduceMotion", {"Options Reduce Motion Off", "Options Reduce Motion On"}, {"Off", "On"},
            [](const ReadingComfort& c) { return c.ReduceMotion() ? 1 : 0; },
            [](ReadingComfort& c, int step) { c.SetReduceMotion(step == 1); }};
}

ComfortOptionMono::ComfortOptionMono(Node& owner, IShellGameState& game, PreferenceStore& prefs,
                                     ReadingComfort& comfort, Row row)
    : Component(owner), m_game(game), m_prefs(prefs), m_comfort(comfort), m_row(std::move(row)),
      m_text(&owner.Require<Label>(m_row.name + "Text")) {
    owner.Require<Button>(m_row.name + "DownArrow").AddTapHandler([this] { Step(-1); });
    owner.Require<Button>(m_row.name + "UpArrow").AddTapHandler([this] { Step(1); });
    m_languageChanged = m_game.LanguageChanged().Subscribe([this] { RefreshText(); });
    m_changed = m_comfort.Changed().Subscribe([this] { RefreshText(); });
    m_comfort.Read(m_prefs);
    // Fills the label even if reading the stored options raised no change.
    RefreshText();
}

void ComfortOptionMono::Step(int delta) {
    const int last = static_cast<int>(m_row.keys.size()) - 1;
    // With four keys the last step is 3: from 3, a delta of 1 gives 4 and is clamped back to 3.
    const int next = std::clamp(m_row.get(m_comfort) + delta, 0, last);
    m_row.set(m_comfort, next);
    m_comfort.Write(m_prefs);
    RefreshText();
    // Saving comes last, so a failed write raises a notice but leaves the new step applied and
    // shown.
    if (FileResult result = m_prefs.Save(); !result) {
        m_game.SaveNotices().Raise(SaveNotice{SaveNotice::Kind::CannotWrite, result.error});
    }
}

void ComfortOptionMono::RefreshText() {
    // The clamp keeps a value outside the row from indexing past the lists.
    const auto index = static_cast<std::size_t>(std::clamp(m_row.get(m_comfort), 0, static_cast<int>(m_row.keys.size()) - 1));
    std::string text = m_row.english[index];
    try {
        // An empty result also leaves the English word in place.
        if (auto localized = m_game.GameTexts().TextFor(m_row.keys[index], m_game.Language())) {
            text = *localized;
        }
    } catch (const std::exception&) {
        // The English word stays (the content check names the missing key).
    }
    m_text->SetText(std::move(text));
}

} // namespace turf
