/*
 * Builds the game's whole shell under one node, starts it and answers the back action. The
 * constructor reads the flow, makes each screen with its switcher and controller, and wires the
 * routes once every switcher exists. Tutorial, options overlay and notice follow in that order, so
 * each lies over the ones before. Walks over the finished tree then attach the language, reading,
 * sound and picture components, and only after that does the tree join the root. Start and Back
 * work on the screen and switcher tables filled here, which are emptied if the tree is destroyed
 * first.
 */
#include "shell/ShellScreens.h"

#include "game/MusicChangerMono.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "platform/ui/TextKey.h"
#include "shell/BuildVersionGUI.h"
#include "shell/GameOverManagerMono.h"
#include "shell/IDToTextConverterMono.h"
#include "shell/IResourcesBar.h"
#include "shell/IShellGameState.h"
#include "shell/ImageLanguageChangerMono.h"
#include "shell/LeaveToMenuMono.h"
#include "shell/MainMenuManagerMono.h"
#include "shell/ManagersSwitcherMono.h"
#include "shell/OptionsMenuSwitcherMono.h"
#include "shell/TutorialManagerMono.h"
#include "shell/TutorialMissionInfoMaskMono.h"
#include "shell/PlaceholderManagerMono.h"
#include "shell/PressSoundMono.h"
#include "shell/SafeAreaMono.h"
#include "shell/ScreenFlow.h"
#include "shell/SaveNoticeMono.h"
#include "shell/ComfortOptionMono.h"
#include "shell/ReadingTextMono.h"
#include "shell/UICarusel.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace turf {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
    throw std::runtime_error(file + ": " + where + ": " + what);
}

// No music name gives no changer, while an unknown one is a fault. The path here carries the
// screen's name, as in /screens/GameIntro/music, not its index as in the flow's own checks.
std::optional<MusicChangerMono> MusicFor(const std::string& music, const std::string& file,
                                         const std::string& where) {
    if (music.empty()) {
        return std::nullopt;
    }
    static const std::map<std::string, MusicEvent> events{
        {"MM", MusicEvent::MM}, {"MP", MusicEvent::MP}, {"AP", MusicEvent::AP}, {"GI", MusicEvent::GI}};
    auto it = events.find(music);
    if (it == events.end()) {
        Fail(file, where + "/music", "\"" + music + "\" is not one of MM, MP, AP, GI");
    }
    return MusicChangerMono(it->second);
}

// Makes a container node cover its parent exactly.
void Stretch(Node& node) {
    node.Rect().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    node.Rect().SetSizeDelta({0.0f, 0.0f});
    node.Rect().SetAnchoredPosition({0.0f, 0.0f});
}

// Lets a layout leave out a timing or size; callers pass the setting's own default as the
// fallback.
double ValueOr(const Layout& layout, const std::string& name, double fallback) {
    return layout.Values().count(name) ? layout.Value(name) : fallback;
}

} // namespace

// The services are moved into the member before the body runs, so everything below must read
// m_services; the parameter is spent.
ShellScreens::ShellScreens(Node& root, const LayoutLoader& loader, const std::filesystem::path& screensFolder,
                           Services services)
    : m_root(root), m_services(std::move(services)) {
    const std::filesystem::path flowPath = screensFolder / "flow.json";
    const std::string flowFile = flowPath.string();
    const ScreenFlow flow = ScreenFlow::Load(flowPath);
    const std::vector<ScreenFlow::Screen>& entries = flow.screens;
    const std::string& startName = flow.start;
    const std::string& buttonSound = flow.buttonSound;
    const std::string& gameOverName = flow.gameOver;
    const std::string& endGameName = flow.endGame;

    // Everything is built into a detached tree first, so a fault leaves the root untouched.
    auto tree = std::make_unique<Node>("Shell");
    Stretch(*tree);
    Node& screensNode = tree->AddChild("Screens");
    Stretch(screensNode);
    IShellGameState& game = m_services.game;

    // The resources bar and the options overlay come first: the screens' nodes need them.
    Layout barLayout = loader.Load(screensFolder / "resources_bar.json");
    std::unique_ptr<Node> barRoot = barLayout.TakeRoot();
    // The bar and the screens go into the tree hidden, so building the shell shows none of them.
    barRoot->SetActive(false);
    Node& bar = tree->AddChild(std::move(barRoot));
    if (m_services.resourcesBar) {
        m_resourcesBar = &m_services.resourcesBar(bar, barLayout);
    }
    // May be null when the layout has no such node; the options switchers accept that and then
    // leave the bar alone.
    Node* barDisplay = bar.Find("ResourcesDisplay");

    Layout optionsLayout = loader.Load(screensFolder / "options.json");
    const std::string optionsFile = optionsLayout.File();
    std::vector<std::string> languageNames;
    if (auto it = optionsLayout.Extra().find("languages"); it != optionsLayout.Extra().end()) {
        // Exactly six names are needed, matching the six language codes used for lettered pictures
        // further down.
        if (!it->is_array() || it->size() != 6 ||
            !std::all_of(it->begin(), it->end(), [](const json& j) { return j.is_string(); })) {
            Fail(optionsFile, "/languages", "must list the six language names");
        }
        languageNames = it->get<std::vector<std::string>>();
    } else {
        Fail(optionsFile, "/languages", "is missing");
    }
    OptionsMenuManagerMono::Styles muteStyles;
    if (auto it = optionsLayout.Extra().find("muteColors"); it != optionsLayout.Extra().end()) {
        // Both colours are optional, and one that is left out keeps the default of the style. One
        // that is present must parse, so a wrong value is reported instead of falling back.
        for (const auto& [key, target] :
             {std::pair{"white", &muteStyles.white}, {"yellow", &muteStyles.yellow}}) {
            if (it->contains(key)) {
                auto color =
                    (*it)[key].is_string() ? Color::FromHex((*it)[key].get<std::string>()) : std::nullopt;
                if (!color) {
                    Fail(optionsFile, std::string("/muteColors/") + key, "must be a colour \"#RRGGBB\"");
                }
                *target = *color;
            }
        }
    }
    // The overlay's root is held outside the tree until the screens and the tutorial are in,
    // because its place among the children decides what it covers. The reference to it stays good
    // when the pointer is moved later.
    std::unique_ptr<Node> optionsRoot = optionsLayout.TakeRoot();
    Node& options = *optionsRoot;
    options.Require("LanguageChooser").Add<UICarusel>(languageNames, options.Require<Label>("LanguageText"));

    // Screens.
    for (const ScreenFlow::Screen& entry : entries) {
        // Kept for the run: a screen's pools make more rows from its templates when they need them.
        Layout& layout =
            *m_layouts.emplace_back(std::make_unique<Layout>(loader.Load(screensFolder / entry.layout)));
        std::unique_ptr<Node> screenRoot = layout.TakeRoot();
        if (!screenRoot) {
            Fail(layout.File(), "/root", "the screen has no tree");
        }
        screenRoot->SetName(entry.name);
        // Hidden while still detached, so ActiveScreen finds no screen until something activates
        // one.
        screenRoot->SetActive(false);
        Node& screen = screensNode.AddChild(std::move(screenRoot));
        m_screens[entry.name] = &screen;
        // Remembers the flow's order, in which ActiveScreen searches.
        m_order.push_back(entry.name);
        // The switcher is made before the controller because most controllers below take it. It
        // has no routes yet; these come after the loop.
        auto& switcher = screen.Add<ManagersSwitcherMono>(game, entry.resourcesBar);
        m_switchers[entry.name] = &switcher;
        const std::optional<MusicChangerMono> music =
            MusicFor(entry.music, flowFile, "/screens/" + entry.name);

        // The order of this chain matters: the menu, the intro, the game over and the end screens
        // get their built-in controllers even if a factory is registered under the same name. Any
        // other screen uses its factory, and one with no factory, or an empty one, gets the
        // placeholder.
        if (entry.name == "MainMenu") {
            m_mainMenu = &screen.Add<MainMenuManagerMono>(game, switcher, music, m_services.quit);
        } else if (entry.name == "GameIntro") {
            GameIntroManagerMono::Settings settings;
            settings.fadeInDuration = ValueOr(layout, "fadeInDuration", settings.fadeInDuration);
            settings.panStartTime = ValueOr(layout, "panStartTime", settings.panStartTime);
            settings.panDuration = ValueOr(layout, "panDuration", settings.panDuration);
            settings.fadeOutStartTime = ValueOr(layout, "fadeOutStartTime", settings.fadeOutStartTime);
            settings.fadeOutDuration = ValueOr(layout, "fadeOutDuration", settings.fadeOutDuration);
            if (auto it = layout.Extra().find("panEase"); it != layout.Extra().end()) {
                // A value that is not text and a name that is not known both end as no ease, so
                // one check covers them.
                auto ease = it->is_string() ? EaseFromName(it->get<std::string>()) : std::nullopt;
                if (!ease) {
                    Fail(layout.File(), "/panEase", "not an easing curve's name");
                }
                settings.panEase = *ease;
            }
            m_gameIntro =
                &screen.Add<GameIntroManagerMono>(game, switcher, m_services.animator, music, settings);
        } else if (entry.name == gameOverName) {
            screen.Add<GameOverManagerMono>(game);
        } else if (entry.name == endGameName) {
            EndGameManagerMono::Settings settings;
            settings.scrollingObjectHeight =
                static_cast<float>(ValueOr(layout, "scrollingObjectHeight", settings.scrollingObjectHeight));
            settings.animationDuration = ValueOr(layout, "animationDuration", settings.animationDuration);
            // Without a safe area height the end screen scrolls against the baseline height, so it
            // never gets zero or less.
            const float safeHeight = m_services.safeArea.height > 0.0f
                                         ? m_services.safeArea.height
                                         : static_cast<float>(ConstsContainer::BASELINE_HEIGHT);
            m_endGame =
                &screen.Add<EndGameManagerMono>(game, switcher, m_services.animator, safeHeight, settings);
        } else if (auto factory = m_services.screenFactories.find(entry.name);
                   factory != m_services.screenFactories.end() && factory->second) {
            ScreenContext context{screen, switcher, layout, m_resourcesBar, music};
            if (!entry.startingManager.empty()) {
                // Looked up when called, not now, since the named screen may come later in the
                // list and have no switcher yet. The name is copied because the flow is local to
                // this constructor and the function may outlive it.
                context.startingManager = [this, name = entry.startingManager]() -> IManagerSwitcher* {
                    return Switcher(name);
                };
            }
            factory->second(context);
        } else {
            screen.Add<PlaceholderManagerMono>(game);
            // The heading receives the text key both as its key and as its first text. The caption
            // walk below finds the key and adds the converter, so this must happen before that
            // walk.
            if (Label* heading = screen.Find<Label>("Heading"); heading && !entry.heading.empty()) {
                if (TextKey* key = heading->Owner().Get<TextKey>()) {
                    key->SetKey(entry.heading);
                } else {
                    heading->Owner().Add<TextKey>(entry.heading);
                }
                heading->SetText(entry.heading);
            }
        }
    }

    // Routes.
    ManagersSwitcherMono* gameOver = m_switchers.at(gameOverName);
    ManagersSwitcherMono* endGame = m_switchers.at(endGameName);
    for (const ScreenFlow::Screen& entry : entries) {
        Node& screen = *m_screens.at(entry.name);
        Button* continueButton = nullptr;
        // A screen without a named button is wired with null. A name that the layout does not
        // contain is a fault, since the flow alone could not check it.
        if (!entry.continueButton.empty()) {
            continueButton = screen.Find<Button>(entry.continueButton);
            if (!continueButton) {
                Fail(flowFile, "/screens/" + entry.name + "/continueButton",
                     "no button \"" + entry.continueButton + "\" in " + entry.layout);
            }
        }
        m_switchers.at(entry.name)
            ->Wire(m_switchers.at(entry.next), gameOver, endGame, m_resourcesBar, continueButton);
    }
    m_starting = m_switchers.at(startName);

    // The tutorial's windows go over the screens and the bar, under the options overlay.
    if (m_services.tutorialWindows) {
        // Kept with the screens' layouts, because the tutorial manager is given a reference to it.
        Layout& tutorialLayout =
            *m_layouts.emplace_back(std::make_unique<Layout>(loader.Load(screensFolder / "tutorial.json")));
        std::unique_ptr<Node> tutorialRoot = tutorialLayout.TakeRoot();
        if (!tutorialRoot) {
            Fail(tutorialLayout.File(), "/root", "the tutorial has no tree");
        }
        tutorialRoot->SetName("Tutorial");
        Node& tutorialNode = tree->AddChild(std::move(tutorialRoot));
        m_tutorial = &tutorialNode.Add<TutorialManagerMono>(m_services.animator, tutorialLayout,
                                                            *m_services.tutorialWindows);
        // The planning screen's mission window carries the covers the windows lift.
        if (auto masks = tree->GetAllInChildren<TutorialMissionInfoMaskMono>(true); !masks.empty()) {
            m_tutorial->SetMaskManager(masks.front());
        }
    }

    // The overlay goes over everything but the notice; its controller reads the stored options at
    // once, so the notice must already listen (a data folder that cannot be written is told then).
    optionsRoot->SetActive(false);
    Node& optionsNode = tree->AddChild(std::move(optionsRoot));
    Layout noticeLayout = loader.Load(screensFolder / "notice.json");
    std::unique_ptr<Node> noticeRoot = noticeLayout.TakeRoot();
    if (!noticeRoot) {
        Fail(noticeLayout.File(), "/root", "the notice has no tree");
    }
    Node& noticeNode = tree->AddChild(std::move(noticeRoot));
    m_notice = &noticeNode.Add<SaveNoticeMono>(game);
    m_options = &optionsNode.Add<OptionsMenuManagerMono>(game, m_services.prefs, m_services.volumes,
                                                         m_services.deviceLanguage, muteStyles);
    // The way back to the menu exists only if the overlay's layout has the button, so m_leave can
    // stay null and Back checks for it. The active screen is asked for at the time of use, not
    // stored here.
    if (optionsNode.Find("MainMenuButton")) {
        m_leave = &optionsNode.Add<LeaveToMenuMono>(
            LeaveToMenuMono::Wiring{game, *m_options, *m_mainMenu, *m_switchers.at("MainMenu"), [this] {
                                        return ActiveScreen();
                                    }});
    }
    if (m_services.comfort) {
        for (ComfortOptionMono::Row row : {ComfortOptionMono::TextSpeedRow(), ComfortOptionMono::TextSizeRow(),
                                           ComfortOptionMono::ReduceMotionRow()}) {
            // The row's name is used to find its chooser before the row itself is moved into the
            // component.
            Node& chooser = optionsNode.Require(row.name + "Chooser");
            chooser.Add<ComfortOptionMono>(game, m_services.prefs, *m_services.comfort, std::move(row));
        }
    }
    // Runs after the options manager is made, since each switcher needs it. The test for a button
    // matters: the switcher's constructor throws on a node without one.
    for (auto& [name, screen] : m_screens) {
        if (Node* optionsButton = screen->Find("OptionsButton");
            optionsButton && optionsButton->Get<Button>()) {
            optionsButton->Add<OptionsMenuSwitcherMono>(*m_options, barDisplay,
                                                        m_services.rowsAnimationCompleted);
        }
    }

    // Every keyed caption follows the language; every button sounds when pressed.
    for (Label* label : tree->GetAllInChildren<Label>(true)) {
        if (label->Owner().Get<TextKey>()) {
            label->Owner().Add<IDToTextConverterMono>(game);
        }
    }
    // Every text the player reads follows the text size (after the captions: a new language's words
    // are in place before they are fitted).
    if (m_services.comfort) {
        for (Label* label : tree->GetAllInChildren<Label>(true)) {
            if (label->Reading()) {
                label->Owner().Add<ReadingTextMono>(*m_services.comfort, game.LanguageChanged(),
                                                    m_services.measureText);
            }
        }
    }
    for (Button* button : tree->GetAllInChildren<Button>(true)) {
        button->Owner().Add<PressSoundMono>(m_services.sounds, buttonSound);
    }
    // A lettered picture ("lettered/<what>_en", one per language) follows the language too.
    static const char* CODES[] = {"en", "it", "fr", "de", "sp", "pt"};
    for (Picture* picture : tree->GetAllInChildren<Picture>(true)) {
        const std::string& sprite = picture->Sprite();
        // Only names with the lettered prefix and an underscore third from the end qualify; the
        // size test keeps the index from going below zero.
        if (sprite.rfind("lettered/", 0) != 0 || sprite.size() < 3 || sprite[sprite.size() - 3] != '_') {
            continue;
        }
        // Cuts off the two code letters but keeps the underscore: "lettered/title_en" becomes
        // "lettered/title_", and the second code gives "lettered/title_it". The codes pair with
        // LANGUAGES by index, so both lists must keep the same order.
        const std::string base = sprite.substr(0, sprite.size() - 2);
        std::vector<ImageLanguageData> datas;
        for (std::size_t i = 0; i < LANGUAGES.size(); ++i) {
            datas.push_back({LANGUAGES[i], base + CODES[i]});
        }
        picture->Owner().Add<ImageLanguageChangerMono>(game, std::move(datas));
    }
    if (Node* version = m_screens.at("MainMenu")->Find("VersionLabel")) {
        auto& gui = version->Add<BuildVersionGUI>(m_services.versionText);
        // Held back until Start, which runs these steps after the game's first frame call. The
        // reference stays valid because the component lives in the tree.
        m_firstFrame.push_back([&gui] { gui.ShowVersion(); });
    }
    // Only the screens' container is fitted; the bar, tutorial, overlay and notice are its
    // siblings and keep the full area. Without a screen size the container stays stretched.
    if (m_services.screenSize.x > 0.0f && m_services.screenSize.y > 0.0f) {
        screensNode.Add<SafeAreaMono>(m_services.safeArea, m_services.screenSize);
    }

    m_tree = &m_root.AddChild(std::move(tree));
    // Whoever owns the root may destroy it first (a script that puts another layout on the window):
    // the screens are gone with it then, and nothing is left to take down.
    m_treeGone = m_tree->Destroying.Subscribe([this] {
        m_tree = nullptr;
        m_screens.clear();
        m_switchers.clear();
        // Must be emptied together with the screens, because ActiveScreen looks up each name in
        // this list and would throw on a missing one.
        m_order.clear();
        m_treeGone.Reset();
    });
}

ShellScreens::~ShellScreens() {
    // Null when the root's owner destroyed the tree first; then there is nothing to remove.
    if (m_tree) {
        if (m_tutorial) {
            m_tutorial->SetMaskManager(nullptr); // the covers go with the screens
        }
        m_root.RemoveChild(*m_tree);
    }
}

// Call once the constructor is done. The tutorial starts before the game state gets its first
// frame, and the delayed steps run last. The start screen is certain to exist, but the three named
// ones may be null, as the flow is not required to list them.
void ShellScreens::Start() {
    if (m_tutorial) {
        m_tutorial->Start();
    }
    m_services.game.OnFirstFrame(m_starting, Switcher("MPIntro"), Switcher("MPMain"), Switcher("APRecap"));
    for (auto& step : m_firstFrame) {
        step();
    }
}

// Handles one back action from the top layer down, and only the first layer that is open gets it:
// notice, options overlay, then the active screen. Returns true when something took it, false when
// the caller may act on it.
bool ShellScreens::Back() {
    if (m_notice->IsShown()) {
        m_notice->Close();
        return true;
    }
    if (m_options->Owner().ActiveSelf()) {
        // The leave controller gets the first chance. If it does not take the action, tapping the
        // overlay's own button runs the same close handlers as the player's tap, so the resources
        // bar comes back too.
        if (!(m_leave && m_leave->OnBack())) {
            m_options->BackButton().Tap();
        }
        return true;
    }
    const std::string active = ActiveScreen();
    if (active == "MainMenu") {
        m_mainMenu->OnBack();
        return true;
    }
    if (active == "GameIntro") {
        m_gameIntro->Skip();
        return true;
    }
    Node* screen = Screen(active);
    // No active screen gives an empty name, which finds nothing here.
    if (!screen) {
        return false;
    }
    // Another screen: its topmost open window (drawn last) closes through its own answer or close button.
    Node* window = nullptr;
    // Walks parents before children and lets later finds replace earlier ones, so the last match
    // is the one drawn on top: a "ConfirmWindow" inside a "RosterWindow" wins. Hidden nodes are
    // skipped with all they contain. A name must have something before "Window" to count.
    std::function<void(Node&)> visit = [&](Node& node) {
        for (const auto& child : node.Children()) {
            if (!child->ActiveSelf()) {
                continue;
            }
            const std::string& name = child->Name();
            if (name.size() > 6 && name.compare(name.size() - 6, 6, "Window") == 0) {
                window = child.get();
            }
            visit(*child);
        }
    };
    visit(*screen);
    if (!window) {
        return false;
    }
    // The order is the priority: a window that asks a question is answered with no before any
    // close or OK button is tried. If the topmost window has none of these, windows beneath it are
    // not tried.
    for (const char* name : {"NoButton", "CloseButton", "BackButton", "OkButton", "NoticeOkButton"}) {
        if (Button* button = window->Find<Button>(name)) {
            button->Tap();
            return true;
        }
    }
    return false;
}

// Gives null for an unknown name, which Start and the starting manager lookup pass on as it is.
ManagersSwitcherMono* ShellScreens::Switcher(const std::string& screen) const {
    auto it = m_switchers.find(screen);
    return it == m_switchers.end() ? nullptr : it->second;
}

Node* ShellScreens::Screen(const std::string& screen) const {
    auto it = m_screens.find(screen);
    return it == m_screens.end() ? nullptr : it->second;
}

std::string ShellScreens::ActiveScreen() const {
    // Looks at each screen's own switch, not its parents'. If two were active at once, the one
    // listed first in the flow would be returned.
    for (const std::string& name : m_order) {
        if (m_screens.at(name)->ActiveSelf()) {
            return name;
        }
    }
    return {};
}

} // namespace turf
