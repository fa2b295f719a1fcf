#pragma once

#include "core/Mood.h"
#include "game/GameAuthoredValues.h"
#include "game/ICalendarRows.h"
#include "game/IGameData.h"
#include "game/IManagerSwitcher.h"
#include "game/IMusicTrack.h"
#include "game/MusicEvent.h"
#include "game/SaveNotice.h"
#include "game/SaveSOStateWrapper.h"
#include "game/SaveStateManager.h"
#include "game/StoryLog.h"

#include <memory>
#include <string>
#include <vector>

namespace turf {

// The one game-state object of the run: the game in progress, the save file, the four music tracks
// and the screen switch broadcast. Created before any screen; the shell then attaches the screens'
// flow nodes and the calendar and calls OnFirstFrame once every screen exists.
class GameManagerMono final : public IGameData {
public:
    static constexpr const char* MOOD_PARAMETER = "Mood";
    static constexpr const char* INTENSITY_PARAMETER = "Intensity";

    // Creates the save store and the content snapshot, subscribes to the music requests, makes the four
    // music tracks (none plays yet), keeps the screen awake and sets up a new game. Throws
    // std::invalid_argument when the content cannot start a game (no text table, containers or
    // episodes, or a first episode without a first choice).
    GameManagerMono(GameAuthoredValues values, GameServices services);
    ~GameManagerMono() override;
    GameManagerMono(const GameManagerMono&) = delete;
    GameManagerMono& operator=(const GameManagerMono&) = delete;

    // IGameData
    const GameText& GameTexts() const override { return *m_values.gameTexts; }
    turf::Language Language() const override { return _language; }
    void SetLanguage(turf::Language language) override { _language = language; }
    PlayerResources& Resources() override { return _resources; }
    void SetResources(const PlayerResources& resources) override { _resources = resources; }
    PlayerTags& Tags() override { return *_tags; }
    void SetTags(PlayerTags tags) override { _tags = std::make_unique<PlayerTags>(std::move(tags)); }
    turf::Titles& Titles() override { return *_titles; }
    void SetTitles(turf::Titles titles) override {
        _titles = std::make_unique<turf::Titles>(std::move(titles));
    }
    std::vector<Character*>& Characters() override { return *_characters; }
    void SetCharacters(std::vector<Character*> characters) override {
        _characters = std::make_unique<std::vector<Character*>>(std::move(characters));
    }
    std::vector<Character*>& EpisodeSelectedCharacters() override { return _episodeSelectedCharacters; }
    void SetEpisodeSelectedCharacters(std::vector<Character*> characters) override {
        _episodeSelectedCharacters = std::move(characters);
    }
    std::vector<Mission>& Missions() override { return *_missions; }
    void SetMissions(std::vector<Mission>& missions) override { _missions = &missions; }
    const std::vector<NarrativeEpisode*>& EpisodesList() const override { return *_episodesList; }
    void SetEpisodesList(const std::vector<NarrativeEpisode*>& episodes) override {
        _episodesList = &episodes;
    }
    NarrativeEpisode* CurrentEpisode() const override { return _currentEpisode; }
    void SetCurrentEpisode(NarrativeEpisode* episode) override { _currentEpisode = episode; }
    NarrativeEpisode* PreviousEpisode() const override { return _previousEpisode; }
    void SetPreviousEpisode(NarrativeEpisode* episode) override { _previousEpisode = episode; }
    std::int32_t GameDay() const override { return _gameDay; }
    void SetGameDay(std::int32_t gameDay) override { _gameDay = gameDay; }
    bool IsNextMPPhaseActive() const override { return _isNextMPPhaseActive; }
    void SetIsNextMPPhaseActive(bool active) override { _isNextMPPhaseActive = active; }
    bool HasAnyResourceReachedZero() const override { return _hasAnyResourceReachedZero; }
    void SetHasAnyResourceReachedZero(bool reached) override { _hasAnyResourceReachedZero = reached; }
    bool IsGameLoaded() const override { return _isGameLoaded; }
    void SetIsGameLoaded(bool loaded) override { _isGameLoaded = loaded; }
    turf::SavingManager SavingManager() const override { return _savingManager; }

    Event<>& LanguageChanged() override { return m_languageChanged; }
    Event<>& GameReset() override { return m_gameReset; }
    Event<>& GameLoaded() override { return m_gameLoaded; }
    Event<const std::string&>& SaveFileProblem() override { return m_saveFileProblem; }

    void ResetGame() override;
    FileResult SaveGame(turf::SavingManager manager) override;
    FileResult LoadGame() override;
    void CleanData() override;
    FileResult DeleteSaves() override { return _saveManager->DeleteSaves(); }

    // What the player must be told about the saved game: a damaged save (and which copy the game went
    // on from), a data folder that cannot be written. Raised alongside SaveFileProblem.
    Event<const SaveNotice&>& SaveNotices() { return m_saveNotices; }

    // The screen switch broadcast: the named flow node activates its screen, every other deactivates.
    Event<IManagerSwitcher*>& ManagerChanged() { return m_managerChanged; }

    // A new game in place: starting resources (same record), starting game day, every episode unplayed,
    // the starting roster, the first episode, fresh tags and titles, no previous episode, every
    // character back to its starting statistics.
    void SetupGame();
    // Sets the language, then raises LanguageChanged.
    void ChangeLanguage(turf::Language language);
    // Raises ManagerChanged with `manager`.
    void OnManagerChanged(IManagerSwitcher* manager);
    // Stops the other tracks and starts the requested one (the action-phase track only when it is not
    // already playing).
    void OnEventChanged(MusicEvent musicEvent);
    // Sets the action-phase track's "Mood" to mood - 1 and "Intensity" to intensity.
    void OnParametersChanged(Mood mood, int intensity);

    // Once every screen exists: the starting screen becomes the only active one, every text is filled,
    // and past the tutorial weeks the tutorial layer is switched off.
    void OnFirstFrame();

    // The screens the game starts at and resumes at.
    void SetFlowNodes(IManagerSwitcher* startingManager, IManagerSwitcher* MPIntroManager,
                      IManagerSwitcher* MPMainManager, IManagerSwitcher* APRecapManager);
    // The planning screen's calendar, whose row count goes into the save file.
    void SetCalendar(ICalendarRows* calendar) { m_MPCalendarManager = calendar; }
    void SetTutorialLayer(ITutorialLayer* tutorialLayer) { _tutorialManager = tutorialLayer; }

    // The calendar's row count (kept here while no calendar is attached).
    int NumberOfRows() const;
    void SetNumberOfRows(int numberOfRows);

    std::int32_t StartingGameDay() const { return _startingGameDay; }
    const PlayerResources& StartingResources() const { return _startingResources; }
    CharactersContainer& AllCharacters() const { return *m_values.charactersContainer; }
    EpisodesContainer& AllEpisodes() const { return *m_values.episodesContainer; }
    SaveStateManager& SaveManager() { return *_saveManager; }
    SaveSOStateWrapper& SoWrapper() { return *_soWrapper; }
    // What the player has read and chosen in this game (emptied by a new game, read from a save).
    StoryLog& Story() { return m_storyLog; }
    MissionsGenerator* Generator() const { return m_values.generator; }
    std::vector<TutorialMissions>* TutorialWeeks() const { return m_values.tutorialWeeks; }
    // The track of `musicEvent` (MM, MP, AP, GI); nullptr for any other.
    IMusicTrack* Track(MusicEvent musicEvent) const;

private:
    friend class SaveStateManager;

    // Keeps a copy the game could not use next to it ("SaveGame.damaged-1.json", …) so that nothing
    // is lost: renamed when the game did not use it, copied when it did (it stays the save until the
    // next save point). Returns what went wrong, if anything.
    std::string PutAside(const std::filesystem::path& path, bool wasUsed);
    void Tell(SaveNotice::Kind kind, const std::string& detail);

    GameAuthoredValues m_values;
    GameServices m_services;

    turf::Language _language;
    PlayerResources _resources;
    std::unique_ptr<PlayerTags> _tags;
    std::unique_ptr<turf::Titles> _titles;
    std::unique_ptr<std::vector<Character*>> _characters;
    std::vector<Character*> _episodeSelectedCharacters;
    // Missions read from a save (and before any week is planned) live here.
    std::vector<Mission> m_ownMissions;
    std::vector<Mission>* _missions = &m_ownMissions;
    const std::vector<NarrativeEpisode*>* _episodesList = nullptr;
    NarrativeEpisode* _currentEpisode = nullptr;
    NarrativeEpisode* _previousEpisode = nullptr;
    std::int32_t _gameDay;
    bool _isNextMPPhaseActive = false;
    bool _hasAnyResourceReachedZero = false;
    bool _isGameLoaded = false;
    turf::SavingManager _savingManager = turf::SavingManager::None;

    PlayerResources _startingResources;
    std::int32_t _startingGameDay;
    IManagerSwitcher* _startingManager = nullptr;
    IManagerSwitcher* m_MPIntroManager = nullptr;
    IManagerSwitcher* m_MPMainManager = nullptr;
    IManagerSwitcher* m_APRecapManager = nullptr;
    ICalendarRows* m_MPCalendarManager = nullptr;
    int m_numberOfRows = 0;
    ITutorialLayer* _tutorialManager = nullptr;

    std::unique_ptr<SaveStateManager> _saveManager;
    std::unique_ptr<SaveSOStateWrapper> _soWrapper;
    StoryLog m_storyLog;

    std::unique_ptr<IMusicTrack> m_MMInstance;
    std::unique_ptr<IMusicTrack> m_MPInstance;
    std::unique_ptr<IMusicTrack> m_APInstance;
    std::unique_ptr<IMusicTrack> m_GIInstance;
    Subscription m_musicChangedSubscription;
    Subscription m_parametersChangedSubscription;

    Event<> m_languageChanged;
    Event<> m_gameReset;
    Event<> m_gameLoaded;
    Event<const std::string&> m_saveFileProblem;
    Event<const SaveNotice&> m_saveNotices;
    Event<IManagerSwitcher*> m_managerChanged;
};

} // namespace turf
