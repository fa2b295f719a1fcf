#include "app/TurfGame.h"

#include "action/ActionScreens.h"
#include "content/ContentLoader.h"
#include "game/GameManagerMono.h"
#include "game/PreferenceStore.h"
#include "game/ReadingComfort.h"
#include "hud/ResourcesManagerMono.h"
#include "management/MPCalendarManagerMono.h"
#include "management/ManagementScreens.h"
#include "platform/app/App.h"
#include "platform/app/AppMain.h"
#include "platform/app/Log.h"
#include "platform/app/SdlDevice.h"
#include "platform/app/UiStage.h"
#include "platform/audio/AudioSystem.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/render/UiRenderer.h"
#include "platform/text/TextLayout.h"
#include "shell/AudioMusicTrackFactory.h"
#include "shell/GameManagerShellAdapter.h"
#include "shell/ShellScreens.h"
#include "shell/TutorialManagerMono.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace turf {

namespace {

TurfGame::Host HostOf(App& app, const AppContext& context) {
    auto gameRoot = std::make_unique<Node>("Game");
    gameRoot->Rect().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    gameRoot->Rect().SetSizeDelta({0.0f, 0.0f});
    Node& root = app.SetScreen(std::move(gameRoot));
    TurfGame::Host host{root,
                        app.Animator(),
                        app.ContentFolder(),
                        context.dataFolder,
                        app.Device().DeviceLanguage(),
                        [&app] { app.Quit(0); },
                        SdlDevice::VersionText()};
    // The safe area is given on the design surface, so the surface's size is the screen's here.
    host.screenSize = app.SurfaceSize();
    host.safeArea = app.SafeArea();
    host.assets = &app.Assets();
    host.device = &app.Device();
    // At the pixel scale the screen draws at: glyphs of a smaller font are not exactly a scaled copy.
    // A text kept on one line that is wider than its box fits at no height.
    host.measureText = [&app](const Label& label, float width) {
        const float pixels = std::max(app.Renderer().Scale(), 0.01f);
        const TextLayout laid = TextLayouter::Layout(label, app.Fonts(), width * pixels, 1.0e9f, pixels);
        if (!label.Wrap() && laid.width > width * pixels) {
            return std::numeric_limits<float>::infinity();
        }
        return laid.height / pixels;
    };
    return host;
}

} // namespace

TurfGame::TurfGame(App& app, const AppContext& context) : TurfGame(HostOf(app, context)) {
    // Escape and a phone's back key go back as the screens understand it.
    m_backKey = app.Stage().BackPressed.Subscribe([this] { m_screens->Back(); });
}

TurfGame::TurfGame(Host host) {
    const std::filesystem::path& contentFolder = host.contentFolder;
    ContentLoadResult loaded = LoadContent(contentFolder);
    if (!loaded.Ok()) {
        throw std::runtime_error("the game's content in " + contentFolder.string() + " is broken:\n" +
                                 loaded.problems.Text());
    }
    if (!loaded.problems.Empty()) {
        // Unfinished but playable (a scene picture not drawn yet): said once, and the game goes on.
        Log::Error(loaded.problems.Text());
    }
    m_content = std::move(loaded.content);
    LoadedContent& content = *m_content;

    IMusicTrackFactory* sounds = host.sounds;
    IAudioVolumes* volumes = host.volumes;
    if (!sounds || !volumes) {
        m_audio = std::make_unique<AudioSystem>((contentFolder / "audio").string());
        m_sound = std::make_unique<AudioMusicTrackFactory>(*m_audio);
        sounds = m_sound.get();
        volumes = m_sound.get();
    }
    m_prefs = std::make_unique<PreferenceStore>(m_files, host.dataFolder);
    if (!m_prefs->LoadMessage().empty()) {
        Log::Error(m_prefs->LoadMessage());
    }
    m_comfort = std::make_unique<ReadingComfort>();
    m_comfort->Read(*m_prefs);
    // Every animation of the game hears the reduced-motion switch at once.
    host.animator.SetReduceMotion(m_comfort->ReduceMotion());
    m_comfortChanged = m_comfort->Changed().Subscribe(
        [this, &animator = host.animator] { animator.SetReduceMotion(m_comfort->ReduceMotion()); });

    // Everything the game state is made of, the tutorial weeks included, comes from the content.
    GameAuthoredValues values = content.AuthoredValues();
    GameServices services{m_files, host.dataFolder, *sounds, host.device, nullptr};
    m_game = std::make_unique<GameManagerMono>(std::move(values), services);
    m_shellGame = std::make_unique<GameManagerShellAdapter>(*m_game);

    UiStyles styles;
    if (const auto stylesFile = contentFolder / "screens" / "styles.json";
        std::filesystem::exists(stylesFile)) {
        styles = UiStyles::Load(stylesFile);
    }
    m_loader = LayoutLoader::Create(std::move(styles));

    Animator& animator = host.animator;
    ShellScreens::Services shellServices{
        *m_shellGame,         animator,        *m_prefs, *volumes, *sounds, host.deviceLanguage,
        std::move(host.quit), host.versionText};
    shellServices.resourcesBar = [this, &animator](Node& bar, const Layout& layout) -> IResourcesBar& {
        return ResourcesManagerMono::AttachTo(bar, layout, *m_shellGame, animator);
    };
    shellServices.comfort = m_comfort.get();
    shellServices.measureText = host.measureText;
    PhaseScreenServices phaseServices{*m_game, *m_shellGame, animator, host.assets,
                                      &m_game->AllCharacters()};
    phaseServices.generator = m_game->Generator();
    phaseServices.tutorialWeeks = m_game->TutorialWeeks();
    phaseServices.attachCalendar = [this](ICalendarRows* calendar) {
        m_game->SetCalendar(calendar);
    };
    shellServices.rowsAnimationCompleted = &MPCalendarManagerMono::RowsAnimationCompleted();
    phaseServices.comfort = m_comfort.get();
    phaseServices.storyLog = &m_game->Story();
    phaseServices.measureText = host.measureText;
    AddManagementScreens(shellServices.screenFactories, phaseServices);
    AddActionScreens(shellServices.screenFactories, phaseServices);
    shellServices.safeArea = host.safeArea;
    shellServices.screenSize = host.screenSize;
    shellServices.tutorialWindows = &content.tutorialWindows;
    m_screens =
        std::make_unique<ShellScreens>(host.root, *m_loader, contentFolder / "screens", shellServices);
    // The game state resets the tutorial when a new game starts in the tutorial weeks.
    m_game->SetTutorialLayer(m_screens->Tutorial());
    m_screens->Start();
}

TurfGame::~TurfGame() {
    m_backKey.Reset();
    // The screens go first: they listen to the game state and the sound.
    m_screens.reset();
    if (m_prefs) {
        if (FileResult saved = m_prefs->Save(); !saved) {
            Log::ErrorOnce(saved.error);
        }
    }
}

} // namespace turf
