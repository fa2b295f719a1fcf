#pragma once

namespace turf {

// What the game state needs of the tutorial layer: a fresh start of every tutorial window when a new
// game begins in the tutorial weeks. Everything else reaches the layer through TutorialMessageBoard.
class ITutorialLayer {
public:
    virtual ~ITutorialLayer() = default;

    // Every window unseen again, all closed, every mask over the mission window back in place.
    virtual void ResetTutorials() = 0;
};

} // namespace turf
