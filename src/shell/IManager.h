#pragma once

namespace turf {

class IShellGameState;

// A screen's controller: shows and starts its screen, or hides it.
class IManager {
public:
    virtual ~IManager() = default;

    virtual IShellGameState& GameData() const = 0;
    // Deactivation only undoes the screen's own display: it may come after another screen was
    // activated in the same switch.
    virtual void ActivateManager(bool isActive) = 0;
};

} // namespace turf
