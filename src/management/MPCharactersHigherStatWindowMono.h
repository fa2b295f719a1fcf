#pragma once

#include "core/Event.h"
#include "platform/ui/Component.h"

#include <string>
#include <vector>

namespace turf {

class IGameData;
class Label;
class LayoutGroup;
class Mission;
class Node;
class Picture;

// Under each portrait of the characters bar, while a mission window is open: the character's best
// statistic among those the mission asks for, with its value.
//
// Parts: the node is a horizontal layout whose children (at least as many as the largest roster)
// each hold an "Icon" picture and a "Value" label.
class MPCharactersHigherStatWindowMono : public Component {
public:
    // statsSprites: one picture per statistic, Combat to Loyalty.
    MPCharactersHigherStatWindowMono(Node& owner, IGameData& game, std::vector<std::string> statsSprites);

    void OnMissionInfoOpened(bool isInfoOpened, Mission* mission);

    const std::vector<Node*>& StatsRects() const { return _statsRects; }
    const std::vector<Picture*>& StatsImages() const { return _statsImages; }
    const std::vector<Label*>& ValueLabels() const { return m_valueLabels; }

private:
    IGameData& m_game;
    std::vector<std::string> _statsSprites;
    std::vector<Node*> _statsRects;
    std::vector<Picture*> _statsImages;
    std::vector<Label*> m_valueLabels;
    LayoutGroup* _layout;
    float m_elementWidth = 0.0f;
    Subscription m_missionInfoOpened;
};

} // namespace turf
