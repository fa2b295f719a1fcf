#pragma once

namespace turf {

class Node;
class PlayerResources;

// What the flow nodes and the phase screens need of the resources bar over the phase screens. The bar
// itself lives with the other on-screen displays; the shell only knows it through this.
class IResourcesBar {
public:
    virtual ~IResourcesBar() = default;

    // The bar's own node: shown or hidden with the screen that wants it.
    virtual Node& BarNode() const = 0;
    // Slides the bar's container into or out of sight.
    virtual void AnimateResourcesContainer(bool isVisible) = 0;
    // Puts the bar's container into or out of sight at once.
    virtual void SetupResourcesContainer(bool isVisibile) = 0;
    // Shows or hides the background behind the bar.
    virtual void EnableBackgroundImage(bool isActive) = 0;
    // Shows the organisation's current amounts and empties the pending costs.
    virtual void OnResourcesUpdated() = 0;
    // Shows each non-zero cost negated under its amount; a zero cost leaves its label empty.
    virtual void UpdateCostsDisplay(const PlayerResources& costs) = 0;
};

} // namespace turf
