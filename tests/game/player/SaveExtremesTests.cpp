// Save values at the limits of their types: loaded into range with a line each, then the clocks and
// counters that work on them run without overflow.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/time/Time.h"
#include "game/player/PlayerDataManager.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace vorta::playertest
{
namespace
{

struct SaveExtremeCase
{
    std::string Name;
    std::string Member;
    // The member's text in the file.
    std::string Value;
    // What the member holds after the load (a new record's value); none for the life time, which the life
    // clock then restarts from now.
    std::optional<std::int64_t> Expected;
};

void PrintTo(const SaveExtremeCase& c, std::ostream* os) { *os << c.Name; }

class SaveExtremesTest : public PlayerEngineTest, public ::testing::WithParamInterface<SaveExtremeCase>
{
protected:
    PlayerDataManager& Manager() { return *PlayerDataManager::Instance(); }

    std::int64_t Member(const std::string& name)
    {
        const PlayerData& data = Manager().GetPlayerData();
        if (name == "LastChangeLifeTime")
            return data.LastChangeLifeTime;
        if (name == "LastGetRewardTime")
            return data.LastGetRewardTime;
        if (name == "LastDailyWindowJumpTime")
            return data.LastDailyWindowJumpTime;
        if (name == "AnalysisCount")
            return data.AnalysisCount;
        if (name == "DailyLevelIndex")
            return data.DailyLevelIndex;
        ADD_FAILURE() << "no member " << name;
        return 0;
    }
};

const SaveExtremeCase SAVE_EXTREMES[] = {
    {"LifeTimeAtTheTop", "LastChangeLifeTime", "9223372036854775807", std::nullopt},
    {"LifeTimeAtTheBottom", "LastChangeLifeTime", "-9223372036854775808", std::nullopt},
    {"RewardTimeAtTheTop", "LastGetRewardTime", "9223372036854775807", 0},
    {"RewardTimeAtTheBottom", "LastGetRewardTime", "-9223372036854775808", 0},
    {"WindowTimeAtTheTop", "LastDailyWindowJumpTime", "9223372036854775807", 0},
    {"WindowTimeAtTheBottom", "LastDailyWindowJumpTime", "-9223372036854775808", 0},
    {"AnalysisCountAtTheTop", "AnalysisCount", "2147483647", 1},
    {"AnalysisCountAtTheBottom", "AnalysisCount", "-2147483648", 1},
    {"DailyLevelIndexAtTheTop", "DailyLevelIndex", "2147483647", 0},
    {"DailyLevelIndexAtTheBottom", "DailyLevelIndex", "-2147483648", 0},
};

// First start writes a real save; the member is then set to the extreme in the file and the game restarts:
// the member takes a new record's value with a line naming it, and a day of play on the clocks (lives
// regenerating, the daily check, analytics counting, challenge days) runs on it.
TEST_P(SaveExtremesTest, TheMemberTakesANewRecordsValueAndTheClocksRunOnIt)
{
    Manager().Initilaize();
    Manager().UpdateCurrency(CurrencyType::Life, -2, "LevelFail");
    std::string text = *ReadSaveText();
    orbis::JsonTree save = orbis::JsonTree::parse(text);
    save.erase(GetParam().Member);
    text = orbis::Json::Dump(save);
    text.insert(text.size() - 1, ",\"" + GetParam().Member + "\":" + GetParam().Value);
    ASSERT_TRUE(orbis::FileSystem::WriteFileAtomic(SavePath(), text));

    Restart(START_UNIX + 60);
    orbis::LogCapture log;
    Manager().Initilaize();
    if (GetParam().Expected)
    {
        EXPECT_EQ(Member(GetParam().Member), *GetParam().Expected);
    }
    else
    {
        EXPECT_EQ(Member(GetParam().Member), orbis::Time::UtcNowTicks());
    }
    EXPECT_TRUE(log.Contains("Save file " + GetParam().Member + " = " + GetParam().Value + " is outside"));

    Manager().CheckCurrentTimeIsSecondDay();
    Manager().TryJumpDailyWindow(true);
    Manager().UpdateLogCount();
    Manager().JoinActivity(1);
    Manager().JoinActivity(2);
    RunSeconds(3600.0, 60.0);
    EXPECT_GE(Manager().GetCurrency(CurrencyType::Life), 3);
}

INSTANTIATE_TEST_SUITE_P(Extremes, SaveExtremesTest, ::testing::ValuesIn(SAVE_EXTREMES),
                         [](const auto& info) { return info.param.Name; });

TEST_F(PlayerEngineTest, TheAnalyticsCountStopsAtItsLimitInsteadOfOverflowing)
{
    PlayerDataManager& manager = *PlayerDataManager::Instance();
    manager.Initilaize();
    manager.GetPlayerData().AnalysisCount = 1000000000;
    manager.UpdateLogCount();
    EXPECT_EQ(manager.GetAnalysisCount(), 1000000000);
}

} // namespace
} // namespace vorta::playertest
