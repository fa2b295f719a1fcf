#pragma once

#include "game/PosixFileSystem.h"

#include <memory>

namespace turf {

class App;
class AudioSystem;
class AudioMusicTrackFactory;
class GameManagerMono;
class GameManagerShellAdapter;
class LayoutLoader;
class PreferenceStore;
class ShellScreens;
struct AppContext;
struct LoadedContent;

// The whole game on a running app: the content read and checked, the sound, the preferences, the game
// state and every screen, opened on the main menu.
class TurfGame {
public:
    // Throws std::runtime_error with the problems found when the content or a layout is broken.
    TurfGame(App& app, const AppContext& context);
    TurfGame(const TurfGame&) = delete;
    TurfGame& operator=(const TurfGame&) = delete;
    ~TurfGame();

    ShellScreens& Screens() const { return *m_screens; }

private:
    std::unique_ptr<LoadedContent> m_content;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<AudioMusicTrackFactory> m_sound;
    PosixFileSystem m_files;
    std::unique_ptr<PreferenceStore> m_prefs;
    std::unique_ptr<GameManagerMono> m_game;
    std::unique_ptr<GameManagerShellAdapter> m_shellGame;
    std::shared_ptr<LayoutLoader> m_loader;
    std::unique_ptr<ShellScreens> m_screens;
};

} // namespace turf
