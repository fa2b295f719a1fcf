/*
 * Plays the whole game with random touches and checks its rules after each event. A run loops over
 * events: it notes the screen, makes one random gesture, lets some frames pass, reopens the game
 * if it was left, then checks the rules and that something still takes a touch. The first broken
 * rule or exception ends the run and is written into the report, which also gathers counts, the
 * latest events and a digest. The player's gestures and the game's own draws come from separate
 * dice, both derived from the run's seed, so the order of the draws is part of what a seed
 * replays.
 */
#include "play/support/RandomTaps.h"

#include "app/StartAtOption.h"
#include "core/ScopedRandomSource.h"
#include "core/SeededRandomSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/Slider.h"
#include "shell/OptionsMenuManagerMono.h"
#include "shell/SaveNoticeMono.h"
#include "shell/TutorialManagerMono.h"
#include "shell/UICarusel.h"

#include <algorithm>
#include <exception>
#include <random>
#include <set>
#include <sstream>

namespace turf::testing {

namespace {

// Exactly one screen on show.
std::string ScreensOnShow(TouchedGame& game) {
    std::ostringstream what;
    int shown = 0;
    std::string names;
    for (const std::string& name : game.Shell().ScreenNames()) {
        if (Node* screen = game.Shell().Screen(name); screen && screen->ActiveSelf()) {
            ++shown;
            names += (names.empty() ? "" : ", ") + name;
        }
    }
    if (shown != 1) {
        what << shown << " screens on show" << (names.empty() ? "" : ": " + names);
        return what.str();
    }
    return {};
}

} // namespace

// Returns a sentence for the first rule found broken, or an empty string when all of them hold.
// The order matters to callers: an early fault hides later ones, and the count of screens comes
// last. Tests look for parts of these sentences, so a change of wording must be made there too.
std::string BrokenGameRule(TouchedGame& game) {
    GameManagerMono& state = game.State();
    std::ostringstream what;
    const PlayerResources& resources = state.Resources();
    if (resources.ResourceWrappers().size() != 3) {
        what << "the organisation has " << resources.ResourceWrappers().size() << " resources, not 3";
        return what.str();
    }
    for (const ResourceWrapper& resource : resources.ResourceWrappers()) {
        if (resource.Amount() < 0) {
            what << "a resource stands at " << resource.Amount() << " (money " << resources.Money()
                 << ", thugs " << resources.Thugs() << ", respect " << resources.Respect() << ")";
            return what.str();
        }
    }

    const std::vector<Mission>& missions = state.Missions();
    // While the week is planned, whoever is on a mission is booked on its days: the portraits show
    // those days as taken, and a character booked on none could be put on a second mission that day.
    if (game.Active() == "MPMain") {
        for (const Mission& mission : missions) {
            for (const CharacterData* member : mission.Characters()) {
                const int days = static_cast<int>(mission.DaysOccupied());
                // Days are bits, and each bit of the mission must be among the member's own. With
                // mission days 6 (binary 110) and a member booked on 2 (010), 6 & 2 gives 2, not
                // 6, so the rule is broken; a member booked on 7 passes, as extra days may belong
                // to other missions.
                if ((static_cast<int>(member->DaysOccupied()) & days) != days) {
                    what << member->Name() << " is on the mission of row " << mission.Row()
                         << " but not booked on all its days";
                    return what.str();
                }
            }
        }
    }
    // Each pair of missions is compared once, since b starts after a. Only pairs that share a day
    // bit matter: days 6 and 3 share bit 2 and are searched for a common member, days 4 and 3
    // share none and are skipped.
    for (std::size_t a = 0; a < missions.size(); ++a) {
        for (std::size_t b = a + 1; b < missions.size(); ++b) {
            if ((static_cast<int>(missions[a].DaysOccupied()) &
                 static_cast<int>(missions[b].DaysOccupied())) == 0) {
                continue;
            }
            for (const CharacterData* member : missions[a].Characters()) {
                const auto& other = missions[b].Characters();
                // Members are compared by address, so this finds the same character object on both
                // missions, not two that merely have equal names.
                if (std::find(other.begin(), other.end(), member) != other.end()) {
                    what << member->Name() << " is on two missions on the same day (rows "
                         << missions[a].Row() << " and " << missions[b].Row() << ")";
                    return what.str();
                }
            }
        }
    }

    const std::vector<NarrativeEpisode*>& episodes = state.EpisodesList();
    NarrativeEpisode* current = state.CurrentEpisode();
    // The null test comes first so that a missing episode gets its own wording, and so that the
    // party rules below can use the pointer freely.
    if (current == nullptr || std::find(episodes.begin(), episodes.end(), current) == episodes.end()) {
        what << "the current episode is " << (current ? "not one of the content's" : "none");
        return what.str();
    }
    // The party is the one of the episode on show: between two episodes it is still the last one's,
    // until the next character selection replaces it. Those the story brings into the episode come on
    // top of the party the player picked.
    if (game.Active() != "APMain") {
        return ScreensOnShow(game);
    }
    // Collects the names from every choice of the episode, whether or not the player took it, so
    // the allowance is for whoever could have joined.
    std::set<std::string> joining;
    for (const NarrativeScene& scene : current->Scenes()) {
        for (const NarrativeSceneChoice& choice : scene.Choices()) {
            joining.insert(choice.CharacterToAdd());
        }
    }
    const auto& party = state.EpisodeSelectedCharacters();
    const auto picked = std::count_if(party.begin(), party.end(), [&](const Character* member) {
        return joining.count(member->CharacterData().Name()) == 0;
    });
    // A party smaller than asked for is accepted; only too many is a fault. With 3 asked for, a
    // party of 4 of whom one is named by a choice counts as 3 picked and passes. A negative
    // requirement is treated as 0.
    if (picked > std::max(0, current->RequiredNumberOfCharacters())) {
        what << "the party has " << picked << " characters the story did not bring, episode "
             << current->Chapter() << "." << current->Episode() << " asks for "
             << current->RequiredNumberOfCharacters();
        return what.str();
    }
    return ScreensOnShow(game);
}

std::string RandomTapReport::Summary() const {
    std::ostringstream out;
    out << eventsRun << " events, " << static_cast<int>(gameSeconds) << " s of game time, game day "
        << highestGameDay << " reached, " << weeksResolved << " weeks resolved, " << episodesPlayed
        << " episodes played, opened again " << reopened << " times\n  screens:";
    for (const auto& [name, count] : screens) {
        out << " " << name << " " << count;
    }
    out << "\n  overlays:";
    for (const auto& [name, count] : overlays) {
        out << " " << name << " " << count;
    }
    return out.str();
}

namespace {

// Holds the run, the report and the game by reference, so all three must outlive it. It fills the
// report as it goes, which leaves the figures usable when a run stops early.
class RandomPlayer {
public:
    RandomPlayer(const RandomTapRun& run, RandomTapReport& report, TouchedGame& game)
        : m_run(run), m_report(report), m_dice(run.seed * 0x9E3779B97F4A7C15ull + 17), m_game(game) {}

    void Play() {
        m_game.ui.Frame();
        for (int event = 0; event < m_run.events; ++event) {
            // Taken before the event, so the screen remembered for the log is the one the gesture
            // was made on, even if it led to another.
            Note(m_game.Active(), Overlay());
            std::string what;
            try {
                if (m_run.beforeEvent) {
                    m_run.beforeEvent(m_game, event);
                }
                what = OneEvent();
                Remember(event, what);
                Gap();
                // Done before the rules are checked, because they read the state of an open game.
                // It stays inside the try so that a game that cannot open again is reported as a
                // failure.
                if (m_game.ReopenIfLeft()) {
                    ++m_report.reopened;
                }
            } catch (const std::exception& e) {
                // An event that throws is neither counted nor digested: a throw at event 5 leaves
                // eventsRun at 5, for events 0 to 4.
                Fail(event, what, std::string("the game threw: ") + e.what());
                return;
            }
            std::string broken = BrokenGameRule(m_game);
            if (broken.empty()) {
                broken = StillAnswering();
            }
            // The caller's own check runs only when the built-in ones found nothing, so it can
            // count on a game whose rules hold.
            if (broken.empty() && m_run.extraCheck) {
                broken = m_run.extraCheck(m_game, event);
            }
            m_report.eventsRun = event + 1;
            Digest(event);
            if (!broken.empty()) {
                Fail(event, what, broken);
                return;
            }
        }
    }

private:
    // Both ends are included, and low must not exceed high.
    int Roll(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_dice); }
    float Anywhere(float size) { return std::uniform_real_distribution<float>(0.0f, size)(m_dice); }
    // The braces fix the order of the two draws, x before y. Written as arguments of a function
    // call, the order would be up to the compiler and a seed could play differently.
    Vec2 AnyPoint() { return {Anywhere(1080.0f), Anywhere(m_game.Stage().SurfaceHeight())}; }

    // Everything that takes a touch right now and is not covered where a finger would touch it.
    std::vector<UiStage::Target> Touchable() {
        std::vector<UiStage::Target> out;
        // A node with several components that catch the pointer is listed once, or it would be
        // drawn more often than its pull says. The set is ordered by address but only asked for
        // membership; the result follows the order of the components, as a replay needs.
        std::set<Node*> seen;
        for (Component* c : m_game.Stage().Surface().GetAllInChildren<Component>()) {
            Node& node = c->Owner();
            if (!c->CatchesPointer() || seen.count(&node) != 0) {
                continue;
            }
            if (auto* button = dynamic_cast<Button*>(c); button && !button->Tappable()) {
                continue;
            }
            seen.insert(&node);
            UiStage::Target t = m_game.Stage().Locate(node);
            if (t.error.empty()) {
                out.push_back(std::move(t));
            }
        }
        return out;
    }

    // How much more often than others a player's finger goes to this: the ways on through the game
    // more, the ways out of it (back to the menu, leaving) and the options (an event of their own)
    // less, so that a run travels far instead of starting over.
    static double Pull(const std::string& name) {
        static const std::set<std::string> onwards{"ContinueButton", "ContinueGameButton", "PlayButton",
                                                   "ConfirmButton",  "SubmitButton",       "NextButton",
                                                   "YesButton"};
        static const std::set<std::string> away{"MainMenuButton", "QuitButton", "OptionsButton"};
        // These are relative weights, not chances. With a ContinueButton, a plain button and a
        // QuitButton on show, the weights 6, 1 and 0.2 add up to 7.2, so they are picked about 83,
        // 14 and 3 times in a hundred. Whatever has a name beginning with "Choice" counts as a way
        // on.
        if (onwards.count(name) != 0 || name.rfind("Choice", 0) == 0) {
            return 6.0;
        }
        return away.count(name) != 0 ? 0.2 : 1.0;
    }

    // Some touches on something that takes one, the others anywhere.
    Vec2 Place(std::string& what) {
        // The share of aimed touches is an upper limit: when nothing can be touched, an aimed one
        // falls through to a point anywhere. The target's name or the coordinates are added to the
        // caller's description.
        if (std::uniform_real_distribution<double>(0.0, 1.0)(m_dice) < m_run.aimed) {
            std::vector<UiStage::Target> targets = Touchable();
            if (!targets.empty()) {
                std::vector<double> pulls;
                for (const UiStage::Target& t : targets) {
                    pulls.push_back(Pull(t.node->Name()));
                }
                const UiStage::Target& t =
                    targets[std::discrete_distribution<std::size_t>(pulls.begin(), pulls.end())(m_dice)];
                what += " " + t.node->Name();
                return t.point;
            }
        }
        const Vec2 p = AnyPoint();
        what += " at " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
        return p;
    }

    PointerRouter& Pointer() { return m_game.Stage().Pointer(); }
    double Now() { return m_game.ui.Clock().Now(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            const double before = Now();
            m_game.ui.Frame();
            // The time limit in StillAnswering depends on a clock that moves, so a frame that does
            // not advance it is an error. Play catches the exception and reports it as a failure
            // of this event.
            if (!(Now() > before)) {
                throw std::runtime_error("the clock stood still");
            }
        }
    }

    void TapAt(Vec2 p) {
        Pointer().Press(p, Now());
        Pointer().Release(p, Now());
    }

    std::string OneEvent() {
        std::string what;
        // Out of a hundred events, on average 45 are taps, 5 double taps, 10 long presses, 10
        // drags, 5 visits to the options, 7 back keys, 8 bursts and 10 waits. The bounds are
        // cumulative, so widening one kind narrows the next.
        const int kind = Roll(0, 99);
        if (kind < 45) {
            what = "tap";
            TapAt(Place(what));
        } else if (kind < 50) {
            what = "double tap";
            const Vec2 p = Place(what);
            TapAt(p);
            Frames(Roll(1, 12));
            TapAt(p);
        } else if (kind < 60) {
            what = "long press";
            const Vec2 p = Place(what);
            Pointer().Press(p, Now());
            Frames(Roll(6, 90));
            Pointer().Release(p, Now());
        } else if (kind < 70) {
            what = "drag";
            Vec2 p = Place(what);
            const Vec2 delta{static_cast<float>(Roll(-600, 600)), static_cast<float>(Roll(-900, 900))};
            const int steps = Roll(2, 30);
            Pointer().Press(p, Now());
            for (int i = 1; i <= steps; ++i) {
                Frames(1);
                // Each position is worked out from the start, so rounding does not add up and the
                // last move lands on the point of release. A drag of 400 in 4 steps moves to 100,
                // 200, 300 and 400, one step a frame.
                Pointer().Move(p + delta * (static_cast<float>(i) / static_cast<float>(steps)), Now());
            }
            Pointer().Release(p + delta, Now());
        } else if (kind < 75) {
            what = Options();
        } else if (kind < 82) {
            what = "back key";
            m_game.Shell().Back();
        } else if (kind < 90) {
            what = "a burst of taps";
            for (int i = Roll(2, 6); i > 0; --i) {
                // The place is chosen afresh for each tap, since the one before may have changed
                // what can be touched.
                TapAt(Place(what));
                Frames(Roll(0, 3));
            }
        } else {
            const int frames = Roll(30, 600);
            what = "waits " + std::to_string(frames) + " frames";
            Frames(frames);
        }
        return what;
    }

    // The options as a player reaches them: its button on the screen, then one of its toggles, and
    // sometimes its way back.
    std::string Options() {
        std::string what = "options";
        OptionsMenuManagerMono& options = m_game.Shell().Options();
        if (!options.OptionsDisplay().ActiveInHierarchy()) {
            Node* button = nullptr;
            if (Node* screen = m_game.Shell().Screen(m_game.Active())) {
                button = screen->Find("OptionsButton");
            }
            UiStage::Target t = button ? m_game.Stage().Locate(*button) : UiStage::Target{};
            if (!button || !t.error.empty()) {
                // Even without a way into the options the event still touches something, so it is
                // not wasted.
                what += ": none to open, a tap instead";
                TapAt(Place(what));
                return what;
            }
            TapAt(t.point);
            Frames(Roll(0, 40));
            what += " opened";
        }
        std::vector<Node*> toggles{&options.MusicMuteButton().Owner(),   &options.SfxMuteButton().Owner(),
                                   &options.MusicVolumeSlider().Owner(), &options.SfxVolumeSlider().Owner(),
                                   &options.LanguageDropdown().Owner(),  &options.BackButton().Owner()};
        // The same toggle may come up twice, and the way back may come up before the others. A
        // pick that cannot be touched uses up its turn, so fewer than the drawn number may be
        // used.
        for (int i = Roll(1, 3); i > 0; --i) {
            Node* toggle = toggles[static_cast<std::size_t>(Roll(0, static_cast<int>(toggles.size()) - 1))];
            UiStage::Target t = m_game.Stage().Locate(*toggle);
            if (!t.error.empty()) {
                continue;
            }
            what += ", " + toggle->Name();
            // Sliders are always slid; the others are slid one time in four and tapped otherwise.
            // The die is rolled only for those others.
            if (toggle == &options.MusicVolumeSlider().Owner() ||
                toggle == &options.SfxVolumeSlider().Owner() || Roll(0, 3) == 0) {
                // A slide over the toggle, as a finger that does not lift at once.
                Pointer().Press(t.point, Now());
                for (int step = 1; step <= 6; ++step) {
                    Frames(1);
                    // Each step is measured from the starting point, not from the last position,
                    // so the finger jitters up to 300 to either side and lifts where it came down.
                    Pointer().Move(t.point + Vec2{static_cast<float>(Roll(-300, 300)), 0.0f}, Now());
                }
                Pointer().Release(t.point, Now());
            } else {
                TapAt(t.point);
            }
            Frames(Roll(0, 20));
        }
        return what;
    }

    // Between two events: often nothing (the next touch lands in the same frame), often a few frames
    // (in the middle of an animation), sometimes long enough for everything to settle.
    void Gap() {
        const int roll = Roll(0, 99);
        // 30 gaps in a hundred have no frame, 45 have 1 to 15, 20 have 15 to 90 and 5 have 90 to
        // 600.
        Frames(roll < 30 ? 0 : roll < 75 ? Roll(1, 15) : roll < 95 ? Roll(15, 90) : Roll(90, 600));
    }

    // The game answers as long as something takes a touch; a game that shows nothing to touch for
    // three minutes on end has stopped.
    std::string StillAnswering() {
        // A running animation counts as an answer and restarts the wait, as touches may be held
        // back until it ends. The time is the game's clock, not real time: last answered at 100 s,
        // the game passes at 280 s and fails after that.
        if (!Touchable().empty() || m_game.Stage().IsAnimating()) {
            m_lastTouchable = Now();
            return {};
        }
        if (Now() - m_lastTouchable > 180.0) {
            return "nothing on " + m_game.Active() + " has taken a touch for three minutes";
        }
        return {};
    }

    // Names at most one overlay, the first that matches, so a notice over the options counts as a
    // notice only. A negative window number means that no tutorial note is open.
    std::string Overlay() {
        if (m_game.Shell().Notice().IsShown()) {
            return "notice";
        }
        if (m_game.Shell().Options().OptionsDisplay().ActiveInHierarchy()) {
            return "options";
        }
        if (TutorialManagerMono* tutorial = m_game.Shell().Tutorial();
            tutorial && tutorial->OpenWindow() >= 0) {
            return "tutorial note " + std::to_string(tutorial->OpenWindow());
        }
        return {};
    }

    void Note(const std::string& screen, const std::string& overlay) {
        // Counts events begun on a screen, not visits to it. The change of screen below counts
        // visits: APTitle, APTitle, APMain, APTitle gives 3 for the screen but 2 episodes played.
        ++m_report.screens[screen];
        if (!overlay.empty()) {
            ++m_report.overlays[overlay];
        }
        if (screen != m_lastScreen) {
            m_report.episodesPlayed += screen == "APTitle" ? 1 : 0;
            m_report.weeksResolved += screen == "MPRecap" ? 1 : 0;
            m_lastScreen = screen;
        }
        m_report.highestGameDay =
            std::max(m_report.highestGameDay, static_cast<int>(m_game.State().GameDay()));
        m_report.gameSeconds = Now();
    }

    void Remember(int event, const std::string& what) {
        m_report.lastEvents.push_back(std::to_string(event) + " on " + m_lastScreen + ": " + what);
        // Keeps the 25 latest events, oldest first, enough to show what led to a failure in a long
        // run.
        if (m_report.lastEvents.size() > 25) {
            m_report.lastEvents.erase(m_report.lastEvents.begin());
        }
    }

    void Digest(int event) {
        std::ostringstream seen;
        const PlayerResources& r = m_game.State().Resources();
        // The slashes keep neighbouring amounts apart: 1 and 23 would otherwise read the same as
        // 12 and 3.
        seen << event << m_game.Active() << r.Money() << "/" << r.Thugs() << "/" << r.Respect() << "@"
             << m_game.State().GameDay();
        for (char c : seen.str()) {
            // Each character is mixed into the running value, FNV-1a style, so the digest depends
            // on the order of everything seen. Two runs agree, barring a chance collision, only if
            // each event left the same screen, resources and day.
            m_report.digest = (m_report.digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
    }

    void Fail(int event, const std::string& what, const std::string& why) {
        // Events are numbered from 0, so a replay needs one more than this number: a failure at
        // event 41 takes 42 events to reach.
        m_report.failedEvent = event;
        // There may be no game here when reopening it threw, so the screen is asked for only if
        // one exists.
        const std::string screen = m_game.game ? m_game.Active() : std::string("no game (it could not open)");
        m_report.failure = "event " + std::to_string(event) + " (" + what + ") on " + screen + ": " + why;
    }

    const RandomTapRun& m_run;
    RandomTapReport& m_report;
    std::mt19937_64 m_dice;
    TouchedGame& m_game;
    std::string m_lastScreen;
    double m_lastTouchable = 0.0;
};

} // namespace

// Plays on a game the caller has already opened, which lets a test continue a saved one. What that
// game drew before this call came from the caller's dice.
RandomTapReport PlayAtRandom(const RandomTapRun& run, TouchedGame& game) {
    RandomTapReport report;
    // The game's own dice (mission rolls, generated weeks) follow the seed too.
    SeededRandomSource gameDice(run.seed);
    ScopedRandomSource installed(gameDice);
    RandomPlayer player(run, report, game);
    player.Play();
    return report;
}

RandomTapReport PlayAtRandom(const RandomTapRun& run) {
    // The game is made under the seeded dice: what it draws when it starts follows the seed too.
    SeededRandomSource gameDice(run.seed);
    ScopedRandomSource installed(gameDice);
    // Declared after the dice so that it is destroyed before them, and the game never outlives the
    // source it draws from.
    TouchedGame game;
    if (!run.startAt.empty()) {
        AppOptions start;
        start.startAt = run.startAt;
        start.seed = run.seed;
        std::string error;
        StartAtOption::Apply(*game.game, start, error);
        // The report then holds the reason and otherwise its initial values, as no event was
        // played.
        if (!error.empty()) {
            RandomTapReport report;
            report.failure = "the game could not start at " + run.startAt + ": " + error;
            return report;
        }
        game.ui.Frame();
    }
    // The other overload installs fresh dice from the same seed, so play starts at the beginning
    // of that sequence however much opening the game has drawn.
    return PlayAtRandom(run, game);
}

} // namespace turf::testing
