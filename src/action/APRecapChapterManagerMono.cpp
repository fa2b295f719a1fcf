/*
 * Builds and maintains one chapter's page of the recap. CreateChapter must come before the page is
 * shown, since the heading, picture and position follow from its number. CreateEpisode then
 * appends entries, and UpdateChapterEpisodesAndButton is called once entries have been switched on
 * or off, because it measures the active ones. Arrow taps don't move anything here: they go out
 * through one static event, and its subscriber slides the container that holds the pages.
 */
#include "action/APRecapChapterManagerMono.h"

#include "action/APRecapEpisodeManagerMono.h"
#include "action/ActionTexts.h"
#include "game/ChapterRecapRules.h"
#include "game/IGameData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScrollView.h"
#include "shell/IShellGameState.h"

#include <stdexcept>

namespace turf {

APRecapChapterManagerMono::APRecapChapterManagerMono(Node& owner, IGameData& gameData,
                                                     IShellGameState& shellGame,
                                                     std::vector<std::string> chapterPictures,
                                                     std::function<std::unique_ptr<Node>()> makeEntry)
    : Component(owner), _rightButton(&owner.Require<Button>("RightButton")),
      _leftButton(&owner.Require<Button>("LeftButton")), m_heading(&owner.Require<Label>("Heading")),
      _episodesContainer(&owner.Require("Episodes")),
      m_scrollView(&owner.Require<ScrollView>("EpisodesView")),
      m_chapterPicture(&owner.Require<Picture>("ChapterPicture")),
      m_chapterPictures(std::move(chapterPictures)), m_listLayout(_episodesContainer->Get<LayoutGroup>()),
      m_makeEntry(std::move(makeEntry)), m_gameData(gameData) {
    // UpdateChapterEpisodesAndButton reads padding and spacing through this pointer without a
    // check, so a missing layout has to stop construction here.
    if (!m_listLayout) {
        throw std::runtime_error(_episodesContainer->Path() + ": the episodes list needs a vertical layout");
    }
    m_languageChanged = shellGame.LanguageChanged().Subscribe([this] { OnLanguageChange(); });
    _rightButton->AddTapHandler([] { ChapterSwiped().Raise(true); });
    _leftButton->AddTapHandler([] { ChapterSwiped().Raise(false); });
}

APRecapChapterManagerMono::~APRecapChapterManagerMono() = default;

void APRecapChapterManagerMono::CreateChapter(int chapterNumber) {
    const std::size_t index = static_cast<std::size_t>(chapterNumber - 1);
    // The lower bound matters because 0 or a negative number wraps to a huge index in the cast.
    // Chapter 1 takes picture 0; a chapter beyond the list keeps the sprite the page already had.
    if (chapterNumber >= 1 && index < m_chapterPictures.size()) {
        m_chapterPicture->SetSprite(m_chapterPictures[index]);
    }
    m_numberOfEpisodes = 0;
    Owner().SetName("Chapter " + std::to_string(chapterNumber));
    const Vec2 position = Owner().Rect().AnchoredPosition();
    // Chapter 1 sits at x = 0 and chapter 3 at two page widths; y stays as laid out.
    Owner().Rect().SetAnchoredPosition(
        {(static_cast<float>(chapterNumber) - 1.0f) * ChapterRecapRules::PAGE_WIDTH, position.y});
    // Set before the heading is written, because OnLanguageChange reads it.
    m_chapterNumber = chapterNumber;
    OnLanguageChange();
    if (chapterNumber == 1) {
        _leftButton->Owner().SetActive(false);
    }
}

// The container owns the new node, so the returned reference is valid while that node lives. The
// entry has no texts until its InstantiateEpisode is called.
APRecapEpisodeManagerMono& APRecapChapterManagerMono::CreateEpisode(NarrativeEpisode& episode) {
    std::unique_ptr<Node> made = m_makeEntry();
    made->SetName("Episode " + std::to_string(episode.Episode()));
    Node& node = _episodesContainer->AddChild(std::move(made));
    auto& entry = node.Add<APRecapEpisodeManagerMono>();
    // Counts hidden entries too, unlike the height below.
    ++m_numberOfEpisodes;
    return entry;
}

void APRecapChapterManagerMono::OnLanguageChange() {
    m_heading->SetText(ChapterHeading(m_gameData.GameTexts(), m_gameData.Language(), m_chapterNumber));
}

float APRecapChapterManagerMono::UpdateChapterEpisodesAndButton(bool isRightSwipeActive) {
    // Each shown entry adds its height plus one spacing: with top padding 10, spacing 5 and two
    // entries of 100, the list is 10 + 105 + 105 = 220 high. Hidden entries add nothing.
    float height = m_listLayout->Padding().top;
    for (const auto& child : _episodesContainer->Children()) {
        if (child->ActiveSelf()) {
            height += m_listLayout->Spacing() + child->Rect().Size().y;
        }
    }
    _episodesContainer->Rect().SetHeight(height);
    m_scrollView->SetVerticalNormalizedPosition(0.0f);
    _rightButton->Owner().SetActive(isRightSwipeActive);
    return height;
}

// The local static is built on first use, so a listener can subscribe before any page exists.
Event<bool>& APRecapChapterManagerMono::ChapterSwiped() {
    static Event<bool> event;
    return event;
}

} // namespace turf
