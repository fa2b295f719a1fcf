#include "support/GameFixture.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace turf {
namespace {

// A child process saves the game in a loop and is killed at a random moment, again and again over the
// same folder; after every kill, every save file on disk must read back whole and the game must
// continue from it.
TEST(SaveKill, KillingAProcessThatSavesNeverLeavesAnUnloadableGame) {
    testing::GameFixture f;
    std::mt19937 random(20261222);
    const int runs = 150;
    int killedMidWrite = 0;
    int failures = 0;
    int lastDay = 0;
    for (int run = 0; run < runs; ++run) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The copy of the game state in the child saves as fast as it can until it is killed.
            for (int day = lastDay + 1;; ++day) {
                f.game->SetGameDay(day);
                f.game->SaveGame(day % 2 ? SavingManager::MPRecap : SavingManager::APRecap);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "run " << run << ": status " << status;

        SaveStateManager& store = f.game->SaveManager();
        for (const auto* path : {&store.Path(), &store.BackupPath()}) {
            SaveFileData data;
            std::string error;
            if (std::filesystem::exists(*path) && !store.ReadChecked(*path, data, error)) {
                ++failures;
                ADD_FAILURE() << "run " << run << ": " << error;
            }
        }
        killedMidWrite += std::filesystem::exists(store.Path().string() + ".tmp") ||
                          std::filesystem::exists(store.BackupPath().string() + ".tmp");
        if (store.DoesAnySaveExists()) {
            f.NewRun();
            const FileResult loaded = f.game->LoadGame();
            EXPECT_TRUE(loaded) << "run " << run << ": " << loaded.error;
            failures += !loaded;
            EXPECT_GE(f.game->GameDay(), lastDay) << "a kill never loses an older save";
            lastDay = f.game->GameDay();
        }
    }
    std::cout << "[ figures  ] " << runs << " kills, " << killedMidWrite << " with a write under way, "
              << failures << " unloadable, last game day " << lastDay << "\n";
    EXPECT_EQ(failures, 0);
    EXPECT_GT(lastDay, 0) << "the children got to save";
}

} // namespace
} // namespace turf
