#include "game/GameManagerMono.h"

#include "game/MusicChangerMono.h"
#include "game/TutorialMessageBoard.h"

#include <stdexcept>
#include <tuple>

namespace turf {

namespace {

// The chapter whose episodes end the story: a game saved there resumes at the chapter recap.
constexpr std::int32_t LAST_CHAPTER = 7;

bool IsResumable(turf::SavingManager savePoint) {
    switch (savePoint) {
    case turf::SavingManager::MPMain:
    case turf::SavingManager::MPRecap:
    case turf::SavingManager::APRecap:
    case turf::SavingManager::APMain:
        return true;
    default:
        return false;
    }
}

void CheckCanStartAGame(const GameAuthoredValues& values) {
    if (values.gameTexts == nullptr) {
        throw std::invalid_argument("the game state needs the text table");
    }
    if (values.charactersContainer == nullptr || values.episodesContainer == nullptr) {
        throw std::invalid_argument("the game state needs the characters and the episodes");
    }
    const auto& episodes = values.episodesContainer->Episodes();
    if (episodes.empty()) {
        throw std::invalid_argument("a new game needs at least one episode");
    }
    const NarrativeEpisode& first = *episodes.front();
    if (first.Scenes().empty() || first.Scenes().front().Choices().empty()) {
        throw std::invalid_argument("a new game needs a first choice in the first scene of episode " +
                                    std::to_string(first.Chapter()) + "." + std::to_string(first.Episode()) +
                                    ": its tag changes list every story tag");
    }
    for (const Character* character : values.startingCharacters) {
        if (character == nullptr) {
            throw std::invalid_argument("a starting character is missing");
        }
    }
}

} // namespace

GameManagerMono::GameManagerMono(GameAuthoredValues values, GameServices services)
    : m_values((CheckCanStartAGame(values), std::move(values))), m_services(std::move(services)),
      _language(m_values.language), _resources(0, 0, 0), _tags(std::make_unique<PlayerTags>(0)),
      _titles(std::make_unique<turf::Titles>()), _characters(std::make_unique<std::vector<Character*>>()),
      _gameDay(m_values.gameDay), _startingResources(m_values.startingResources),
      _startingGameDay(m_values.gameDay), _tutorialManager(m_services.tutorialLayer) {
    // 1-2: the save store and the snapshot of the content's state.
    _saveManager = std::make_unique<SaveStateManager>(*this, m_services.fileSystem, m_services.dataDirectory);
    _soWrapper = std::make_unique<SaveSOStateWrapper>(m_values.charactersContainer->Characters(),
                                                      m_values.episodesContainer->Episodes(), *this);
    // 4: the music requests of every screen.
    m_musicChangedSubscription = MusicChangerMono::MusicChanged().Subscribe(
        [this](MusicEvent musicEvent) { OnEventChanged(musicEvent); });
    m_parametersChangedSubscription = MusicChangerMono::ParametersChanged().Subscribe(
        [this](Mood mood, int intensity) { OnParametersChanged(mood, intensity); });
    // 5: the four tracks, silent until a screen asks for one.
    m_MMInstance = m_services.musicTracks.CreateTrack(m_values.MMEvent);
    m_MPInstance = m_services.musicTracks.CreateTrack(m_values.MPEvent);
    m_APInstance = m_services.musicTracks.CreateTrack(m_values.APEvent);
    m_GIInstance = m_services.musicTracks.CreateTrack(m_values.GIEvent);
    // 7-8.
    if (m_services.device != nullptr) {
        m_services.device->KeepScreenAwake();
    }
    SetupGame();
}

GameManagerMono::~GameManagerMono() {
    m_musicChangedSubscription.Reset();
    m_parametersChangedSubscription.Reset();
}

void GameManagerMono::SetupGame() {
    _resources.UpdateResources(_startingResources);
    _hasAnyResourceReachedZero = false;
    _gameDay = _startingGameDay;
    _episodesList = &m_values.episodesContainer->Episodes();
    for (NarrativeEpisode* episode : *_episodesList) {
        episode->SetHasBeenPlayed(false);
        episode->GainedTitles().ResetValues();
        episode->SetGainedNamedTitle(Title::None);
    }
    _characters = std::make_unique<std::vector<Character*>>(m_values.startingCharacters);
    _currentEpisode = _episodesList->front();
    const auto& firstChoice = _currentEpisode->Scenes().front().Choices().front();
    _tags = std::make_unique<PlayerTags>(static_cast<std::int32_t>(firstChoice.TagsModifiers().size()));
    _titles = std::make_unique<turf::Titles>();
    _previousEpisode = nullptr;
    m_values.charactersContainer->ResetStats();
    m_storyLog.Clear();
}

void GameManagerMono::ResetGame() {
    // The new game starts even when the old saves stay; the player hears that they did.
    if (FileResult deleted = _saveManager->DeleteSaves(); !deleted) {
        m_saveFileProblem.Raise(deleted.error);
        // The old game stays on disk and the new one cannot be kept: the player plays on, told.
        Tell(SaveNotice::Kind::CannotWrite, "the old saved game could not be deleted: " + deleted.error);
    }
    SetupGame();
    // The new game's first episode is played without a character selection before it: the old
    // game's party (its trained statistics, characters the new roster does not hold) must not be
    // tested against its choices.
    _episodeSelectedCharacters.clear();
    m_gameReset.Raise();
    if (_gameDay < 0 && _tutorialManager != nullptr) {
        _tutorialManager->ResetTutorials();
    }
}

FileResult GameManagerMono::SaveGame(turf::SavingManager manager) {
    if (manager == turf::SavingManager::MPMain || manager == turf::SavingManager::APMain) {
        return FileResult::Ok();
    }
    _isGameLoaded = false;
    _savingManager = manager;
    FileResult result = _saveManager->SaveGame(manager);
    if (!result) {
        m_saveFileProblem.Raise(result.error);
        Tell(SaveNotice::Kind::CannotWrite, result.error);
    }
    return result;
}

void GameManagerMono::Tell(SaveNotice::Kind kind, const std::string& detail) {
    m_saveNotices.Raise(SaveNotice{kind, detail});
}

std::string GameManagerMono::PutAside(const std::filesystem::path& path, bool wasUsed) {
    const std::filesystem::path folder = path.parent_path();
    const std::string stem = path.stem().string();
    for (int n = 1; n < 1000; ++n) {
        const std::filesystem::path aside = folder / (stem + ".damaged-" + std::to_string(n) + ".json");
        if (m_services.fileSystem.Exists(aside)) {
            continue;
        }
        FileResult kept;
        if (wasUsed) {
            std::string text;
            kept = m_services.fileSystem.ReadWhole(path, text);
            if (kept) {
                kept = m_services.fileSystem.WriteAtomic(aside, text);
            }
        } else {
            kept = m_services.fileSystem.Rename(path, aside);
        }
        return kept ? std::string() : kept.error;
    }
    return path.string() + ": too many damaged copies are already kept aside";
}

FileResult GameManagerMono::LoadGame() {
    // A copy that names no save point cannot be resumed anywhere: it must not pass for one that can
    // because an earlier game of this run left its save point behind.
    const turf::SavingManager savePointBefore = _savingManager;
    _savingManager = turf::SavingManager::None;
    SaveStateManager::LoadResult loaded = _saveManager->LoadGame();
    using State = SaveStateManager::CopyReport::State;
    using Source = SaveStateManager::LoadResult::Source;
    if (loaded.source != Source::None && !IsResumable(_savingManager)) {
        // A save of "{}", or one that lost its save point: nothing in it to continue.
        SaveStateManager::CopyReport& used = loaded.source == Source::Save ? loaded.save : loaded.backup;
        const std::filesystem::path& file =
            loaded.source == Source::Save ? _saveManager->Path() : _saveManager->BackupPath();
        used.state = State::Invalid;
        used.error = file.string() + ": no save point to continue from";
        loaded.error += (loaded.error.empty() ? "" : "; ") + used.error;
        loaded.source = Source::None;
        // Whatever the copy held is undone: the game is the new one it was before the load.
        SetupGame();
        PlayerResources::ResourcesUpdated().Raise();
    }
    if (loaded.source == Source::None) {
        _savingManager = savePointBefore;
    }

    // Every copy that was not whole is kept aside; one that could not be used at all no longer
    // stands in the way of the next save.
    const auto damaged = [](const SaveStateManager::CopyReport& copy) {
        return copy.state != State::Missing && copy.state != State::Sound;
    };
    std::string asideProblems;
    for (const auto& [copy, file, source] :
         {std::tuple{&loaded.save, &_saveManager->Path(), Source::Save},
          std::tuple{&loaded.backup, &_saveManager->BackupPath(), Source::Backup}}) {
        if (damaged(*copy)) {
            if (std::string problem = PutAside(*file, loaded.source == source); !problem.empty()) {
                asideProblems += "; " + problem;
            }
        }
    }

    if (loaded.source == Source::None) {
        if (loaded.error.empty()) {
            return FileResult::Ok(); // no save at all: nothing to continue, nothing to say
        }
        const std::string detail = loaded.error + asideProblems;
        m_saveFileProblem.Raise(detail);
        Tell(SaveNotice::Kind::NothingLoaded, detail);
        return FileResult::Fail(detail);
    }
    if (loaded.UsedDamagedCopy()) {
        Tell(SaveNotice::Kind::DamagedCopyUsed, loaded.error + asideProblems);
    } else if (loaded.source == Source::Backup && damaged(loaded.save)) {
        Tell(SaveNotice::Kind::BackupUsed, loaded.error + asideProblems);
    }
    // The stored amounts were put in place as they were read, without a word to the screens that show
    // them: the resources bar must show the loaded game, not the one before it.
    PlayerResources::ResourcesUpdated().Raise();
    m_gameLoaded.Raise();
    _isGameLoaded = true;
    // A screen the shell has not attached is no place to resume at: the menu stays.
    auto resumeAt = [this](IManagerSwitcher* manager) {
        if (manager != nullptr) {
            OnManagerChanged(manager);
        }
    };
    switch (_savingManager) {
    case turf::SavingManager::MPMain:
        resumeAt(m_MPMainManager);
        break;
    case turf::SavingManager::MPRecap:
    case turf::SavingManager::APRecap:
        resumeAt(m_APRecapManager);
        break;
    case turf::SavingManager::APMain:
        if (_currentEpisode != nullptr && _currentEpisode->Chapter() != LAST_CHAPTER &&
            _isNextMPPhaseActive) {
            resumeAt(m_MPIntroManager);
        } else {
            resumeAt(m_APRecapManager);
        }
        break;
    default:
        break;
    }
    if (_gameDay >= 0) {
        TutorialMessageBoard::CallTutorialWindow(TutorialMessageBoard::TUTORIAL_OFF);
    }
    // Continued from the backup: the game goes on, and the text says what was wrong with the save.
    return {true, loaded.error};
}

void GameManagerMono::CleanData() {
    if (FileResult deleted = _saveManager->DeleteSaves(); !deleted) {
        m_saveFileProblem.Raise(deleted.error);
    }
    m_gameReset.Raise();
    if (_tutorialManager != nullptr) {
        _tutorialManager->ResetTutorials();
    }
}

void GameManagerMono::ChangeLanguage(turf::Language language) {
    _language = language;
    m_languageChanged.Raise();
}

void GameManagerMono::OnManagerChanged(IManagerSwitcher* manager) {
    m_managerChanged.Raise(manager);
}

IMusicTrack* GameManagerMono::Track(MusicEvent musicEvent) const {
    switch (musicEvent) {
    case MusicEvent::MM:
        return m_MMInstance.get();
    case MusicEvent::MP:
        return m_MPInstance.get();
    case MusicEvent::AP:
        return m_APInstance.get();
    case MusicEvent::GI:
        return m_GIInstance.get();
    default:
        return nullptr;
    }
}

void GameManagerMono::OnEventChanged(MusicEvent musicEvent) {
    auto stop = [](const std::unique_ptr<IMusicTrack>& track) {
        if (track) {
            track->Stop();
        }
    };
    auto start = [](const std::unique_ptr<IMusicTrack>& track) {
        if (track) {
            track->Start();
        }
    };
    switch (musicEvent) {
    case MusicEvent::MM:
        stop(m_MPInstance), stop(m_APInstance), stop(m_GIInstance);
        start(m_MMInstance);
        break;
    case MusicEvent::MP:
        stop(m_MMInstance), stop(m_APInstance), stop(m_GIInstance);
        start(m_MPInstance);
        break;
    case MusicEvent::AP:
        stop(m_MMInstance), stop(m_MPInstance), stop(m_GIInstance);
        // The action-phase track runs on through the recap, the selection and the episodes.
        if (m_APInstance && !m_APInstance->IsPlaying()) {
            m_APInstance->Start();
        }
        break;
    case MusicEvent::GI:
        stop(m_MPInstance), stop(m_APInstance), stop(m_MMInstance);
        start(m_GIInstance);
        break;
    default:
        break;
    }
}

void GameManagerMono::OnParametersChanged(Mood mood, int intensity) {
    if (!m_APInstance) {
        return;
    }
    m_APInstance->SetParameter(MOOD_PARAMETER, static_cast<float>(static_cast<int>(mood) - 1));
    m_APInstance->SetParameter(INTENSITY_PARAMETER, static_cast<float>(intensity));
}

void GameManagerMono::OnFirstFrame() {
    OnManagerChanged(_startingManager);
    m_languageChanged.Raise();
    if (_gameDay >= 0) {
        TutorialMessageBoard::CallTutorialWindow(TutorialMessageBoard::TUTORIAL_OFF);
    }
}

void GameManagerMono::SetFlowNodes(IManagerSwitcher* startingManager, IManagerSwitcher* MPIntroManager,
                                   IManagerSwitcher* MPMainManager, IManagerSwitcher* APRecapManager) {
    _startingManager = startingManager;
    m_MPIntroManager = MPIntroManager;
    m_MPMainManager = MPMainManager;
    m_APRecapManager = APRecapManager;
}

int GameManagerMono::NumberOfRows() const {
    return m_MPCalendarManager != nullptr ? m_MPCalendarManager->NumberOfRows() : m_numberOfRows;
}

void GameManagerMono::SetNumberOfRows(int numberOfRows) {
    m_numberOfRows = numberOfRows;
    if (m_MPCalendarManager != nullptr) {
        m_MPCalendarManager->SetNumberOfRows(numberOfRows);
    }
}

} // namespace turf
