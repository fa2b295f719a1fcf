#pragma once

#include "core/Event.h"
#include "game/IMusicTrack.h"
#include "platform/ui/Component.h"

#include <memory>
#include <string>

namespace turf {

class IMusicTrackFactory;
class Node;

// A short sound played the moment a finger goes down on a button.
class PressSoundMono : public Component {
public:
    PressSoundMono(Node& owner, IMusicTrackFactory& sounds, std::string eventName);

    // Starts the sound (from the beginning when it still plays).
    void OnPressed();

    const std::string& EventName() const { return _eventName; }

private:
    std::string _eventName;
    std::unique_ptr<IMusicTrack> m_instance;
    Subscription m_pressed;
};

} // namespace turf
