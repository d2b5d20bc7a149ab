// Currencies, items, lives and their clock, the daily timing and the daily-challenge progress.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "game/app/Constants.h"
#include "game/config/ConfigManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/NumberDisplay.h"
#include "game/ui/UIManager.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace vorta::playertest
{
namespace
{

// A number widget that remembers what it was asked to show.
class RecordingNumber final : public orbis::Component, public NumberDisplay
{
public:
    // Keeps the whole history instead of the latest value, so tests can check how often the widget
    // was told as well as what it was told.
    void SetNumber(long long number) override { Shown.push_back(number); }
    std::vector<long long> Shown;
};

// 16:00 UTC of START_UNIX's calendar day: the start of a challenge day.
constexpr double DAY_BOUNDARY = START_UNIX + 6 * 3600.0;
// In seconds, like the clock values it is added to.
constexpr double DAY = 86400.0;

class EconomyTest : public PlayerEngineTest
{
protected:
    // Only the tables are loaded here. The tests start the player data themselves, since a
    // prepared save or clock must be in place before that.
    void SetUp() override
    {
        PlayerEngineTest::SetUp();
        ConfigManager::Instance()->Initialize();
    }

    PlayerDataManager& Manager() { return *PlayerDataManager::Instance(); }

    // Starts the game on a save with these lives and the last life change that many seconds ago.
    void StartWithLives(int lives, double secondsSinceLifeChange)
    {
        orbis::JsonTree save = orbis::JsonTree::parse(R"({"UserID":"p"})");
        // The slots are lives, coins and gems in that order, so only the first varies between
        // tests.
        save["CurrencyData"] = {lives, 100, 50};
        // The save holds this time in ticks, not seconds. A negative age puts the last change in
        // the future, which stands for a clock that was set back.
        save["LastChangeLifeTime"] = TicksAt(START_UNIX - secondsSinceLifeChange);
        // The save must be written before the manager starts, because that is when it is read and
        // the time away is credited.
        WriteSave(save);
        Manager().Initilaize();
    }

    // Registers a new widget for one currency and hands it back. Registered after the start, it
    // sees only the changes a test makes itself.
    RecordingNumber& ListenToCurrency(CurrencyType type)
    {
        auto& widget = orbis::SceneObject::Create("Widget").AddComponent<RecordingNumber>();
        UIManager::Instance()->RegisterCurrencyChangeListener(type, orbis::Ref<orbis::Component>(&widget));
        return widget;
    }

    // The events after the login of the start.
    std::vector<AnalysisEvent> EventsAfterStart()
    {
        std::vector<AnalysisEvent> events = Events();
        // Events up to and including the login belong to the start itself. If there was no login
        // the full list is returned.
        auto login = std::find_if(events.begin(), events.end(),
                                  [](const AnalysisEvent& e) { return e.EventType == "login"; });
        return login == events.end() ? events : std::vector<AnalysisEvent>(login + 1, events.end());
    }
};

TEST_F(EconomyTest, SpendingTheFifthLifeStartsAFullPeriodAndReportsTwoEvents)
{
    Manager().Initilaize();
    RecordingNumber& lives = ListenToCurrency(CurrencyType::Life);
    // The clock moves on 30 s before the spending, so the saved time can be told apart from the
    // time of the start.
    Clock().SetUnixSeconds(START_UNIX + 30);

    Manager().UpdateCurrency(CurrencyType::Life, -1, "OnEnterLevelGameReduceLife");

    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Life), 4);
    ASSERT_NE(Manager().GetLifeClock(), nullptr);
    EXPECT_TRUE(Manager().GetLifeClock()->IsOn());
    // Lives were full and no period was running, so the new one begins at its full 900 s at the
    // moment of spending.
    EXPECT_FLOAT_EQ(Manager().GetLifeClock()->GetRemainSeconds(), 900.0f);
    EXPECT_EQ(ReadSave()["CurrencyData"][0], 4);
    EXPECT_EQ(ReadSave()["LastChangeLifeTime"], TicksAt(START_UNIX + 30));
    EXPECT_EQ(lives.Shown.back(), 4);

    const std::vector<AnalysisEvent> events = EventsAfterStart();
    ASSERT_EQ(events.size(), 2u);
    // Losing a life is reported twice, first as a life event and then as a general currency event.
    // The last two values are the amount before the change and the change itself: 5 and -1.
    EXPECT_EQ(events[0], (AnalysisEvent{"lifeCost", {"", "1", "OnEnterLevelGameReduceLife", "5", "-1"}}));
    EXPECT_EQ(events[1],
              (AnalysisEvent{"consumableCost", {"", "1", "1", "Currency_001", "OnEnterLevelGameReduceLife", "5", "-1"}}));
}

TEST_F(EconomyTest, ALifeChangeWhileAPeriodRunsKeepsThePeriodsStartInTheSave)
{
    StartWithLives(4, 100);
    // 100 s of the 900 s had passed before the start, which leaves 800.
    ASSERT_NEAR(Manager().GetLifeClock()->GetRemainSeconds(), 800.0f, 0.01f);
    RunSeconds(200.0);
    // 300 s of the period have gone: spending and gaining a life both leave its start where it was.
    Manager().UpdateCurrency(CurrencyType::Life, -1, "OnEnterLevelGameReduceLife");
    // The period began 100 s before the start of the test. The saved time must keep pointing
    // there, or every spent life would restart the wait.
    const std::int64_t periodStart = TicksAt(START_UNIX - 100);
    // Allows 0.05 s, converted to ticks, as the remaining time is a float counted down frame by
    // frame.
    EXPECT_NEAR(static_cast<double>(ReadSave()["LastChangeLifeTime"].get<std::int64_t>() - periodStart), 0.0,
                0.05 * orbis::TICKS_PER_SECOND);
    EXPECT_NEAR(Manager().GetLifeClock()->GetRemainSeconds(), 600.0f, 0.05f);
    Manager().UpdateCurrency(CurrencyType::Life, 1, "AdsBuyLife");
    EXPECT_NEAR(static_cast<double>(ReadSave()["LastChangeLifeTime"].get<std::int64_t>() - periodStart), 0.0,
                0.05 * orbis::TICKS_PER_SECOND);
}

TEST_F(EconomyTest, ARefillAfterALongAbsenceStoresTheStartOfTheNewPeriod)
{
    // 1000 s away at one life: one life back, and 100 s of the next period already gone.
    StartWithLives(1, 1000);
    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Life), 2);
    // 1000 s hold one period of 900 s, and the 100 s left over move the saved start to 100 s
    // before now. Saving the present time instead would lose that progress at the next start.
    EXPECT_NEAR(static_cast<double>(ReadSave()["LastChangeLifeTime"].get<std::int64_t>() - TicksAt(START_UNIX - 100)),
                0.0, 0.05 * orbis::TICKS_PER_SECOND);
}

TEST_F(EconomyTest, TwoThousandSecondsOfflineAtThreeLivesFillsUpAndStopsTheClock)
{
    // 2000 s hold two full periods, which take 3 lives to 5.
    StartWithLives(3, 2000);

    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Life), 5);
    EXPECT_FALSE(Manager().GetLifeClock()->IsOn());
    // With full lives no period runs, so the 200 s left over are dropped and the present moment is
    // saved.
    EXPECT_EQ(Manager().GetPlayerData().LastChangeLifeTime, TicksAt(START_UNIX));
    EXPECT_EQ(ReadSave()["CurrencyData"][0], 5);
    const std::vector<AnalysisEvent> events = EventsAfterStart();
    // Both lives gained while away are reported as one change of 2, not as two single refills.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (AnalysisEvent{"lifeGet", {"", "1", "refill", "3", "2"}}));
    EXPECT_EQ(events[1], (AnalysisEvent{"consumableGet", {"", "1", "1", "Currency_001", "refill", "3", "2"}}));
}

TEST_F(EconomyTest, OneThousandSecondsOfflineAtOneLifeAddsOneAndLeavesEightHundredSeconds)
{
    StartWithLives(1, 1000);

    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Life), 2);
    EXPECT_TRUE(Manager().GetLifeClock()->IsOn());
    // One period of 900 s is used up and 100 s count towards the next, leaving 800.
    EXPECT_NEAR(Manager().GetLifeClock()->GetRemainSeconds(), 800.0f, 0.01f);
    EXPECT_EQ(EventsAfterStart().front(), (AnalysisEvent{"lifeGet", {"", "1", "refill", "1", "1"}}));

    // The remaining 800 s run in the game; then the next life comes.
    RunSeconds(799.0);
    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Life), 2);
    // Crosses the end of the period. With 3 lives of 5 the clock has to start again by itself.
    RunSeconds(1.5);
    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Life), 3);
    EXPECT_TRUE(Manager().GetLifeClock()->IsOn());
}

TEST_F(EconomyTest, ShortAbsenceAddsNothingAndShortensThePeriod)
{
    StartWithLives(2, 100);
    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Life), 2);
    EXPECT_NEAR(Manager().GetLifeClock()->GetRemainSeconds(), 800.0f, 0.01f);
    // Lives didn't change, so a shortened period alone must not be reported.
    EXPECT_TRUE(EventsAfterStart().empty());
}

TEST_F(EconomyTest, AClockSetBackBeforeTheLastLifeChangeCountsAsNoTimePassed)
{
    // The saved change lies an hour ahead of the clock. Counting that as negative time would make
    // the wait longer than a full period.
    StartWithLives(2, -3600);
    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Life), 2);
    EXPECT_NEAR(Manager().GetLifeClock()->GetRemainSeconds(), 900.0f, 0.01f);
}

TEST_F(EconomyTest, LivesRegenerateWhileRunningAndTheCountdownIsTold)
{
    Manager().Initilaize();
    std::vector<int> countdown;
    auto& widget = orbis::SceneObject::Create("Countdown").AddComponent<RecordingNumber>();
    // The callback is stored together with the widget it belongs to, and records every countdown
    // value it is told.
    UIManager::Instance()->RegisterAddLifeCDListener(orbis::Ref<orbis::Component>(&widget),
                                                     [&countdown](int seconds) { countdown.push_back(seconds); });
    Manager().UpdateCurrency(CurrencyType::Life, -2, "OnEnterLevelGameReduceLife");
    // Drops the events of the login and the spending, so only refills are left to compare.
    Analysis::Instance()->ClearRecordedEvents();

    // The half second past 900 makes sure the frame that ends the period has run. Lives go from 3
    // to 4, and the next 900 s bring the fifth.
    RunSeconds(900.5);
    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Life), 4);
    RunSeconds(900.0);
    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Life), 5);
    EXPECT_FALSE(Manager().GetLifeClock()->IsOn());
    EXPECT_EQ(ReadSave()["CurrencyData"][0], 5);

    // Lives gained during play are reported one at a time, each with its pair of events.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"lifeGet", "consumableGet", "lifeGet", "consumableGet"}));
    EXPECT_EQ(Events()[2], (AnalysisEvent{"lifeGet", {"", "1", "refill", "4", "1"}}));
    // Spending told 0 from the period callback, then the fresh period; every frame counts it down; the end of
    // the period tells 0 again before the next full period.
    ASSERT_GT(countdown.size(), 1800u);
    EXPECT_EQ(countdown[0], 0);
    EXPECT_EQ(countdown[1], 900);
    EXPECT_EQ(countdown[2], 899);
    // Several frames fall within one second, so equal neighbours are allowed; the values only must
    // not rise.
    EXPECT_TRUE(std::is_sorted(countdown.begin() + 1, countdown.begin() + 1800, std::greater<>()));
    // Finds the first place where the value rises, which is where the second period starts, and
    // steps on to the higher value.
    const auto secondPeriod = std::adjacent_find(countdown.begin() + 2, countdown.end(), std::less<>()) + 1;
    ASSERT_NE(secondPeriod, countdown.end());
    EXPECT_EQ(*(secondPeriod - 1), 0);
    EXPECT_EQ(*secondPeriod, 899) << "the new period less the frame that ended the last";
}

TEST_F(EconomyTest, SpendingWhileThePeriodRunsKeepsItsProgress)
{
    Manager().Initilaize();
    Manager().UpdateCurrency(CurrencyType::Life, -1, "OnEnterLevelGameReduceLife");
    RunSeconds(300.0);
    Manager().UpdateCurrency(CurrencyType::Life, -1, "OnEnterLevelGameReduceLife");
    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Life), 3);
    // 300 s of 900 s have passed, so 600 s remain after the second spending. Restarting the period
    // would show 900 again.
    EXPECT_NEAR(Manager().GetLifeClock()->GetRemainSeconds(), 600.0f, 0.6f);
}

TEST_F(EconomyTest, ThreeLivesAtFourReportThreeButStopAtFive)
{
    Manager().Initilaize();
    Manager().UpdateCurrency(CurrencyType::Life, -1, "OnEnterLevelGameReduceLife");
    Analysis::Instance()->ClearRecordedEvents();

    Manager().UpdateCurrency(CurrencyType::Life, 3, "AdsBuyLife");

    // 4 plus 3 would be 7, but lives stop at 5 and the clock has no period left to run.
    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Life), 5);
    EXPECT_FALSE(Manager().GetLifeClock()->IsOn());
    ASSERT_EQ(Events().size(), 2u);
    // The report carries the amount asked for, 3, although only one life was added.
    EXPECT_EQ(Events()[0], (AnalysisEvent{"lifeGet", {"", "1", "AdsBuyLife", "4", "3"}}));
    EXPECT_EQ(Events()[1].Params.back(), "3");
}

TEST_F(EconomyTest, AChangeOfZeroWritesNotifiesAndReportsNothing)
{
    Manager().Initilaize();
    RecordingNumber& coins = ListenToCurrency(CurrencyType::Coin);
    Analysis::Instance()->ClearRecordedEvents();
    // With the save deleted, any write would bring the file back, which makes its absence proof
    // that nothing was written.
    ASSERT_TRUE(orbis::FileSystem::Remove(SavePath()));

    Manager().UpdateCurrency(CurrencyType::Coin, 0, "LevelWin");
    Manager().UpdateCurrency(CurrencyType::Life, 0, "AdsBuyLife");

    EXPECT_FALSE(orbis::FileSystem::Exists(SavePath()));
    EXPECT_TRUE(coins.Shown.empty());
    EXPECT_TRUE(Events().empty());
}

// One change of a currency: the amount before, the change asked for, the amount that must result,
// and the event and table ID expected in the report.
struct CurrencyCase
{
    const char* Name;
    CurrencyType Type;
    int Start;
    int Change;
    int Expected;
    const char* EventName;
    const char* ConfigId;
};

// Makes a failure show the name of the case; without it GoogleTest would print the raw bytes of
// the struct. It must stay in the namespace of the type to be found.
void PrintTo(const CurrencyCase& c, std::ostream* os) { *os << c.Name; }

class CurrencyChangeTest : public EconomyTest, public ::testing::WithParamInterface<CurrencyCase>
{
};

TEST_P(CurrencyChangeTest, ClampsStoresWritesAndReports)
{
    const CurrencyCase& c = GetParam();
    Manager().Initilaize();
    // Sets the amount directly in the player data, so the setup itself causes no write, event or
    // notice.
    Manager().GetPlayerData().CurrencyData[static_cast<std::size_t>(CurrencyConfig::CurrencyIndexInPlayerData(c.Type))] =
        c.Start;
    // The report counts levels from 1, so index 6 must appear as 7 in the event.
    Manager().GetLevelSave().CurrentIndex = 6;
    RecordingNumber& widget = ListenToCurrency(c.Type);
    Analysis::Instance()->ClearRecordedEvents();

    Manager().UpdateCurrency(c.Type, c.Change, "reason");

    EXPECT_EQ(Manager().GetCurrency(c.Type), c.Expected);
    EXPECT_EQ(ReadSave()["CurrencyData"][CurrencyConfig::CurrencyIndexInPlayerData(c.Type)], c.Expected);
    // The widget must be told exactly once, with the amount after clamping.
    ASSERT_EQ(widget.Shown.size(), 1u);
    EXPECT_EQ(widget.Shown[0], c.Expected);
    ASSERT_EQ(Events().size(), 1u);
    // Coins and gems give a single event, unlike lives. It holds the change as requested, even if
    // clamping made the real one smaller.
    EXPECT_EQ(Events()[0], (AnalysisEvent{c.EventName,
                                          {"", "7", "1", c.ConfigId, "reason", std::to_string(c.Start),
                                           std::to_string(c.Change)}}));
}

// Taking 10 gems from 5 leaves 0 yet reports -10, and 5 plus 50 gives 55, which shows that the cap
// of five applies to lives and not to gems.
INSTANTIATE_TEST_SUITE_P(
    CoinsAndGems, CurrencyChangeTest,
    ::testing::Values(CurrencyCase{"CoinsUp", CurrencyType::Coin, 100, 200, 300, "consumableGet", "Currency_002"},
                      CurrencyCase{"CoinsDown", CurrencyType::Coin, 300, -120, 180, "consumableCost", "Currency_002"},
                      CurrencyCase{"GemsNeverBelowZero", CurrencyType::Gem, 5, -10, 0, "consumableCost", "Currency_003"},
                      CurrencyCase{"GemsAboveFiveAreFine", CurrencyType::Gem, 5, 50, 55, "consumableGet", "Currency_003"}),
    [](const ::testing::TestParamInfo<CurrencyCase>& info) { return std::string(info.param.Name); });

TEST_F(EconomyTest, ATypeWithoutASlotReadsZeroAndChangesNothing)
{
    Manager().Initilaize();
    // The type has no slot in the save, so reading it must give 0 and not the amount of another
    // currency.
    EXPECT_EQ(Manager().GetCurrency(CurrencyType::NotDefine), 0);
    Analysis::Instance()->ClearRecordedEvents();
    orbis::LogCapture log;
    Manager().UpdateCurrency(CurrencyType::NotDefine, 5, "test");
    EXPECT_TRUE(Events().empty());
    // The refused change leaves a log line as its only trace.
    EXPECT_TRUE(log.Contains("has no amount in the save"));
}

// One change of a booster count. Event holds the event type first and then its parameters in
// order.
struct ItemCase
{
    const char* Name;
    InventoryItemType Type;
    int Start;
    int Amount;
    int Expected;
    std::vector<std::string> Event;  // empty: no event
};

void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.Name; }

class ItemChangeTest : public EconomyTest, public ::testing::WithParamInterface<ItemCase>
{
};

TEST_P(ItemChangeTest, ClampsWritesNotifiesAndReports)
{
    const ItemCase& c = GetParam();
    Manager().Initilaize();
    // Sets the count without going through the update, so only the change under test is seen by
    // the listener and the save.
    Manager().GetInventoryItem(c.Type)->Count = c.Start;
    std::vector<InventoryItemType> told;
    auto& widget = orbis::SceneObject::Create("Booster").AddComponent<RecordingNumber>();
    UIManager::Instance()->RegisterItemChangeListener(orbis::Ref<orbis::Component>(&widget),
                                                      [&told](InventoryItemType type) { told.push_back(type); });
    Analysis::Instance()->ClearRecordedEvents();
    // The file is removed so that finding it again proves that the update wrote it.
    ASSERT_TRUE(orbis::FileSystem::Remove(SavePath()));

    Manager().UpdateInventoryItem(c.Type, c.Amount, "tile");

    EXPECT_EQ(Manager().GetInventoryItem(c.Type)->Count, c.Expected);
    ASSERT_TRUE(orbis::FileSystem::Exists(SavePath())) << "written even for an amount of 0";
    EXPECT_EQ(ReadSave()["InventoryItems"][std::string(InventoryItemTypeToName(c.Type))]["Count"], c.Expected);
    // Listeners learn which item changed, exactly once per update, and have to look up the count
    // themselves.
    EXPECT_EQ(told, std::vector<InventoryItemType>{c.Type});
    if (c.Event.empty())
    {
        EXPECT_TRUE(Events().empty());
    }
    else
    {
        ASSERT_EQ(Events().size(), 1u);
        // The case itself is const, so a copy is split: its front is compared as the type, then
        // removed so that the rest lines up with the parameters.
        std::vector<std::string> expected = c.Event;
        EXPECT_EQ(Events()[0].EventType, expected.front());
        expected.erase(expected.begin());
        EXPECT_EQ(Events()[0].Params, expected);
    }
}

// A hint used at 0 stays at 0 but still reports -1. AddTime has no table entry, so its two table
// fields are empty in the event. A change of 0 still writes and notifies but sends no event,
// unlike currencies, where it does nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Boosters, ItemChangeTest,
    ::testing::Values(
        ItemCase{"HintAtZeroStaysZero", InventoryItemType::Hint, 0, -1, 0,
                 {"consumableCost", "", "1", "InGameBooster", "Item_0001_01", "tile", "0", "-1"}},
        ItemCase{"UndoUsesItsOwnId", InventoryItemType::Undo, 3, -1, 2,
                 {"consumableCost", "", "1", "InGameBooster", "Item_0001_02", "tile", "3", "-1"}},
        ItemCase{"ShuffleBought", InventoryItemType::Shuffle, 1, 1, 2,
                 {"consumableGet", "", "1", "InGameBooster", "Item_0001_03", "tile", "1", "1"}},
        ItemCase{"AddTimeHasNoConfig", InventoryItemType::AddTime, 0, 2, 2,
                 {"consumableGet", "", "1", "", "", "tile", "0", "2"}},
        ItemCase{"ZeroStillWritesAndNotifies", InventoryItemType::Hint, 3, 0, 3, {}}),
    [](const ::testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.Name); });

TEST_F(EconomyTest, AnItemMissingFromADamagedSaveIsLoggedAndLeftAlone)
{
    WriteSave(orbis::JsonTree::parse(R"({"UserID":"u","InventoryItems":{"Hint":{"Type":1,"Count":2,"IsLocked":true}}})"));
    Manager().Initilaize();
    // The save lists only the hint, and the missing items are not filled in on loading, so callers
    // must be ready for null.
    EXPECT_EQ(Manager().GetInventoryItem(InventoryItemType::Undo), nullptr);
    orbis::LogCapture log;
    Manager().UpdateInventoryItem(InventoryItemType::Undo, 1, "buy");
    EXPECT_TRUE(log.Contains("has no entry in the save"));
    // One missing item must not block the others: the hint goes from 2 to 3, even though it is
    // marked as locked.
    Manager().UpdateInventoryItem(InventoryItemType::Hint, 1, "buy");
    EXPECT_EQ(Manager().GetInventoryItem(InventoryItemType::Hint)->Count, 3);
}

TEST(DayStart, DaysRunFromFourPmUtc)
{
    EXPECT_EQ(PlayerDataManager::DayStart(static_cast<std::int64_t>(DAY_BOUNDARY)),
              static_cast<std::int64_t>(DAY_BOUNDARY));
    // One second before 16:00 UTC still belongs to the day that began 24 hours earlier.
    EXPECT_EQ(PlayerDataManager::DayStart(static_cast<std::int64_t>(DAY_BOUNDARY) - 1),
              static_cast<std::int64_t>(DAY_BOUNDARY - DAY));
    // The test clock starts at 10:00 UTC, so its day began at 16:00 on the calendar day before.
    EXPECT_EQ(PlayerDataManager::DayStart(static_cast<std::int64_t>(START_UNIX)),
              static_cast<std::int64_t>(DAY_BOUNDARY - DAY));
    // Time 0 is midnight, and the last 16:00 before it lies eight hours back: 8 times 3600 is
    // 28800.
    EXPECT_EQ(PlayerDataManager::DayStart(0), -28800);
    // Times before 1970 must round down to an earlier day. A division that cuts towards zero would
    // give -28800 here, a day start later than the time asked about.
    EXPECT_EQ(PlayerDataManager::DayStart(-28801), -28800 - 86400);
}

// A collection at one moment and a check at another, both in Unix seconds, and whether the reward
// must be open again by then.
struct DailyCase
{
    const char* Name;
    double CollectedAt;
    double CheckedAt;
    bool Collectable;
};

void PrintTo(const DailyCase& c, std::ostream* os) { *os << c.Name; }

class DailyBoundaryTest : public EconomyTest, public ::testing::WithParamInterface<DailyCase>
{
};

TEST_P(DailyBoundaryTest, TheRewardComesBackAtTheNextFourPmUtc)
{
    const DailyCase& c = GetParam();
    Clock().SetUnixSeconds(c.CollectedAt);
    Manager().Initilaize();
    // The first check opens the reward. The two calls after it then mark it as collected at this
    // moment.
    Manager().CheckCurrentTimeIsSecondDay();
    Manager().SetLastGetRewardTime();
    Manager().SetCurrentDailyGetStatus(0);

    Clock().SetUnixSeconds(c.CheckedAt);
    // Moving the clock alone changes nothing; the status is worked out anew in this check.
    Manager().CheckCurrentTimeIsSecondDay();

    EXPECT_EQ(Manager().GetDailyGettingStatus(), c.Collectable);
    // The save holds the status as 1 or 0, not as a boolean.
    EXPECT_EQ(ReadSave()["CanGetDailyReward"], c.Collectable ? 1 : 0);
}

// What counts is crossing 16:00 UTC, not the date or the hours between. One minute from 15:59 to
// 16:00 opens the reward, while 23 hours and 59 minutes from 16:00 do not, although the date
// changes.
INSTANTIATE_TEST_SUITE_P(
    Boundary, DailyBoundaryTest,
    ::testing::Values(DailyCase{"At1559Then1600SameDate", DAY_BOUNDARY - 60, DAY_BOUNDARY, true},
                      DailyCase{"At1600ThenNextDate1559", DAY_BOUNDARY, DAY_BOUNDARY + DAY - 60, false},
                      DailyCase{"MorningThenAfternoonBeforeFour", DAY_BOUNDARY - 15 * 3600, DAY_BOUNDARY - 1, false},
                      DailyCase{"TwoDaysLater", START_UNIX, START_UNIX + 2 * DAY, true}),
    [](const ::testing::TestParamInfo<DailyCase>& info) { return std::string(info.param.Name); });

TEST_F(EconomyTest, TheFirstDailyCheckEverMakesTheRewardCollectableAndThePanelMayJump)
{
    Manager().Initilaize();
    Manager().CheckCurrentTimeIsSecondDay();
    EXPECT_TRUE(Manager().GetDailyGettingStatus());
    EXPECT_TRUE(Manager().GetIsJumpDailyWindow());
    // The first check stores the present time even though nothing was collected. This field holds
    // Unix seconds, while the time of the last life change is in ticks.
    EXPECT_EQ(Manager().GetPlayerData().LastGetRewardTime, static_cast<std::int64_t>(START_UNIX));
    EXPECT_EQ(ReadSave()["LastGetRewardTime"], static_cast<std::int64_t>(START_UNIX));
}

TEST_F(EconomyTest, ThePanelJumpsOncePerDayOnlyAfterALevelOrAStoryStep)
{
    Manager().Initilaize();
    Manager().CheckCurrentTimeIsSecondDay();

    // The argument tells whether the player comes back from a level. Without that or a story step
    // the panel stays closed, and the day's jump is not used up.
    EXPECT_FALSE(Manager().TryJumpDailyWindow(false)) << "straight from start-up: only the button";
    EXPECT_TRUE(Manager().TryJumpDailyWindow(true)) << "back from a level";
    EXPECT_FALSE(Manager().GetIsJumpDailyWindow());
    // The jump is saved at once, so a restart on the same day can't repeat it.
    EXPECT_EQ(ReadSave()["LastDailyWindowJumpTime"], static_cast<std::int64_t>(START_UNIX));
    EXPECT_FALSE(Manager().TryJumpDailyWindow(true)) << "once a day";

    // Next day, reward not collected yet: the button stays, the panel may jump again.
    Clock().SetUnixSeconds(START_UNIX + DAY);
    Manager().CheckCurrentTimeIsSecondDay();
    EXPECT_TRUE(Manager().GetIsJumpDailyWindow());
    // A story step taken after the daily check counts as a reason to open the panel, just like
    // coming back from a level.
    Manager().SetDramaSaveData(StoryPosition{});
    EXPECT_TRUE(Manager().IsQuestChange());
    EXPECT_TRUE(Manager().TryJumpDailyWindow(false)) << "after a story step";
    // Opening the panel uses up the story step, so the same step can't open it a second time.
    EXPECT_FALSE(Manager().IsQuestChange());
}

TEST_F(EconomyTest, APanelThatJumpedTodayDoesNotJumpAgainAfterARestart)
{
    Manager().Initilaize();
    Manager().CheckCurrentTimeIsSecondDay();
    // A minute past 16:00 UTC starts a new day for the check, and the panel's jump is spent on
    // that day.
    Clock().SetUnixSeconds(DAY_BOUNDARY + 60);
    Manager().CheckCurrentTimeIsSecondDay();
    ASSERT_TRUE(Manager().TryJumpDailyWindow(true));
    // Collected yesterday's way: reward time set back to the previous day, panel already shown today.
    Manager().GetPlayerData().LastGetRewardTime = static_cast<std::int64_t>(START_UNIX);
    Manager().CheckCurrentTimeIsSecondDay();
    EXPECT_TRUE(Manager().GetDailyGettingStatus());
    // The reward and the jump are tracked by separate times, so an open reward alone doesn't allow
    // a second jump.
    EXPECT_FALSE(Manager().GetIsJumpDailyWindow());
}

TEST_F(EconomyTest, AStoryStepStoresThePositionAndPaysTheQuestCoins)
{
    Manager().Initilaize();
    StoryPosition position;
    position.ChapterID = 2;
    position.FinishedQuests = {"Q_2_01", "Q_2_02"};
    position.IsActionOnStartTriggered = true;
    position.QuestCoinChange = -150;
    // Slot 1 holds the coins: 400 less the 150 of the story step leaves 250.
    Manager().GetPlayerData().CurrencyData[1] = 400;

    Manager().SetDramaSaveData(position);

    EXPECT_EQ(Manager().GetCurrency(CurrencyType::Coin), 250);
    // Compares the whole object, so the coin change must not be saved with the position; loading
    // it back could otherwise pay it again.
    EXPECT_EQ(ReadSave()["DramaSave"],
              orbis::JsonTree::parse(R"({"CurrentChapterID":2,"CurrentFinishedQuest":["Q_2_01","Q_2_02"],
                  "IsActionOnStartTriggered":true,"IsActionOnEndTriggered":false,"FinishedChapters":[]})"));
    // The fifth parameter of a currency event is the reason for the change.
    EXPECT_EQ(Events().back().Params[4], "RewardsOnTaskFinished");
    EXPECT_FALSE(Manager().IsQuestChange()) << "the daily check has not run yet";
}

class JoinActivityTest : public EconomyTest
{
protected:
    // Replaces the table loaded in SetUp, so the tests work with a few known pairs.
    void SetTable(std::vector<DailyLevelConfig> table) { ConfigManager::Instance()->GetDailyLevelConfigs() = std::move(table); }
    // Day 0 begins at 16:00 UTC on the eve of the test clock's date, so the clock's start lies
    // within it. Each further day adds 86400 s.
    static int Day(int n) { return static_cast<int>(DAY_BOUNDARY - DAY) + n * static_cast<int>(DAY); }
    // Compares two lists without regard to order, since joining shuffles them. Both are taken by
    // value, so sorting doesn't disturb the caller's list.
    static bool SamePairs(std::vector<DailyLevelConfig> a, std::vector<DailyLevelConfig> b)
    {
        auto less = [](const DailyLevelConfig& x, const DailyLevelConfig& y) {
            return std::pair(x.Level1, x.Level2) < std::pair(y.Level1, y.Level2);
        };
        std::sort(a.begin(), a.end(), less);
        std::sort(b.begin(), b.end(), less);
        return a == b;
    }
};

TEST_F(JoinActivityTest, ThreeDaysWithTwoPairsUseIndexZeroOneThenANewShuffle)
{
    const std::vector<DailyLevelConfig> table{{1, 2}, {3, 4}};
    SetTable(table);
    Manager().Initilaize();
    // A reference, so the checks below see what each join changes without fetching the data again.
    const PlayerData& data = Manager().GetPlayerData();

    Manager().JoinActivity(Day(0));
    EXPECT_EQ(data.DailyChallengeTime, Day(0));
    EXPECT_EQ(data.DailyLevelIndex, 0);
    ASSERT_TRUE(data.DailyLevels.has_value());
    EXPECT_TRUE(SamePairs(*data.DailyLevels, table));
    EXPECT_EQ(*data.DailyLevels, ConfigManager::Instance()->GetDailyLevelConfigs()) << "the shuffle stays in the table";
    // Copied by value, because the pair is compared after a later join has moved the index on.
    const DailyLevelConfig first = *Manager().GetCurrentLevelConfig();
    EXPECT_EQ(ReadSave()["DailyLevelIndex"], 0);

    // Uses up today's challenge, so joining is closed until the next day.
    Manager().UpdateActivity();
    EXPECT_FALSE(Manager().CanJoinActivity());
    Manager().JoinActivity(Day(0));
    EXPECT_EQ(data.DailyLevelIndex, 0) << "the same day again changes nothing";
    // Joining again on the same day must not reopen a challenge that was already used.
    EXPECT_FALSE(Manager().CanJoinActivity());

    Manager().JoinActivity(Day(1));
    EXPECT_EQ(data.DailyLevelIndex, 1);
    EXPECT_TRUE(Manager().CanJoinActivity());
    // The second day moves on within the same shuffled list, so no pair comes twice before the
    // list is through.
    EXPECT_NE(*Manager().GetCurrentLevelConfig(), first);

    Manager().JoinActivity(Day(2));
    EXPECT_EQ(data.DailyChallengeTime, Day(2));
    // Two pairs last two days. On the third the index would be 2, past the end, so the list is
    // shuffled anew and starts again at 0.
    EXPECT_EQ(data.DailyLevelIndex, 0);
    EXPECT_TRUE(SamePairs(*data.DailyLevels, table));
    EXPECT_EQ(ReadSave()["DailyChallengeTime"], Day(2));
    EXPECT_EQ(ReadSave()["DailyLevels"].size(), 2u);
}

// The challenge day in different eras (the second past 2038, where Unix seconds no longer fit 32 bits).
class JoinActivityOverTheClock : public JoinActivityTest, public ::testing::WithParamInterface<std::int64_t>
{
};

TEST_P(JoinActivityOverTheClock, ADayAlreadyJoinedIsNeverJoinedAgainWhenTheClockMovesBack)
{
    SetTable({{1, 2}, {3, 4}, {5, 6}});
    Manager().Initilaize();
    const PlayerData& data = Manager().GetPlayerData();
    const std::int64_t day = GetParam();
    Manager().JoinActivity(day);
    Manager().UpdateActivity();
    ASSERT_EQ(data.DailyLevelIndex, 0);

    // Back a day, then forward to the day joined: the won day stays won and the pair stays.
    for (const std::int64_t moved : {day - static_cast<std::int64_t>(DAY), day})
    {
        Manager().JoinActivity(moved);
        EXPECT_EQ(data.DailyChallengeTime, day) << moved;
        EXPECT_EQ(data.DailyLevelIndex, 0) << moved;
        EXPECT_FALSE(Manager().CanJoinActivity()) << moved;
    }
    EXPECT_EQ(ReadSave()["DailyChallengeTime"].get<std::int64_t>(), day);

    // The next day moves on by one pair; read back after a restart it is the same day.
    Manager().JoinActivity(day + static_cast<std::int64_t>(DAY));
    EXPECT_EQ(data.DailyLevelIndex, 1);
    EXPECT_TRUE(Manager().CanJoinActivity());
    Restart(START_UNIX);
    SetTable({{1, 2}, {3, 4}, {5, 6}});
    Manager().Initilaize();
    EXPECT_EQ(Manager().GetPlayerData().DailyChallengeTime, day + static_cast<std::int64_t>(DAY));
}

INSTANTIATE_TEST_SUITE_P(Days, JoinActivityOverTheClock,
                         // A day of 2026, and 2039-03-01 at midnight UTC+8.
                         ::testing::Values(static_cast<std::int64_t>(DAY_BOUNDARY), std::int64_t{2182521600}));

TEST_F(JoinActivityTest, ATableThatGrewSinceTheFirstJoinGrowsThePlayersList)
{
    orbis::JsonTree save = orbis::JsonTree::parse(
        R"({"UserID":"p","DailyLevels":[{"Level1":1,"Level2":2},{"Level1":3,"Level2":4}],"DailyLevelIndex":1})");
    // The saved index 1 is the last of the two stored pairs, so the next day has to start a new
    // list.
    save["DailyChallengeTime"] = Day(0);
    WriteSave(save);
    const std::vector<DailyLevelConfig> table{{1, 2}, {3, 4}, {5, 6}};
    SetTable(table);
    Manager().Initilaize();

    Manager().JoinActivity(Day(1));

    const PlayerData& data = Manager().GetPlayerData();
    // The new round is filled from the current table, not from the stored list, which is how the
    // third pair comes in.
    EXPECT_EQ(data.DailyLevelIndex, 0);
    ASSERT_TRUE(data.DailyLevels.has_value());
    EXPECT_EQ(data.DailyLevels->size(), 3u);
    EXPECT_TRUE(SamePairs(*data.DailyLevels, table));
}

TEST_F(JoinActivityTest, WithoutAListTheCurrentPairIsNoneAndLogged)
{
    // No challenge was ever joined here, so there is no list to take a pair from. Callers get null
    // and must check for it.
    Manager().Initilaize();
    orbis::LogCapture log;
    EXPECT_EQ(Manager().GetCurrentLevelConfig(), nullptr);
    EXPECT_TRUE(log.Contains("has no entry at index 0"));
}

} // namespace
} // namespace vorta::playertest
