#pragma once

#include "core/Event.h"
#include "platform/anim/Routine.h"
#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"
#include "shell/IResourcesBar.h"

#include <vector>

namespace turf {

class Animator;
class IShellGameState;
class Label;
class Layout;
class Node;
class PlayerResources;

// The resources bar over the phase screens: the organisation's money, thugs and respect, the week's
// pending costs under them, a container that slides out of sight and back, and icons that punch in
// turn each time the bar appears.
//
// The bar's layout names its parts: "ResourcesContainer" (slides), "Background" (optional),
// "MoneyAmount"/"ThugsAmount"/"RespectAmount", "MoneyCost"/"ThugsCost"/"RespectCost" and
// "MoneyIcon"/"ThugsIcon"/"RespectIcon" (punched in that order).
class ResourcesManagerMono : public Component, public IResourcesBar {
public:
    // The authored animation values; the defaults are the game's.
    struct Settings {
        double animationDuration = 0.5;
        double animationDelay = 0.5;
        int animationVibrato = 10;
        float animationElasticity = 1.0f;
        Vec2 animationStartVector{0.25f, 0.25f};
    };

    static constexpr float hiddenYPosition = 300.0f;
    static constexpr double SLIDE_DURATION = 1.0;

    // Binds the parts (a missing part throws, naming the bar's node and the part), shows the amounts
    // and follows every change of resources from then on.
    ResourcesManagerMono(Node& owner, IShellGameState& gameData, Animator& animator, Settings settings);
    ResourcesManagerMono(Node& owner, IShellGameState& gameData, Animator& animator)
        : ResourcesManagerMono(owner, gameData, animator, Settings{}) {}

    // Puts the bar on the root of its layout, with the animation values the layout authors
    // ("animationDuration", "animationDelay", "animationVibrato", "animationElasticity", "punchX", "punchY").
    static ResourcesManagerMono& AttachTo(Node& bar, const Layout& layout, IShellGameState& gameData,
                                          Animator& animator);

    Node& BarNode() const override { return Owner(); }

    // Shows the organisation's current amounts and empties the pending costs.
    void OnResourcesUpdated() override;
    // Shows each non-zero cost negated; a zero cost leaves its label empty.
    void UpdateCostsDisplay(const PlayerResources& costs) override;
    // Slides the container into or out of sight over a second.
    void AnimateResourcesContainer(bool isVisible) override;
    // Puts the container into or out of sight at once.
    void SetupResourcesContainer(bool isVisibile) override;
    void EnableBackgroundImage(bool isActive) override;

    // Puts the container back in place and replays the icon punches.
    void OnEnable() override;

    Node& ResourcesContainer() const { return *_resourcesContainer; }
    const std::vector<Label*>& AmountLabels() const { return m_amountLabels; }
    const std::vector<Label*>& CostLabels() const { return m_costLabels; }
    const std::vector<Node*>& IconBoxes() const { return m_iconBoxes; }
    const Settings& AnimationSettings() const { return m_settings; }
    Vec2 ResourcesContainerStartPos() const { return _resourcesContainerStartPos; }

private:
    Routine AnimateIcons();
    Vec2 PositionFor(bool isVisible) const;

    IShellGameState& m_gameData;
    Animator& m_animator;
    Settings m_settings;
    Node* _resourcesContainer = nullptr;
    Node* m_background = nullptr;
    std::vector<Label*> m_amountLabels;
    std::vector<Label*> m_costLabels;
    std::vector<Node*> m_iconBoxes;
    Vec2 _resourcesContainerStartPos;
    Subscription m_resourcesUpdated;
};

} // namespace turf
