#pragma once

#include "core/ResourceWrapper.h"
#include "platform/ui/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace turf {

class Label;
class Node;
class Picture;
class PlayerResources;

// The mission window's reward, cost and not-issued lines: each shows the first resource with a
// positive amount, with its picture. The not-issued line disappears when nobody-goes costs nothing.
//
// Parts: "RewardImage", "RewardLabel", "CostImage", "CostLabel", "NotIssuedImage", "NotIssuedLabel",
// and optionally "NotIssued", the holder of the whole not-issued line.
class MPMissionResourcesWindowMono : public Component {
public:
    // resourcesSprites: the money, thugs and respect pictures, in that order.
    MPMissionResourcesWindowMono(Node& owner, std::vector<std::string> resourcesSprites);

    void UpdateResources(const PlayerResources& reward, const PlayerResources& cost,
                         const PlayerResources& notIssued);

    Label& RewardLabel() const { return *m_rewardLabel; }
    Label& CostLabel() const { return *m_costLabel; }
    Label& NotIssuedLabel() const { return *m_notIssuedLabel; }
    Picture& RewardImage() const { return *_rewardImage; }
    Picture& CostImage() const { return *_costImage; }
    Picture& NotIssuedImage() const { return *_notIssuedImage; }

private:
    const std::string& SpriteOf(const ResourceWrapper& wrapper) const;

    std::vector<std::string> _resourcesSprites;
    Picture* _rewardImage;
    Label* m_rewardLabel;
    Picture* _costImage;
    Label* m_costLabel;
    Picture* _notIssuedImage;
    Label* m_notIssuedLabel;
    Node* m_notIssuedLine;
    std::optional<ResourceWrapper> _rewardWrapper, _costWrapper, _notIssuedWrapper;
};

} // namespace turf
