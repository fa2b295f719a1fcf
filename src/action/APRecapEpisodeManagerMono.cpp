/*
 * Fills one episode's entry with its texts. InstantiateEpisode ties the entry to an episode and
 * writes the texts at once, and the language subscription rewrites them through the same
 * OnLanguageChange. The earned title takes a separate path: the owner passes it to
 * UpdateTitleText.
 */
#include "action/APRecapEpisodeManagerMono.h"

#include "action/ActionTexts.h"
#include "core/NarrativeEpisode.h"
#include "game/IGameData.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "shell/IShellGameState.h"
#include "shell/ReadingTextMono.h"

namespace turf {

APRecapEpisodeManagerMono::APRecapEpisodeManagerMono(Node& owner)
    : Component(owner), _episodeText(&owner.Require<Label>("EpisodeText")),
      _episodeTitle(&owner.Require<Label>("EpisodeTitle")),
      _episodeIntro(&owner.Require<Label>("EpisodeIntro")) {}

void APRecapEpisodeManagerMono::InstantiateEpisode(IGameData& gameData, IShellGameState& shellGame,
                                                   NarrativeEpisode& episode) {
    // Both are plain pointers, not owned, so the game data and the episode must outlive the
    // entry's use of them.
    m_gameData = &gameData;
    m_episode = &episode;
    m_languageChanged = shellGame.LanguageChanged().Subscribe([this] { OnLanguageChange(); });
    OnLanguageChange();
}

void APRecapEpisodeManagerMono::OnLanguageChange() {
    // The two pointers are set together, so this one check also covers m_gameData.
    if (!m_episode) {
        return;
    }
    const Language language = m_gameData->Language();
    _episodeText->SetText(TextIn(m_episode->TitleTexts(), language));
    _episodeIntro->SetText(TextIn(m_episode->IntroTexts(), language));
    // The introduction is read: fitted at the player's text size with its new words.
    ReadingTextMono::RefitUnder(Owner());
}

void APRecapEpisodeManagerMono::UpdateTitleText(Title episodeTitle) {
    // The enum's name is the key into the game texts. An entry without game data shows an empty
    // title, as None does.
    _episodeTitle->SetText(
        episodeTitle == Title::None || !m_gameData
            ? std::string{}
            : TextOrEmpty(m_gameData->GameTexts(), EnumName(episodeTitle), m_gameData->Language()));
}

} // namespace turf
