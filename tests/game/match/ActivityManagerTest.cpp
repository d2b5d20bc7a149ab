// The league of the daily challenge on a moved wall clock: the minutes a refresh simulates, the stored form
// and its day check, a clock moved back, the points of one minute, and how a league row shows a region.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/StoredSettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/Constants.h"
#include "game/config/LocalizationManager.h"
#include "game/match/ActivityManager.h"
#include "game/match/LeaderboardItem.h"
#include "game/player/PlayerDataManager.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace vorta::playertest
{
namespace
{

// The challenge day holding START_UNIX began at 16:00 UTC the day before (midnight at UTC+8).
constexpr double DAY_START = START_UNIX - 18 * 3600.0;
constexpr double MINUTE = 60.0;
constexpr double HOUR = 3600.0;

// A test sets up the stored table if it needs one, calls RefreshAt, and then compares the live
// manager (League) with the settings key (Stored). Both views matter: the manager holds the table
// of this run, the key is what a later start takes over.
class LeagueTest : public PlayerEngineTest
{
protected:
    // Looked up on each call instead of being kept in the fixture, so that a call after Restart
    // reaches the instance that is current then.
    ActivityManager& League() { return *ActivityManager::Instance(); }
    // The game started (again) at the given time of the challenge day, and the story scene refreshed the
    // league.
    void RefreshAt(double unixSeconds)
    {
        // The clock has to stand at the wanted time before the refresh, because Refresh counts its
        // minutes up to now.
        Restart(unixSeconds);
        League().Refresh();
    }
    static LeaderBoardSaveData Stored()
    {
        // Parsed from the settings text, not taken from the manager, so a refresh that forgot to
        // write its result would show here.
        return orbis::Json::FromJson<LeaderBoardSaveData>(
            orbis::StoredSettings::GetString(Constants::LEADERBOARD_PREF));
    }
    // Has to run before RefreshAt, since the refresh is what takes the stored table over or
    // replaces it.
    static void Store(const LeaderBoardSaveData& saved)
    {
        orbis::StoredSettings::SetString(Constants::LEADERBOARD_PREF, orbis::Json::ToJson(saved));
        orbis::StoredSettings::Save();
    }
    // A table of the ten regions, all at the same score.
    static LeaderBoardSaveData TableOf(double dayStart, double lastRefresh, int score)
    {
        // The casts to int limit this helper to days before 2038, where Unix seconds still fit 32
        // bits.
        LeaderBoardSaveData saved;
        saved.DayTimeStamp = static_cast<int>(dayStart);
        saved.LastRefreshTime = static_cast<int>(lastRefresh);
        // The stored ratio is a whole percentage, while GetMemberRatio returns a fraction: 13 here
        // stands for 0.13 there.
        saved.MemberRatio = 13;
        for (const char* region : ActivityManager::REGIONS)
        {
            saved.datas.push_back({region, score});
        }
        return saved;
    }
};

// The first refresh of a day plays the minutes since midnight (UTC+8), with an hour more within the first
// hour.
struct FirstRefreshCase
{
    const char* Name;
    // Seconds, fractions of a minute included.
    double SinceMidnight;
    // The expected minutes with the extra hour already added where it applies.
    int Minutes;
};

// ctest lists the case by its name.
inline void PrintTo(const FirstRefreshCase& c, std::ostream* os)
{
    *os << c.Name;
}

class FirstRefreshOfADay : public LeagueTest, public ::testing::WithParamInterface<FirstRefreshCase>
{
};

// With no table stored beforehand, the refresh has to open the day itself. The day stamp must then
// be midnight at UTC+8 and not the time of the refresh, while the refresh time must be now; mixing
// up the two would break the count of the next refresh.
TEST_P(FirstRefreshOfADay, SimulatesTheMinutesSinceTheDayBegan)
{
    const double now = DAY_START + GetParam().SinceMidnight;
    RefreshAt(now);
    EXPECT_EQ(League().GetLastSimulatedMinutes(), GetParam().Minutes);
    EXPECT_EQ(League().GetActivityDayTime(), static_cast<int>(DAY_START));
    EXPECT_EQ(League().GetLastRefreshTime(), static_cast<int>(now));
    EXPECT_TRUE(League().IsInitialized());
}

// Part minutes are dropped before the extra hour is added: 59 min 59 s gives 59 + 60 = 119. The
// extra hour ends exactly at 01:00, so the count falls back to 60 there. The lambda turns Name
// into the test name, so GoogleTest needs each one to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Times, FirstRefreshOfADay,
    ::testing::Values(FirstRefreshCase{"AtMidnight", 0.0, 60}, FirstRefreshCase{"At0030", 30 * MINUTE, 90},
                      FirstRefreshCase{"At0059AndABit", 59 * MINUTE + 59.0, 119},
                      FirstRefreshCase{"At0100", HOUR, 60}, FirstRefreshCase{"At1000", 10 * HOUR, 600}),
    [](const ::testing::TestParamInfo<FirstRefreshCase>& info) { return std::string(info.param.Name); });

// Two starts on one day, 10:00 and 10:20. The second must count from the stored refresh time,
// giving 20 minutes; counting from midnight again would give 620 and add the morning's points
// twice.
TEST_F(LeagueTest, ARestartLaterTheSameDayTakesTheStoredTableOverAndPlaysOnlyTheMinutesSince)
{
    RefreshAt(DAY_START + 10 * HOUR);
    // Taken by value before the second refresh overwrites the key, as it is the baseline for the
    // comparisons below.
    const LeaderBoardSaveData atTen = Stored();
    ASSERT_EQ(atTen.datas.size(), ActivityManager::REGIONS.size());

    RefreshAt(DAY_START + 10 * HOUR + 20 * MINUTE);
    EXPECT_EQ(League().GetLastSimulatedMinutes(), 20);
    // The percentage is compared exactly, so the second start must take the ratio over and not
    // draw a new one.
    EXPECT_EQ(League().GetMemberRatio() * 100.0f, static_cast<float>(atTen.MemberRatio));
    const std::vector<LeaderBoardData>& table = League().GetTable();
    ASSERT_EQ(table.size(), atTen.datas.size());
    for (std::size_t i = 0; i < table.size(); ++i)
    {
        EXPECT_EQ(table[i].Region, atTen.datas[i].Region) << "the stored order stands, place " << i;
        EXPECT_GE(table[i].Score, atTen.datas[i].Score);
        // The bounds are all that can be fixed, because the points are drawn at random: a row
        // gains between 0 and 20 * 5 = 100 points.
        EXPECT_LE(table[i].Score, atTen.datas[i].Score + 20 * 5) << "at most 5 points a minute";
    }
}

// Pins the names and the order of the stored keys, then checks that saving and loading lose
// nothing. With both starts in the same second, no minute is played in between, so every score
// must come back unchanged.
TEST_F(LeagueTest, TheStoredFormIsOneJsonObjectReadBackAsItIsBySecondStartInTheSameSecond)
{
    RefreshAt(START_UNIX);
    const std::string text = orbis::StoredSettings::GetString(Constants::LEADERBOARD_PREF);
    const std::string head = "{\"DayTimeStamp\":" + std::to_string(static_cast<int>(DAY_START)) +
                             ",\"LastRefreshTime\":" + std::to_string(static_cast<int>(START_UNIX)) +
                             ",\"MemberRatio\":";
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The ratio's value is left out of the prefix because it differs from run to run.
    EXPECT_EQ(text.rfind(head, 0), 0u) << text;
    EXPECT_NE(text.find(",\"datas\":[{\"Region\":\""), std::string::npos) << text;
    // A copy and not a reference, because the table is compared after the game has been started
    // again.
    const std::vector<LeaderBoardData> before = League().GetTable();
    // The settings file itself, read by a new run.
    orbis::StoredSettings::Unload();
    RefreshAt(START_UNIX);
    // Zero minutes is what makes the exact score comparison below valid.
    EXPECT_EQ(League().GetLastSimulatedMinutes(), 0);
    ASSERT_EQ(League().GetTable().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_EQ(League().GetTable()[i].Region, before[i].Region);
        EXPECT_EQ(League().GetTable()[i].Score, before[i].Score);
    }
}

TEST_F(LeagueTest, YesterdaysTableRestartsAtTheStartScoresWithTheNewRegionOrder)
{
    // Stamped one day back and last refreshed at 23:00. If only the refresh time were looked at,
    // this would pass for a table to catch up by an hour; the day stamp has to rule it out.
    Store(TableOf(DAY_START - 86400.0, DAY_START - HOUR, 999));
    // Just after midnight: the first hour's 60 minutes give at most 300 points a row.
    RefreshAt(DAY_START + 10.0);
    EXPECT_EQ(League().GetLastSimulatedMinutes(), 60);
    const std::vector<LeaderBoardData>& table = League().GetTable();
    ASSERT_EQ(table.size(), ActivityManager::REGIONS.size());
    for (std::size_t i = 0; i < table.size(); ++i)
    {
        // Place i must hold the i-th region of the new day's order and start from the i-th start
        // score, so the two lists are matched by index.
        EXPECT_EQ(table[i].Region, League().GetRegions()[i]);
        EXPECT_GE(table[i].Score, ActivityManager::START_SCORES[i]) << table[i].Region;
        EXPECT_LE(table[i].Score, ActivityManager::START_SCORES[i] + 60 * 5) << table[i].Region;
    }
    EXPECT_GE(League().GetMemberRatio(), 0.10f);
    // The ratio is one of the whole percentages from 10 to 19. The limit of 0.195 lets 0.19 pass
    // whatever its float rounding, and still refuses 0.20.
    EXPECT_LT(League().GetMemberRatio(), 0.195f);
    EXPECT_EQ(Stored().DayTimeStamp, static_cast<int>(DAY_START)) << "today's table replaces yesterday's";
}

// The player's own region is in the table whether or not it is one of the ten; the table stays ten.
class OwnRegion : public LeagueTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(OwnRegion, TheTableOfTenHoldsThePlayersRegionOnce)
{
    // RefreshAt cannot be used here: the region has to be set after the restart and before the
    // refresh that builds the table.
    Restart(DAY_START + 10.0);
    PlayerDataManager::Instance()->GetPlayerData().Region = GetParam();
    League().Refresh();
    const std::vector<LeaderBoardData>& table = League().GetTable();
    ASSERT_EQ(table.size(), ActivityManager::REGIONS.size());
    // The regions are copied out so that sorting them leaves the league's own order alone.
    std::vector<std::string> regions;
    for (const LeaderBoardData& row : table)
    {
        regions.push_back(row.Region);
    }
    EXPECT_EQ(std::count(regions.begin(), regions.end(), std::string(GetParam())), 1);
    std::sort(regions.begin(), regions.end());
    // adjacent_find compares neighbours only, so it finds every duplicate only because the list
    // was sorted first.
    EXPECT_EQ(std::adjacent_find(regions.begin(), regions.end()), regions.end()) << "no region twice";
    // The region names are localized texts, so the settings are loaded before a name is asked for.
    LocalizationManager::Instance()->ReloadLocalizationSettings();
    EXPECT_FALSE(ActivityManager::RegionName(GetParam()).empty()) << "every row has a name";
}

INSTANTIATE_TEST_SUITE_P(Regions, OwnRegion, ::testing::Values("US", "JP", "CN", "KR"));

TEST_F(LeagueTest, AClockMovedBackAddsNoPointsAndTheLastSimulationMovesToNow)
{
    // The table was last refreshed at 10:20 and the clock now says 10:00 on the same day. The day
    // stamp still matches, so the table is kept, and the difference of minus 20 minutes must count
    // as 0.
    Store(TableOf(DAY_START, DAY_START + 10 * HOUR + 20 * MINUTE, 500));
    RefreshAt(DAY_START + 10 * HOUR);
    EXPECT_EQ(League().GetLastSimulatedMinutes(), 0);
    for (const LeaderBoardData& row : League().GetTable())
    {
        // All rows start at the same 500, so a single point gained or lost in any row shows.
        EXPECT_EQ(row.Score, 500) << row.Region;
    }
    // The refresh time follows the clock back. If it stayed at 10:20, the next twenty minutes
    // would bring no points.
    EXPECT_EQ(League().GetLastRefreshTime(), static_cast<int>(DAY_START + 10 * HOUR));
    EXPECT_EQ(Stored().LastRefreshTime, static_cast<int>(DAY_START + 10 * HOUR));
}

// A day of the league in different eras: Unix seconds past 2038 no longer fit 32 bits.
struct EraCase
{
    const char* Name;
    // Midnight at UTC+8 in Unix seconds. A double holds whole seconds of this size exactly.
    double DayStart;
};

// ctest lists the case by its name.
inline void PrintTo(const EraCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ALeagueDay : public LeagueTest, public ::testing::WithParamInterface<EraCase>
{
};

TEST_P(ALeagueDay, IsKeptAndCaughtUpMinuteByMinuteWhateverTheYear)
{
    const double dayStart = GetParam().DayStart;
    // Checks the parameter itself: one second into the day must round down to DayStart. With a
    // value that is not a day's start, the 600 minutes expected below would mean nothing.
    ASSERT_EQ(PlayerDataManager::DayStart(static_cast<std::int64_t>(dayStart) + 1),
              static_cast<std::int64_t>(dayStart));
    RefreshAt(dayStart + 10 * HOUR);
    EXPECT_EQ(League().GetLastSimulatedMinutes(), 600);
    EXPECT_EQ(League().GetActivityDayTime(), static_cast<std::int64_t>(dayStart));
    // Compared in 64 bits, in the stored form as well as in the manager, since a stamp cut to 32
    // bits on either side would look like another day.
    EXPECT_EQ(Stored().DayTimeStamp, static_cast<std::int64_t>(dayStart));
    EXPECT_EQ(Stored().LastRefreshTime, static_cast<std::int64_t>(dayStart + 10 * HOUR));

    // Later the same day the stored table is taken over and only the minutes since are played.
    RefreshAt(dayStart + 10 * HOUR + 20 * MINUTE);
    EXPECT_EQ(League().GetLastSimulatedMinutes(), 20);
    EXPECT_EQ(League().GetLastRefreshTime(), static_cast<std::int64_t>(dayStart + 10 * HOUR + 20 * MINUTE));

    // A clock moved back a day leaves the day as it is; the next day starts a new table.
    Clock().SetUnixSeconds(dayStart - 2 * HOUR);
    // The clock stands at 22:00 of the previous day. Only a later day counts as a change,
    // otherwise turning the clock back would throw away today's table.
    EXPECT_FALSE(League().FollowDayChange());
    EXPECT_EQ(League().GetActivityDayTime(), static_cast<std::int64_t>(dayStart));
    // One minute into the next day: 1 minute plus the extra 60 of the first hour gives the 61
    // expected below.
    Clock().SetUnixSeconds(dayStart + 24 * HOUR + MINUTE);
    EXPECT_TRUE(League().FollowDayChange());
    EXPECT_EQ(League().GetActivityDayTime(), static_cast<std::int64_t>(dayStart + 24 * HOUR));
    EXPECT_EQ(League().GetLastSimulatedMinutes(), 61);
}

// The second value is past the signed 32-bit limit (2147483647) but within the unsigned one; the
// third is past the unsigned limit (4294967295) too. Together they catch a narrowing to either
// type.
INSTANTIATE_TEST_SUITE_P(Eras, ALeagueDay,
                         ::testing::Values(EraCase{"In2026", DAY_START},
                                           // 2039-03-01 and 2106-03-01 at midnight UTC+8.
                                           EraCase{"In2039", 2182521600.0}, EraCase{"In2106", 4296816000.0}),
                         [](const ::testing::TestParamInfo<EraCase>& info) { return std::string(info.param.Name); });

// Stored forms that cannot be read: the key is replaced by a new table of today.
struct BrokenStoredCase
{
    const char* Name;
    const char* Text;
};

// ctest lists the case by its name.
inline void PrintTo(const BrokenStoredCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ABrokenStoredTable : public LeagueTest, public ::testing::WithParamInterface<BrokenStoredCase>
{
};

// The refresh must neither fail nor end up with an empty table when it meets such a text.
TEST_P(ABrokenStoredTable, IsLoggedAndTheDayStartsAfresh)
{
    orbis::StoredSettings::SetString(Constants::LEADERBOARD_PREF, GetParam().Text);
    // Has to exist before the refresh, as the message is written during it.
    orbis::LogCapture log;
    RefreshAt(START_UNIX);
    EXPECT_TRUE(log.Contains("League: the stored table under 'leaderboard'")) << GetParam().Text;
    ASSERT_EQ(League().GetTable().size(), ActivityManager::REGIONS.size());
    // The new table is also written back, so the next start finds a readable one under the key.
    EXPECT_EQ(Stored().datas.size(), ActivityManager::REGIONS.size());
}

// One text is cut off, one is valid JSON of the wrong kind, and one is a proper object without
// rows. The last shows that parsing is not enough: a table without regions counts as unreadable as
// well.
INSTANTIATE_TEST_SUITE_P(Texts, ABrokenStoredTable,
                         ::testing::Values(BrokenStoredCase{"NotJson", "{\"DayTimeStamp\": 17979"},
                                           BrokenStoredCase{"AnArray", "[1, 2, 3]"},
                                           BrokenStoredCase{"NoRows",
                                                            "{\"DayTimeStamp\":1797955200,\"datas\":[]}"}),
                         [](const ::testing::TestParamInfo<BrokenStoredCase>& info)
                         { return std::string(info.param.Name); });

// The points of one simulated minute for a speed and a draw.
struct DrawCase
{
    const char* Name;
    // The speed of a row. The cases go from 1/3 at the tenth place to 4/3 at the top.
    float K;
    int Draw;
    int Points;
};

// ctest lists the case by its name.
inline void PrintTo(const DrawCase& c, std::ostream* os)
{
    *os << c.Name;
}

// Derives from the plain GoogleTest class and not from LeagueTest, because ScoreOfDraw is static
// and depends on its two arguments alone.
class PointsOfAMinute : public ::testing::TestWithParam<DrawCase>
{
};

TEST_P(PointsOfAMinute, FollowTheWeightsFromFivePointsDown)
{
    EXPECT_EQ(ActivityManager::ScoreOfDraw(GetParam().K, GetParam().Draw), GetParam().Points);
}

// Low draws are the good ones: at speed 1, draw 0 gives 5 points, 1 gives 4, 20 gives 1 and 99
// nothing. At 1/3 a draw of 10 still gives 1 point, but 50 gives none.
INSTANTIATE_TEST_SUITE_P(Draws, PointsOfAMinute,
                         ::testing::Values(DrawCase{"FullSpeedDrawZeroScoresFive", 1.0f, 0, 5},
                                           DrawCase{"FullSpeedDrawOneScoresFour", 1.0f, 1, 4},
                                           DrawCase{"FullSpeedDrawTwentyScoresOne", 1.0f, 20, 1},
                                           DrawCase{"FullSpeedDrawNinetyNineScoresNothing", 1.0f, 99, 0},
                                           DrawCase{"TopSpeedDrawZeroScoresFive", 4.0f / 3.0f, 0, 5},
                                           DrawCase{"TenthPlaceDrawFiftyScoresNothing", 1.0f / 3.0f, 50, 0},
                                           DrawCase{"TenthPlaceDrawTenScoresOne", 1.0f / 3.0f, 10, 1}),
                         [](const ::testing::TestParamInfo<DrawCase>& info)
                         { return std::string(info.param.Name); });

// As floats, 0.13 and 0.19 lie slightly below their decimal values, so cutting off the fraction
// instead of rounding could show 12% or 18%.
TEST(MemberRatio, ReadsAsAWholePercentage)
{
    EXPECT_EQ(ActivityManager::MemberRatioText(0.13f), "13%");
    EXPECT_EQ(ActivityManager::MemberRatioText(0.1f), "10%");
    EXPECT_EQ(ActivityManager::MemberRatioText(0.19f), "19%");
}

// A row of the league table for a rank and the player's region.
struct RowCase
{
    const char* Name;
    // Counted from 0, so rank 3 is the fourth place and is shown as "4".
    int Rank;
    const char* RowRegion;
    const char* PlayerRegion;
    bool RankShown;
    // Needs both a rank of 3 or more and a row of the player's own region; the top three rows stay
    // unmarked even for the player's region.
    bool Marked;
};

// ctest lists the case by its name.
inline void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ALeagueRow : public LeagueTest, public ::testing::WithParamInterface<RowCase>
{
};

// Builds a row by hand with just the parts SetData fills in, so no scene has to be loaded.
TEST_P(ALeagueRow, ShowsTheRankAndTheMarkFromTheFourthPlaceOn)
{
    LocalizationManager::Instance()->ReloadLocalizationSettings();
    PlayerDataManager::Instance()->GetPlayerData().Region = GetParam().PlayerRegion;
    orbis::SceneObject& root = orbis::SceneObject::Create("Row");
    root.AddComponent<orbis::RectTransform>();
    const auto child = [&root](const char* name) -> orbis::SceneObject&
    {
        orbis::SceneObject& object = orbis::SceneObject::Create(name, &root.GetTransform());
        object.AddComponent<orbis::RectTransform>();
        return object;
    };
    auto& item = root.AddComponent<LeaderboardItem>();
    item.CurrentMark = &child("CurrentMark");
    item.RankText = &child("RankText").AddComponent<orbis::Text>();
    item.RegionText = &child("RegionText").AddComponent<orbis::Text>();
    item.ScoreText = &child("ScoreText").AddComponent<orbis::Text>();
    // Switched on beforehand, so the unmarked cases prove that SetData turns the mark off and does
    // not merely leave it alone.
    item.CurrentMark->SetActive(true);

    item.SetData(GetParam().Rank, LeaderBoardData{GetParam().RowRegion, 1234});
    EXPECT_EQ(item.RegionText->GetText(),
              LocalizationManager::Instance()->GetText(std::string("Region_") + GetParam().RowRegion));
    EXPECT_EQ(item.ScoreText->GetText(), "1234");
    // The rank is hidden through its own scene object, so its text is checked only in the cases
    // that show it.
    EXPECT_EQ(item.RankText->GetSceneObject().IsActiveSelf(), GetParam().RankShown);
    if (GetParam().RankShown)
    {
        EXPECT_EQ(item.RankText->GetText(), std::to_string(GetParam().Rank + 1));
    }
    EXPECT_EQ(item.CurrentMark->IsActiveSelf(), GetParam().Marked);
}

INSTANTIATE_TEST_SUITE_P(Rows, ALeagueRow,
                         ::testing::Values(RowCase{"TopRowOfThePlayersRegion", 0, "DE", "DE", false, false},
                                           RowCase{"ThirdRowOfThePlayersRegion", 2, "JP", "JP", false, false},
                                           RowCase{"FourthRowOfThePlayersRegion", 3, "DE", "DE", true, true},
                                           RowCase{"FourthRowOfAnotherRegion", 3, "DE", "US", true, false},
                                           RowCase{"LastRowForAPlayerFromOutsideTheLeague", 9, "JP", "CN",
                                                   true, false}),
                         [](const ::testing::TestParamInfo<RowCase>& info)
                         { return std::string(info.param.Name); });

} // namespace
} // namespace vorta::playertest
