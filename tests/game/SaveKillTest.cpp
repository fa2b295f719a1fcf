#include "support/GameFixture.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace turf {
namespace {

// How many kills: a few hundred in the test suite, TURF_KILLS=10000 from `make killtest`.
int Kills() {
    const char* kills = std::getenv("TURF_KILLS");
    return kills != nullptr && std::atoi(kills) > 0 ? std::atoi(kills) : 300;
}

// What the child reports on its pipe: "S <day>" after a save returned, "R" before a new game, "N <day>"
// after it (every game before it has a smaller day).
void Tell(int pipe, char what, int day) {
    const std::string line = std::string(1, what) + " " + std::to_string(day) + "\n";
    (void)!::write(pipe, line.data(), line.size());
}

// A child process plays saves and new games in a loop over the same folder and is killed at a random
// moment, again and again. After every kill the files must hold no game older than the last one the
// child finished (a save, or the new game that threw the older ones away), and what is there must load.
TEST(SaveKill, KillingSavesAndNewGamesNeverLeavesAnOlderOrUnloadableGame) {
    testing::GameFixture f;
    std::mt19937 random(20261222);
    const int runs = Kills();
    int midWrite = 0, midNewGame = 0, older = 0, unloadable = 0, lost = 0;
    int nextDay = 1;
    int floor = 0;           // the oldest game day that may load
    bool noneAllowed = true; // no save at all is right (nothing saved yet, or a new game)
    for (int run = 0; run < runs; ++run) {
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            for (int day = nextDay;; ++day) {
                if (day % 5 == 0) {
                    Tell(channel[1], 'R', day);
                    f.game->ResetGame();
                    Tell(channel[1], 'N', day);
                }
                f.game->SetGameDay(day);
                f.game->SaveGame(day % 2 ? SavingManager::MPRecap : SavingManager::APRecap);
                Tell(channel[1], 'S', day);
            }
        }
        ::close(channel[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "run " << run << ": status " << status;

        std::string told;
        char buffer[4096];
        for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
            told.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(channel[0]);
        bool newGameUnderWay = false;
        std::istringstream lines(told);
        char what = 0;
        int day = 0;
        while (lines >> what >> day) {
            nextDay = std::max(nextDay, day + 1);
            if (what == 'S') {
                floor = day;
                noneAllowed = false;
                newGameUnderWay = false;
            } else if (what == 'R') {
                newGameUnderWay = true;
                noneAllowed = true;
            } else if (what == 'N') {
                floor = day;
                newGameUnderWay = false;
            }
        }
        midNewGame += newGameUnderWay;

        SaveStateManager& store = f.game->SaveManager();
        midWrite += std::filesystem::exists(store.Path().string() + ".tmp");
        if (!store.DoesAnySaveExists()) {
            if (!noneAllowed) {
                ++lost;
                ADD_FAILURE() << "run " << run << ": the game of day " << floor << " is gone";
            }
            continue;
        }
        f.NewRun();
        const FileResult loaded = f.game->LoadGame();
        if (!loaded || f.game->SaveManager().LastLoad().UsedDamagedCopy()) {
            ++unloadable;
            ADD_FAILURE() << "run " << run << ": " << loaded.error;
            continue;
        }
        if (f.game->GameDay() < floor) {
            ++older;
            ADD_FAILURE() << "run " << run << ": day " << f.game->GameDay() << " loaded after day " << floor;
        }
        floor = f.game->GameDay();
        noneAllowed = false;
    }
    std::cout << "[ figures  ] " << runs << " kills (" << midWrite << " with a save file half written, "
              << midNewGame << " during a new game): " << older << " older than the last finished, "
              << unloadable << " unloadable, " << lost << " lost; last game day " << nextDay - 1 << "\n";
    EXPECT_EQ(older + unloadable + lost, 0);
    EXPECT_GT(nextDay, 5) << "the children got to save and start new games";
}

} // namespace
} // namespace turf
