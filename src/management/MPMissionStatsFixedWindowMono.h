#pragma once

#include "platform/ui/Component.h"

#include <string>
#include <vector>

namespace turf {

class Label;
class Mission;
class Node;
class Picture;

// The six statistics in their fixed order, those the mission asks for in colour with white names,
// the others grey. Parts: "Stat0" … "Stat5", each with an "Icon" picture and a "Name" label.
class MPMissionStatsFixedWindowMono : public Component {
public:
    MPMissionStatsFixedWindowMono(Node& owner, std::vector<std::string> statsSprites,
                                  std::vector<std::string> statsGraySprites);

    void UpdateStats(const Mission& mission);

    const std::vector<Picture*>& StatsImages() const { return _statsImages; }
    const std::vector<Label*>& StatsLabels() const { return m_statsLabels; }

private:
    std::vector<std::string> _statsSprites;
    std::vector<std::string> _statsGraySprites;
    std::vector<Picture*> _statsImages;
    std::vector<Label*> m_statsLabels;
};

} // namespace turf
