/*
 * Moves the run state held by characters and episodes into a flat snapshot and back. On saving,
 * OnSerializingMethod reads the game into the member lists and ToData turns them into plain names
 * and numbers. On loading, CheckAgainstContent has to accept the stored snapshot first; then
 * OnDeserializingMethod, Fill and OnDeserializedMethod run in that order. Statistics, played flags
 * and titles carry no key: entry i belongs to the character or episode at position i.
 */
#include "game/SaveSOStateWrapper.h"

#include "game/IGameData.h"

#include <algorithm>

namespace turf {

namespace {

// The name is compared exactly and the first match wins. Null means no such character, which
// CheckAgainstContent reports as an error and OnDeserializedMethod skips.
Character* FindCharacter(const std::vector<Character*>& characters, const std::string& name) {
    for (Character* character : characters) {
        if (character->CharacterData().Name() == name) {
            return character;
        }
    }
    return nullptr;
}

// Both numbers have to match, since an episode number alone may recur in another chapter. Null is
// a normal answer for the stored pair 0 and 0 when the content has no such episode.
NarrativeEpisode* FindEpisode(const std::vector<NarrativeEpisode*>& episodes, std::int32_t chapter,
                              std::int32_t episode) {
    for (NarrativeEpisode* candidate : episodes) {
        if (candidate->Chapter() == chapter && candidate->Episode() == episode) {
            return candidate;
        }
    }
    return nullptr;
}

// Copies by position up to the shorter of the two lists, so neither is read past its end. Slots
// without a wrapper keep the value a new Stats starts with.
SaveFileData::Stats StatsData(const Statistics& stats) {
    SaveFileData::Stats data;
    for (std::size_t i = 0; i < data.values.size() && i < stats.StatWrappers().size(); ++i) {
        data.values[i] = stats.StatWrappers()[i].Value();
    }
    return data;
}

SaveFileData::TitleScores TitlesData(const Titles& titles) {
    SaveFileData::TitleScores data;
    for (std::size_t i = 0; i < data.values.size() && i < titles.TitleWrappers().size(); ++i) {
        data.values[i] = titles.TitleWrappers()[i].Value();
    }
    return data;
}

} // namespace

// Keeps references to the two content lists and the game data, not copies, so all three must
// outlive this object. Reordering the lists between saving and loading would hand the stored
// values to the wrong owners.
SaveSOStateWrapper::SaveSOStateWrapper(const std::vector<Character*>& characters,
                                       const std::vector<NarrativeEpisode*>& narrativeEpisodes,
                                       IGameData& gameData)
    : _characters(characters), _narrativeEpisodes(narrativeEpisodes), _gameData(gameData) {}

void SaveSOStateWrapper::OnSerializingMethod() {
    // The lists below grow by push_back, so the last snapshot has to go first. Without this, a
    // second save with 5 characters would hold 10 statistics, the 5 old ones in front, and those
    // are the ones a load would take.
    OnDeserializingMethod();
    const NarrativeEpisode* current = _gameData.CurrentEpisode();
    // No current episode is stored as chapter 0, episode 0; the previous episode below is stored
    // the same way.
    _currentChapter = current ? current->Chapter() : 0;
    _currentEpisode = current ? current->Episode() : 0;
    const NarrativeEpisode* previous = _gameData.PreviousEpisode();
    _previousChapter = previous ? previous->Chapter() : 0;
    _previousEpisode = previous ? previous->Episode() : 0;
    // The roster comes from the game data and is stored by name, because it is a selection with an
    // order of its own. The loop after it goes over the whole content list, so characters outside
    // the roster keep their statistics too.
    for (const Character* character : _gameData.Characters()) {
        _playingCharacters.push_back(character->CharacterData().Name());
    }
    for (const Character* character : _characters) {
        _charactersStats.push_back(character->CharacterData().Stats());
    }
    // One entry goes into each of the three lists per episode, played or not, which keeps index i
    // of all three on the same episode.
    for (const NarrativeEpisode* episode : _narrativeEpisodes) {
        _haveBeenPlayed.push_back(episode->HasBeenPlayed());
        _gainedTitles.push_back(episode->GainedTitles());
        _gainedNamedTitles.push_back(episode->GainedNamedTitle());
    }
}

void SaveSOStateWrapper::OnDeserializingMethod() {
    _playingCharacters.clear();
    _charactersStats.clear();
    _haveBeenPlayed.clear();
    _gainedTitles.clear();
    _gainedNamedTitles.clear();
}

std::string SaveSOStateWrapper::CheckAgainstContent(const SaveFileData::Snapshot& stored) const {
    // Builds the message for a list that is too short, for example "/_soWrapper/_haveBeenPlayed:
    // 11 entries for the 12 episodes of the game".
    auto shorter = [](const char* member, std::size_t stored, std::size_t content, const char* what) {
        return "/_soWrapper/" + std::string(member) + ": " + std::to_string(stored) + " entries for the " +
               std::to_string(content) + " " + what + " of the game";
    };
    // Only a shorter list is refused, here and in the three checks below. A longer one passes, and
    // OnDeserializedMethod ignores the entries beyond the content.
    if (stored.charactersStats.size() < _characters.size()) {
        return shorter("_charactersStats", stored.charactersStats.size(), _characters.size(), "characters");
    }
    if (stored.haveBeenPlayed.size() < _narrativeEpisodes.size()) {
        return shorter("_haveBeenPlayed", stored.haveBeenPlayed.size(), _narrativeEpisodes.size(),
                       "episodes");
    }
    if (stored.gainedTitles.size() < _narrativeEpisodes.size()) {
        return shorter("_gainedTitles", stored.gainedTitles.size(), _narrativeEpisodes.size(), "episodes");
    }
    if (stored.gainedNamedTitles.size() < _narrativeEpisodes.size()) {
        return shorter("_gainedNamedTitles", stored.gainedNamedTitles.size(), _narrativeEpisodes.size(),
                       "episodes");
    }
    for (std::size_t i = 0; i < stored.playingCharacters.size(); ++i) {
        if (FindCharacter(_characters, stored.playingCharacters[i]) == nullptr) {
            return "/_soWrapper/_playingCharacters/" + std::to_string(i) + ": no character is called \"" +
                   stored.playingCharacters[i] + "\"";
        }
    }
    // Compares each name with those before it, so the later of two equal names is reported: for A,
    // B, A the message points to index 2. Without this check the same character object would enter
    // the roster twice.
    for (std::size_t i = 0; i < stored.playingCharacters.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (stored.playingCharacters[j] == stored.playingCharacters[i]) {
                return "/_soWrapper/_playingCharacters/" + std::to_string(i) + ": \"" +
                       stored.playingCharacters[i] + "\" is in the roster twice";
            }
        }
    }
    // No previous episode is stored as 0 and 0; anything else must be an episode of the game.
    if ((stored.previousChapter != 0 || stored.previousEpisode != 0) &&
        FindEpisode(_narrativeEpisodes, stored.previousChapter, stored.previousEpisode) == nullptr) {
        return "/_soWrapper/_previousChapter: the game has no episode " +
               std::to_string(stored.previousEpisode) + " in chapter " +
               std::to_string(stored.previousChapter);
    }
    // Unlike the previous episode, the current one gets no exception for 0 and 0: the pair must
    // name an episode of the content, or the continued game would have no place to go on from.
    if (FindEpisode(_narrativeEpisodes, stored.currentChapter, stored.currentEpisode) == nullptr) {
        return "/_soWrapper/_currentChapter: the game has no episode " +
               std::to_string(stored.currentEpisode) + " in chapter " + std::to_string(stored.currentChapter);
    }
    return {};
}

// Reads the member lists, not the game, so it gives the state as of the last OnSerializingMethod
// or Fill. Changes made in the game since then are not in it.
SaveFileData::Snapshot SaveSOStateWrapper::ToData() const {
    SaveFileData::Snapshot data;
    data.currentChapter = _currentChapter;
    data.currentEpisode = _currentEpisode;
    data.previousChapter = _previousChapter;
    data.previousEpisode = _previousEpisode;
    data.playingCharacters = _playingCharacters;
    for (const Statistics& stats : _charactersStats) {
        data.charactersStats.push_back(StatsData(stats));
    }
    data.haveBeenPlayed = _haveBeenPlayed;
    for (const Titles& titles : _gainedTitles) {
        data.gainedTitles.push_back(TitlesData(titles));
    }
    for (Title title : _gainedNamedTitles) {
        // Stored as the plain number of the enumeration, which Fill casts back. Renumbering Title
        // would therefore change the meaning of saves already written.
        data.gainedNamedTitles.push_back(static_cast<int>(title));
    }
    return data;
}

// Changes this object alone; the game sees nothing until OnDeserializedMethod runs. The roster and
// the played flags are assigned, but statistics and titles are appended, so the lists must have
// been emptied by OnDeserializingMethod.
void SaveSOStateWrapper::Fill(const SaveFileData::Snapshot& stored) {
    _currentChapter = stored.currentChapter;
    _currentEpisode = stored.currentEpisode;
    _previousChapter = stored.previousChapter;
    _previousEpisode = stored.previousEpisode;
    _playingCharacters = stored.playingCharacters;
    for (const SaveFileData::Stats& stats : stored.charactersStats) {
        const auto& v = stats.values;
        // The values are passed in the order StatsData wrote them. The constructor's parameters
        // must therefore follow the order of StatWrappers, or a save and load would swap
        // statistics; the titles below depend on the same match.
        _charactersStats.emplace_back(v[0], v[1], v[2], v[3], v[4], v[5]);
    }
    _haveBeenPlayed = stored.haveBeenPlayed;
    for (const SaveFileData::TitleScores& titles : stored.gainedTitles) {
        const auto& v = titles.values;
        _gainedTitles.emplace_back(v[0], v[1], v[2], v[3]);
    }
    for (int title : stored.gainedNamedTitles) {
        _gainedNamedTitles.push_back(static_cast<Title>(title));
    }
}

void SaveSOStateWrapper::OnDeserializedMethod() {
    _gameData.SetCurrentEpisode(FindEpisode(_narrativeEpisodes, _currentChapter, _currentEpisode));
    // A stored 0 and 0 finds nothing unless the content has such an episode, and the null then
    // tells the game that there is no previous episode.
    _gameData.SetPreviousEpisode(FindEpisode(_narrativeEpisodes, _previousChapter, _previousEpisode));
    std::vector<Character*> roster;
    // The roster is rebuilt in its stored order with pointers to the content's own characters. An
    // unknown name is left out rather than passed on as null.
    for (const std::string& name : _playingCharacters) {
        if (Character* character = FindCharacter(_characters, name)) {
            roster.push_back(character);
        }
    }
    _gameData.SetCharacters(std::move(roster));
    // Goes by position over the content, so characters outside the roster get their statistics
    // back as well.
    for (std::size_t i = 0; i < _characters.size() && i < _charactersStats.size(); ++i) {
        _characters[i]->CharacterData().SetStats(_charactersStats[i]);
    }
    // Each list is tested for its own length, because they are stored separately and may differ.
    // An episode without an entry keeps the value it has.
    for (std::size_t j = 0; j < _narrativeEpisodes.size(); ++j) {
        if (j < _haveBeenPlayed.size()) {
            _narrativeEpisodes[j]->SetHasBeenPlayed(_haveBeenPlayed[j]);
        }
        if (j < _gainedTitles.size()) {
            _narrativeEpisodes[j]->SetGainedTitles(_gainedTitles[j]);
        }
        if (j < _gainedNamedTitles.size()) {
            _narrativeEpisodes[j]->SetGainedNamedTitle(_gainedNamedTitles[j]);
        }
    }
}

} // namespace turf
