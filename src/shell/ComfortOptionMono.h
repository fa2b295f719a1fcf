#pragma once

#include "core/Event.h"
#include "platform/ui/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace turf {

class IShellGameState;
class Label;
class Node;
class PreferenceStore;
class ReadingComfort;

// One reading option of the options overlay (text speed, text size, reduced motion): its steps shown
// by name in the player's language, stepped with two arrows (the ends stay put). The stored options
// are read when the overlay is created and every step is applied and written to disk at once.
//
// Layout parts, under the row's node "<Name>Chooser": "<Name>Text" (label), "<Name>DownArrow" and
// "<Name>UpArrow" (buttons).
class ComfortOptionMono : public Component {
public:
    struct Row {
        // The node names' stem ("TextSpeed").
        std::string name;
        // The caption key of every step, in order, and the English word when the texts lack one.
        std::vector<std::string> keys;
        std::vector<std::string> english;
        std::function<int(const ReadingComfort&)> get;
        std::function<void(ReadingComfort&, int)> set;
    };
    // The three rows the overlay shows.
    static Row TextSpeedRow();
    static Row TextSizeRow();
    static Row ReduceMotionRow();

    ComfortOptionMono(Node& owner, IShellGameState& game, PreferenceStore& prefs, ReadingComfort& comfort, Row row);

    // Steps the option by `delta`, kept between its first and last step.
    void Step(int delta);

    Label& ValueText() const { return *m_text; }

private:
    void RefreshText();

    IShellGameState& m_game;
    PreferenceStore& m_prefs;
    ReadingComfort& m_comfort;
    Row m_row;
    Label* m_text;
    Subscription m_languageChanged;
    Subscription m_changed;
};

} // namespace turf
