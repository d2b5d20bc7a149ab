// One transaction is one write, and a start after a kill takes the newest complete save.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "game/app/GameTypes.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/PlayerSaveFile.h"
#include "game/player/SaveTransaction.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace vorta::playertest
{
namespace
{

class SaveTransactionTest : public PlayerEngineTest
{
protected:
    void SetUp() override
    {
        PlayerEngineTest::SetUp();
        // Counts the saves that reach their place.
        orbis::FileSystem::SetRenameHook([this](const std::string& /*from*/, const std::string& to) {
            if (to == SavePath())
            {
                ++m_Saves;
            }
        });
    }
    void TearDown() override
    {
        orbis::FileSystem::SetRenameHook(nullptr);
        PlayerEngineTest::TearDown();
    }
    PlayerDataManager& Manager() { return *PlayerDataManager::Instance(); }
    std::string NextPath() const { return SavePath() + PlayerSaveFile::NEXT_SUFFIX; }

    int m_Saves = 0;
};

TEST_F(SaveTransactionTest, ChangesInsideATransactionReachTheDiskTogetherInOneWrite)
{
    Manager().Initilaize();
    const std::size_t eventsBefore = Events().size();
    m_Saves = 0;
    {
        const SaveTransaction win(&Manager());
        Manager().UpdateCurrency(CurrencyType::Gem, 50, "LevelWin");
        {
            // A nested step (the story's save inside a quest's finish) joins the outer write.
            const SaveTransaction inner(&Manager());
            Manager().UpdateCurrency(CurrencyType::Coin, 200, "LevelWin");
        }
        LevelSave level = Manager().GetLevelSave();
        level.CurrentIndex = 1;
        Manager().UpdateLevelData(level);
        EXPECT_EQ(m_Saves, 0) << "nothing is written before the transaction ends";
        EXPECT_EQ(ReadSave()["CurrencyData"][1], 0);
        EXPECT_EQ(Manager().GetCurrency(CurrencyType::Coin), 200) << "the record itself changes at once";
    }
    EXPECT_EQ(m_Saves, 1);
    const orbis::JsonTree save = ReadSave();
    EXPECT_EQ(save["CurrencyData"], orbis::JsonTree::parse("[5,200,50]"));
    EXPECT_EQ(save["LevelSave"]["CurrentIndex"], 1);
    // Each change is still reported on its own (one economy event per currency change).
    EXPECT_EQ(Events().size() - eventsBefore, 2u);
}

TEST_F(SaveTransactionTest, ATransactionWithoutChangesWritesNothing)
{
    Manager().Initilaize();
    m_Saves = 0;
    {
        const SaveTransaction nothing(&Manager());
        Manager().UpdateCurrency(CurrencyType::Coin, 0, "LevelWin");
    }
    EXPECT_EQ(m_Saves, 0);
}

// The files a save write stopped at one of its renames leaves behind, and what the next start must load.
struct StoppedWrite
{
    const char* Name;
    bool HasFile;
    bool HasBackup;
    // The next version: complete, or not a save at all.
    bool NextIsReadable;
    int ExpectedCoins;
};

void PrintTo(const StoppedWrite& c, std::ostream* os) { *os << c.Name; }

class StoppedWriteTest : public SaveTransactionTest, public ::testing::WithParamInterface<StoppedWrite>
{
};

TEST_P(StoppedWriteTest, TheNextStartLoadsTheNewestCompleteSaveAndLeavesNoNextVersion)
{
    const StoppedWrite& c = GetParam();
    const std::string older = R"({"UserID":"keeper","CurrencyData":[5,100,0]})";
    const std::string newer = R"({"UserID":"keeper","CurrencyData":[5,300,50]})";
    if (c.HasBackup)
    {
        ASSERT_TRUE(orbis::FileSystem::WriteFileAtomic(BackupPath(), R"({"UserID":"keeper","CurrencyData":[5,0,0]})"));
    }
    if (c.HasFile)
    {
        WriteSaveText(older);
    }
    ASSERT_TRUE(orbis::FileSystem::WriteFileAtomic(NextPath(), c.NextIsReadable ? newer : std::string("{\"Currenc")));

    orbis::LogCapture log;
    Manager().Initilaize();

    EXPECT_EQ(Manager().GetUserID(), "keeper");
    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Coin), c.ExpectedCoins);
    EXPECT_FALSE(orbis::FileSystem::Exists(NextPath()));
    EXPECT_EQ(ReadSave()["CurrencyData"][1], c.ExpectedCoins);
    if (c.NextIsReadable)
    {
        EXPECT_TRUE(log.Contains("was complete but not yet in place"));
    }
    else
    {
        EXPECT_EQ(FilesStartingWith("ps.next.corrupt-").size(), 1u) << "the broken one is kept aside";
    }
    if (c.NextIsReadable && c.HasFile)
    {
        // The file it replaced is the previous good save.
        EXPECT_EQ(orbis::Json::Parse(*orbis::FileSystem::ReadFile(BackupPath()))["CurrencyData"][1], 100);
    }
    EXPECT_EQ(Manager().GetPlayerData().CurrencyData[1], c.ExpectedCoins);
}

INSTANTIATE_TEST_SUITE_P(
    Renames, StoppedWriteTest,
    ::testing::Values(
        // Stopped after the next version was complete, before the file became the backup.
        StoppedWrite{"NextBesideTheFile", true, true, true, 300},
        // Stopped after the file became the backup, before the next version took its place.
        StoppedWrite{"NextBesideTheBackup", false, true, true, 300},
        // A next version that cannot be read is never taken.
        StoppedWrite{"UnreadableNext", true, true, false, 100}),
    [](const ::testing::TestParamInfo<StoppedWrite>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace vorta::playertest
