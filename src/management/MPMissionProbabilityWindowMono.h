#pragma once

#include "core/Language.h"
#include "platform/ui/Component.h"
#include "platform/ui/Gradient.h"

namespace turf {

class GameText;
class Label;
class Mission;
class Node;

// The verbal success chance of a fully staffed mission, coloured along a ramp from poor to good; a
// dash until every place is taken. Part: "Chance" (label).
class MPMissionProbabilityWindowMono : public Component {
public:
    MPMissionProbabilityWindowMono(Node& owner, Gradient gradient);

    void UpdateProbability(const Mission& mission, const GameText& texts, Language lang);

    Label& ChanceLabel() const { return *m_chanceLabel; }

private:
    Gradient _gradient;
    Label* m_chanceLabel;
};

} // namespace turf
