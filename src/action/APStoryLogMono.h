#pragma once

#include "core/Event.h"
#include "platform/ui/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace turf {

class Animator;
class Button;
class IGameData;
class Label;
class Node;
class ReadingComfort;
class ScrollView;
class StoryLog;
class Tween;

// The story log over the episode screen: the log button opens a window with every scene read so far
// and the choice taken after it (the episodes finished before, then this one up to the scene on
// screen), in the current language, scrolled to the newest line; the close button (or the back key)
// takes the player back to the scene exactly as it was. The choices taken are marked with a sign
// before them, not only by their colour; headings name the chapter and the episode.
//
// Layout parts: "LogButton" (button), "StoryLog" (the window's node, inactive until opened, catching
// every touch), under it "LogScroll" (scroll view), its content "LogContent" and in it "LogText"
// (label), and "CloseButton" (button).
class APStoryLogMono : public Component {
public:
    // The height of a label's text laid out at a width, in design units (null: estimated).
    using Measure = std::function<float(const Label&, float width)>;

    APStoryLogMono(Node& owner, IGameData& game, StoryLog& log, Animator& animator, ReadingComfort* comfort,
                   Measure measure);
    ~APStoryLogMono() override;

    void Open();
    void Close();
    bool IsOpen() const;
    // Leaving the episode screen closes the log: the next episode opens on its scene.
    void OnDisable() override { Close(); }

    // The log as the window shows it, with its markup.
    static std::string Compose(const StoryLog& log, IGameData& game);

    Label& Text() const { return *m_text; }
    ScrollView& Scroll() const { return *m_scroll; }
    Node& Window() const { return *m_window; }

private:
    void Refill();

    IGameData& m_game;
    StoryLog& m_log;
    Animator& m_animator;
    ReadingComfort* m_comfort;
    Measure m_measure;
    Node* m_window;
    ScrollView* m_scroll;
    Node* m_content;
    Label* m_text;
    float m_baseFontSize;
    std::shared_ptr<Tween> m_fade;
    Subscription m_languageChanged;
    Subscription m_comfortChanged;
};

} // namespace turf
