#pragma once

namespace turf {

class Animator;
class AssetLoader;
class CharactersContainer;
class IGameData;
class IShellGameState;

// What the management and action screens are built with: the game in progress, the shell's view of
// it (language, switches), the animation clock, the picture loader (null in tests that draw nothing)
// and the game's characters.
struct PhaseScreenServices {
    IGameData& game;
    IShellGameState& shellGame;
    Animator& animator;
    AssetLoader* assets = nullptr;
    // Every character of the game, in content order (the roster is only those in the organisation now).
    const CharactersContainer* charactersContainer = nullptr;
};

} // namespace turf
