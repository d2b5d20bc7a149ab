// A game killed at random moments while it saves many times a second always leaves a complete save behind.
#include <cerrno>
#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "game/app/SingletonRegistry.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/PlayerSaveFile.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace vorta::playertest
{
namespace
{

constexpr int KILLS = 1000;
// Most kills land in the child's first few writes after its first save (each write takes about a millisecond
// in a release build, a few in a sanitizer build); counted from the first save, so the test holds on a build
// of any speed.
constexpr int MAX_DELAY_MICROSECONDS = 8000;
// Every this many kills lands anywhere in the child's start-up instead, from the moment it is forked.
constexpr int STARTUP_KILL_EVERY = 4;

// The child: starts the game on the data folder and raises coins and gems in turn, as fast as it can, until
// killed. After its first save it writes one byte to savedFd.
[[noreturn]] void RunSavingGame(const std::string& dataDir, int savedFd)
{
    orbis::Log::SetConsoleEnabled(false);
    orbis::Platform::SetDataPath(dataDir);
    orbis::Application::Reset();
    SingletonRegistry::ResetAllForTests();
    orbis::testing_support::TestEngine engine;
    engine.Clock().SetUnixSeconds(START_UNIX);
    PlayerDataManager* manager = PlayerDataManager::Instance();
    manager->Initilaize();
    for (bool first = true;; first = false)
    {
        // Gems follow coins one step behind, also across restarts.
        const bool gemsBehind = manager->GetCurrency(CurrencyType::Gem) < manager->GetCurrency(CurrencyType::Coin);
        manager->UpdateCurrency(gemsBehind ? CurrencyType::Gem : CurrencyType::Coin, 1, "crashtest");
        if (first)
        {
            const char saved = 1;
            static_cast<void>(::write(savedFd, &saved, 1));
            ::close(savedFd);
        }
        engine.Tick();
    }
}

// Waits until the child has saved once (or died: then the pipe closes without a byte).
void WaitForFirstSave(int savedFd)
{
    char saved = 0;
    while (::read(savedFd, &saved, 1) < 0 && errno == EINTR)
    {
    }
}

TEST(SaveCrashTest, EveryStartAfterAKillLoadsACompleteSave)
{
    const std::string dataDir = MakeTempFolder("vorta-crash");
    ASSERT_FALSE(dataDir.empty());
    std::mt19937 random(424242);
    std::uniform_int_distribution<int> delay(0, MAX_DELAY_MICROSECONDS);

    bool everSaved = false;
    int lastCoins = 0;
    int loadsFromBackup = 0;
    std::string userId;
    for (int kill = 0; kill < KILLS; ++kill)
    {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0)
        {
            ::close(pipeFds[0]);
            RunSavingGame(dataDir, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        if (kill % STARTUP_KILL_EVERY != 0)
        {
            WaitForFirstSave(pipeFds[0]);
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Closed only now: a child writing to a pipe without a reader would die of SIGPIPE instead.
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child died by itself at kill " << kill;

        // The next start reads the save the way the game does.
        orbis::LogCapture log;
        PlayerSaveFile file(dataDir + "/ps");
        PlayerData record;
        const PlayerSaveFile::LoadSource source = file.Load(record);
        ASSERT_FALSE(file.KeptFileAside()) << "an unreadable save after kill " << kill;
        ASSERT_FALSE(log.Contains("could not be read")) << "kill " << kill;
        if (source == PlayerSaveFile::LoadSource::None)
        {
            ASSERT_FALSE(everSaved) << "the save vanished after kill " << kill;
            continue;
        }
        everSaved = true;
        loadsFromBackup += source == PlayerSaveFile::LoadSource::Backup ? 1 : 0;
        ASSERT_EQ(record.CurrencyData.size(), 3u);
        const int coins = record.CurrencyData[1];
        const int gems = record.CurrencyData[2];
        // A whole record has as many gems as coins, or one fewer.
        ASSERT_TRUE(gems == coins || gems == coins - 1) << "coins " << coins << ", gems " << gems << ", kill " << kill;
        ASSERT_GE(coins, lastCoins) << "a saved change was lost at kill " << kill;
        if (userId.empty())
        {
            userId = record.UserID;
        }
        ASSERT_EQ(record.UserID, userId) << "the player became someone else at kill " << kill;
        lastCoins = coins;
    }
    EXPECT_TRUE(everSaved);
    EXPECT_GT(lastCoins, KILLS / 4) << "the children saved";
    RecordProperty("LoadsFromBackup", loadsFromBackup);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

} // namespace
} // namespace vorta::playertest
