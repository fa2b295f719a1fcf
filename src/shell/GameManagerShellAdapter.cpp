/*
 * Passes the shell's calls on to the game manager, which owns the state and the events. The one
 * thing kept here is the target of the latest screen switch, recorded by a subscription made in
 * the constructor. The game manager is held by reference and must outlive the adapter.
 */
#include "shell/GameManagerShellAdapter.h"

#include "game/GameManagerMono.h"

namespace turf {

GameManagerShellAdapter::GameManagerShellAdapter(GameManagerMono& game) : m_game(game) {
    // If a node reacts to a switch to A by starting one to B, this already holds B when the
    // remaining nodes hear of A.
    m_switches = m_game.ManagerChanged().Subscribe([this](IManagerSwitcher* target) { m_latest = target; });
}

const GameText& GameManagerShellAdapter::GameTexts() const {
    return m_game.GameTexts();
}
turf::Language GameManagerShellAdapter::Language() const {
    return m_game.Language();
}
void GameManagerShellAdapter::SetLanguage(turf::Language language) {
    m_game.SetLanguage(language);
}
Event<>& GameManagerShellAdapter::LanguageChanged() {
    return m_game.LanguageChanged();
}
const PlayerResources& GameManagerShellAdapter::Resources() const {
    return m_game.Resources();
}
bool GameManagerShellAdapter::DoesAnySaveExists() const {
    return m_game.SaveManager().DoesAnySaveExists();
}
void GameManagerShellAdapter::ResetGame() {
    m_game.ResetGame();
}
// A failure has already been told through SaveFileProblem.
void GameManagerShellAdapter::LoadGame() {
    (void)m_game.LoadGame();
}
Event<const std::string&>& GameManagerShellAdapter::SaveFileProblem() {
    return m_game.SaveFileProblem();
}
Event<const SaveNotice&>& GameManagerShellAdapter::SaveNotices() {
    return m_game.SaveNotices();
}
void GameManagerShellAdapter::OnManagerChanged(IManagerSwitcher* manager) {
    // The latest target is not set here but by the event handler, which also catches switches
    // started directly on the game.
    m_game.OnManagerChanged(manager);
}
Event<IManagerSwitcher*>& GameManagerShellAdapter::ManagerChanged() {
    return m_game.ManagerChanged();
}

void GameManagerShellAdapter::OnFirstFrame(IManagerSwitcher* startingManager,
                                           IManagerSwitcher* MPIntroManager, IManagerSwitcher* MPMainManager,
                                           IManagerSwitcher* APRecapManager) {
    // The flow nodes go in first, since the first frame chooses its starting screen with them.
    m_game.SetFlowNodes(startingManager, MPIntroManager, MPMainManager, APRecapManager);
    m_game.OnFirstFrame();
}

} // namespace turf
