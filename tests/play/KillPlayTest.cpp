// Play-throughs killed at random moments and continued: every restart must load, resume at the last
// save point reached with exactly the state saved there, and never resolve a week twice. A few kills
// in the test suite; `make killplay KILLS=..` runs a few hundred and prints the figures.
#include "app/AutoPlayer.h"
#include "core/ScopedRandomSource.h"
#include "core/SeededRandomSource.h"
#include "game/SaveStateManager.h"
#include "game/support/TempFolder.h"
#include "platform/ui/Button.h"
#include "play/support/RandomTaps.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace turf::testing {
namespace {

// How many kills each test makes: a few in the test suite, TURF_PLAY_KILLS from `make killplay`.
int Kills(int inTheSuite) {
    const char* kills = std::getenv("TURF_PLAY_KILLS");
    return kills != nullptr && std::atoi(kills) > 0 ? std::atoi(kills) : inTheSuite;
}

// A digest of a save's text, leaving out what a save holds but does not read back: the days each
// mission of the week occupies (the calendar places the missions again) and with them the checksum.
std::string Digest(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"DaysOccupied\"") != std::string::npos ||
            line.find("\"_checksum\"") != std::string::npos) {
            continue;
        }
        for (char c : line) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
    }
    std::ostringstream out;
    out << std::hex << hash;
    return out.str();
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

// A line to the parent, whole or not at all.
void Tell(int pipe, const std::string& line) {
    const std::string whole = line + "\n";
    (void)!::write(pipe, whole.data(), whole.size());
}

// The child: opens the game on the folder, continues the saved game when there is one (as the main
// menu's Continue does), then plays at random, telling the parent what it does:
//   "L <file> <loaded> <screen>"  continued: the digests of the save file read and of the game as
//                        loaded, and the screen it resumed on
//   "N"                  nothing to continue: a new game
//   "E"                  an event begins (a save it makes may be on disk before it is told)
//   "S <point> <day> <file>"  a save was written: its save point, game day and digest
//   "R"                  a new game threw the saves away
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& folder, std::uint64_t seed, int pipe) {
    SeededRandomSource dice(seed);
    ScopedRandomSource installed(dice);
    TouchedGame game(folder);
    const std::filesystem::path save = folder / "SaveGame.json";
    std::string loaded;
    auto onLoad = game.State().GameLoaded().Subscribe(
        [&] { loaded = Digest(game.State().SaveManager().ComposeText()); });
    // A game left from the main menu opens again as a new game object: its new games are told too.
    const GameManagerMono* watched = &game.State();
    Subscription onReset = game.State().GameReset().Subscribe([&] { Tell(pipe, "R"); });
    auto watch = [&] {
        if (game.game && &game.State() != watched) {
            watched = &game.State();
            onReset = game.State().GameReset().Subscribe([&] { Tell(pipe, "R"); });
        }
    };

    Node* continueButton = game.Shell().Screen("MainMenu")->Find("ContinueGameButton");
    const UiStage::Target target =
        continueButton != nullptr ? game.Stage().Locate(*continueButton) : UiStage::Target{};
    std::string lastFile;
    if (continueButton != nullptr && target.error.empty()) {
        const std::string fileDigest = Digest(FileText(save));
        game.Stage().Pointer().Press(target.point, game.ui.Clock().Now());
        game.Stage().Pointer().Release(target.point, game.ui.Clock().Now());
        game.ui.Frame();
        Tell(pipe, "L " + fileDigest + " " + (loaded.empty() ? "-" : loaded) + " " + game.Active());
        lastFile = FileText(save);
        if (Digest(lastFile) != fileDigest) {
            lastFile.clear(); // told as a save of its own just below
        }
    } else {
        Tell(pipe, "N");
    }

    RandomTapRun run;
    run.seed = seed;
    run.events = 1 << 30;
    // Mostly on what takes a touch, so that a game gets from one save to the next between two kills.
    run.aimed = 0.9;
    run.beforeEvent = [&](TouchedGame&, int) {
        watch();
        Tell(pipe, "E");
    };
    run.extraCheck = [&](TouchedGame& g, int) {
        watch();
        const std::string now = FileText(save);
        if (!now.empty() && now != lastFile) {
            Tell(pipe, "S " + std::to_string(static_cast<int>(g.State().SavingManager())) + " " +
                           std::to_string(g.State().GameDay()) + " " + Digest(now));
        }
        lastFile = now;
        return std::string();
    };
    // The chapter recap a continued game resumes at saves again as it opens.
    run.extraCheck(game, -1);
    PlayAtRandom(run, game);
    ::_exit(0);
}

struct Figures {
    int kills = 0, loads = 0, resumedAtLastSave = 0, newGames = 0, killedBeforeTelling = 0;
    int mismatches = 0, weeksPaidTwice = 0;
    std::vector<std::string> faults;
};

TEST(KillPlay, AGameKilledAtAnyMomentContinuesFromItsLastSaveAsItWasSaved) {
    TempFolder folder;
    const int kills = Kills(6);
    std::mt19937 random(20261226);
    Figures figures;
    // What the folder must hold after the last kill: the digest of the last save told, or none.
    std::string expected;
    bool expectedNone = true;
    // The weeks resolved (their MPRecap saves) in the game under way, by game day.
    std::set<std::string> weeksResolved;
    // The last run may have written a save it was killed before telling: its last line was not a
    // told save or a fresh new game.
    bool lastEndedMidEvent = false;
    for (int run = 0; run < kills; ++run) {
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            PlayUntilKilled(folder.Path(), 1000 + static_cast<std::uint64_t>(run), channel[1]);
        }
        ::close(channel[1]);
        // The kill falls after the game opened (it takes a second or two) and a random while of play.
        std::string told;
        char buffer[4096];
        while (told.find('\n') == std::string::npos) {
            const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            told.append(buffer, static_cast<std::size_t>(got));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200 + random() % 6000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
            told.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(channel[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "run " << run << " ended by itself (status " << status << "); it said:\n"
            << told;
        ++figures.kills;

        std::istringstream lines(told);
        std::string line;
        bool first = true;
        bool midEvent = true;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string what;
            words >> what;
            if (first) {
                first = false;
                if (what == "L") {
                    std::string file, loaded, screen;
                    words >> file >> loaded >> screen;
                    ++figures.loads;
                    if (loaded != file) {
                        ++figures.mismatches;
                        figures.faults.push_back("run " + std::to_string(run) +
                                                 ": the game as loaded is not the save it read");
                    } else if (screen != "APRecap") {
                        // Both save points (the week's results, the chapter recap) go on at the recap.
                        ++figures.mismatches;
                        figures.faults.push_back("run " + std::to_string(run) + ": resumed on " + screen);
                    } else if (!expectedNone && file == expected) {
                        ++figures.resumedAtLastSave;
                    } else if (lastEndedMidEvent) {
                        ++figures.killedBeforeTelling;
                    } else {
                        ++figures.mismatches;
                        figures.faults.push_back("run " + std::to_string(run) +
                                                 ": continued from a save that is not the last one told");
                    }
                } else if (what == "N") {
                    ++figures.newGames;
                    weeksResolved.clear(); // nothing to continue: whatever follows is a new game
                    if (!expectedNone && !lastEndedMidEvent) {
                        ++figures.mismatches;
                        figures.faults.push_back("run " + std::to_string(run) +
                                                 ": the last save did not load");
                    }
                }
                midEvent = what == "L";
                continue;
            }
            midEvent = what != "S";
            if (what == "S") {
                std::string point, day, file;
                words >> point >> day >> file;
                expected = file;
                expectedNone = false;
                if (point == std::to_string(static_cast<int>(SavingManager::MPRecap)) &&
                    !weeksResolved.insert(day).second) {
                    ++figures.weeksPaidTwice;
                    figures.faults.push_back("run " + std::to_string(run) + ": the week of game day " + day +
                                             " was resolved and saved twice");
                }
            } else if (what == "R") {
                expectedNone = true;
                weeksResolved.clear();
            }
        }
        lastEndedMidEvent = midEvent;
    }
    std::cout << "kill play figures: " << figures.kills << " kills, " << figures.loads << " loads, "
              << figures.resumedAtLastSave << " resumed at the last save told, "
              << figures.killedBeforeTelling << " at a save made just before the kill, " << figures.newGames
              << " new games, " << figures.mismatches << " mismatches, " << figures.weeksPaidTwice
              << " weeks paid twice" << std::endl;
    for (const std::string& fault : figures.faults) {
        ADD_FAILURE() << fault;
    }
}

// How a game continued from this save stands once it resumed: both save points resume on the chapter
// recap, which saves again as it opens, so the game is the saved one at the chapter recap's save point.
std::string ResumedAs(const std::string& saveText) {
    nlohmann::json save = nlohmann::json::parse(saveText, nullptr, false);
    if (!save.is_object()) {
        return AutoPlayer::StateLine(saveText);
    }
    save["_savingManager"] = static_cast<int>(SavingManager::APRecap);
    return AutoPlayer::StateLine(save.dump(2));
}

// The game binary playing itself (--autoplay), killed with SIGKILL at a random moment and started
// again on the same data folder, over and over: each start continues the save on disk, and its resume
// line must show exactly the game that save holds; the save on disk after a kill is never older than
// the last save line; no week is resolved twice in one game.
TEST(KillPlay, TheGamePlayingItselfResumesExactlyWhereItSavedAfterEveryKill) {
    const std::filesystem::path binary = [] {
        const char* chosen = std::getenv("TURF_KILL_BINARY");
        return chosen != nullptr && *chosen != '\0' ? std::filesystem::path(chosen)
                                                    : std::filesystem::path(TURF_BINARY_DIR) / "turf";
    }();
    ASSERT_TRUE(std::filesystem::exists(binary)) << binary;
    TempFolder folder;
    const std::filesystem::path save = folder.Path() / "SaveGame.json";
    const int kills = Kills(4);
    std::mt19937 random(20261227);
    int killed = 0, ended = 0, loads = 0, resumedExactly = 0, newGames = 0, savesTold = 0, untold = 0;
    int mismatches = 0, weeksPaidTwice = 0;
    std::set<std::string> weeksResolved;
    auto fault = [&](int run, const std::string& what, const std::string& output) {
        ++mismatches;
        ADD_FAILURE() << "run " << run << ": " << what << "\n  it said:\n" << output;
    };
    for (int run = 0; run < kills; ++run) {
        const std::string before = std::filesystem::exists(save) ? AutoPlayer::StateLine(FileText(save)) : "";
        const std::string resumeExpected = std::filesystem::exists(save) ? ResumedAs(FileText(save)) : "";
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::dup2(channel[1], STDOUT_FILENO);
            ::close(channel[0]);
            ::close(channel[1]);
            // Killed, it leaves nothing to check for leaks; the GL driver's own would be reported.
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            const std::string seed = std::to_string(100 + run);
            ::execl(binary.c_str(), binary.c_str(), "--headless", "--autoplay", seed.c_str(), "--time-scale",
                    "50", "--data-dir", folder.Path().c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(channel[1]);
        // At fifty times the speed the dev build starts in a second or two, saves a new game's first
        // week some five seconds later and then every few seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500 + random() % 10000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::string told;
        char buffer[4096];
        for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
            told.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(channel[0]);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++killed;
        } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            ++ended; // played to its goal before the kill came
        } else {
            fault(run, "the game stopped by itself with status " + std::to_string(status), told);
            continue;
        }

        std::istringstream lines(told);
        std::vector<std::string> saves;
        bool resumed = false, continued = false;
        for (std::string line; std::getline(lines, line);) {
            const std::string prefix = "autoplay: ";
            if (line.rfind(prefix, 0) != 0) {
                continue;
            }
            const std::string said = line.substr(prefix.size());
            if (said.rfind("start ", 0) == 0) {
                continued = said.find(" continue") != std::string::npos;
                if (continued) {
                    ++loads;
                } else {
                    ++newGames;
                    weeksResolved.clear();
                    if (!before.empty()) {
                        fault(run, "a save was there (" + before + ") and the game started a new one", told);
                    }
                }
            } else if (said.rfind("resume ", 0) == 0 && !resumed) {
                resumed = true;
                if (said.substr(7) == resumeExpected) {
                    ++resumedExactly;
                } else {
                    fault(run, "resumed as \"" + said.substr(7) + "\" from a save holding \"" + before + "\"",
                          told);
                }
            } else if (said.rfind("save ", 0) == 0) {
                ++savesTold;
                saves.push_back(said.substr(5));
                if (said.rfind("save MPRecap ", 0) == 0 &&
                    !weeksResolved.insert(said.substr(0, said.find(" episode="))).second) {
                    ++weeksPaidTwice;
                    fault(run, "a week was resolved twice: " + said, told);
                }
            } else if (said.rfind("game over", 0) == 0 || said.rfind("ending ", 0) == 0) {
                weeksResolved.clear();
            }
        }
        const std::string after = std::filesystem::exists(save) ? AutoPlayer::StateLine(FileText(save)) : "";
        if (!saves.empty() && after != saves.back()) {
            if (std::find(saves.begin(), saves.end(), after) != saves.end() ||
                (!after.empty() && after == before)) {
                fault(run, "the save on disk (" + after + ") is older than the last one told", told);
            } else {
                ++untold; // written just before the kill, or thrown away by a new game or a lost one
            }
        }
    }
    std::cout << "kill play (the game playing itself) figures: " << kills << " runs, " << killed
              << " killed, " << ended << " ended before the kill, " << loads << " loads, " << resumedExactly
              << " resumed exactly at the save on disk, " << newGames << " new games, " << savesTold
              << " saves told, " << untold << " saves changed after their line, " << mismatches
              << " mismatches, " << weeksPaidTwice << " weeks paid twice" << std::endl;
}

} // namespace
} // namespace turf::testing
