/*
 * Reduces each of three resource sets to a single entry and shows it as a picture and a number.
 * UpdateResources sets the visibility anew on every call, so nothing carries over from the mission
 * shown before.
 */
#include "management/MPMissionResourcesWindowMono.h"

#include "core/PlayerResources.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"

namespace turf {
namespace {

// The order of ResourceWrappers decides, not the size: amounts 0, 3, 5 give the 3, and the 5 is
// not shown. Zero and negative amounts are passed over.
std::optional<ResourceWrapper> FirstPositive(const PlayerResources& resources) {
    for (const ResourceWrapper& wrapper : resources.ResourceWrappers()) {
        if (wrapper.Amount() > 0) {
            return wrapper;
        }
    }
    return std::nullopt;
}

} // namespace

MPMissionResourcesWindowMono::MPMissionResourcesWindowMono(Node& owner,
                                                           std::vector<std::string> resourcesSprites)
    : Component(owner), _resourcesSprites(std::move(resourcesSprites)),
      _rewardImage(&owner.Require<Picture>("RewardImage")),
      m_rewardLabel(&owner.Require<Label>("RewardLabel")), _costImage(&owner.Require<Picture>("CostImage")),
      m_costLabel(&owner.Require<Label>("CostLabel")),
      _notIssuedImage(&owner.Require<Picture>("NotIssuedImage")),
      m_notIssuedLabel(&owner.Require<Label>("NotIssuedLabel")), m_notIssuedLine(owner.Find("NotIssued")) {}

const std::string& MPMissionResourcesWindowMono::SpriteOf(const ResourceWrapper& wrapper) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    // Types count from 1 and sprites from 0, so type 1 takes sprite 0. Type 0 wraps round to a
    // huge unsigned value, fails the range test and gets the empty name.
    const auto index = static_cast<std::size_t>(wrapper.Type()) - 1;
    return index < _resourcesSprites.size() ? _resourcesSprites[index] : none;
}

void MPMissionResourcesWindowMono::UpdateResources(const PlayerResources& reward, const PlayerResources& cost,
                                                   const PlayerResources& notIssued) {
    _rewardWrapper = FirstPositive(reward);
    _rewardImage->Owner().SetActive(_rewardWrapper.has_value());
    if (_rewardWrapper) {
        _rewardImage->SetSprite(SpriteOf(*_rewardWrapper));
        m_rewardLabel->SetText(std::to_string(_rewardWrapper->Amount()));
    } else {
        // The reward label stays active, so its text is cleared; otherwise the last mission's
        // amount would remain.
        m_rewardLabel->SetText("");
    }

    // Every job costs something; a cost of nothing shows no picture and a dash.
    _costWrapper = FirstPositive(cost);
    _costImage->Owner().SetActive(_costWrapper.has_value());
    if (_costWrapper) {
        _costImage->SetSprite(SpriteOf(*_costWrapper));
        // The minus sign is added here, since the amount itself is positive: 20 shows as -20.
        m_costLabel->SetText("-" + std::to_string(_costWrapper->Amount()));
    } else {
        m_costLabel->SetText("-");
    }

    _notIssuedWrapper = FirstPositive(notIssued);
    const bool showNotIssued = _notIssuedWrapper.has_value();
    if (showNotIssued) {
        _notIssuedImage->SetSprite(SpriteOf(*_notIssuedWrapper));
        m_notIssuedLabel->SetText("-" + std::to_string(_notIssuedWrapper->Amount()));
    }
    // Picture and label are switched separately from the holder, so the line also disappears in a
    // layout without one. Their old contents may stay while hidden, as they are set again before
    // being shown.
    _notIssuedImage->Owner().SetActive(showNotIssued);
    m_notIssuedLabel->Owner().SetActive(showNotIssued);
    if (m_notIssuedLine) {
        m_notIssuedLine->SetActive(showNotIssued);
    }
}

} // namespace turf
