#pragma once

#include "core/Event.h"
#include "platform/ui/Component.h"

#include <vector>

namespace turf {

// The covers over the parts of the mission window during the tutorial. A tutorial window lifts the
// covers of what it explains; closing the windows puts every cover back. Masks are addressed by
// position: 0 header, 1 statistics, 2 probability, 3 places, 4 resources.
class TutorialMissionInfoMaskMono : public Component {
public:
    static constexpr int MASK_COUNT = 5;

    TutorialMissionInfoMaskMono(Node& owner, std::vector<Node*> masks);

    // Lifts one mask; an index outside the list is ignored (the content check names it).
    void SetMaskWindow(int maskIndex);
    void SetAllMissionInfoMasks(bool isActive);
    // Shows or hides every mask and switches the manager on or off: switched off, it no longer puts
    // the masks back when the windows close.
    void EnableMaskManager(bool isActive);

    bool IsEnabled() const { return m_enabled; }
    bool IsMasked(int maskIndex) const;
    const std::vector<Node*>& Masks() const { return _masksList; }

private:
    std::vector<Node*> _masksList;
    bool m_enabled = true;
    Subscription m_closed;
};

} // namespace turf
