/*
 * Runs the recap screen over pages and entries built once in the constructor. Each activation
 * refreshes them through UpdateCanvas, which works out how far the player has come and places the
 * container. Swipes then change m_page within m_reachedChapter, the two values that UpdateCanvas
 * and OnChapterSwipe share.
 */
#include "action/APRecapManagerMono.h"

#include "action/APRecapChapterManagerMono.h"
#include "action/APRecapEpisodeManagerMono.h"
#include "core/NarrativeEpisode.h"
#include "game/ChapterRecapRules.h"
#include "game/IGameData.h"
#include "platform/anim/Animator.h"
#include "platform/anim/NodeTweens.h"
#include "platform/ui/Node.h"
#include "shell/ScreenDisplay.h"

#include <algorithm>

namespace turf {

APRecapManagerMono::APRecapManagerMono(Node& owner, IGameData& game, IShellGameState& shellGame,
                                       Animator& animator, std::optional<MusicChangerMono> musicChanger,
                                       Parts parts)
    : Component(owner), m_game(game), m_shellGame(shellGame), m_animator(animator),
      _musicChanger(std::move(musicChanger)), m_parts(std::move(parts)) {
    m_chapterSwiped = APRecapChapterManagerMono::ChapterSwiped().Subscribe(
        [this](bool isRightDirection) { OnChapterSwipe(isRightDirection); });
    for (NarrativeEpisode* episode : m_game.EpisodesList()) {
        // Adds pages until the episode's chapter has one: chapters 1, 1, 2 create page 1, nothing,
        // then page 2. The entry goes on the last page, so the list must be in chapter order, with
        // chapters counted from 1.
        while (static_cast<int>(_chapters.size()) < episode->Chapter()) {
            APRecapChapterManagerMono& page = m_parts.makePage(*m_parts.chaptersContainer);
            page.CreateChapter(static_cast<int>(_chapters.size()) + 1);
            _chapters.push_back(&page);
        }
        APRecapEpisodeManagerMono& entry = _chapters.back()->CreateEpisode(*episode);
        entry.InstantiateEpisode(m_game, m_shellGame, *episode);
        entry.Owner().SetActive(false);
        // Kept in the order of the episode list, because UpdateCanvas pairs entries and episodes
        // by index.
        _episodes.push_back(&entry);
    }
}

// The slide dies with the pages' container.
APRecapManagerMono::~APRecapManagerMono() = default;

void APRecapManagerMono::ActivateManager(bool isActive) {
    if (isActive) {
        if (_musicChanger) {
            // With no current episode the parameters stay as they were, but the music event still
            // changes.
            if (const NarrativeEpisode* current = m_game.CurrentEpisode()) {
                _musicChanger->ChangeMusicParameters(current->MusicMood(), current->MusicIntensity());
            }
            _musicChanger->ChangeMusicEvent();
        }
        // Filled before the screen is displayed, so it appears with its pages already in place.
        UpdateCanvas();
    }
    ShowDisplay(Owner(), isActive);
    if (isActive && m_parts.preloadNext) {
        m_parts.preloadNext();
    }
}

void APRecapManagerMono::UpdateCanvas() {
    const std::vector<NarrativeEpisode*>& list = m_game.EpisodesList();
    const NarrativeEpisode* current = m_game.CurrentEpisode();
    const std::vector<bool> listed = ChapterRecapRules::ListedEpisodes(list, current);
    APRecapEpisodeManagerMono* currentEntry = nullptr;
    for (std::size_t i = 0; i < _episodes.size() && i < list.size(); ++i) {
        _episodes[i]->UpdateTitleText(list[i]->GainedNamedTitle());
        // Must precede the page updates below, which measure the entries that are active.
        _episodes[i]->Owner().SetActive(listed[i]);
        if (list[i] == current) {
            currentEntry = _episodes[i];
        }
    }
    // Capped at the pages that exist; with no pages it is 0, and m_page below still starts at 1.
    m_reachedChapter =
        std::min(ChapterRecapRules::CurrentChapter(current), static_cast<int>(_chapters.size()));
    for (std::size_t i = 0; i < _chapters.size(); ++i) {
        const int chapter = static_cast<int>(i) + 1;
        // Pages past the current chapter cannot be reached: they are not drawn either.
        _chapters[i]->Owner().SetActive(chapter <= m_reachedChapter);
        // With chapter 3 reached, pages 1 and 2 get a right arrow and page 3 does not.
        _chapters[i]->UpdateChapterEpisodesAndButton(chapter < m_reachedChapter);
    }
    m_page = std::max(1, m_reachedChapter);
    RectTransform& container = m_parts.chaptersContainer->Rect();
    // A slide still running would go on moving the container away from the position set next.
    m_animator.KillAll(&container);
    container.SetAnchoredPosition(
        {ChapterRecapRules::ContainerPositionFor(m_page), container.AnchoredPosition().y});

    // The button moves under the current episode's entry. With no such entry it keeps its old
    // parent and is hidden.
    if (Node* play = m_parts.playButton) {
        if (currentEntry) {
            play->SetParent(currentEntry->Owner());
        }
        play->SetActive(currentEntry != nullptr);
    }
    m_game.SaveGame(SavingManager::APRecap);
}

void APRecapManagerMono::OnChapterSwipe(bool isRightDirection) {
    // The target page changes before the slide runs, so a second tap during the slide counts from
    // the target: from page 1 with 3 reached, two quick right taps lead to page 3.
    m_page = ChapterRecapRules::SwipedPage(m_page, isRightDirection, m_reachedChapter);
    // A new slide takes over from a running one, from wherever the pages are now.
    MoveAnchoredX(m_animator, m_parts.chaptersContainer->Rect(),
                  ChapterRecapRules::ContainerPositionFor(m_page), m_parts.swipeAnimationDuration);
}

} // namespace turf
