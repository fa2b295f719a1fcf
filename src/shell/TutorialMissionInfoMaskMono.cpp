/*
 * Shows and hides a list of cover nodes. Construction covers all of them and subscribes to the
 * window-closed event, whose handler covers them again, so a cover lifted by SetMaskWindow stays
 * off until a window closes.
 */
#include "shell/TutorialMissionInfoMaskMono.h"

#include "game/TutorialMessageBoard.h"
#include "platform/ui/Node.h"

namespace turf {

TutorialMissionInfoMaskMono::TutorialMissionInfoMaskMono(Node& owner, std::vector<Node*> masks)
    : Component(owner), _masksList(std::move(masks)) {
    EnableMaskManager(true);
}

void TutorialMissionInfoMaskMono::SetMaskWindow(int maskIndex) {
    // The sign is tested before the cast, because -1 as a size_t would be a huge number.
    if (maskIndex >= 0 && static_cast<std::size_t>(maskIndex) < _masksList.size()) {
        _masksList[static_cast<std::size_t>(maskIndex)]->SetActive(false);
    }
}

void TutorialMissionInfoMaskMono::SetAllMissionInfoMasks(bool isActive) {
    for (Node* mask : _masksList) {
        mask->SetActive(isActive);
    }
}

void TutorialMissionInfoMaskMono::EnableMaskManager(bool isActive) {
    SetAllMissionInfoMasks(isActive);
    m_enabled = isActive;
    // A repeated enable keeps the existing subscription, so one close runs the handler once.
    if (isActive && !m_closed.IsActive()) {
        m_closed =
            TutorialMessageBoard::TutorialWindowClosed().Subscribe([this] { SetAllMissionInfoMasks(true); });
    } else if (!isActive) {
        m_closed.Reset();
    }
}

bool TutorialMissionInfoMaskMono::IsMasked(int maskIndex) const {
    return maskIndex >= 0 && static_cast<std::size_t>(maskIndex) < _masksList.size() &&
           _masksList[static_cast<std::size_t>(maskIndex)]->ActiveSelf();
}

} // namespace turf
