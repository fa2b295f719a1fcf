#include "action/APStoryLogMono.h"

#include "game/IGameData.h"
#include "game/ReadingComfort.h"
#include "game/StoryLog.h"
#include "platform/anim/Animator.h"
#include "platform/anim/NodeTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Group.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace turf {

namespace {

// The window fades in this fast: no slide, so it suits reduced motion as it is.
constexpr double OPEN_FADE_SECONDS = 0.15;
// Room left under the last line.
constexpr float BOTTOM_PADDING = 40.0f;

std::string Caption(IGameData& game, const char* key, const char* english) {
    try {
        if (auto text = game.GameTexts().TextFor(key, game.Language())) {
            return *text;
        }
    } catch (const std::exception&) {
        // The English words stay (the content check names the missing key).
    }
    return english;
}

// Without the fonts at hand: an average glyph is about half as wide as the font size.
float EstimateHeight(const Label& label, float width) {
    const float size = label.FontSize();
    const float perLine = std::max(1.0f, width / (size * 0.5f));
    float lines = 0.0f;
    std::size_t start = 0;
    const std::string plain = label.PlainText();
    while (start <= plain.size()) {
        std::size_t end = plain.find('\n', start);
        if (end == std::string::npos) {
            end = plain.size();
        }
        lines += std::max(1.0f, std::ceil(static_cast<float>(end - start) / perLine));
        start = end + 1;
    }
    return lines * size * 1.25f * label.LineSpacing();
}

} // namespace

APStoryLogMono::APStoryLogMono(Node& owner, IGameData& game, StoryLog& log, Animator& animator,
                               ReadingComfort* comfort, Measure measure)
    : Component(owner), m_game(game), m_log(log), m_animator(animator), m_comfort(comfort),
      m_measure(std::move(measure)), m_window(&owner.Require("StoryLog")),
      m_scroll(&m_window->Require<ScrollView>("LogScroll")), m_content(&m_window->Require("LogContent")),
      m_text(&m_window->Require<Label>("LogText")), m_baseFontSize(m_text->FontSize()) {
    owner.Require<Button>("LogButton").AddTapHandler([this] { Open(); });
    m_window->Require<Button>("CloseButton").AddTapHandler([this] { Close(); });
    m_window->SetActive(false);
    m_languageChanged = m_game.LanguageChanged().Subscribe([this] {
        if (IsOpen()) {
            Refill();
        }
    });
    if (m_comfort != nullptr) {
        m_comfortChanged = m_comfort->Changed().Subscribe([this] {
            if (IsOpen()) {
                Refill();
            }
        });
    }
}

APStoryLogMono::~APStoryLogMono() {
    if (m_fade) {
        m_fade->Kill();
    }
}

std::string APStoryLogMono::Compose(const StoryLog& log, IGameData& game) {
    const std::vector<StoryLog::Line> lines =
        log.Lines(game.EpisodesList(), game.Language(), Caption(game, "AP Chapter", "Chapter"));
    if (lines.empty()) {
        return "<i>" + Caption(game, "Log Empty", "Nothing has happened yet.") + "</i>";
    }
    std::string text;
    for (const StoryLog::Line& line : lines) {
        if (!text.empty()) {
            text += "\n\n";
        }
        switch (line.kind) {
        case StoryLog::Line::Kind::Heading:
            text += "<style=CGOLD><b>" + line.text + "</b></style>";
            break;
        case StoryLog::Line::Kind::Scene:
            text += line.text;
            break;
        case StoryLog::Line::Kind::Choice:
            // The sign says "your choice" to every eye; the gold only repeats it.
            text += "<style=CGOLD>\xC2\xBB " + line.text + "</style>";
            break;
        }
    }
    return text;
}

void APStoryLogMono::Refill() {
    m_text->SetFontSize(m_baseFontSize * (m_comfort != nullptr ? m_comfort->TextScale() : 1.0f));
    m_text->SetText(Compose(m_log, m_game));
    const float width = m_text->Owner().Rect().WorldRect().width;
    const float height = m_measure ? m_measure(*m_text, width) : EstimateHeight(*m_text, width);
    // The label fills the content with its insets; the content grows to hold the whole text.
    const float insets = m_content->Rect().WorldRect().height - m_text->Owner().Rect().WorldRect().height;
    RectTransform& rect = m_content->Rect();
    rect.SetSizeDelta({rect.SizeDelta().x, std::ceil(height + insets + BOTTOM_PADDING)});
    // The newest line is what the player looks for.
    m_scroll->SetVerticalNormalizedPosition(0.0f);
}

void APStoryLogMono::Open() {
    if (IsOpen()) {
        return;
    }
    m_window->SetActive(true);
    Refill();
    Group& group = m_window->GetOrAdd<Group>();
    group.SetOpacity(0.0f);
    m_fade = Fade(m_animator, group, 1.0f, OPEN_FADE_SECONDS);
}

void APStoryLogMono::Close() {
    if (m_fade) {
        m_fade->Kill();
        m_fade.reset();
    }
    m_window->SetActive(false);
}

bool APStoryLogMono::IsOpen() const {
    return m_window->ActiveSelf();
}

} // namespace turf
