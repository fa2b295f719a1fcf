/*
 * Runs the choice of a party for the current episode. ActivateManager shows the screen and
 * rebuilds it through ResetCharactersAvailability; after that, taps on roster buttons and slots
 * arrive as static events, and each one updates the count of assigned characters, the roster
 * button and confirm. The count is kept by hand beside the slots, so every path that fills or
 * empties a slot must change it too. Confirm copies the slots' characters into the game's party
 * list. Picture loading runs alongside, with one hold for the next showing and one for the
 * current.
 */
#include "action/APCharactersSelectionManagerMono.h"

#include "action/APAssignedCharacterMono.h"
#include "action/APCharacterMono.h"
#include "action/APCharactersPoolManagerMono.h"
#include "action/ActionTexts.h"
#include "core/NarrativeEpisode.h"
#include "game/EpisodePartyRules.h"
#include "game/IGameData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "shell/IShellGameState.h"
#include "shell/ScreenDisplay.h"

#include <algorithm>

namespace turf {

namespace {

// Confirm's caption while the crew is not complete.
constexpr float DIMMED_CAPTION = 0.4f;

} // namespace

// The picture holds take the loader from m_parts, as parts has been moved from by then; m_parts
// must therefore stay declared before them.
APCharactersSelectionManagerMono::APCharactersSelectionManagerMono(Node& owner, IGameData& game,
                                                                   IShellGameState& shellGame, Parts parts)
    : Component(owner), m_game(game), m_shellGame(shellGame), m_parts(std::move(parts)),
      m_preloaded(m_parts.assets), m_showing(m_parts.assets) {
    m_confirmHandler = m_parts.confirmButton->AddTapHandler([this] { OnConfirmButtonPressed(); });
    m_assigned = APCharacterMono::CharacterAssignedToEpisode().Subscribe(
        [this](Character* character) { OnCharacterAssignedToEpisode(character); });
    m_removed = APAssignedCharacterMono::CharacterRemovedFromEpisode().Subscribe(
        [this](Character* character) { OnCharacterRemovedFromEpisode(character); });
    m_languageChanged = m_shellGame.LanguageChanged().Subscribe([this] { RefreshTexts(); });
    // The screen's nodes go before its controller; the button's handlers go with it then.
    m_confirmGone = m_parts.confirmButton->Owner().Destroying.Subscribe([this] { m_confirmAlive = false; });
}

APCharactersSelectionManagerMono::~APCharactersSelectionManagerMono() {
    // When the button's node has gone first, m_confirmButton's pointer in m_parts no longer points
    // at a live button and must not be used.
    if (m_confirmAlive) {
        m_parts.confirmButton->RemoveTapHandler(m_confirmHandler);
    }
}

void APCharactersSelectionManagerMono::ActivateManager(bool isActive) {
    // Shown first: the slots start over when they are enabled, so they are filled after that.
    ShowDisplay(Owner(), isActive);
    if (!isActive) {
        if (m_shown) {
            // Read again, in the background, before it is next shown.
            m_showing.Release();
        }
        m_shown = false;
        return;
    }
    if (const std::string* picture = ChapterPicture()) {
        m_parts.chapterPicture->SetSprite(*picture);
    }
    ResetCharactersAvailability();
    // Only a change from hidden to shown takes over the preloaded pictures. Releasing first means
    // the swap hands m_preloaded an emptied hold; activating a screen already shown keeps the
    // pictures it has.
    if (!m_shown) {
        m_showing.Release();
        m_showing.Swap(m_preloaded);
    }
    m_shown = true;
}

const std::string* APCharactersSelectionManagerMono::ChapterPicture() const {
    const NarrativeEpisode* episode = m_game.CurrentEpisode();
    if (episode == nullptr) {
        return nullptr;
    }
    // Chapter 3 gives index 2; a chapter of 0 or less is raised to 1 and gives the first picture.
    // With three pictures, chapter 4 gives index 3 and so null, and the caller leaves the picture
    // as it was.
    const std::size_t index = static_cast<std::size_t>(std::max(1, static_cast<int>(episode->Chapter())) - 1);
    return index < m_parts.chaptersPictures.size() ? &m_parts.chaptersPictures[index] : nullptr;
}

void APCharactersSelectionManagerMono::PreloadPictures() {
    // What the screen shows whatever the episode (its background, frames, icons), the chapter's
    // picture and every portrait the roster and the named slots may show.
    std::vector<std::string> names = ShownPictures(Owner());
    if (const std::string* picture = ChapterPicture()) {
        names.push_back(*picture);
    }
    for (const Character* character : m_game.Characters()) {
        if (character != nullptr && !character->PortraitInfo().empty()) {
            names.push_back(character->PortraitInfo());
        }
    }
    m_preloaded.HoldInBackground(names);
}

// The count goes to zero before FillRoster, which adds the named characters to it, and confirm is
// judged last, from the finished count.
void APCharactersSelectionManagerMono::ResetCharactersAvailability() {
    _numberOfAssignedCharacters = 0;
    m_parts.confirmButton->SetTappable(false);
    RefreshTexts();
    FillRoster();
    UpdateConfirm();
}

// Also runs on a language change, so it touches texts only and leaves the party being picked as it
// is.
void APCharactersSelectionManagerMono::RefreshTexts() {
    const NarrativeEpisode* episode = m_game.CurrentEpisode();
    if (!episode) {
        return;
    }
    const GameText& texts = m_game.GameTexts();
    const Language language = m_game.Language();
    m_parts.chapterLabel->SetText(ChapterHeading(texts, language, episode->Chapter()));
    m_parts.episodeTitleLabel->SetText(TextIn(episode->TitleTexts(), language));
    if (m_parts.partyNote) {
        const int required = episode->RequiredNumberOfCharacters();
        std::string note =
            TextOrEmpty(texts, required > 0 ? m_parts.pickNoteKey : m_parts.nobodyNoteKey, language);
        // Only the first "{0}" is replaced: with 2 required, "Pick {0}" becomes "Pick 2". A text
        // without it is shown unchanged.
        if (const auto at = note.find("{0}"); at != std::string::npos) {
            note.replace(at, 3, std::to_string(required));
        }
        m_parts.partyNote->SetText(std::move(note));
    }
}

void APCharactersSelectionManagerMono::FillRoster() {
    APCharactersPoolManagerMono& pool = *m_parts.charactersPool;
    // Buttons go back to the pool first, so that the rows hold none from the last filling. The
    // list is then copied, because the pool refills its own on the next call.
    pool.ResetPool();
    _availableCharacters = pool.GetCharacters(m_game.Characters());
    const std::size_t perRow = static_cast<std::size_t>(std::max(1, m_parts.rosterPerRow));
    for (std::size_t i = 0; i < _availableCharacters.size() && !m_parts.rosterRows.empty(); ++i) {
        // With 4 to a row and two rows, button 5 goes to row 5 / 4 = 1, and button 9 would go to
        // row 2 but is held to 1: the last row takes the overflow. The loop's check for empty rows
        // keeps size() - 1 from wrapping round.
        Node& row = *m_parts.rosterRows[std::min(i / perRow, m_parts.rosterRows.size() - 1)];
        APCharacterMono* button = _availableCharacters[i];
        button->Owner().SetParent(row);
        button->Owner().SetActive(true);
        button->RemoveCharacter();
    }
    for (Node* row : m_parts.rosterRows) {
        row->SetActive(row->ChildCount() > 0 &&
                       std::any_of(row->Children().begin(), row->Children().end(),
                                   [](const auto& child) { return child->ActiveSelf(); }));
    }

    const NarrativeEpisode* episode = m_game.CurrentEpisode();
    const std::size_t needed =
        episode ? static_cast<std::size_t>(EpisodePartyRules::SlotsNeeded(*episode)) : 0;
    auto& slots = m_parts.assignedCharacters;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i]->Owner().SetActive(i < needed);
        // Called on hidden slots as well, since OnConfirmButtonPressed reads slots without asking
        // whether they are active; a character left in one would join the party.
        slots[i]->OnEnable();
    }
    for (Node* row : m_parts.assignedRows) {
        row->SetActive(std::any_of(slots.begin(), slots.end(), [row](APAssignedCharacterMono* slot) {
            return slot->Owner().Parent() == row && slot->Owner().ActiveSelf();
        }));
    }
    if (!episode) {
        return;
    }
    // Each named character takes the first empty slot: with three slots needed and two named,
    // slots 0 and 1 are filled, the count is 2 and slot 2 is left to the player. Named characters
    // beyond the slots get none.
    for (Character* named : episode->RequiredNamedCharacters()) {
        for (std::size_t i = 0; i < std::min(needed, slots.size()); ++i) {
            if (!slots[i]->Character()) {
                slots[i]->AssignNamedCharacter(named);
                ++_numberOfAssignedCharacters;
                if (APCharacterMono* button = ButtonOf(named)) {
                    button->AssignNamedCharacter();
                }
                break;
            }
        }
    }
}

void APCharactersSelectionManagerMono::UpdateConfirm() {
    const NarrativeEpisode* episode = m_game.CurrentEpisode();
    const bool canConfirm = episode && EpisodePartyRules::CanConfirm(*episode, _numberOfAssignedCharacters);
    m_parts.confirmButton->SetTappable(canConfirm);
    if (m_parts.confirmCaption) {
        m_parts.confirmCaption->SetOpacity(canConfirm ? 1.0f : DIMMED_CAPTION);
    }
}

// Compares pointers, unlike the pool's match by name, and gives null for a character with no
// button in the roster.
APCharacterMono* APCharactersSelectionManagerMono::ButtonOf(const Character* character) const {
    auto it = std::find_if(_availableCharacters.begin(), _availableCharacters.end(),
                           [character](APCharacterMono* button) { return button->Character() == character; });
    return it == _availableCharacters.end() ? nullptr : *it;
}

void APCharactersSelectionManagerMono::OnCharacterAssignedToEpisode(Character* character) {
    const NarrativeEpisode* episode = m_game.CurrentEpisode();
    if (!episode) {
        return;
    }
    for (APAssignedCharacterMono* slot : m_parts.assignedCharacters) {
        // At the episode's limit the tap has no effect and the button stays white. Otherwise taken
        // slots refuse the character and the loop moves on to the first free active one.
        if (!EpisodePartyRules::CanAssignMore(*episode, _numberOfAssignedCharacters)) {
            break;
        }
        if (slot->Owner().ActiveSelf() && slot->OnCharacterAssigned(character)) {
            ++_numberOfAssignedCharacters;
            if (APCharacterMono* button = ButtonOf(character)) {
                button->AssignNamedCharacter();
            }
            break;
        }
    }
    UpdateConfirm();
}

void APCharactersSelectionManagerMono::OnCharacterRemovedFromEpisode(Character* character) {
    // The slot raising this event is still filled, so the count is lowered directly and not worked
    // out from the slots.
    _numberOfAssignedCharacters = std::max(0, _numberOfAssignedCharacters - 1);
    UpdateConfirm();
    if (APCharacterMono* button = ButtonOf(character)) {
        button->RemoveCharacter();
    }
}

void APCharactersSelectionManagerMono::OnConfirmButtonPressed() {
    std::vector<Character*>& party = m_game.EpisodeSelectedCharacters();
    // Cleared first, so that confirming again replaces the party instead of adding to it.
    party.clear();
    for (APAssignedCharacterMono* slot : m_parts.assignedCharacters) {
        if (static_cast<int>(party.size()) >= _numberOfAssignedCharacters) {
            break;
        }
        if (slot->Character()) {
            party.push_back(slot->Character());
        }
    }
}

} // namespace turf
