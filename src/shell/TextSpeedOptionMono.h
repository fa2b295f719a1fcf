#pragma once

#include "core/Event.h"
#include "platform/ui/Component.h"

namespace turf {

class IShellGameState;
class Label;
class Node;
class PreferenceStore;
class ReadingComfort;

// The options overlay's text speed: slow, normal, fast or instant, stepped with two arrows (left
// slower, right faster; the ends stay put), its caption in the player's language. The stored speed is
// read when the overlay is created and every step is applied and written to disk at once.
//
// Layout parts (under the overlay): "TextSpeedText" (label), "TextSpeedDownArrow" and
// "TextSpeedUpArrow" (buttons).
class TextSpeedOptionMono : public Component {
public:
    TextSpeedOptionMono(Node& owner, IShellGameState& game, PreferenceStore& prefs, ReadingComfort& comfort);

    // Steps the speed by `delta` (negative slower), kept between slow and instant.
    void Step(int delta);

    Label& SpeedText() const { return *m_text; }

private:
    void RefreshText();

    IShellGameState& m_game;
    PreferenceStore& m_prefs;
    ReadingComfort& m_comfort;
    Label* m_text;
    Subscription m_languageChanged;
};

} // namespace turf
