/*
 * Plays the game by itself through taps on the stage, and prints milestones and measurements as it
 * goes. Run is the loop: each turn draws a Frame, lets Watch report new screens and saves, and,
 * once the stage is at rest, calls Shoot and then Act. Act hands over to a method for the screen
 * in front, which makes at most one successful tap or leaves the reason for failing in
 * m_lastFailure. On the planning screen, PlanWeek lays out a week as steps that ActPlanning works
 * off call by call. Random picks come from one generator seeded by the settings.
 */
#include "app/AutoPlayer.h"

#include "action/APChoiceMono.h"
#include "action/APChoicesManagerMono.h"
#include "action/APCharacterMono.h"
#include "action/APCharactersSelectionManagerMono.h"
#include "action/APMainManagerMono.h"
#include "app/TurfGame.h"
#include "authoring/BalanceSimulator.h"
#include "core/Character.h"
#include "core/Mission.h"
#include "core/NarrativeEpisode.h"
#include "core/NarrativeScene.h"
#include "game/GameManagerMono.h"
#include "game/SaveStateManager.h"
#include "generation/TutorialMissions.h"
#include "management/MPCalendarEntryMono.h"
#include "management/MPCharacterInfoManagerMono.h"
#include "management/MPCharacterMono.h"
#include "management/MPCharactersManagerMono.h"
#include "management/MPMissionInfoManagerMono.h"
#include "platform/anim/ManualClock.h"
#include "platform/app/App.h"
#include "platform/app/Log.h"
#include "platform/assets/AssetLoader.h"
#include "platform/render/UiRenderer.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "shell/ShellScreens.h"
#include "shell/TutorialManagerMono.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <fstream>
#include <malloc.h>
#include <map>
#include <sstream>
#include <unistd.h>

namespace turf {

namespace {

constexpr double FRAME = 1.0 / 60.0;
// A player looks before tapping again.
constexpr double BETWEEN_TAPS = 0.2;
// What a screen may keep moving (a pulsing pointer) before the player taps anyway.
constexpr double LONGEST_WAIT = 3.0;
// A tap that keeps failing is given up after this many tries.
constexpr int TRIES = 40;

// Values outside the enumeration also end as "None", such as the -1 that StateLine passes when a
// save has no saving point.
std::string PointName(SavingManager point) {
    switch (point) {
    case SavingManager::MPMain:
        return "MPMain";
    case SavingManager::MPRecap:
        return "MPRecap";
    case SavingManager::APRecap:
        return "APRecap";
    case SavingManager::APMain:
        return "APMain";
    case SavingManager::None:
        break;
    }
    return "None";
}

std::string EpisodeName(const NarrativeEpisode* episode) {
    if (!episode) {
        return "none";
    }
    return "C" + std::to_string(episode->Chapter()) + "E" + std::to_string(episode->Episode());
}

// Turns a text into 16 hex digits so that two states can be compared in the log. Each byte is
// mixed in before a multiplication, so order matters, and the unsigned product simply wraps at 64
// bits. The buffer holds the 16 digits and the closing zero.
std::string Digest(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ULL;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
}

// Fixes the order money, thugs, respect; the loops over three amounts rely on it to pair a change
// with what is held.
std::array<int, 3> Amounts(const PlayerResources& resources) {
    return {resources.Money(), resources.Thugs(), resources.Respect()};
}

// What a change of resources is worth to an organisation holding `held`: a unit of what is scarce is
// worth more (a resource at zero two weeks running ends the game).
double Worth(const PlayerResources& change, const std::array<int, 3>& held) {
    // Each amount counts as a percentage of what is held: +10 with 50 in hand gives 20, the same
    // +10 with 2 in hand gives 10 * 100 / 5 = 200. The floor of 5 prevents a division by zero and
    // caps one unit at 20; it also covers holdings below 0, which PlanWeek's sums can reach.
    const std::array<int, 3> amounts = Amounts(change);
    double worth = 0.0;
    for (std::size_t r = 0; r < 3; ++r) {
        worth += amounts[r] * 100.0 / std::max(5, held[r]);
    }
    return worth;
}

// A careful player keeps this much of every resource in hand when it picks a choice of the story.
constexpr int RESERVE = 15;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    // The second number of statm is the resident size in pages: 51200 pages of 4096 bytes make 200
    // MB. Without a readable file the result is 0.
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) {
        return 0.0;
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The anonymous part of the resident memory (the pages mapped from files, a software GL's code among
// them, left out), in MB.
double AnonymousMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) == 0) {
            // Skips the 8 characters of "RssAnon:"; strtod passes over the blanks and stops at the
            // unit. The value is in kB, so 204800 becomes 200.
            return std::strtod(line.c_str() + 8, nullptr) / 1024.0;
        }
    }
    return 0.0;
}

// The processor time this thread, or the whole process, has spent, in seconds.
double ProcessorSeconds(clockid_t clock) {
    // Processor time stands still while a thread waits, so Frame can tell work from waiting by
    // setting it beside the wall clock.
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double ThreadSeconds() { return ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID); }

std::string Fixed(double value, int decimals) {
    char out[32];
    std::snprintf(out, sizeof out, "%.*f", decimals, value);
    return out;
}

#if defined(__GLIBC__)
// What malloc holds (in use, and free but not given back), in MB.
std::string HeapLine() {
    // Blocks that malloc maps on their own are not part of uordblks, so hblkhd is added to get all
    // that is in use.
    const struct mallinfo2 info = mallinfo2();
    return "heap in use " + Fixed(static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0), 1) +
           " MB, free in it " + Fixed(static_cast<double>(info.fordblks) / (1024.0 * 1024.0), 1) + " MB";
}
#else
std::string HeapLine() {
    return "heap not known";
}
#endif

// The party value of `character` on the mission: its best statistic among those the mission asks for.
int FitOf(const Character& character, const Mission& mission) {
    // Starting at 0 means that a mission asking for no statistic gives 0 for everybody.
    int best = 0;
    for (Statistic stat : mission.RequiredStats()) {
        best = std::max(best, static_cast<int>(character.CharacterData().Stats().ValueOf(stat)));
    }
    return best;
}

} // namespace

// Folds the upper half of the seed into the lower, because mt19937 uses only 32 bits of it: seed 1
// starts the generator at 1, and 2^32 + 1 starts it at 0 instead of at 1 again. The first number
// drawn picks the favourite title, 1 to 4, which ActEpisode leans towards.
AutoPlayer::AutoPlayer(App& app, TurfGame& game, Settings settings, Print print)
    : m_app(app), m_game(game), m_settings(settings), m_print(std::move(print)),
      m_random(static_cast<std::mt19937::result_type>(settings.seed ^ (settings.seed >> 32))) {
    m_favourite = 1 + static_cast<int>(m_random() % 4);
    m_saveFile = game.Game().SaveManager().Path();
    const char* trace = std::getenv("TURF_AUTOPLAY_TRACE");
    m_trace = trace && *trace && std::string(trace) != "0";
    // A save already there is the one a Continue resumes, not one this run wrote.
    std::error_code ec;
    if (const auto time = std::filesystem::last_write_time(m_saveFile, ec); !ec) {
        m_saveTime = time;
    }
}

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::Say(const std::string& line) const {
    m_print("autoplay: " + line);
}

double AutoPlayer::Now() const {
    return m_app.Clock().Now();
}

std::string AutoPlayer::Where() const {
    return m_game.Screens().ActiveScreen();
}

// Sums up a save in one line that can be compared between runs. The text is parsed without
// exceptions, so a broken file gives an "unreadable" line with the digest of the raw text, and a
// number that is absent or not an integer shows as -1.
std::string AutoPlayer::StateLine(const std::string& saveText) {
    nlohmann::json save = nlohmann::json::parse(saveText, nullptr, false);
    if (!save.is_object()) {
        return "unreadable digest=" + Digest(saveText);
    }
    auto number = [](const nlohmann::json& value) -> long long {
        return value.is_number_integer() ? value.get<long long>() : -1;
    };
    long long resources[3] = {-1, -1, -1};
    if (save.contains("_resources") && save["_resources"].contains("ResourceWrappers")) {
        for (const auto& wrapper : save["_resources"]["ResourceWrappers"]) {
            const long long type = number(wrapper.value("Type", nlohmann::json()));
            // Types 1 to 3 map to places 0 to 2, printed below as money, thugs and respect; other
            // types are ignored.
            if (type >= 1 && type <= 3) {
                resources[type - 1] = number(wrapper.value("Amount", nlohmann::json()));
            }
        }
    }
    const nlohmann::json story = save.value("_soWrapper", nlohmann::json::object());
    const long long point = number(save.value("_savingManager", nlohmann::json()));
    // The same game gives the same digest however it was written: the checksum goes, and so do the days
    // a job takes, which follow from its starting day and duration and are laid again by the calendar.
    save.erase("_checksum");
    if (save.contains("_missions") && save["_missions"].is_array()) {
        for (auto& mission : save["_missions"]) {
            if (mission.is_object()) {
                mission.erase("DaysOccupied");
            }
        }
    }
    // dump writes the keys of an object in sorted order, so the order in which the save listed
    // them does not change the digest.
    return PointName(static_cast<SavingManager>(point)) + " day=" +
           std::to_string(number(save.value("_gameDay", nlohmann::json()))) + " episode=C" +
           std::to_string(number(story.value("_currentChapter", nlohmann::json()))) + "E" +
           std::to_string(number(story.value("_currentEpisode", nlohmann::json()))) +
           " money=" + std::to_string(resources[0]) + " thugs=" + std::to_string(resources[1]) +
           " respect=" + std::to_string(resources[2]) + " digest=" + Digest(save.dump());
}

// Runs one frame of the app and measures it. Counters, clocks and the save's time are read before
// and after, because the differences tell what the frame did: pictures read, texts laid out, a
// save written. Time is moved here only when the app has a scripted clock; at a time scale of 4
// each frame then advances it by 1/15 s.
void AutoPlayer::Frame() {
    if (ManualClock* clock = m_app.ScriptClock()) {
        clock->Advance(FRAME * m_settings.timeScale);
    }
    const std::size_t loadsBefore = m_app.Assets().FileLoads();
    const std::size_t layoutsBefore = m_app.Text().LayoutCount();
    std::error_code ec;
    // While no save exists, this call and the one after the frame both fail and return the same
    // minimum time, so the frame does not count as saving; a file that appears or vanishes in
    // between does.
    const auto savedBefore = std::filesystem::last_write_time(m_saveFile, ec);
    const auto before = std::chrono::steady_clock::now();
    const double workBefore = ThreadSeconds();
    const double allBefore = ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID);
    m_app.Frame(false);
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    const double work = ThreadSeconds() - workBefore;
    const double all = ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID) - allBefore;
    // A save is written whole and synced to the disk inside the frame of the tap that reached it.
    const bool saved = std::filesystem::last_write_time(m_saveFile, ec) != savedBefore;
    ++m_frames;
    if (spent > m_longestFrame) {
        m_longestFrame = spent;
        m_longestOn = Where();
    }
    // Either limit is enough: 16 ms on the wall clock, waiting included, or 8 ms of processor time
    // on this thread. The line is composed after the readings, so its own cost is not in them.
    if (m_trace && (spent > 0.016 || work > 0.008)) {
        Trace("slow frame " + Fixed(spent * 1000.0, 1) + " ms (" + Fixed(work * 1000.0, 1) +
              " ms of work on the game's thread, " + Fixed(all * 1000.0, 1) + " ms on all threads) on " +
              Where() + " (" +
              std::to_string(m_app.Assets().FileLoads() - loadsBefore) + " pictures read, " +
              std::to_string(m_app.Text().LayoutCount() - layoutsBefore) + " texts laid out" +
              (saved ? ", the game saved" : "") + ", " + Fixed(m_app.Renderer().FilledOutputs(), 1) +
              " screens of pixels filled, " + Fixed(m_app.Renderer().BlendedOutputs(), 1) + " blended)");
    }
    // Frames that read pictures from disk or write the save are counted apart.
    if (m_app.Assets().FileLoads() == loadsBefore && !saved) {
        if (spent > m_longestSteadyFrame) {
            m_longestSteadyFrame = spent;
            m_longestSteadyOn = Where();
        }
        if (work > m_longestWork) {
            m_longestWork = work;
            m_longestWorkOn = Where();
        }
    }
}

// Milestones: the screens reached, the saves written.
void AutoPlayer::Watch() {
    GameManagerMono& state = m_game.Game();
    const std::string screen = Where();
    // This block runs once per arrival on a screen. Restarting m_screenSince here also restarts
    // the wait that Run measures against the patience.
    if (screen != m_screen) {
        const std::string previous = m_screen;
        m_screen = screen;
        m_screenSince = Now();
        if (m_trace) {
            const GlyphAtlas& atlas = m_app.Text().Atlas();
            Trace("memory on " + screen + ": resident " + Fixed(ResidentMegabytes(), 1) + " MB, anonymous " +
                  Fixed(AnonymousMegabytes(), 1) + " MB, " + HeapLine() + ", pictures " +
                  Fixed(static_cast<double>(m_app.Assets().TextureBytes()) / (1024.0 * 1024.0), 1) + " MB in " +
                  std::to_string(m_app.Assets().LoadedCount()) + ", glyph pages " +
                  std::to_string(atlas.PageCount()) + " (" + std::to_string(atlas.GlyphCount()) +
                  " glyphs), fonts open " + std::to_string(m_app.Text().Fonts().OpenCount()) + " after " +
                  Fixed(m_app.Text().DrawingSeconds(), 1) + " s of drawing");
        }
        // Printed once, on the first screen after the menu. The state goes through the same
        // StateLine as a save file does, so its digest can be set beside one logged at a save.
        if (m_resumePending && screen != "MainMenu") {
            m_resumePending = false;
            Say("resume " + StateLine(state.SaveManager().ComposeText()));
        }
        if (screen == "MPIntro") {
            ++m_weeks;
            if (TutorialManagerMono* tutorial = m_game.Screens().Tutorial();
                tutorial && state.GameDay() == state.StartingGameDay() + 2) {
                // The tutorial weeks are behind: which of the tutorial's windows the play went through.
                std::string shown;
                int count = 0;
                for (std::size_t i = 0; i < tutorial->WindowCount(); ++i) {
                    if (tutorial->WasShown(i)) {
                        shown += (count++ ? "," : "") + std::to_string(i);
                    }
                }
                Say("tutorial windows shown " + std::to_string(count) + "/" +
                    std::to_string(tutorial->WindowCount()) + " (" + shown + ")");
            }
            // The week about to be planned: the game counts it on from the last one.
            m_week = state.GameDay() + 1 - state.StartingGameDay();
            // With a starting day of 5, day 7 gives 7 + 1 - 5 = week 3, the same moment at which
            // the tutorial's windows are summed up.
            Say("week " + std::to_string(m_week));
        } else if (screen == "APMain") {
            const std::string episode = EpisodeName(state.CurrentEpisode());
            // Coming back to the episode last entered does not count it again.
            if (episode != m_episode) {
                m_episode = episode;
                ++m_episodes;
                Say("episode " + episode);
                Trace("memory: resident " + Fixed(ResidentMegabytes(), 1) + " MB, " +
                      std::to_string(m_app.Assets().LoadedCount()) + " pictures loaded");
            }
        } else if (screen == "APTitle" && m_rssAfterFirstEpisode == 0.0) {
            // Zero marks the figures as not taken yet, so the first title screen sets the baseline
            // that Run prints beside the values at the end.
            m_rssAfterFirstEpisode = ResidentMegabytes();
            m_anonAfterFirstEpisode = AnonymousMegabytes();
            m_textAfterFirstEpisode = TextLine();
            m_picturesAfterFirstEpisode = PicturesMegabytes();
        } else if (screen == "GameOver") {
            m_ending = "lost";
            Say("game over week=" + std::to_string(m_week));
        } else if (screen == "EndGame") {
            m_ending = m_episode;
            Say("ending " + m_episode);
        } else if (screen == "MainMenu" && (previous == "EndGame" || previous == "GameOver")) {
            // Only noted here: ActMainMenu ends the run, so the menu still passes through Shoot.
            m_finished = true;
            std::error_code ec;
            Say(std::string("main menu, ") +
                (std::filesystem::exists(m_saveFile, ec) ? "a saved game kept" : "no saved game left"));
        }
        // An untilChapter of 0 or less plays on to an ending. With 3, the run stops as soon as one
        // of these two screens comes up with the current episode in chapter 3 or later, before a
        // tap is made there.
        if (m_settings.untilChapter > 0 && (screen == "APRecap" || screen == "APCharSelect") &&
            state.CurrentEpisode() && state.CurrentEpisode()->Chapter() >= m_settings.untilChapter) {
            Say("reached chapter " + std::to_string(state.CurrentEpisode()->Chapter()));
            m_ending = "chapter:" + std::to_string(state.CurrentEpisode()->Chapter());
            m_done = true;
        }
    }
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(m_saveFile, ec);
    // The constructor stored the time of a save that was there at the start, so that one is not
    // reported. When the file is gone the stored time is cleared, and the next save counts as new
    // whatever its time.
    if (!ec && (!m_saveTime || *m_saveTime != time)) {
        m_saveTime = time;
        std::ifstream in(m_saveFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Say("save " + StateLine(text.str()));
    } else if (ec) {
        m_saveTime.reset();
    }
}

std::string AutoPlayer::ViewName() const {
    static const std::map<std::string, std::string> FILES{
        {"MainMenu", "main_menu"},       {"GameIntro", "game_intro"},
        {"MPIntro", "week_intro"},       {"MPMain", "planning"},
        {"MPRecap", "week_results"},     {"APRecap", "chapter_recap"},
        {"APCharSelect", "character_selection"}, {"APMain", "episode"},
        {"APTitle", "title"},            {"GameOver", "game_over"},
        {"EndGame", "credits"}};
    const std::string screen = Where();
    const auto known = FILES.find(screen);
    std::string name = known != FILES.end() ? known->second : screen;
    if (Node* root = m_game.Screens().Screen(screen); root && screen == "MPMain") {
        auto* job = root->GetInChildren<MPMissionInfoManagerMono>(true);
        auto* card = root->GetInChildren<MPCharacterInfoManagerMono>(true);
        Node* confirm = root->FindChild("ConfirmWindow");
        // At most one of these three suffixes is added, the job window's first; the tutorial's
        // goes on top, as in planning_job_tutorial.
        if (job && job->IsShown()) {
            name += "_job";
        } else if (card && card->IsEnabled()) {
            name += "_card";
        } else if (confirm && confirm->ActiveInHierarchy()) {
            name += "_confirm";
        }
    }
    if (TutorialManagerMono* tutorial = m_game.Screens().Tutorial();
        tutorial && tutorial->IsOn() && tutorial->OpenWindow() >= 0) {
        name += "_tutorial";
    }
    return name;
}

void AutoPlayer::Shoot() {
    if (m_settings.shotsFolder.empty()) {
        return;
    }
    const std::string view = ViewName();
    if (std::find(m_shot.begin(), m_shot.end(), view) != m_shot.end()) {
        return;
    }
    // Noted before the picture is taken, so a failing screenshot is logged once and not tried
    // again at every turn.
    m_shot.push_back(view);
    if (std::string error = m_app.Screenshot(m_settings.shotsFolder / (view + ".png")); !error.empty()) {
        Log::Error("autoplay: " + error);
    }
}

// Asks whether a tap would arrive, without making one or touching m_lastFailure, so callers can
// look at several nodes and choose. A node without a Button is judged by Locate alone.
bool AutoPlayer::Tappable(Node* node) {
    if (!node) {
        return false;
    }
    if (Button* button = node->Get<Button>(); button && !button->Tappable()) {
        return false;
    }
    return m_app.Stage().Locate(*node).error.empty();
}

// Makes the tap and answers whether it arrived. On failure the reason stays in m_lastFailure,
// which Run prints when it gives up, so the text passed in should name the target for a reader of
// the log.
bool AutoPlayer::TryTap(Node* node, const std::string& what) {
    if (!node) {
        m_lastFailure = what + ": not on the screen";
        return false;
    }
    if (Button* button = node->Get<Button>(); button && !button->Tappable()) {
        m_lastFailure = what + ": cannot be tapped now";
        return false;
    }
    const std::string on = Where();
    if (std::string error = m_app.Stage().Tap(*node); !error.empty()) {
        m_lastFailure = what + ": " + error;
        return false;
    }
    Trace(on + ": tap " + what);
    return true;
}

double AutoPlayer::PicturesMegabytes() const {
    return static_cast<double>(m_app.Assets().TextureBytes()) / (1024.0 * 1024.0);
}

std::string AutoPlayer::TextLine() const {
    return std::to_string(m_app.Text().Atlas().PageCount()) + "p/" +
           std::to_string(m_app.Text().Fonts().OpenCount()) + "f";
}

void AutoPlayer::Trace(const std::string& line) const {
    if (m_trace) {
        Say("  " + line);
    }
}

// Presses, lets frames run for the given time and lets go, all inside one call, so Watch does not
// run meanwhile. The time is counted in frame steps: 0.6 s takes about 36 frames at scale 1 and 18
// at scale 2. The pointer is released after the loop also when the app is quitting.
bool AutoPlayer::TryHold(Node* node, double seconds, const std::string& what) {
    if (!node) {
        m_lastFailure = what + ": not on the screen";
        return false;
    }
    if (std::string error = m_app.Stage().Press(*node); !error.empty()) {
        m_lastFailure = what + ": " + error;
        return false;
    }
    for (double held = 0.0; held < seconds && !m_app.Quitting(); held += FRAME * m_settings.timeScale) {
        Frame();
    }
    m_app.Stage().ReleasePointer();
    Trace(Where() + ": hold " + what);
    return true;
}

// Returns the first button of that name that can be reached. If none can, it returns the last one
// found, so that TryTap reports why it cannot be tapped rather than that it is absent; null means
// that the screen or the name was not found.
Node* AutoPlayer::ButtonNamed(const std::string& screen, const std::string& name) const {
    Node* root = m_game.Screens().Screen(screen);
    if (!root) {
        return nullptr;
    }
    Node* found = nullptr;
    for (Button* button : root->GetAllInChildren<Button>()) {
        if (button->Owner().Name() == name) {
            found = &button->Owner();
            // The first one a finger can reach (the chapter recap has one per page).
            if (button->Owner().ActiveInHierarchy() && button->Tappable() &&
                m_app.Stage().Locate(button->Owner()).error.empty()) {
                return found;
            }
        }
    }
    return found;
}

// The tutorial's windows and the save notice are read and closed wherever they show.
bool AutoPlayer::CommonWindows() {
    if (TutorialManagerMono* tutorial = m_game.Screens().Tutorial(); tutorial && tutorial->IsOn()) {
        const int open = tutorial->OpenWindow();
        if (open >= 0) {
            Node* next = tutorial->Window(static_cast<std::size_t>(open)).FindChild("Panel/NextButton");
            if (Tappable(next)) {
                return TryTap(next, "the tutorial's next button");
            }
        }
    }
    Node* notice = m_app.Stage().FindNode("NoticeOkButton");
    if (Tappable(notice)) {
        return TryTap(notice, "the notice's button");
    }
    // False lets Act go on to the screen's own action, also while a window is open whose button
    // cannot be reached yet.
    return false;
}

// Goes through the menu one tap per call: end the run if the game was played out, photograph the
// options, then Continue, or New Game where Continue cannot be tapped. m_continued lets Continue
// be taken only once, and not after a new game was begun.
bool AutoPlayer::ActMainMenu() {
    if (m_finished) {
        m_done = true;
        return true;
    }
    // Takes at least two turns: Options is tapped while the back button is hidden, and once that
    // shows, the picture is taken and back is tapped. m_optionsShot then keeps later turns out of
    // here.
    if (!m_settings.shotsFolder.empty() && !m_optionsShot) {
        // The options over the menu, once, for the pictures.
        Node* options = ButtonNamed("MainMenu", "OptionsButton");
        Node* back = m_app.Stage().FindNode("OptionsMenu/Window/BackButton");
        if (back && back->ActiveInHierarchy()) {
            m_optionsShot = true;
            if (std::string error = m_app.Screenshot(m_settings.shotsFolder / "options.png"); !error.empty()) {
                Log::Error("autoplay: " + error);
            }
            return TryTap(back, "the options' back button");
        }
        return TryTap(options, "Options");
    }
    Node* cont = ButtonNamed("MainMenu", "ContinueGameButton");
    if (!m_continued && m_episodes == 0 && Tappable(cont)) {
        m_continued = true;
        m_resumePending = true;
        Say("start seed=" + std::to_string(m_settings.seed) + " continue");
        return TryTap(cont, "Continue");
    }
    if (TryTap(ButtonNamed("MainMenu", "NewGameButton"), "New Game")) {
        m_continued = true;
        Say("start seed=" + std::to_string(m_settings.seed) + " new game");
        return true;
    }
    return false;
}

bool AutoPlayer::ActEpisode() {
    Node* screen = m_game.Screens().Screen("APMain");
    APMainManagerMono* episode = screen ? screen->Get<APMainManagerMono>() : nullptr;
    APChoicesManagerMono* choices = screen ? screen->GetInChildren<APChoicesManagerMono>(true) : nullptr;
    if (!episode || !choices) {
        m_lastFailure = "the episode screen has no controller";
        return false;
    }
    if (episode->IsTyping()) {
        // A tap on the scene shows it whole.
        return TryTap(&episode->SceneText().Owner(), "the scene text");
    }
    const NarrativeScene* scene = episode->CurrentScene();
    // Without a scene whose choices take taps there is nothing to weigh yet; false makes Run come
    // back a little later.
    if (!scene || !choices->AcceptsTaps()) {
        m_lastFailure = "no choice to take yet";
        return false;
    }
    std::vector<Node*> nodes;
    std::vector<double> weights;
    const auto& buttons = choices->Choices();
    // Button i belongs to choice i of the scene; the shorter list ends the loop, so spare buttons
    // are not looked at.
    for (std::size_t i = 0; i < buttons.size() && i < scene->Choices().size(); ++i) {
        Node& node = buttons[i]->ChoiceButton().Owner();
        if (Tappable(&node)) {
            nodes.push_back(&node);
            const NarrativeSceneChoice& choice = scene->Choices()[i];
            const int points = choice.TitlesValues().ValueOf(static_cast<Title>(m_favourite));
            // Points for the favourite title raise the weight: 2 points give 1 + 3 * 2 = 7, while
            // none or negative ones give 1.
            double weight = 1.0 + 3.0 * std::max(0, points);
            // A choice that would leave a resource nearly spent is taken only when little else is left.
            const std::array<int, 3> held = Amounts(m_game.Game().Resources());
            const std::array<int, 3> change = Amounts(choice.Resources());
            for (std::size_t r = 0; r < 3; ++r) {
                // With 20 in hand, a loss of 6 leaves 14, below the reserve of 15, and cuts a
                // weight of 7 to 0.14; a loss of 5 leaves 15 and changes nothing. The cut applies
                // once per resource, yet no weight reaches 0, so a scene with only costly choices
                // still gets a pick.
                if (change[r] < 0 && held[r] + change[r] < RESERVE) {
                    weight *= 0.02;
                }
            }
            weights.push_back(weight);
        }
    }
    if (nodes.empty()) {
        m_lastFailure = "no choice of the scene can be tapped";
        return false;
    }
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    return TryTap(nodes[pick(m_random)], "a choice");
}

// Picks one free character at random per call until Confirm can be tapped, then confirms at once.
bool AutoPlayer::ActSelection() {
    Node* confirm = ButtonNamed("APCharSelect", "ConfirmButton");
    if (Tappable(confirm)) {
        return TryTap(confirm, "Confirm");
    }
    Node* screen = m_game.Screens().Screen("APCharSelect");
    auto* selection = screen ? screen->GetInChildren<APCharactersSelectionManagerMono>(true) : nullptr;
    if (!selection) {
        m_lastFailure = "the selection screen has no controller";
        return false;
    }
    std::vector<Node*> free;
    for (APCharacterMono* character : selection->AvailableCharacters()) {
        // A tap on someone already in the party would take them out again.
        if (!character->IsAssigned() && Tappable(&character->TapButton().Owner())) {
            free.push_back(&character->TapButton().Owner());
        }
    }
    if (free.empty()) {
        m_lastFailure = "nobody to pick and confirm is off";
        return false;
    }
    return TryTap(free[m_random() % free.size()], "a character of the roster");
}

// The week's plan, as taps: who goes where by the careful rules, then each job opened, its people
// tapped in the bar, closed; then the week confirmed.
void AutoPlayer::PlanWeek() {
    // Only a list of steps comes out of here; nobody is assigned yet. The day is stored before the
    // early return, so an absent screen leaves an empty plan and is not planned again for that
    // day.
    GameManagerMono& state = m_game.Game();
    Node* screen = m_game.Screens().Screen("MPMain");
    m_plan.clear();
    m_planStep = 0;
    m_planDay = state.GameDay();
    if (!screen) {
        return;
    }
    std::vector<Mission>& missions = state.Missions();
    const std::vector<Character*>& roster = state.Characters();
    // A tutorial week is one of the tutorial's own lists of jobs; the first one opens with the card.
    bool tutorialWeek = false;
    bool firstTutorialWeek = false;
    if (std::vector<TutorialMissions>* tutorials = state.TutorialWeeks()) {
        for (std::size_t i = 0; i < tutorials->size(); ++i) {
            // Compares addresses: this is a tutorial week when the game's mission list is that
            // very object, not merely one with equal jobs.
            if (&(*tutorials)[i].Missions() == &missions) {
                tutorialWeek = true;
                firstTutorialWeek = i == 0;
            }
        }
    }

    // Who goes on which mission: the easiest first (a tutorial week: in the order the tutorial walks).
    std::vector<std::size_t> order(missions.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    if (!tutorialWeek) {
        // Jobs early in the order have first call on people and resources. The stable sort keeps
        // jobs of equal target in list order.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return Mission::TargetFor(missions[a].Difficulty(), missions[a].MaxCharacters()) <
                   Mission::TargetFor(missions[b].Difficulty(), missions[b].MaxCharacters());
        });
    }
    // What the week may spend: what the organisation holds, less what the chosen jobs cost.
    std::array<int, 3> held = Amounts(state.Resources());
    // A working copy of the days taken: the plan marks days here, while the characters stay as
    // they are until the taps are made.
    std::map<const Character*, Day> booked;
    for (const Character* c : roster) {
        booked[c] = c->CharacterData().DaysOccupied();
    }
    std::vector<std::vector<Character*>> parties(missions.size());
    for (std::size_t m : order) {
        const Mission& mission = missions[m];
        std::vector<Character*>& party = parties[m];
        // People already on the job keep their places; assigned counts them, so that the new ones
        // can be told apart below.
        for (const CharacterData* already : mission.Characters()) {
            for (Character* c : roster) {
                if (&c->CharacterData() == already) {
                    party.push_back(c);
                }
            }
        }
        const std::size_t assigned = party.size();
        int value = 0;
        // Takes the fittest free person each round until the places are full or nobody is left.
        // bestFit starts at -1, so someone with a fit of 0 is taken too, and the strict comparison
        // gives a tie to whoever comes first in the roster.
        while (static_cast<int>(party.size()) < mission.MaxCharacters()) {
            Character* best = nullptr;
            int bestFit = -1;
            for (Character* c : roster) {
                if (HasAnyDay(booked[c], mission.DaysOccupied()) ||
                    std::find(party.begin(), party.end(), c) != party.end()) {
                    continue;
                }
                if (const int fit = FitOf(*c, mission); fit > bestFit) {
                    best = c;
                    bestFit = fit;
                }
            }
            if (!best) {
                break;
            }
            party.push_back(best);
            value += bestFit;
        }
        // Worth sending: the reward by the chance of success, less the cost, beats what leaving the job
        // costs, each counted at what the week has left after the jobs chosen before.
        const int target = Mission::TargetFor(mission.Difficulty(), mission.MaxCharacters());
        const double expected = mission.IsTraining
                                    ? 0.0
                                    : BalanceSimulator::SuccessChance(target, value) * Worth(mission.Reward(), held);
        // With 50 money held, a reward of 10 is worth 20 and a cost of 4 is worth 8. At a chance
        // of 0.5 the job yields 10 - 8 = 2, which is enough against a leaving cost of 0 or more. A
        // training job expects 0, so it passes only when its cost weighs no more than leaving it
        // does.
        const bool worthIt = party.size() > assigned &&
                             expected - Worth(mission.Cost(), held) >= -Worth(mission.NotIssuedCost(), held);
        // resize takes the new people off again but leaves those already assigned; a tutorial week
        // keeps them whatever the sum says.
        if (!worthIt && !tutorialWeek) {
            party.resize(assigned);
        }
        // A job that ends up without people is charged what leaving it costs. Later jobs are then
        // weighed against the smaller holdings.
        const std::array<int, 3> spent = Amounts(party.empty() ? mission.NotIssuedCost() : mission.Cost());
        for (std::size_t r = 0; r < 3; ++r) {
            held[r] -= spent[r];
        }
        // Books the days of the new people, so that a later job on overlapping days passes them
        // over.
        for (std::size_t i = assigned; i < party.size(); ++i) {
            booked[party[i]] |= mission.DaysOccupied();
        }
        // Only the new people are tapped.
        party.erase(party.begin(), party.begin() + static_cast<std::ptrdiff_t>(assigned));
    }

    auto* bar = screen->FindChild("CharactersBar") ? screen->FindChild("CharactersBar")->Get<MPCharactersManagerMono>()
                                                    : nullptr;
    // Gives back a function that looks the portrait up when the step is carried out, not now. bar
    // and c are copied into it, because it lives on in m_plan after PlanWeek returns.
    auto portrait = [bar](const Character* c) -> std::function<Node*()> {
        return [bar, c]() -> Node* {
            if (!bar) {
                return nullptr;
            }
            for (MPCharacterMono* p : bar->Portraits()) {
                if (p->GetCharacter() == c) {
                    return &p->Owner();
                }
            }
            return nullptr;
        };
    };
    auto* missionWindow = screen->GetInChildren<MPMissionInfoManagerMono>(true);
    auto* characterWindow = screen->GetInChildren<MPCharacterInfoManagerMono>(true);
    if (firstTutorialWeek && !roster.empty()) {
        // The tutorial's first week shows the character card first: a long press, then close.
        m_plan.push_back({"a long press on the first portrait", portrait(roster.front()), 0.6});
        m_plan.push_back({"the character card's close button", [characterWindow]() -> Node* {
                              return characterWindow ? &characterWindow->CloseButton().Owner() : nullptr;
                          }});
    }
    for (std::size_t m = 0; m < missions.size(); ++m) {
        // A job with nobody new to add is skipped, except in a tutorial week, where each job is
        // opened and closed all the same.
        if (parties[m].empty() && !tutorialWeek) {
            continue;
        }
        // The step keeps this address and compares it with the entries' missions, so the game's
        // mission list must not be reallocated while the plan runs.
        Mission* mission = &missions[m];
        m_plan.push_back({"the calendar entry of mission " + std::to_string(m), [screen, mission]() -> Node* {
                              for (MPCalendarEntryMono* entry : screen->GetAllInChildren<MPCalendarEntryMono>()) {
                                  if (entry->GetMission() == mission) {
                                      return &entry->Owner();
                                  }
                              }
                              return nullptr;
                          }});
        for (Character* c : parties[m]) {
            m_plan.push_back({"the portrait of " + c->CharacterData().Name(), portrait(c)});
        }
        m_plan.push_back({"the job window's close button", [missionWindow]() -> Node* {
                              return missionWindow ? &missionWindow->CloseButton().Owner() : nullptr;
                          }});
    }
}

// Works off the plan and then submits the week, with at most one successful tap per call.
// m_planDay holds the day of the last plan, so a different game day is the sign to plan again.
bool AutoPlayer::ActPlanning() {
    GameManagerMono& state = m_game.Game();
    if (m_planDay != state.GameDay()) {
        PlanWeek();
    }
    while (m_planStep < m_plan.size()) {
        PlanStep& step = m_plan[m_planStep];
        Node* node = step.target();
        const bool done = step.hold > 0.0 ? TryHold(node, step.hold, step.what) : TryTap(node, step.what);
        if (done) {
            ++m_planStep;
            return true;
        }
        // The first 39 failures of a step hand control back to Run, which tries again about 0.1 s
        // of game time later if nothing is animating; the 40th drops the step, and the loop goes
        // straight on to the next.
        if (++step.failures < TRIES) {
            return false;
        }
        // Given up: the player goes on with the rest of the week.
        Say("note: gave up tapping " + m_lastFailure);
        ++m_planStep;
    }
    if (Node* yes = ButtonNamed("MPMain", "YesButton"); Tappable(yes)) {
        return TryTap(yes, "the confirmation's yes");
    }
    return TryTap(ButtonNamed("MPMain", "SubmitButton"), "Submit");
}

// Makes one move for the screen in front and answers whether something was done. The tutorial's
// windows and the notice go first, because they can show on whichever screen is active.
bool AutoPlayer::Act() {
    if (CommonWindows()) {
        return true;
    }
    const std::string screen = Where();
    if (screen == "MainMenu") {
        return ActMainMenu();
    }
    if (screen == "APMain") {
        return ActEpisode();
    }
    if (screen == "APCharSelect") {
        return ActSelection();
    }
    if (screen == "MPMain") {
        return ActPlanning();
    }
    if (screen == "APRecap") {
        return TryTap(ButtonNamed(screen, "PlayButton"), "Play");
    }
    if (screen == "MPIntro" || screen == "MPRecap" || screen == "APTitle" || screen == "GameOver") {
        return TryTap(ButtonNamed(screen, "ContinueButton"), "Continue");
    }
    // The intro and the credits play on by themselves.
    m_lastFailure = "waiting on " + screen;
    // Waiting counts as failure for Run, so the patience has to be longer than the intro or the
    // credits play.
    return false;
}

// Draws frames until the run is done, the app quits or the player is stuck. Returns 1 when stuck,
// the app's exit code when it quits, and 0 otherwise.
int AutoPlayer::Run() {
    m_start = std::chrono::steady_clock::now();
    Frame();
    UiStage& stage = m_app.Stage();
    while (!m_done && !m_app.Quitting()) {
        Frame();
        Watch();
        if (m_done) {
            break;
        }
        // Turns that end here or at the next check only draw and watch. After a tap at least 0.2 s
        // pass; while something animates the wait grows to 3 s, so that an endless animation
        // cannot hold up the play.
        if (stage.HoldsPresses() || Now() - m_lastAction < BETWEEN_TAPS) {
            continue;
        }
        if (stage.IsAnimating() && Now() - m_lastAction < LONGEST_WAIT) {
            continue;
        }
        Shoot();
        if (Act()) {
            m_lastAction = Now();
            m_lastFailure.clear();
        } else {
            // Nothing to do yet: look again a little later.
            m_lastAction = Now() - BETWEEN_TAPS / 2.0;
            if (Now() - m_screenSince > m_settings.patience) {
                Log::Error("autoplay: stuck on " + Where() + " for " + Fixed(m_settings.patience, 0) +
                           " s of game time: " + m_lastFailure);
                return 1;
            }
        }
        // A successful act restarts the patience if the screen stayed the same; after a switch,
        // Watch restarts it on the next turn. A failed act leaves its reason in m_lastFailure, and
        // the old time goes on counting.
        if (m_lastAction >= 0.0 && Where() == m_screen) {
            // Progress on the same screen (a choice, a tap in the week) counts as progress.
            if (m_lastFailure.empty()) {
                m_screenSince = Now();
            }
        }
    }
    // The summary gives game time from the app's clock beside real time, and the two part when a
    // scripted clock runs at another pace. The first longest-frame figure covers all frames; the
    // two after it leave out those that read pictures or saved.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    Say("done ending=" + (m_ending.empty() ? std::string("none") : m_ending) + " episodes=" +
        std::to_string(m_episodes) + " weeks=" + std::to_string(m_weeks) + " game=" + Fixed(Now(), 0) +
        "s wall=" + Fixed(wall, 1) + "s frames=" + std::to_string(m_frames) +
        " longest-frame=" + Fixed(m_longestFrame * 1000.0, 1) + "ms (" + m_longestOn + ")" +
        " longest-frame-without-loading=" + Fixed(m_longestSteadyFrame * 1000.0, 1) + "ms (" +
        m_longestSteadyOn + ")" + " longest-frame-work=" + Fixed(m_longestWork * 1000.0, 1) + "ms (" +
        m_longestWorkOn + ")" +
        " rss-after-first-episode=" + Fixed(m_rssAfterFirstEpisode, 1) + "MB rss-end=" +
        Fixed(ResidentMegabytes(), 1) + "MB anon-after-first-episode=" + Fixed(m_anonAfterFirstEpisode, 1) +
        "MB anon-end=" + Fixed(AnonymousMegabytes(), 1) + "MB pictures-after-first-episode=" +
        Fixed(m_picturesAfterFirstEpisode, 1) + "MB pictures-end=" + Fixed(PicturesMegabytes(), 1) +
        "MB text-after-first-episode=" + m_textAfterFirstEpisode + " text-end=" + TextLine());
    return m_app.Quitting() ? m_app.ExitCode() : 0;
}

} // namespace turf
