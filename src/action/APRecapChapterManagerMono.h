#pragma once

#include "core/Event.h"
#include "platform/ui/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace turf {

class APRecapEpisodeManagerMono;
class Button;
class IGameData;
class IShellGameState;
class Label;
class LayoutGroup;
class NarrativeEpisode;
class Node;
class Picture;
class ScrollView;

// One chapter page of the recap: the chapter's picture and heading, the arrows to the pages beside
// it and the scrolled list of the chapter's episodes.
class APRecapChapterManagerMono : public Component {
public:
    // Layout parts under the node: "RightButton", "LeftButton", "Heading", "ChapterPicture", and the
    // scroll view "EpisodesView" whose content "Episodes" lists the entries (a vertical layout).
    // makeEntry builds one entry's tree from its template.
    APRecapChapterManagerMono(Node& owner, IGameData& gameData, IShellGameState& shellGame,
                              std::vector<std::string> chapterPictures,
                              std::function<std::unique_ptr<Node>()> makeEntry);
    ~APRecapChapterManagerMono() override;

    // Makes this the page of chapter `chapterNumber`: its picture, its name "Chapter n", its place
    // (n - 1) page widths to the right, its heading; chapter 1 has no left arrow.
    void CreateChapter(int chapterNumber);
    // Adds an entry for the episode at the end of the list, named "Episode n".
    APRecapEpisodeManagerMono& CreateEpisode(NarrativeEpisode& episode);
    void OnLanguageChange();
    // Fits the list to its shown entries and scrolls to its end (the newest in view); shows the right
    // arrow when asked. Returns the list's height.
    float UpdateChapterEpisodesAndButton(bool isRightSwipeActive);

    int ChapterNumber() const { return m_chapterNumber; }
    int NumberOfEpisodes() const { return m_numberOfEpisodes; }
    Node& EpisodesContainer() const { return *_episodesContainer; }
    ScrollView& EpisodesView() const { return *m_scrollView; }

    // An arrow was pressed: true for the right one. Shared by every page.
    static Event<bool>& ChapterSwiped();

private:
    Button* _rightButton;
    Button* _leftButton;
    Label* m_heading;
    Node* _episodesContainer;
    ScrollView* m_scrollView;
    Picture* m_chapterPicture;
    std::vector<std::string> m_chapterPictures;
    LayoutGroup* m_listLayout;
    std::function<std::unique_ptr<Node>()> m_makeEntry;
    IGameData& m_gameData;
    int m_chapterNumber = 0;
    int m_numberOfEpisodes = 0;
    Subscription m_languageChanged;
};

} // namespace turf
