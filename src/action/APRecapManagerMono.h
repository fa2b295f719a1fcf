#pragma once

#include "core/Event.h"
#include "game/MusicChangerMono.h"
#include "platform/ui/Component.h"
#include "shell/IManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace turf {

class Animator;
class APRecapChapterManagerMono;
class APRecapEpisodeManagerMono;
class IGameData;
class Node;

// The chapter recap, the way into every episode: the story so far as chapter pages side by side,
// each listing the chapter's played episodes (and the next one to play) with their titles,
// introductions and the titles earned. The current chapter's page is in view when it opens, the
// arrows page through the chapters reached, and the play button sits on the next episode's entry.
// Opening it sets the action-phase music to the next episode's mood and saves the game.
//
// A page change slides the pages to the page asked for: quick taps on an arrow go one page further
// each, never past the first page or the current chapter, and always end on a whole page.
class APRecapManagerMono : public Component, public IManager {
public:
    struct Parts {
        // Holds the pages side by side; its horizontal position chooses the page in view.
        Node* chaptersContainer = nullptr;
        // The play button (the flow node's continue button), moved onto the next episode's entry.
        Node* playButton = nullptr;
        double swipeAnimationDuration = 0.5;
        // Build one page (its controller attached) and one entry's tree.
        std::function<APRecapChapterManagerMono&(Node& container)> makePage;
        // Starts loading the pictures of the screen the play button leads to, while the recap shows.
        std::function<void()> preloadNext;
    };

    // Builds a page per chapter and an entry per episode of the game's episode list.
    APRecapManagerMono(Node& owner, IGameData& game, IShellGameState& shellGame, Animator& animator,
                       std::optional<MusicChangerMono> musicChanger, Parts parts);
    ~APRecapManagerMono() override;

    IShellGameState& GameData() const override { return m_shellGame; }
    void ActivateManager(bool isActive) override;
    // Slides one page to the right or left, within the chapters reached.
    void OnChapterSwipe(bool isRightDirection);
    // Lists the played episodes and the next one, puts the current chapter in view and the play
    // button on the next episode, and saves the game.
    void UpdateCanvas();

    const std::vector<APRecapChapterManagerMono*>& Chapters() const { return _chapters; }
    const std::vector<APRecapEpisodeManagerMono*>& Episodes() const { return _episodes; }
    // The page the pages slide to (or rest on), from 1.
    int PageInView() const { return m_page; }

private:
    IGameData& m_game;
    IShellGameState& m_shellGame;
    Animator& m_animator;
    std::optional<MusicChangerMono> _musicChanger;
    Parts m_parts;
    std::vector<APRecapChapterManagerMono*> _chapters;
    std::vector<APRecapEpisodeManagerMono*> _episodes;
    int m_page = 1;
    int m_reachedChapter = 1;
    Subscription m_chapterSwiped;
};

} // namespace turf
