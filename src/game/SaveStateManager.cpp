/*
 * Turns the running game into a save file and back, keeping a save and a backup on disk. Saving
 * goes from Capture through SaveFileFormat::Write to SaveGame, which writes a temporary file and
 * swaps it in by renames. Loading goes from Examine, which grades a file without touching the
 * game, through LoadGame's choice between the two copies to Apply, which changes the game. Apply
 * makes no checks of its own, so its data must have been through Examine. SaveGame uses Examine
 * too, to decide whether the present save may become the backup.
 */
#include "game/SaveStateManager.h"

#include "game/GameManagerMono.h"
#include "game/SaveFileAccessDefinition.h"
#include "game/SaveFileFormat.h"
#include "generation/MissionsGenerator.h"

#include <memory>
#include <set>

namespace turf {

namespace {

// Stops at the shorter of the two lists; an amount without a wrapper keeps the value a new
// Resources starts with.
SaveFileData::Resources ResourcesData(const PlayerResources& resources) {
    SaveFileData::Resources data;
    for (std::size_t i = 0; i < data.amounts.size() && i < resources.ResourceWrappers().size(); ++i) {
        data.amounts[i] = resources.ResourceWrappers()[i].Amount();
    }
    return data;
}

// The inverse of ResourcesData: the three amounts go back in wrapper order, so the constructor
// must take them in that same order.
PlayerResources ResourcesFrom(const SaveFileData::Resources& data) {
    return PlayerResources(data.amounts[0], data.amounts[1], data.amounts[2]);
}

SaveFileData::Stats StatsData(const Statistics& stats) {
    SaveFileData::Stats data;
    for (std::size_t i = 0; i < data.values.size() && i < stats.StatWrappers().size(); ++i) {
        data.values[i] = stats.StatWrappers()[i].Value();
    }
    return data;
}

// A template, so that it takes whatever list type RequiredStats returns, for a mission type as
// well as for a mission. Order and duplicates are kept, and StatsFrom brings both back.
template <typename StatList>
std::vector<int> StatNumbers(const StatList& stats) {
    std::vector<int> numbers;
    for (Statistic stat : stats) {
        numbers.push_back(static_cast<int>(stat));
    }
    return numbers;
}

std::vector<Statistic> StatsFrom(const std::vector<int>& numbers) {
    std::vector<Statistic> stats;
    for (int number : numbers) {
        stats.push_back(static_cast<Statistic>(number));
    }
    return stats;
}

// Copies values and names and keeps no pointer into the mission, so the result stays valid when
// the calendar changes. Types and characters are written out with their numbers, which lets
// MissionFrom rebuild them without looking anything up.
SaveFileData::Mission MissionData(const Mission& mission) {
    SaveFileData::Mission data;
    data.isTraining = mission.IsTraining;
    data.isAccomplished = mission.IsAccomplished;
    data.reward = ResourcesData(mission.Reward());
    data.cost = ResourcesData(mission.Cost());
    data.notIssuedCost = ResourcesData(mission.NotIssuedCost());
    for (const MissionType* type : mission.Types()) {
        data.types.push_back(
            {type->Name(), static_cast<int>(type->Category()), StatNumbers(type->RequiredStats())});
    }
    data.maxCharacters = mission.MaxCharacters();
    data.difficulty = mission.Difficulty();
    data.duration = mission.Duration();
    data.manpower = mission.Manpower();
    for (const CharacterData* character : mission.Characters()) {
        // These are the statistics of the record the mission holds. The characters of the content
        // have theirs saved separately, in the soWrapper part.
        data.characters.push_back({character->Name(), StatsData(character->Stats())});
    }
    data.daysOccupied = static_cast<int>(mission.DaysOccupied());
    data.startingDay = mission.StartingDay();
    data.row = mission.Row();
    data.requiredStats = StatNumbers(mission.RequiredStats());
    return data;
}

// A mission read back holds records of its own: its types have no descriptions and its characters are
// not the roster's; its days are assigned again when the calendar places it.
Mission MissionFrom(const SaveFileData::Mission& data) {
    // The type list starts empty and is filled by AdoptType below, which takes ownership of each
    // type made here; AdoptCharacter does the same for the characters. The mission thus depends on
    // no object outside itself.
    Mission mission(ResourcesFrom(data.reward), ResourcesFrom(data.cost), ResourcesFrom(data.notIssuedCost),
                    {}, data.maxCharacters, data.difficulty, data.duration, data.manpower, data.startingDay,
                    data.row);
    mission.IsTraining = data.isTraining;
    mission.IsAccomplished = data.isAccomplished;
    for (const SaveFileData::MissionType& storedType : data.types) {
        auto type = std::make_unique<MissionType>();
        SaveFileAccess::FillType(*type, storedType.name, static_cast<TypeCategory>(storedType.category),
                                 StatsFrom(storedType.requiredStats));
        mission.AdoptType(std::move(type));
    }
    for (const SaveFileData::Character& storedCharacter : data.characters) {
        auto character = std::make_unique<CharacterData>();
        SaveFileAccess::SetName(*character, storedCharacter.name);
        const auto& v = storedCharacter.stats.values;
        character->SetStats(Statistics(v[0], v[1], v[2], v[3], v[4], v[5]));
        mission.AdoptCharacter(std::move(character));
    }
    // The required statistics are taken from the file as they were saved, not worked out again
    // from the types, and are set once types and characters are in place.
    SaveFileAccess::SetRequiredStats(mission, StatsFrom(data.requiredStats));
    return mission;
}

} // namespace

// The names are joined as strings, with no separator put in between, so it has to come from
// SAVE_FILE and BACKUP_FILE or from the end of the directory.
SaveStateManager::SaveStateManager(GameManagerMono& gameManager, IFileSystem& fileSystem,
                                   const std::filesystem::path& dataDirectory)
    : _gameManager(gameManager), m_fileSystem(fileSystem), _path(dataDirectory.string() + SAVE_FILE),
      _backupPath(dataDirectory.string() + BACKUP_FILE) {}

bool SaveStateManager::DoesSaveFileExists() const {
    return m_fileSystem.Exists(_path);
}

bool SaveStateManager::DoesBackupFileExists() const {
    return m_fileSystem.Exists(_backupPath);
}

// Fills every member it handles, even with an empty list, so that a later read can take an absent
// member as a sign of damage. It also overwrites the snapshot inside the game's SoWrapper, which
// is why it must not run between that wrapper's Fill and OnDeserializedMethod.
SaveFileData SaveStateManager::Capture() {
    GameManagerMono& game = _gameManager;
    SaveFileData data;
    data.numberOfRows = game.NumberOfRows();
    data.resources = ResourcesData(game.Resources());
    std::vector<std::pair<int, int>> tags;
    for (const auto& [tag, value] : game.Tags().Dict()) {
        tags.emplace_back(tag, value);
    }
    data.tags = std::move(tags);
    SaveFileData::TitleScores titles;
    for (std::size_t i = 0; i < titles.values.size() && i < game.Titles().TitleWrappers().size(); ++i) {
        titles.values[i] = game.Titles().TitleWrappers()[i].Value();
    }
    data.titles = titles;
    std::vector<SaveFileData::Mission> missions;
    for (const Mission& mission : game.Missions()) {
        missions.push_back(MissionData(mission));
    }
    data.missions = std::move(missions);
    data.gameDay = game.GameDay();
    data.isNextMPPhaseActive = game.IsNextMPPhaseActive();
    data.hasAnyResourceReachedZero = game.HasAnyResourceReachedZero();
    data.savingManager = static_cast<std::int32_t>(game.SavingManager());
    // The wrapper has to take its snapshot first: ToData copies what it holds and would otherwise
    // return the state of the last save or load.
    game.SoWrapper().OnSerializingMethod();
    data.soWrapper = game.SoWrapper().ToData();
    std::vector<SaveFileData::LoggedEpisode> log;
    // Only finished episodes are in this list, so the scenes of an episode still being played are
    // not part of the saved log.
    for (const StoryLog::Episode& episode : game.Story().Finished()) {
        SaveFileData::LoggedEpisode logged{episode.chapter, episode.episode, {}};
        for (const StoryLog::Entry& entry : episode.entries) {
            logged.scenes.emplace_back(entry.sceneID, entry.choice);
        }
        log.push_back(std::move(logged));
    }
    data.storyLog = std::move(log);
    return data;
}

std::string SaveStateManager::ComposeText() {
    return SaveFileFormat::Write(Capture());
}

// Success can come with text: the result is then true and its message holds the notes collected on
// the way, joined by "; ". Callers must test the flag and not whether the message is empty.
FileResult SaveStateManager::SaveGame(SavingManager /*manager*/) {
    // The whole text is built in memory before any file is touched, so the renames below never
    // wait on the game's state.
    const std::string text = ComposeText();
    // The temporary file and the set-aside backup lie in the save's own folder, so the renames
    // stay within one file system and need not copy any content.
    const std::filesystem::path temp = _path.string() + ".tmp";
    const std::filesystem::path older = _backupPath.string() + ".old";
    // A bare file name has an empty parent path; "." then names the working folder, so that there
    // is a folder to sync.
    const std::filesystem::path folder = _path.parent_path().empty() ? "." : _path.parent_path();
    std::string notes;
    auto note = [&notes](const std::string& text) {
        notes += (notes.empty() ? "" : "; ") + text;
    };

    // The save about to be replaced becomes the backup, unless it is damaged: a damaged save never
    // pushes out a sound backup. One that cannot be read is kept as the backup all the same (renaming
    // needs no reading), and the report says so.
    bool rotate = false;
    if (DoesSaveFileExists()) {
        // Examine needs somewhere to put the data, but here only its verdict counts. The running
        // game is not affected.
        SaveFileData ignored;
        const CopyReport previous = Examine(_path, ignored);
        // An Invalid, Incomplete or Altered save is not rotated. It stays under its name until the
        // new save is renamed over it, and the backup is not moved at all.
        rotate =
            previous.state == CopyReport::State::Sound || previous.state == CopyReport::State::Unreadable;
        if (previous.state == CopyReport::State::Unreadable) {
            note("the save before could not be read to check it (" + previous.error +
                 "), and was kept as the backup unchecked");
        } else if (!rotate) {
            note("the save before was damaged (" + previous.error +
                 ") and was replaced; the backup was kept");
        }
    }
    // True only when the backup has to make room. Without rotation it keeps its name, so there is
    // nothing to set aside, put back or delete later.
    const bool hadBackup = rotate && DoesBackupFileExists();

    // The order keeps a whole game under one of the two names at every moment, and any failure is
    // undone, so the files are either the old pair or the new one:
    //   1. the new text into "SaveGame.json.tmp", synced;
    //   2. the backup aside to "BackupSaveGame.json.old", the save to the backup;
    //   3. the new save into place; then the old backup is deleted and the folder synced.
    auto notSaved = [&](const std::string& error, const std::string& undo) {
        // By the time this runs any undo is already done, since its message is an argument of the
        // call. Removing the temporary file comes last and its outcome is not reported; the error
        // passed in is the one that matters.
        m_fileSystem.Remove(temp);
        std::string message = "the game could not be saved: " + error;
        message += undo.empty() ? "; the files are as they were" : "; " + undo;
        return FileResult::Fail(message);
    };
    // Puts the old pair back after step 2 or 3 failed; says what is on disk when that fails too.
    auto undoRotation = [&](bool saveMoved) -> std::string {
        std::string left;
        // The save must go back first, because it occupies the backup's name. Renaming the older
        // backup there before that would overwrite the game saved last. If this rename fails, the
        // function stops for the same reason and names where both games are.
        if (saveMoved) {
            if (FileResult back = m_fileSystem.Rename(_backupPath, _path); !back) {
                return "and the files could not be put back (" + back.error + "): the game before is in " +
                       _backupPath.filename().string() + ", the one before it in " +
                       older.filename().string();
            }
        }
        if (hadBackup) {
            if (FileResult back = m_fileSystem.Rename(older, _backupPath); !back) {
                return "and the backup could not be put back (" + back.error + "): it is in " +
                       older.filename().string();
            }
        }
        m_fileSystem.SyncFolder(folder);
        return {};
    };

    // Nothing has been renamed yet, so there is nothing to undo; a full disk, for example, ends
    // here with the old pair untouched.
    if (FileResult written = m_fileSystem.WriteSynced(temp, text); !written) {
        return notSaved(written.error, {});
    }
    if (hadBackup) {
        // If this rename fails, both files still have their names, so no undo is needed.
        if (FileResult aside = m_fileSystem.Rename(_backupPath, older); !aside) {
            return notSaved(aside.error, {});
        }
    }
    if (rotate) {
        if (FileResult moved = m_fileSystem.Rename(_path, _backupPath); !moved) {
            // The save has not moved, so false: only the backup set aside before, if there was
            // one, has to be put back.
            return notSaved(moved.error, undoRotation(false));
        }
    }
    // The new game takes the save's name here. When a damaged save was not rotated it still has
    // that name, so Rename must be able to replace an existing file. On failure without rotation,
    // the empty undo text rightly says that the files are as they were.
    if (FileResult placed = m_fileSystem.Rename(temp, _path); !placed) {
        return notSaved(placed.error, rotate ? undoRotation(true) : std::string());
    }
    // From here on the new save and its backup are in place, so a failure is noted but no longer
    // makes the result false.
    if (hadBackup) {
        if (FileResult removed = m_fileSystem.Remove(older); !removed) {
            note("the backup before could not be deleted (" + removed.error + ")");
        }
    }
    if (FileResult synced = m_fileSystem.SyncFolder(folder); !synced) {
        note("the game was saved, but " + synced.error + " (the save may not survive a power cut)");
    }
    return {true, notes};
}

// Grades one file and leaves the game unchanged. The data argument is written at the very end, for
// Sound, Altered and Incomplete copies; on Missing, Unreadable and Invalid it keeps what it had.
SaveStateManager::CopyReport SaveStateManager::Examine(const std::filesystem::path& path,
                                                       SaveFileData& data) const {
    using State = CopyReport::State;
    CopyReport report;
    // The report goes back as it was created. A missing file gets no error text, so LoadGame can
    // tell a first start from a failed read.
    if (!m_fileSystem.Exists(path)) {
        return report;
    }
    std::string text;
    if (FileResult read = m_fileSystem.ReadWhole(path, text); !read) {
        report.state = State::Unreadable;
        report.error = read.error;
        return report;
    }
    // Parsed into a local first, so that a text that fails halfway cannot leave the caller with
    // half a save.
    SaveFileData parsed;
    SaveFileFormat::ReadReport found;
    std::string problem;
    if (!SaveFileFormat::Read(text, parsed, problem, &found)) {
        report.state = State::Invalid;
        report.error = path.string() + ": " + problem;
        return report;
    }
    // Members the file lacks are passed over by this check, so an incomplete save can still fit
    // the content. One that does not fit is Invalid even when its checksum matches.
    problem = CheckAgainstContent(parsed);
    if (!problem.empty()) {
        report.state = State::Invalid;
        report.error = path.string() + ": " + problem;
        return report;
    }
    // Kept apart from the state because a file without a checksum can be Sound too: its state is
    // then Sound and verified is false.
    report.verified = found.checksum == SaveFileFormat::ChecksumState::Matches;
    // Missing members are tested before the checksum, so a file with both faults is Incomplete,
    // not Altered.
    if (!found.missingMembers.empty()) {
        report.state = State::Incomplete;
        report.missingMembers = found.missingMembers;
        std::string list;
        for (const std::string& member : found.missingMembers) {
            list += (list.empty() ? "\"" : ", \"") + member + "\"";
        }
        report.error = path.string() + ": members missing: " + list;
    } else if (found.checksum == SaveFileFormat::ChecksumState::Differs) {
        report.state = State::Altered;
        report.error =
            path.string() + ": the text does not match its checksum (damaged after it was written)";
    } else {
        report.state = State::Sound;
    }
    data = std::move(parsed);
    return report;
}

// A copy that is Usable without being Sound returns true and still fills error with what is wrong
// with it. The return value decides; error alone does not mean failure.
bool SaveStateManager::ReadChecked(const std::filesystem::path& path, SaveFileData& data,
                                   std::string& error) const {
    const CopyReport report = Examine(path, data);
    // Examine gives no text for a missing file, so the message is made here.
    if (report.state == CopyReport::State::Missing) {
        error = path.string() + ": no such file";
        return false;
    }
    error = report.error;
    return report.Usable();
}

// Returns the first mismatch found, as a JSON path with its reason, or an empty string. Members
// that are absent are skipped, since Examine reports those itself.
std::string SaveStateManager::CheckAgainstContent(const SaveFileData& data) const {
    const GameManagerMono& game = _gameManager;
    const CharactersContainer& characters = game.AllCharacters();
    if (data.tags) {
        // Every save holds every story tag, no more and no fewer: the first choice of the story lists
        // them all (a new game is sized from it).
        const auto& declared =
            game.AllEpisodes().Episodes().front()->Scenes().front().Choices().front().TagsModifiers();
        // A set, so that a repeated tag counts once. With declared tags 1, 2 and 3, a file holding
        // 1, 2 and 2 gives 2 seen tags and is refused, though it has three entries.
        std::set<int> seen;
        for (const auto& [tag, value] : *data.tags) {
            if (!declared.Contains(tag)) {
                return "/_tags/Dict/" + std::to_string(tag) + ": the story has no tag " + std::to_string(tag);
            }
            seen.insert(tag);
        }
        if (seen.size() != declared.size()) {
            return "/_tags/Dict: " + std::to_string(seen.size()) + " tags for the " +
                   std::to_string(declared.size()) + " tags of the story";
        }
    }
    if (data.missions) {
        // Without a generator or its type list there is nothing to compare with; types is then
        // null and the loop below skips the type names. The characters are checked either way.
        const MissionTypesList* types = game.Generator() ? game.Generator()->MissionTypeList() : nullptr;
        for (std::size_t i = 0; i < data.missions->size(); ++i) {
            const SaveFileData::Mission& mission = (*data.missions)[i];
            const std::string at = "/_missions/" + std::to_string(i);
            for (std::size_t t = 0; types != nullptr && t < mission.types.size(); ++t) {
                if (types->FindByName(mission.types[t].name) == nullptr) {
                    return at + "/Types/" + std::to_string(t) + "/_name: no mission type is called \"" +
                           mission.types[t].name + "\"";
                }
            }
            // The name must be known to the game even though MissionFrom makes a separate record
            // for it.
            for (std::size_t c = 0; c < mission.characters.size(); ++c) {
                if (characters.FindByName(mission.characters[c].name) == nullptr) {
                    return at + "/Characters/" + std::to_string(c) + "/_name: no character is called \"" +
                           mission.characters[c].name + "\"";
                }
            }
        }
    }
    if (data.soWrapper) {
        std::string problem = _gameManager.SoWrapper().CheckAgainstContent(*data.soWrapper);
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

// Examines the copies, chooses one, composes the message and applies the choice, in that order, so
// the game changes at most once and not at all when no copy can be used.
SaveStateManager::LoadResult SaveStateManager::LoadGame() {
    using State = CopyReport::State;
    LoadResult result;
    SaveFileData saveData;
    SaveFileData backupData;
    result.save = Examine(_path, saveData);
    // The backup is only read when the save is not sound: a sound save needs no second opinion.
    if (result.save.state != State::Sound) {
        result.backup = Examine(_backupPath, backupData);
    }
    const SaveFileData* chosen = nullptr;
    // A sound copy beats a damaged one, and between equals the save beats the backup because it is
    // newer. With an Altered save and a Sound backup the backup is taken; with an Altered save and
    // an Incomplete backup, the save.
    if (result.save.state == State::Sound) {
        result.source = LoadResult::Source::Save;
    } else if (result.backup.state == State::Sound) {
        result.source = LoadResult::Source::Backup;
    } else if (result.save.Usable()) {
        result.source = LoadResult::Source::Save;
    } else if (result.backup.Usable()) {
        result.source = LoadResult::Source::Backup;
    }
    if (result.source == LoadResult::Source::Save) {
        chosen = &saveData;
    } else if (result.source == LoadResult::Source::Backup) {
        chosen = &backupData;
    }

    // The save's error comes first, then the backup's. A backup that was not examined still has
    // its empty report and adds nothing.
    for (const CopyReport* copy : {&result.save, &result.backup}) {
        if (!copy->error.empty()) {
            result.error += (result.error.empty() ? "" : "; ") + copy->error;
        }
    }
    if (result.source == LoadResult::Source::None) {
        // Both files missing leaves the text empty: there was no game to load, which is not an
        // error. A missing save with a sound backup leaves it empty as well, and source then tells
        // which file was used.
        if (!result.error.empty()) {
            result.error = "no saved game could be read: " + result.error;
        }
    } else if (!result.error.empty()) {
        const bool damaged = result.UsedDamagedCopy();
        result.error += result.source == LoadResult::Source::Save
                            ? std::string("; continued from the save") +
                                  (damaged ? " as it is, for want of a sound copy" : "")
                            : std::string("; continued from the backup") +
                                  (damaged ? " as it is, for want of a sound copy" : "");
    }
    // Chosen points to one of the two local records, so it has to be applied before this function
    // returns.
    if (chosen != nullptr) {
        Apply(*chosen);
    }
    m_lastLoad = result;
    return result;
}

// An absent member leaves the game's present value alone, which is how an incomplete copy can
// still be used. The story log is the exception: it is replaced in any case.
void SaveStateManager::Apply(const SaveFileData& data) {
    GameManagerMono& game = _gameManager;
    if (data.numberOfRows) {
        game.SetNumberOfRows(*data.numberOfRows);
    }
    if (data.resources) {
        game._resources = ResourcesFrom(*data.resources); // the same record, refilled
    }
    if (data.tags) {
        for (const auto& [tag, value] : *data.tags) {
            // Sets tags one by one in the existing dictionary. That replaces the whole set only
            // because CheckAgainstContent made sure the file holds each declared tag.
            game.Tags().Dict().Set(tag, value);
        }
    }
    if (data.titles) {
        const auto& v = data.titles->values;
        game.Titles() = Titles(v[0], v[1], v[2], v[3]);
    }
    if (data.missions) {
        // Read into the game state's own list, so the authored tutorial weeks and the generator's last
        // week stay as they are and a second load does not pile up missions.
        game.m_ownMissions.clear();
        for (const SaveFileData::Mission& mission : *data.missions) {
            game.m_ownMissions.push_back(MissionFrom(mission));
        }
        // The game may have been pointing to another list of missions, so filling its own is not
        // enough: the pointer has to be moved to it.
        game._missions = &game.m_ownMissions;
    }
    if (data.gameDay) {
        game._gameDay = *data.gameDay;
    }
    if (data.isNextMPPhaseActive) {
        game._isNextMPPhaseActive = *data.isNextMPPhaseActive;
    }
    if (data.hasAnyResourceReachedZero) {
        game._hasAnyResourceReachedZero = *data.hasAnyResourceReachedZero;
    }
    if (data.savingManager) {
        game._savingManager = static_cast<SavingManager>(*data.savingManager);
    }
    if (data.soWrapper) {
        SaveSOStateWrapper& snapshot = game.SoWrapper();
        // The order is fixed: empty the lists, because Fill appends to some of them, then fill,
        // then hand the values to the game. A second load without the first call would leave the
        // earlier statistics in front and apply those.
        snapshot.OnDeserializingMethod();
        snapshot.Fill(*data.soWrapper);
        snapshot.OnDeserializedMethod();
    }
    // A save from before the log holds none: the log starts from the continued game on.
    std::vector<StoryLog::Episode> log;
    for (const SaveFileData::LoggedEpisode& logged : data.storyLog.value_or(std::vector<SaveFileData::LoggedEpisode>{})) {
        StoryLog::Episode episode{logged.chapter, logged.episode, {}};
        for (const auto& [scene, choice] : logged.scenes) {
            episode.entries.push_back({scene, choice});
        }
        log.push_back(std::move(episode));
    }
    // Runs with an empty list too, so finished episodes from a game played before this load do not
    // stay in the log.
    game.Story().SetFinished(std::move(log));
}

// Stops at the first file that cannot be deleted and leaves the rest. If the backup is refused,
// for example, the set-aside copy is gone but backup and save both remain, and the result is a
// failure.
FileResult SaveStateManager::DeleteSaves() {
    // The older copies go first: stopped at any point (killed, or a delete refused), what is left is
    // never older than the game the player had. A backup that cannot be deleted keeps the save too,
    // so that Continue does not bring back the older game alone.
    const std::filesystem::path older = _backupPath.string() + ".old";
    // The set-aside copy normally does not exist, so this loop relies on Remove treating a missing
    // file as a success.
    for (const std::filesystem::path* path : {&older, static_cast<const std::filesystem::path*>(&_backupPath),
                                              static_cast<const std::filesystem::path*>(&_path)}) {
        if (FileResult removed = m_fileSystem.Remove(*path); !removed) {
            return FileResult::Fail("the saved game could not be deleted: " + removed.error);
        }
    }
    // A write cut short may have left its temporary file; a new game leaves nothing behind.
    m_fileSystem.Remove(_path.string() + ".tmp");
    const std::filesystem::path folder = _path.parent_path().empty() ? "." : _path.parent_path();
    // The files are already removed at this point, so a failed sync is passed on as text in a
    // successful result.
    if (FileResult synced = m_fileSystem.SyncFolder(folder); !synced) {
        return {true, "the saved game was deleted, but " + synced.error};
    }
    return FileResult::Ok();
}

} // namespace turf
