#pragma once

#include "core/Character.h"
#include "core/NarrativeEpisode.h"
#include "core/Statistics.h"
#include "core/Title.h"
#include "core/Titles.h"
#include "game/SaveFileData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace turf {

class IGameData;

// The part of a saved game that lives in the content objects: the roster by name, every character's
// statistics, every episode's played flag and gained titles, and the current and previous episode.
// Characters and episodes are matched with the content by position, so a save needs the same content,
// in the same order, to be read back.
class SaveSOStateWrapper {
public:
    SaveSOStateWrapper(const std::vector<Character*>& characters,
                       const std::vector<NarrativeEpisode*>& narrativeEpisodes, IGameData& gameData);
    SaveSOStateWrapper(const SaveSOStateWrapper&) = delete;
    SaveSOStateWrapper& operator=(const SaveSOStateWrapper&) = delete;

    // Takes the snapshot from the game in progress, just before it is written.
    void OnSerializingMethod();
    // Empties the five stored lists, just before a stored snapshot is filled in.
    void OnDeserializingMethod();
    // Puts the filled-in snapshot into the game: current and previous episode, roster, every
    // character's statistics and every episode's run state. Only run after CheckAgainstContent passed.
    void OnDeserializedMethod();

    // Why a stored snapshot cannot be put into this game (lists shorter than the content, a roster name
    // or a current episode the content lacks), naming the member; empty when it fits.
    std::string CheckAgainstContent(const SaveFileData::Snapshot& stored) const;
    // The stored values, as written to or read from the file.
    SaveFileData::Snapshot ToData() const;
    void Fill(const SaveFileData::Snapshot& stored);

    std::int32_t CurrentChapter() const { return _currentChapter; }
    std::int32_t CurrentEpisode() const { return _currentEpisode; }
    std::int32_t PreviousChapter() const { return _previousChapter; }
    std::int32_t PreviousEpisode() const { return _previousEpisode; }
    const std::vector<std::string>& PlayingCharacters() const { return _playingCharacters; }
    const std::vector<Statistics>& CharactersStats() const { return _charactersStats; }
    const std::vector<bool>& HaveBeenPlayed() const { return _haveBeenPlayed; }
    const std::vector<Titles>& GainedTitles() const { return _gainedTitles; }
    const std::vector<Title>& GainedNamedTitles() const { return _gainedNamedTitles; }

private:
    std::int32_t _currentChapter = 0;
    std::int32_t _currentEpisode = 0;
    std::int32_t _previousChapter = 0;
    std::int32_t _previousEpisode = 0;
    std::vector<std::string> _playingCharacters;
    std::vector<Statistics> _charactersStats;
    std::vector<bool> _haveBeenPlayed;
    std::vector<Titles> _gainedTitles;
    std::vector<Title> _gainedNamedTitles;

    const std::vector<Character*>& _characters;
    const std::vector<NarrativeEpisode*>& _narrativeEpisodes;
    IGameData& _gameData;
};

} // namespace turf
