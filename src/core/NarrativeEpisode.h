#pragma once

#include "core/Character.h"
#include "core/Language.h"
#include "core/Mood.h"
#include "core/NarrativeScene.h"
#include "core/SaveFileAccess.h"
#include "core/TextWrapper.h"
#include "core/Title.h"
#include "core/Titles.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace turf {

// An episode of the action phase (authored), identified by (chapter, episode). Besides its content
// it carries this run's state: played, title points gained, title earned. It exists once and
// everything points at it, so it is neither copied nor moved.
class NarrativeEpisode {
public:
    NarrativeEpisode(std::int32_t chapter, std::int32_t episode, TextWrapper titleTextsWrapper,
                     TextWrapper introTextsWrapper, std::vector<NarrativeScene> scenes,
                     std::int32_t requiredNumberOfCharacters, std::vector<Character*> requiredNamedCharacters,
                     Mood musicMood, std::int32_t musicIntensity);
    NarrativeEpisode(const NarrativeEpisode&) = delete;
    NarrativeEpisode& operator=(const NarrativeEpisode&) = delete;

    std::int32_t Chapter() const { return _chapter; }
    // Number within the chapter, from 1.
    std::int32_t Episode() const { return _episode; }
    // Title and introduction per language, built on first read and kept.
    const LanguageTexts& TitleTexts() const;
    const LanguageTexts& IntroTexts() const;
    const TextWrapper& TitleTextsWrapper() const { return _titleTextsWrapper; }
    const TextWrapper& IntroTextsWrapper() const { return _introTextsWrapper; }
    // The scenes; the first opens the episode.
    const std::vector<NarrativeScene>& Scenes() const { return _scenes; }
    // The scene with this SceneID; nullptr when none.
    const NarrativeScene* FindScene(std::int32_t sceneID) const;
    // How many characters the player picks before the episode starts.
    std::int32_t RequiredNumberOfCharacters() const { return _requiredNumberOfCharacters; }
    // Characters the episode names (authored; no rule reads it).
    const std::vector<Character*>& RequiredNamedCharacters() const { return _requiredNamedCharacters; }
    Mood MusicMood() const { return _musicMood; }
    std::int32_t MusicIntensity() const { return _musicIntensity; }

    // Run state.
    bool HasBeenPlayed() const { return _hasBeenPlayed; }
    void SetHasBeenPlayed(bool played) { _hasBeenPlayed = played; }
    const Titles& GainedTitles() const { return _gainedTitles; }
    Titles& GainedTitles() { return _gainedTitles; }
    void SetGainedTitles(Titles titles) { _gainedTitles = std::move(titles); }
    Title GainedNamedTitle() const { return _gainedNamedTitle; }
    void SetGainedNamedTitle(Title title) { _gainedNamedTitle = title; }
    // A new game: not played, every gained score 0, no title earned.
    void ResetRunState();

private:
    friend struct SaveFileAccess;

    std::int32_t _chapter;
    std::int32_t _episode;
    TextWrapper _titleTextsWrapper;
    mutable std::optional<LanguageTexts> _titleTexts;
    TextWrapper _introTextsWrapper;
    mutable std::optional<LanguageTexts> _introTexts;
    std::vector<NarrativeScene> _scenes;
    std::int32_t _requiredNumberOfCharacters;
    std::vector<Character*> _requiredNamedCharacters;
    bool _hasBeenPlayed = false;
    Titles _gainedTitles;
    Title _gainedNamedTitle = Title::None;
    Mood _musicMood;
    std::int32_t _musicIntensity;
};

} // namespace turf
