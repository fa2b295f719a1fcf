#pragma once

namespace turf {

class Animator;
class AssetLoader;
class IGameData;
class IShellGameState;

// What the management and action screens are built with: the game in progress, the shell's view of
// it (language, switches), the animation clock, and the picture loader (null in tests that draw nothing).
struct PhaseScreenServices {
    IGameData& game;
    IShellGameState& shellGame;
    Animator& animator;
    AssetLoader* assets = nullptr;
};

} // namespace turf
