#pragma once

#include "game/MusicChangerMono.h"
#include "platform/ui/Geometry.h"
#include "game/MusicChangerMono.h"
#include "shell/ConstsContainer.h"
#include "shell/EndGameManagerMono.h"
#include "shell/GameIntroManagerMono.h"
#include "shell/OptionsMenuManagerMono.h"
#include "shell/TextFit.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace turf {

class Animator;
class IAudioVolumes;
class IManagerSwitcher;
class IMusicTrackFactory;
class IShellGameState;
class Layout;
class LayoutLoader;
class MainMenuManagerMono;
class ReadingComfort;
class ManagersSwitcherMono;
class SaveNoticeMono;
class LeaveToMenuMono;
class Node;
class PreferenceStore;
class IResourcesBar;
class TutorialManagerMono;
struct TutorialWindowsDefinition;

// Builds every screen of the game from its layout (content/screens/flow.json lists them with their
// routes), the resources bar and the options overlay, wires the flow nodes, the options buttons, the
// localized captions and the button sounds, and starts the game on its first screen.
//
// The tree under the given root: "Screens" (one child per screen, all hidden until the first
// switch), then "ResourcesBar", then "Tutorial" (tutorial.json, when there are tutorial windows),
// then "OptionsMenu", then "SaveNotice" (notice.json) on top.
class ShellScreens {
public:
    // What a phase screen's factory is given: the screen built from its layout with its flow node on
    // it, the layout (for its authored values and templates; it lives as long as the screens), and the
    // resources bar (null when the game has none).
    struct ScreenContext {
        Node& screen;
        ManagersSwitcherMono& switcher;
        const Layout& layout;
        IResourcesBar* resourcesBar;
        // The screen's own music request, when its flow entry names a track.
        std::optional<MusicChangerMono> music = std::nullopt;
        // The flow node its entry names as "startingManager" (where a screen goes on to the next
        // episode); null when it names none. Only valid once every screen is built, so ask at a switch.
        std::function<IManagerSwitcher*()> startingManager = [] {
            return nullptr;
        };
    };
    // Attaches a screen's own controller (and whatever else it needs) to the screen built from its
    // layout. Screens without one show the placeholder.
    using ScreenFactory = std::function<void(const ScreenContext& context)>;

    struct Services {
        IShellGameState& game;
        Animator& animator;
        PreferenceStore& prefs;
        IAudioVolumes& volumes;
        IMusicTrackFactory& sounds;
        std::string deviceLanguage;
        std::function<void()> quit;
        std::string versionText;
        // The device's safe area and screen size in pixels; an empty screen size means no notch.
        Rect safeArea{};
        Vec2 screenSize{};
        // The calendar's row animation notification, when there is a calendar.
        Event<bool>* rowsAnimationCompleted = nullptr;
        // Puts the resources bar's controller on the bar built from "resources_bar.json". Without one
        // the game has no bar.
        std::function<IResourcesBar&(Node& bar, const Layout& layout)> resourcesBar = {};
        // The phase screens' controllers by screen name ("MPIntro", "MPMain", …).
        std::map<std::string, ScreenFactory> screenFactories = {};
        // The authored tutorial windows; without them the game has no tutorial layer.
        const TutorialWindowsDefinition* tutorialWindows = nullptr;
        // The player's reading options; with one, the options overlay shows and sets them.
        ReadingComfort* comfort = nullptr;
        // Measures laid-out text with the game's fonts, so that large reading texts keep inside their
        // boxes (null where nothing is drawn: they take the large size as it is).
        TextMeasure measureText = {};
    };

    // Reads "<screensFolder>/flow.json" and the layouts it names. Any fault in them throws
    // std::runtime_error naming the file and what is wrong; nothing is left attached to root then.
    ShellScreens(Node& root, const LayoutLoader& loader, const std::filesystem::path& screensFolder,
                 Services services);
    ~ShellScreens();

    // The first frame: the first screen becomes the only active one, every caption takes the current
    // language, the version is shown.
    void Start();

    // The back key (Escape, a phone's back button): closes the topmost notice, overlay or window; on
    // the main menu it asks whether to leave; it skips the intro. False when there was nothing to do.
    bool Back();

    // A flow node by screen name ("MainMenu", "MPIntro", …); nullptr for an unknown name.
    ManagersSwitcherMono* Switcher(const std::string& screen) const;
    Node* Screen(const std::string& screen) const;
    ManagersSwitcherMono& StartingManager() const { return *m_starting; }
    MainMenuManagerMono& MainMenu() const { return *m_mainMenu; }
    GameIntroManagerMono& GameIntro() const { return *m_gameIntro; }
    EndGameManagerMono& EndGame() const { return *m_endGame; }
    OptionsMenuManagerMono& Options() const { return *m_options; }
    SaveNoticeMono& Notice() const { return *m_notice; }
    // The resources bar; only valid when the services gave one.
    IResourcesBar& ResourcesBar() const { return *m_resourcesBar; }
    // The tutorial layer; null when the services gave no tutorial windows.
    TutorialManagerMono* Tutorial() const { return m_tutorial; }
    const std::vector<std::string>& ScreenNames() const { return m_order; }

    // The screen whose node is active, or an empty name.
    std::string ActiveScreen() const;

private:
    Node& m_root;
    Services m_services;
    Node* m_tree = nullptr;
    Subscription m_treeGone;
    std::map<std::string, Node*> m_screens;
    std::map<std::string, ManagersSwitcherMono*> m_switchers;
    std::vector<std::string> m_order;
    ManagersSwitcherMono* m_starting = nullptr;
    MainMenuManagerMono* m_mainMenu = nullptr;
    GameIntroManagerMono* m_gameIntro = nullptr;
    EndGameManagerMono* m_endGame = nullptr;
    OptionsMenuManagerMono* m_options = nullptr;
    SaveNoticeMono* m_notice = nullptr;
    LeaveToMenuMono* m_leave = nullptr;
    IResourcesBar* m_resourcesBar = nullptr;
    TutorialManagerMono* m_tutorial = nullptr;
    std::vector<std::function<void()>> m_firstFrame;
    std::vector<std::unique_ptr<Layout>> m_layouts;
};

} // namespace turf
