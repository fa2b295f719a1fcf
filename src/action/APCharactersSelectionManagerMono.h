#pragma once

#include "core/Event.h"
#include "platform/assets/PictureHold.h"
#include "platform/ui/Component.h"
#include "shell/IManager.h"

#include <string>
#include <vector>

namespace turf {

class APAssignedCharacterMono;
class AssetLoader;
class APCharacterMono;
class APCharactersPoolManagerMono;
class Button;
class Character;
class IGameData;
class Label;
class Node;
class Picture;

// The character selection before an episode: the chapter's picture and number, the episode's title,
// the roster as buttons, the party slots (the characters the episode insists on already in theirs)
// and confirm, which stores the party for the episode and leads on to it.
//
// Confirm stays off until the party holds as many characters as the episode requires, named ones
// included, unless the episode needs nobody: an empty party would leave every choice that asks for a
// statistic greyed out.
class APCharactersSelectionManagerMono : public Component, public IManager {
public:
    struct Parts {
        APCharactersPoolManagerMono* charactersPool = nullptr;
        Label* chapterLabel = nullptr;
        Label* episodeTitleLabel = nullptr;
        // Says how many characters to pick, or that nobody goes along; optional.
        Label* partyNote = nullptr;
        // The roster area's rows; the buttons fill them in order, rosterPerRow to a row.
        std::vector<Node*> rosterRows;
        int rosterPerRow = 4;
        Button* confirmButton = nullptr;
        // Confirm's caption, dimmed while confirm is off; optional.
        Label* confirmCaption = nullptr;
        Picture* chapterPicture = nullptr;
        // The picture of chapter c at c - 1.
        std::vector<std::string> chaptersPictures;
        // The rows of party slots and the slots, in order.
        std::vector<Node*> assignedRows;
        std::vector<APAssignedCharacterMono*> assignedCharacters;
        // The texts of the party note: how many to pick ("{0}" is the number), and nobody needed.
        std::string pickNoteKey;
        std::string nobodyNoteKey;
        // Loads the screen's pictures; none without (tests that draw nothing).
        AssetLoader* assets = nullptr;
    };

    APCharactersSelectionManagerMono(Node& owner, IGameData& game, IShellGameState& shellGame, Parts parts);
    ~APCharactersSelectionManagerMono() override;

    IShellGameState& GameData() const override { return m_shellGame; }
    void ActivateManager(bool isActive) override;
    // Starts decoding the pictures the screen will show for the current episode (its chapter's
    // picture, the portraits) in the background, so that its first frame has them at hand.
    void PreloadPictures();

    // Prepares the screen for the current episode: the headings, an empty party with the named
    // characters in their slots, the roster all available, confirm as the party allows.
    void ResetCharactersAvailability();
    void OnCharacterAssignedToEpisode(Character* character);
    void OnCharacterRemovedFromEpisode(Character* character);
    // Stores the party, in slot order, for the episode.
    void OnConfirmButtonPressed();

    int NumberOfAssignedCharacters() const { return _numberOfAssignedCharacters; }
    const std::vector<APCharacterMono*>& AvailableCharacters() const { return _availableCharacters; }
    const std::vector<APAssignedCharacterMono*>& AssignedCharacters() const {
        return m_parts.assignedCharacters;
    }

private:
    void RefreshTexts();
    // The current chapter's picture; null when there is none.
    const std::string* ChapterPicture() const;
    void FillRoster();
    void UpdateConfirm();
    APCharacterMono* ButtonOf(const Character* character) const;

    IGameData& m_game;
    IShellGameState& m_shellGame;
    Parts m_parts;
    // The pictures readied for its next showing, and those of the showing on, kept until it is left.
    PictureHold m_preloaded;
    PictureHold m_showing;
    bool m_shown = false;
    std::vector<APCharacterMono*> _availableCharacters;
    int _numberOfAssignedCharacters = 0;
    int m_confirmHandler = 0;
    bool m_confirmAlive = true;
    Subscription m_confirmGone;
    Subscription m_assigned;
    Subscription m_removed;
    Subscription m_languageChanged;
};

} // namespace turf
