/*
 * Plays one named sound on pointer down, not on the completed tap.
 */
#include "shell/PressSoundMono.h"

#include "game/IMusicTrackFactory.h"
#include "platform/ui/Node.h"
#include "platform/ui/PointerListener.h"

namespace turf {

// The track is made from the member, since the parameter is already moved from; _eventName must
// stay declared before m_instance.
PressSoundMono::PressSoundMono(Node& owner, IMusicTrackFactory& sounds, std::string eventName)
    : Component(owner), _eventName(std::move(eventName)), m_instance(sounds.CreateTrack(_eventName)) {
    auto& listener = owner.GetOrAdd<PointerListener>();
    m_pressed = listener.Pressed.Subscribe([this](Vec2) { OnPressed(); });
}

void PressSoundMono::OnPressed() {
    if (m_instance) {
        m_instance->Start();
    }
}

} // namespace turf
