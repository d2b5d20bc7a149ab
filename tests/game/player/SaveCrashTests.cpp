// A game killed at random moments while it saves many times a second always leaves a complete save behind.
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
// Kills land anywhere in the child's start-up and its first few writes (each write takes about a millisecond).
constexpr int MAX_DELAY_MICROSECONDS = 8000;

// The child: starts the game on the data folder and raises coins and gems in turn, as fast as it can, until killed.
[[noreturn]] void RunSavingGame(const std::string& dataDir)
{
    orbis::Log::SetConsoleEnabled(false);
    orbis::Platform::SetDataPath(dataDir);
    orbis::Application::Reset();
    SingletonRegistry::ResetAllForTests();
    orbis::testing_support::TestEngine engine;
    engine.Clock().SetUnixSeconds(START_UNIX);
    PlayerDataManager* manager = PlayerDataManager::Instance();
    manager->Initilaize();
    for (;;)
    {
        // Gems follow coins one step behind, also across restarts.
        const bool gemsBehind = manager->GetCurrency(CurrencyType::Gem) < manager->GetCurrency(CurrencyType::Coin);
        manager->UpdateCurrency(gemsBehind ? CurrencyType::Gem : CurrencyType::Coin, 1, "crashtest");
        engine.Tick();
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
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0)
        {
            RunSavingGame(dataDir);
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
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
