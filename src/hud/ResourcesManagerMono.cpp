/*
 * Shows the player's resources and pending costs in a bar that can slide out of view. The
 * constructor binds the labels and icons by node name and subscribes to resource changes; each
 * change rewrites the amounts and empties the costs, so pending costs have to be sent again
 * afterwards. Labels and resource wrappers are paired by index, while the amounts themselves are
 * looked up by type. Both the slide and the instant placement take their target from PositionFor,
 * which relies on the start position stored at construction.
 */
#include "hud/ResourcesManagerMono.h"

#include "core/PlayerResources.h"
#include "platform/anim/Animator.h"
#include "platform/anim/NodeTweens.h"
#include "platform/layout/Layout.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "shell/IShellGameState.h"

#include <string>

namespace turf {

namespace {

// Prefixes of the node names, as in "MoneyAmount", and also the label order: label i shows the
// type of wrapper i, so this order must match that of ResourceWrappers(). It also sets the order
// in which the icons punch.
constexpr const char* RESOURCE_NAMES[] = {"Money", "Thugs", "Respect"};

// The amount of `record`'s resource of this type; 0 when it holds none.
std::int32_t AmountOfType(const PlayerResources& record, Resource type) {
    for (const auto& wrapper : record.ResourceWrappers()) {
        if (wrapper.Type() == type) {
            return wrapper.Amount();
        }
    }
    return 0;
}

} // namespace

ResourcesManagerMono::ResourcesManagerMono(Node& owner, IShellGameState& gameData, Animator& animator,
                                           Settings settings)
    : Component(owner), m_gameData(gameData), m_animator(animator), m_settings(settings) {
    _resourcesContainer = &owner.Require("ResourcesContainer");
    m_background = owner.Find("Background");
    for (const char* name : RESOURCE_NAMES) {
        m_amountLabels.push_back(&owner.Require<Label>(std::string(name) + "Amount"));
        m_costLabels.push_back(&owner.Require<Label>(std::string(name) + "Cost"));
        m_iconBoxes.push_back(&owner.Require(std::string(name) + "Icon"));
    }
    // Fills the labels once by hand, since the subscription below only reports later changes.
    OnResourcesUpdated();
    m_resourcesUpdated = PlayerResources::ResourcesUpdated().Subscribe([this] { OnResourcesUpdated(); });
    // The authored position counts as the visible one, so it has to be read before anything moves
    // the container.
    _resourcesContainerStartPos = _resourcesContainer->Rect().AnchoredPosition();
}

void ResourcesManagerMono::OnResourcesUpdated() {
    const PlayerResources& resources = m_gameData.Resources();
    const auto& wrappers = resources.ResourceWrappers();
    for (std::size_t i = 0; i < m_amountLabels.size(); ++i) {
        if (i < wrappers.size()) {
            m_amountLabels[i]->SetText(std::to_string(AmountOfType(resources, wrappers[i].Type())));
        }
        if (i < m_costLabels.size()) {
            m_costLabels[i]->SetText({});
        }
    }
}

void ResourcesManagerMono::UpdateCostsDisplay(const PlayerResources& costs) {
    const auto& wrappers = m_gameData.Resources().ResourceWrappers();
    for (std::size_t i = 0; i < m_costLabels.size() && i < wrappers.size(); ++i) {
        // Widened so that the lowest 32-bit cost still negates.
        const std::int64_t amount = AmountOfType(costs, wrappers[i].Type());
        // A cost of 30 reads "-30", and a negative cost of -5 reads "5".
        m_costLabels[i]->SetText(amount == 0 ? std::string() : std::to_string(-amount));
    }
}

Vec2 ResourcesManagerMono::PositionFor(bool isVisible) const {
    // Hiding adds 300 to y: a bar authored at y = -20 hides at y = 280, with x unchanged.
    return isVisible ? _resourcesContainerStartPos
                     : Vec2{_resourcesContainerStartPos.x, _resourcesContainerStartPos.y + hiddenYPosition};
}

void ResourcesManagerMono::AnimateResourcesContainer(bool isVisible) {
    // A slide nobody can see would only keep the loop drawing: a hidden bar is placed at once.
    if (!Owner().ActiveInHierarchy()) {
        SetupResourcesContainer(isVisible);
        return;
    }
    MoveAnchored(m_animator, _resourcesContainer->Rect(), PositionFor(isVisible), SLIDE_DURATION);
}

void ResourcesManagerMono::SetupResourcesContainer(bool isVisibile) {
    // Ends a running slide first, which would otherwise keep moving the container away from the
    // position set below.
    m_animator.KillAll(&_resourcesContainer->Rect());
    _resourcesContainer->Rect().SetAnchoredPosition(PositionFor(isVisibile));
}

void ResourcesManagerMono::EnableBackgroundImage(bool isActive) {
    if (m_background) {
        m_background->SetActive(isActive);
    }
}

void ResourcesManagerMono::OnEnable() {
    if (!_resourcesContainer) {
        return; // still being built: the constructor places the container itself
    }
    SetupResourcesContainer(true);
    m_animator.Start(AnimateIcons(), Owner());
}

Routine ResourcesManagerMono::AnimateIcons() {
    for (Node* icon : m_iconBoxes) {
        // A punch cut short by a new enabling would leave the icon swollen: start from rest.
        icon->Rect().SetLocalScale({1.0f, 1.0f});
        PunchScale(m_animator, icon->Rect(), m_settings.animationStartVector, m_settings.animationDuration,
                   m_settings.animationVibrato, m_settings.animationElasticity);
        // With the default delay and duration of 0.5 seconds the punches start at 0, 0.5 and 1
        // second, each as the previous one ends; a shorter delay makes them overlap.
        co_await WaitSeconds(m_settings.animationDelay);
    }
}

ResourcesManagerMono& ResourcesManagerMono::AttachTo(Node& bar, const Layout& layout,
                                                     IShellGameState& gameData, Animator& animator) {
    auto value = [&layout](const std::string& name, double fallback) {
        // A value the layout leaves out keeps its default from Settings.
        return layout.Values().count(name) ? layout.Value(name) : fallback;
    };
    Settings settings;
    settings.animationDuration = value("animationDuration", settings.animationDuration);
    settings.animationDelay = value("animationDelay", settings.animationDelay);
    // The cast drops any fraction, so 7.9 becomes 7.
    settings.animationVibrato = static_cast<int>(value("animationVibrato", settings.animationVibrato));
    settings.animationElasticity =
        static_cast<float>(value("animationElasticity", settings.animationElasticity));
    settings.animationStartVector = {static_cast<float>(value("punchX", settings.animationStartVector.x)),
                                     static_cast<float>(value("punchY", settings.animationStartVector.y))};
    return bar.Add<ResourcesManagerMono>(gameData, animator, settings);
}

} // namespace turf
