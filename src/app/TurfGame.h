#pragma once

#include "app/BrowserStorage.h"
#include "core/Event.h"
#include "game/PosixFileSystem.h"
#include "platform/ui/Geometry.h"
#include "shell/TextFit.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace turf {

class Animator;
class App;
class AssetLoader;
class AudioSystem;
class AudioMusicTrackFactory;
class GameManagerMono;
class GameManagerShellAdapter;
class IAudioVolumes;
class IDevice;
class IMusicTrackFactory;
class LayoutLoader;
class Node;
class PreferenceStore;
class ReadingComfort;
class ShellScreens;
struct AppContext;
struct LoadedContent;

// The whole game on a running app: the content read and checked, the sound, the preferences, the game
// state and every screen, opened on the main menu.
class TurfGame {
public:
    // Where the game runs: the app's window, or a test's bare tree on a manual clock.
    struct Host {
        Node& root;
        turf::Animator& animator;
        // The content folder: texts, episodes, layouts (and, when built, pictures and sound).
        std::filesystem::path contentFolder;
        // The persistent data folder for saves and preferences, created and ready.
        std::filesystem::path dataFolder;
        std::string deviceLanguage;
        std::function<void()> quit;
        std::string versionText;
        // The design surface's size (taller than 1920 on a tall phone) and the part of it no notch covers.
        Vec2 screenSize{1080, 1920};
        Rect safeArea{0, 0, 1080, 1920};
        // The picture loader (null when nothing is drawn) and the device (null in tests).
        AssetLoader* assets = nullptr;
        IDevice* device = nullptr;
        // The sound; when both are null the game plays its own sound bank from the content folder.
        IMusicTrackFactory* sounds = nullptr;
        IAudioVolumes* volumes = nullptr;
        // Measures laid-out text with the fonts that draw it (null when nothing is drawn).
        TextMeasure measureText = {};
    };

    // Throws std::runtime_error with the problems found when the content or a layout is broken.
    TurfGame(App& app, const AppContext& context);
    explicit TurfGame(Host host);
    TurfGame(const TurfGame&) = delete;
    TurfGame& operator=(const TurfGame&) = delete;
    ~TurfGame();

    ShellScreens& Screens() const { return *m_screens; }
    GameManagerMono& Game() const { return *m_game; }
    PreferenceStore& Preferences() const { return *m_prefs; }
    const LoadedContent& Content() const { return *m_content; }
    ReadingComfort& Comfort() const { return *m_comfort; }

private:
    std::unique_ptr<LoadedContent> m_content;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<AudioMusicTrackFactory> m_sound;
    PosixFileSystem m_disk;
#ifdef __EMSCRIPTEN__
    // In a browser every change of the data folder is mirrored into the page's storage.
    BrowserStorage m_browserStorage{m_disk};
    IFileSystem& m_files = m_browserStorage;
#else
    IFileSystem& m_files = m_disk;
#endif
    std::unique_ptr<PreferenceStore> m_prefs;
    // How the texts reach the player (set in the options, read by the screens that type).
    std::unique_ptr<ReadingComfort> m_comfort;
    std::unique_ptr<GameManagerMono> m_game;
    std::unique_ptr<GameManagerShellAdapter> m_shellGame;
    std::shared_ptr<LayoutLoader> m_loader;
    std::unique_ptr<ShellScreens> m_screens;
    Subscription m_backKey;
    Subscription m_comfortChanged;
};

} // namespace turf
