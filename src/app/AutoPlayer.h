#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace turf {

class App;
class Character;
class Node;
class TurfGame;

// Plays the whole game on the running app as a player would, by taps on the screens' own buttons:
// from the main menu a new game (or Continue when a saved game is there), the intro, the tutorial weeks
// following the tutorial's windows, every chapter with the weeks between them, one ending, the credits
// and back to the main menu. It looks at the game only to decide what to tap; everything changes
// through the screens' controllers as a tap makes them.
//
// Missions are staffed as a careful player does (the easiest first, each with the free characters
// whose statistics fit it best, sent only when the expected reward beats what staying home costs, a
// unit of a resource counting for more the less of it the week has left);
// episode parties and choices are drawn from the seed among what can be tapped, the choices leaning
// towards one favourite title, so that other seeds reach other endings.
//
// It prints one line per milestone, each starting with "autoplay: ":
//     start seed=7 new game | start seed=7 continue
//     week 3                              a week intro
//     episode C2E1                        an episode begins
//     tutorial windows shown 30/30 (0,1,…)  once the tutorial weeks are behind
//     reached chapter 2                   with --autoplay-until chapter:2
//     save POINT day=D episode=CcEe money=M thugs=T respect=R digest=H
//     resume POINT day=D episode=CcEe money=M thugs=T respect=R digest=H
//     game over week=N | ending C7E9
//     main menu, no saved game left         back on the menu after the credits (or the game over)
//     note: gave up tapping WHAT: WHY      a tap of the week's plan that kept failing (play goes on)
//     done ending=C7E9 episodes=E weeks=W game=Gs wall=Ws frames=F longest-frame=Lms (SCREEN)
//         longest-frame-without-loading=Lms (SCREEN) longest-frame-work=Lms (SCREEN)
//         rss-after-first-episode=AMB rss-end=BMB anon-after-first-episode=AMB anon-end=BMB
//         pictures-after-first-episode=AMB pictures-end=BMB text-after-first-episode=Pp/Ff text-end=Pp/Ff
//         (the pictures' textures; the glyph pages and the fonts open)
// (the second longest frame leaves out the frames that read pictures from disk or write the save; the
// third is the processor time of the game's own thread in such a frame, which leaves out the waits for
// a busy machine and for a software GL's drawing threads).
// A save line follows every write of the save file (its digest is the file's text hashed); a resume
// line follows a Continue, its digest taken from the same text composed from the loaded game, so a
// run killed at any moment and started again shows whether it resumed exactly where it saved.
// The save file is SaveGame.json in the data folder.
class AutoPlayer {
public:
    struct Settings {
        std::uint64_t seed = 0;
        // Stop once an episode of this chapter is about to be chosen for (0: after the ending).
        int untilChapter = 0;
        // Game seconds per drawn frame, in sixtieths.
        double timeScale = 1.0;
        // Gives up (exit code 1) after this much game time on one screen without progress.
        double patience = 900.0;
        // When set, a screenshot of every distinct view met on the way goes here, named by the view
        // ("planning.png", "planning_job_tutorial.png", …), the first time the view waits for a tap.
        std::filesystem::path shotsFolder;
    };
    using Print = std::function<void(const std::string&)>;

    AutoPlayer(App& app, TurfGame& game, Settings settings, Print print);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Plays until the goal is reached (0) or the game cannot be played on (1, with the reason printed
    // to the error stream).
    int Run();

    // What a save's text holds, on one line: "APRecap day=3 episode=C2E1 money=120 thugs=80
    // respect=95 digest=…" (the digest covers the whole game the text saves).
    static std::string StateLine(const std::string& saveText);

private:
    // One step of a plan of taps on the planning screen.
    struct PlanStep {
        std::string what;
        std::function<Node*()> target;
        // Seconds held on the node (0: a tap).
        double hold = 0.0;
        int failures = 0;
    };

    void Frame();
    // The view on show: the screen and what lies open over it ("planning_job_tutorial").
    std::string ViewName() const;
    void Shoot();
    void Watch();
    bool Act();
    bool ActMainMenu();
    bool ActEpisode();
    bool ActSelection();
    bool ActPlanning();
    void PlanWeek();
    bool CommonWindows();
    bool TryTap(Node* node, const std::string& what);
    bool TryHold(Node* node, double seconds, const std::string& what);
    bool Tappable(Node* node);
    Node* ButtonNamed(const std::string& screen, const std::string& name) const;
    std::string Where() const;
    void Say(const std::string& line) const;
    // With TURF_AUTOPLAY_TRACE=1 in the environment, every tap is told too.
    void Trace(const std::string& line) const;
    // The pictures' textures in MB, and "Pp/Ff": the glyph pages and the fonts open.
    double PicturesMegabytes() const;
    std::string TextLine() const;
    double Now() const;

    App& m_app;
    TurfGame& m_game;
    Settings m_settings;
    Print m_print;
    std::mt19937 m_random;
    int m_favourite = 1;

    std::filesystem::path m_saveFile;
    std::optional<std::filesystem::file_time_type> m_saveTime;
    std::string m_screen;
    double m_screenSince = 0.0;
    double m_lastAction = -1.0;
    std::string m_lastFailure;
    bool m_trace = false;
    bool m_continued = false;
    bool m_resumePending = false;
    bool m_finished = false;
    bool m_done = false;
    std::string m_ending;
    std::string m_episode;
    int m_episodes = 0;
    int m_weeks = 0;
    // The number of the last week begun.
    int m_week = 0;
    int m_planDay = -1000;
    std::vector<std::string> m_shot;
    bool m_optionsShot = false;
    std::vector<PlanStep> m_plan;
    std::size_t m_planStep = 0;

    std::uint64_t m_frames = 0;
    double m_longestFrame = 0.0;
    std::string m_longestOn;
    double m_longestSteadyFrame = 0.0;
    std::string m_longestSteadyOn;
    // The most processor time the game's own thread spent on one frame (picture loading and saving
    // left out): the frame's work without the waits a busy machine or a software GL adds to it.
    double m_longestWork = 0.0;
    std::string m_longestWorkOn;
    double m_rssAfterFirstEpisode = 0.0;
    double m_anonAfterFirstEpisode = 0.0; // the anonymous part of it
    std::string m_textAfterFirstEpisode;  // glyph pages and fonts open then
    double m_picturesAfterFirstEpisode = 0.0;
    std::chrono::steady_clock::time_point m_start;
};

} // namespace turf
