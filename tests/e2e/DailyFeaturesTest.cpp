// The day on the story screen, played as a player plays it: the daily challenge from its button (the panel,
// the league table, both boards, the win with the league's ratio, the button marked done until the next
// day) and the daily reward (the video, the grant, the button and the panel's own opening).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ads/TestAdProvider.h"
#include "engine/ads/TestAdSettings.h"
#include "engine/ads/TestAdsModule.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/StoredSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/SceneFSMManager.h"
#include "game/config/LocalizationManager.h"
#include "game/match/ActivityManager.h"
#include "game/match/DailyChallengePanel.h"
#include "game/match/LeaderboardItem.h"
#include "game/match/LeaderboardPanel.h"
#include "game/match/MatchText.h"
#include "game/match/Tile.h"
#include "game/match/TileManager.h"
#include "game/match/TileMap.h"
#include "game/match/WinPanel.h"
#include "game/match/solver/BoardBot.h"
#include "game/player/DailyRewardPanel.h"
#include "game/player/PlayerDataManager.h"
#include "game/res/ResourceManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/RollText.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/PanelScreen.h"

using namespace vorta;

namespace
{

constexpr const char* ACTIVITY_BUTTON = "UIRoot/Canvas/CheerMainUI/RightSide/ActivityButton";
constexpr const char* DONE_MARK = "UIRoot/Canvas/CheerMainUI/RightSide/ActivityButton/ActivityDoneMark";
constexpr const char* DAILY_BUTTON = "UIRoot/Canvas/CheerMainUI/RightSide/DailyRewardButton";
// This path and REWARD stop at the panel's ScaleRoot, not at the panel itself. The tests append a
// child such as "/CloseButton" to tap a control, or pass the path bare to check that the panel
// fits the screen.
constexpr const char* CHALLENGE = "UIRoot/Canvas/DailyChallengePanel/ScaleRoot";
constexpr const char* REWARD = "UIRoot/Canvas/DailyRewardPanel/ScaleRoot";
// Seconds in a day, kept as a double because the clock calls take doubles. It is cast to an
// integer where it is added to an activity day time.
constexpr double DAY = 86400.0;
// Frames between two taps of the bot, a player's pace.
constexpr int TAP_FRAMES = 4;

// A component that exists but is inactive in the hierarchy comes back as null, so one call serves
// both to fetch an open panel and to assert that a panel is closed.
template <class T> T* Active()
{
    T* found = orbis::SceneManager::Instance().FindFirstComponent<T>(false);
    return found != nullptr && found->GetSceneObject().IsActiveInHierarchy() ? found : nullptr;
}

// The state name alone is not enough: it can already match while the scene is still changing or
// input is locked. The null check lets RunUntil poll this before the manager exists.
bool Ready(const std::string& state)
{
    const SceneFSMManager* fsm = SceneFSMManager::Instance();
    return fsm != nullptr && !fsm->IsChangingFSM() && fsm->GetTransitionStage() &&
           fsm->GetCurrentFSMName() == state && UIManager::IsUIClickable;
}

// Expected labels are looked up in the running game's own text table, so a comparison holds in
// whichever language the game was booted. A game must be running, since the instance is not
// checked.
std::string Localized(const char* key)
{
    return LocalizationManager::Instance()->GetText(key);
}

// The module is dereferenced without a check, so call this only while a game with the test ads
// module is running.
orbis::TestAdProvider& Ads()
{
    return orbis::TestAdsModule::Instance()->Provider();
}

// Each test starts in a freshly booted game that has reached the story screen as a returning
// player. A test that needs another start drops that game and calls Boot again with other options.
// An ASSERT inside a helper leaves only that helper, while a fatal failure in SetUp also keeps the
// test body from running.
class DailyFeatures : public ::testing::Test
{
protected:
    void SetUp() override { Boot(); }
    void TearDown() override
    {
        game.reset();
        // The flag is static and outlives the game. Left true, it could satisfy Ready or
        // TapAndWait in the next game before that game has unlocked its own input.
        UIManager::IsUIClickable = false;
    }

    // The new harness is constructed before the assignment destroys the old one. A test that boots
    // a second time therefore calls game.reset() first, or two games would be alive at once.
    void Boot(orbis::testing::HarnessOptions options = e2e::ReturningPlayerOptions())
    {
        game = std::make_unique<orbis::testing::Harness>(std::move(options));
        ASSERT_TRUE(game->Booted());
        ASSERT_TRUE(game->RunUntil([] { return Ready("FSM_Dress"); }, 10.0)) << "no story screen";
    }
    PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }
    TileManager* Manager() const { return orbis::SceneManager::Instance().FindFirstComponent<TileManager>(); }
    // True while a board accepts taps. It is polled across scene changes, so a missing TileManager
    // means "not yet". It does not tell the first challenge board from the second; the caller adds
    // IsPlayingLevel1 for that.
    bool Playing() const
    {
        const TileManager* m = Manager();
        return m != nullptr && m->IsHolderCheckActive() && !m->IsGameEnd() && UIManager::IsUIClickable &&
               !SceneFSMManager::Instance()->IsChangingFSM();
    }
    // A missing object counts as hidden, so a false result does not tell an inactive object from a
    // path that names nothing. The tests also expect the same paths to be shown at some point,
    // which proves that the paths are right.
    bool Shown(const char* path) const
    {
        const orbis::SceneObject* object = game->FindObject(path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // Taps and waits until the panel's show has ended.
    void TapAndWait(const std::string& path)
    {
        ASSERT_TRUE(game->Tap(path)) << path;
        ASSERT_TRUE(game->RunUntil([] { return UIManager::IsUIClickable; }, 5.0)) << path;
        game->Tick();
    }
    // A missing text yields a message holding the path instead of an empty string, so a failed
    // comparison prints which object was not found.
    std::string TextAt(const std::string& path) const
    {
        auto* text = game->Find<orbis::Text>(path);
        return text != nullptr ? text->GetText() : "<no text at " + path + ">";
    }
    // The story scene loaded again after the game went to the background for a while (a level, a night).
    void ReloadStoryScreen()
    {
        // The game is already in FSM_Dress when this is called, and the second argument is true
        // here, unlike in the returns from a level, which leave it out.
        SceneFSMManager::Instance()->ChangeFSM("FSM_Dress", true);
        // The state has the same name before and after the reload, so the wait depends on the
        // checks in Ready for a running change and transition, not on the name.
        ASSERT_TRUE(game->RunUntil([] { return Ready("FSM_Dress"); }, 20.0));
    }
    // Plays the board with the bot, a tap every few frames, until no tile is left on it.
    void PlayBoardToWin()
    {
        solver::BoardBot bot;
        int frame = 0;
        ASSERT_TRUE(game->RunUntil(
            [&]
            {
                TileManager* m = Manager();
                // Without a manager the wait goes on; with one, an empty board or the end of the
                // game stops it. How the game ended is not looked at, so callers check what
                // follows: the second board or the win panel.
                if (m == nullptr || m->IsGameEnd() || m->TileMap->GetTilesOnMatch().empty())
                {
                    return m != nullptr && (m->IsGameEnd() || m->TileMap->GetTilesOnMatch().empty());
                }
                // The counter comes last in the condition, so it advances only on frames when the
                // board takes input. With TAP_FRAMES at 4 the bot taps on the 4th, 8th and 12th
                // such frame, and a lock in between just delays the next tap.
                if (UIManager::IsUIClickable && m->IsHolderCheckActive() && ++frame % TAP_FRAMES == 0)
                {
                    if (Tile* tile = bot.ChooseTap(*m->TileMap))
                    {
                        const auto point = game->ScreenPointOf(tile->GetSceneObject());
                        // A tile without a screen point is not tapped; the bot chooses anew after
                        // another TAP_FRAMES frames of open input.
                        if (point)
                        {
                            orbis::Input::InjectTap(*point);
                        }
                    }
                }
                return false;
            },
            300.0));
    }
    // Watches the rewarded video to its end and closes it.
    void WatchVideo()
    {
        // Both flags are awaited: with CanClose alone the video could be closed before its reward
        // was earned. Showing() is tested first because it is empty until the video is up.
        ASSERT_TRUE(game->RunUntil(
            [] { return Ads().Showing() && Ads().Showing()->CanClose && Ads().Showing()->Rewarded; }, 60.0));
        ASSERT_TRUE(Ads().PressClose());
        game->Tick(2);
    }

    std::unique_ptr<orbis::testing::Harness> game;
};

} // namespace

// One long day in order, each step resting on the one before: join, read the league, win both
// boards, find the challenge done, then let the clock pass into the next day. The ratio read at
// the start is expected again on the win panel, so it must not change while the boards are played.
TEST_F(DailyFeatures, AChallengeDayFromTheStoryScreenButton)
{
    EXPECT_FALSE(Shown(DONE_MARK));
    TapAndWait(ACTIVITY_BUTTON);
    DailyChallengePanel* panel = Active<DailyChallengePanel>();
    ASSERT_NE(panel, nullptr);
    ActivityManager& league = *ActivityManager::Instance();
    EXPECT_EQ(Player().GetPlayerData().DailyChallengeTime, league.GetActivityDayTime())
        << "the button joined the day";
    const std::string ratio = ActivityManager::MemberRatioText(league.GetMemberRatio());
    // The ratio is searched for within the text because the description wraps it in a localized
    // sentence.
    EXPECT_NE(panel->Description->GetText().find(ratio), std::string::npos) << panel->Description->GetText();
    EXPECT_EQ(panel->PlayButtonText->GetText(), Localized("Activity_Play"));

    // The explanation opens and a tap anywhere closes it.
    TapAndWait(std::string(CHALLENGE) + "/InfoButton");
    EXPECT_TRUE(Shown("UIRoot/Canvas/DailyChallengePanel/ScaleRoot/InfoPop"));
    EXPECT_EQ(panel->InfoText->GetText(), Localized("Activity_Info"));
    TapAndWait(std::string(CHALLENGE) + "/InfoPop");
    EXPECT_FALSE(Shown("UIRoot/Canvas/DailyChallengePanel/ScaleRoot/InfoPop"));

    // The league table: the podium, then a row for every further place, highest first.
    TapAndWait(std::string(CHALLENGE) + "/LeaderBoardButton");
    LeaderboardPanel* board = panel->LeaderBoard.Get();
    ASSERT_TRUE(board->GetSceneObject().IsActiveInHierarchy());
    const std::vector<LeaderBoardData>& table = league.GetTable();
    ASSERT_EQ(table.size(), ActivityManager::REGIONS.size());
    EXPECT_EQ(board->Top3Items[0]->RegionText->GetText(), ActivityManager::RegionName(table[0].Region));
    EXPECT_EQ(board->Top3Items[0]->ScoreText->GetText(), std::to_string(table[0].Score));
    // The first three places stand on the podium, so the list starts at the fourth: row 0 shows
    // table[3] and carries the rank "4" checked below.
    ASSERT_EQ(board->GetLeaderItems().size(), table.size() - 3);
    for (std::size_t i = 1; i < table.size(); ++i)
    {
        // Equal scores are allowed side by side; only a lower score above a higher one fails.
        EXPECT_GE(table[i - 1].Score, table[i].Score) << "sorted at place " << i + 1;
    }
    EXPECT_EQ(board->GetLeaderItems()[0]->RankText->GetText(), "4");
    TapAndWait(std::string(CHALLENGE) + "/LeaderBoard/CloseButton");
    EXPECT_FALSE(board->GetSceneObject().IsActiveInHierarchy());
    // Opened again, the table is made anew: the rows of the last opening go.
    TapAndWait(std::string(CHALLENGE) + "/LeaderBoardButton");
    // The children are counted a frame after reopening, which gives the rows of the last opening
    // time to leave ItemRoot.
    game->Tick();
    EXPECT_EQ(board->GetLeaderItems().size(), table.size() - 3);
    // With N regions this is N - 3 rows plus one template. Had the first opening's rows stayed,
    // the count would be 2 * (N - 3) + 1, which the item list alone would not show.
    EXPECT_EQ(static_cast<std::size_t>(board->ItemRoot->GetChildCount()), table.size() - 3 + 1)
        << "the rows and the hidden template";
    TapAndWait(std::string(CHALLENGE) + "/LeaderBoard/CloseButton");

    // Both boards, then the win panel with the day's ratio.
    ASSERT_TRUE(game->Tap(std::string(CHALLENGE) + "/PlayButton"));
    ASSERT_TRUE(game->RunUntil([this] { return Playing(); }, 20.0)) << "the challenge did not start";
    ASSERT_TRUE(Manager()->IsActivity());
    // Each board carries the challenge's own label, not a main level's number.
    const std::string label = "UIRoot/Canvas/TileMainUI/TopSide/LevelPlate/LevelLabel";
    const std::string number = "UIRoot/Canvas/TileMainUI/TopSide/LevelPlate/LevelNumber";
    EXPECT_EQ(game->Find<orbis::Text>(label)->GetText(), MatchText::Format(Localized("Activity_Board"), {"1", "2"}));
    EXPECT_FALSE(Shown(number.c_str()));
    PlayBoardToWin();
    // PlayBoardToWin can return as soon as the last tile is gone, when the first board may still
    // look playable. IsPlayingLevel1 turning false is what proves that the second board is up.
    ASSERT_TRUE(game->RunUntil([this] { return Playing() && !Manager()->IsPlayingLevel1; }, 30.0))
        << "no second board";
    EXPECT_EQ(game->Find<orbis::Text>(label)->GetText(), MatchText::Format(Localized("Activity_Board"), {"2", "2"}));
    PlayBoardToWin();
    ASSERT_TRUE(
        game->RunUntil([] { return Active<WinPanel>() != nullptr && UIManager::IsUIClickable; }, 30.0));
    WinPanel* win = Active<WinPanel>();
    const std::string winText = win->ActivityWinTip->GetText();
    // This search is not made needless by the exact comparison below: if the localized sentence
    // had no place for the ratio, both sides there would agree without it.
    EXPECT_NE(winText.find(ratio), std::string::npos) << winText;
    EXPECT_EQ(winText, MatchText::Format(Localized("Activity_Win"), {ratio}));

    // Back on the story screen the challenge is done for today; its panel says so and does not start it.
    ASSERT_TRUE(game->Tap("UIRoot/Canvas/WinPanel/Dim"));
    ASSERT_TRUE(game->RunUntil([] { return Ready("FSM_Dress"); }, 20.0));
    EXPECT_TRUE(Shown(DONE_MARK));
    TapAndWait(ACTIVITY_BUTTON);
    // The panel is looked up again because the level replaced the story scene in between, so the
    // pointer from the first visit must not be used any more.
    panel = Active<DailyChallengePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->PlayButtonText->GetText(), Localized("Activity_Succeed"));
    EXPECT_TRUE(panel->PlayButton->GetComponent<orbis::UIImage>()->IsGrey());
    // A plain tap, since no panel is expected to open. The second that follows gives a wrongly
    // started challenge time to leave FSM_Dress before the state is checked.
    ASSERT_TRUE(game->Tap(std::string(CHALLENGE) + "/PlayButton"));
    game->RunFor(1.0);
    EXPECT_EQ(SceneFSMManager::Instance()->GetCurrentFSMName(), "FSM_Dress");
    TapAndWait(std::string(CHALLENGE) + "/CloseButton");

    // Still done later the same day; the next day the challenge is open again.
    game->Clock().AdvanceWallClock(3600.0);
    ReloadStoryScreen();
    EXPECT_TRUE(Shown(DONE_MARK));
    game->Clock().AdvanceWallClock(DAY);
    ReloadStoryScreen();
    EXPECT_FALSE(Shown(DONE_MARK));
    TapAndWait(ACTIVITY_BUTTON);
    EXPECT_EQ(Active<DailyChallengePanel>()->PlayButtonText->GetText(), Localized("Activity_Play"));
    EXPECT_TRUE(Player().CanJoinActivity());
}

// The sum of the league's scores.
int LeagueTotal()
{
    int total = 0;
    for (const LeaderBoardData& row : ActivityManager::Instance()->GetTable())
    {
        total += row.Score;
    }
    return total;
}

// Follows the league's two ways of changing: a news line that adds a point at once, and the
// periodic refresh. Then it checks that neither happens during a level. The starting total and
// refresh time are taken before the first news line can come.
TEST_F(DailyFeatures, OnTheStoryScreenTheNewsLineReportsARegionScoringAndTheLeagueCatchesUpEvery600Seconds)
{
    ActivityManager& league = *ActivityManager::Instance();
    const int total = LeagueTotal();
    const int lastRefresh = league.GetLastRefreshTime();
    // The first news line comes 10 to 29 seconds after the refresh.
    const orbis::Text& news = *UIManager::Instance()->RollingText->ShowText;
    ASSERT_TRUE(game->RunUntil([&news] { return !news.GetText().empty(); }, 30.0)) << "no news line";
    // Copied, because the label is emptied again when its line is over.
    const std::string line = news.GetText();
    EXPECT_NE(line.find(" just scored in the league!"), std::string::npos) << line;
    EXPECT_GT(LeagueTotal(), total) << "the region of the news line gains a point";
    // The point from the news line came without a refresh, so the two are kept apart.
    EXPECT_EQ(league.GetLastRefreshTime(), lastRefresh);
    // Half-second frames keep the long wait cheap: 600 seconds take 1200 frames instead of 36000
    // at 60 a second.
    game->Clock().SetFrameStep(0.5);
    game->RunFor(600.0);
    // At least ten seconds went by before the news line, so after 600 more the interval counted
    // from lastRefresh has surely passed.
    EXPECT_GE(league.GetLastRefreshTime(), lastRefresh + ActivityManager::REFRESH_INTERVAL_SECONDS);
    // Back to normal frames before the scene change, so that the level loads and its transitions
    // play at the usual pace.
    game->Clock().SetFrameStep(1.0 / 60.0);

    // While a level is played the league stands still.
    UIManager::Instance()->CheckLifeAndSwithToTileScene(false);
    ASSERT_TRUE(game->RunUntil([this] { return Playing(); }, 20.0));
    // Taken once the level is playable, so a change made by the league on the way in is not held
    // against it.
    const int inLevel = LeagueTotal();
    const int refreshedInLevel = league.GetLastRefreshTime();
    game->Clock().SetFrameStep(0.5);
    // 700 seconds is longer than the refresh interval of 600, so a league that still ran would
    // have refreshed at least once.
    game->RunFor(700.0);
    EXPECT_EQ(LeagueTotal(), inLevel);
    EXPECT_EQ(league.GetLastRefreshTime(), refreshedInLevel);
}

TEST_F(DailyFeatures, NewsLinesRunOnlyOverTheStoryScreensMainView)
{
    const orbis::Text* news = UIManager::Instance()->RollingText->ShowText.Get();
    // Captures the pointer variable by reference, not its value, so the same lambda watches the
    // new game's label once news is assigned again further down.
    auto newsShown = [&news] { return !news->GetText().empty(); };
    // Over a panel: none, however long it stays open; closed, the waiting line comes.
    TapAndWait(ACTIVITY_BUTTON);
    // A minute is well past the 29 seconds within which the first line falls due, so an empty
    // label means that the line is being held back.
    game->RunFor(60.0);
    EXPECT_FALSE(newsShown()) << "a news line over a panel";
    TapAndWait(std::string(CHALLENGE) + "/CloseButton");
    // Five seconds is shorter than the ten a fresh line needs at the least, so what appears here
    // is the line that waited behind the panel.
    ASSERT_TRUE(game->RunUntil(newsShown, 5.0)) << "the waiting news line";
    // A panel opened while a line runs takes it away.
    TapAndWait(ACTIVITY_BUTTON);
    EXPECT_FALSE(newsShown());
    TapAndWait(std::string(CHALLENGE) + "/CloseButton");
    ASSERT_TRUE(game->RunUntil(newsShown, 130.0));
    // A level: the line goes with the story screen.
    UIManager::Instance()->CheckLifeAndSwithToTileScene(false);
    ASSERT_TRUE(game->RunUntil([this] { return Playing(); }, 20.0));
    EXPECT_FALSE(newsShown()) << "a news line over a level";

    // A new player's opening: no news over the lock screen and the chat.
    game.reset();
    UIManager::IsUIClickable = false;
    Boot(e2e::GameOptions());
    news = UIManager::Instance()->RollingText->ShowText.Get();
    for (int second = 0; second < 60; ++second)
    {
        // Looking once a second also notices a line that comes and goes during the minute, which a
        // single look at the end would miss.
        game->RunFor(1.0);
        ASSERT_FALSE(newsShown()) << "a news line over the opening after " << second << " s";
    }
}

TEST_F(DailyFeatures, TheDailyRewardIsCollectedForAVideoOnceADay)
{
    // The first check ever makes the reward collectable; coming from start-up the panel waits for the button.
    EXPECT_TRUE(Shown(DAILY_BUTTON));
    EXPECT_EQ(Active<DailyRewardPanel>(), nullptr);
    // The panel is opened only after an ad is ready, because its reward button is grey without
    // one.
    ASSERT_TRUE(game->RunUntil([] { return AdsManager::Instance()->IsReawardAdsReady(); }, 10.0));
    const int gems = Player().GetCurrency(CurrencyType::Gem);
    const int undo = Player().GetInventoryItem(InventoryItemType::Undo)->Count;
    const int shuffle = Player().GetInventoryItem(InventoryItemType::Shuffle)->Count;
    TapAndWait(DAILY_BUTTON);
    DailyRewardPanel* panel = Active<DailyRewardPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GetReward_Button->GetComponent<orbis::UIImage>()->IsGrey());

    // Another screen's video grants nothing here.
    AdsManager::Instance()->OnRewardAdsRewarded.Invoke("AddLife");
    game->Tick();
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), gems);
    EXPECT_NE(Active<DailyRewardPanel>(), nullptr);

    // This test goes through a real video from tap to close. Several others invoke the reward
    // event with ADS_STAGE directly to get to the granted state sooner.
    ASSERT_TRUE(game->Tap(std::string(REWARD) + "/GetReward_Button"));
    WatchVideo();
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), gems + DailyRewardPanel::REWARD_GEMS);
    EXPECT_EQ(Player().GetInventoryItem(InventoryItemType::Undo)->Count, undo + 1);
    EXPECT_EQ(Player().GetInventoryItem(InventoryItemType::Shuffle)->Count, shuffle + 1);
    EXPECT_FALSE(Player().GetDailyGettingStatus());
    EXPECT_FALSE(Shown(DAILY_BUTTON)) << "collected: the button goes";
    // The gems fly into the bar, which counts up to the new amount.
    game->RunFor(2.0);
    EXPECT_EQ(Active<DailyRewardPanel>(), nullptr);
    EXPECT_EQ(TextAt("UIRoot/Canvas/CheerMainUI/TopSide/CurrencyCount/GemButton/GemText"),
              std::to_string(gems + DailyRewardPanel::REWARD_GEMS));
    // The save is read back from disk, so the claim is shown to be stored and not just held in
    // memory. The flag is written as a number, 0 for collected.
    const std::optional<std::string> save = game->ReadDataFile("ps");
    ASSERT_TRUE(save.has_value());
    EXPECT_NE(save->find("\"CanGetDailyReward\":0"), std::string::npos);

    // Back from a level the same day: nothing opens by itself and the button stays away.
    UIManager::Instance()->CheckLifeAndSwithToTileScene(false);
    ASSERT_TRUE(game->RunUntil([this] { return Playing(); }, 20.0));
    SceneFSMManager::Instance()->ChangeFSM("FSM_Dress");
    ASSERT_TRUE(game->RunUntil([] { return Ready("FSM_Dress"); }, 20.0));
    // A panel that opens by itself may do so a little after the screen is ready, so its absence is
    // checked a second later.
    game->RunFor(1.0);
    EXPECT_EQ(Active<DailyRewardPanel>(), nullptr);
    EXPECT_FALSE(Shown(DAILY_BUTTON));

    // The next day the button is back, and the first return from a level opens the panel by itself.
    game->Clock().AdvanceWallClock(DAY);
    UIManager::Instance()->CheckLifeAndSwithToTileScene(false);
    ASSERT_TRUE(game->RunUntil([this] { return Playing(); }, 20.0));
    SceneFSMManager::Instance()->ChangeFSM("FSM_Dress");
    ASSERT_TRUE(game->RunUntil(
        [] { return Active<DailyRewardPanel>() != nullptr && UIManager::IsUIClickable; }, 20.0));
    EXPECT_TRUE(Shown(DAILY_BUTTON));
}

// Guards against earning a day twice by changing the device clock. Neither the reward nor the
// challenge may come back until the clock passes beyond the latest day already used.
TEST_F(DailyFeatures, ADayClaimedAndJoinedIsNeverGrantedAgainWhenTheClockMovesBack)
{
    // Today's reward collected and today's challenge won.
    TapAndWait(DAILY_BUTTON);
    AdsManager::Instance()->OnRewardAdsRewarded.Invoke(DailyRewardPanel::ADS_STAGE);
    game->RunFor(2.0);
    TapAndWait(ACTIVITY_BUTTON);
    TapAndWait(std::string(CHALLENGE) + "/CloseButton");
    Player().UpdateActivity();
    // A reference, so the checks in the loop read the live values, while joined and pair are
    // copies from before the clock moves.
    const PlayerData& data = Player().GetPlayerData();
    const std::int64_t joined = data.DailyChallengeTime;
    const int pair = data.DailyLevelIndex;
    const int gems = Player().GetCurrency(CurrencyType::Gem);

    // The device clock back a day, then forward to today again: nothing is offered a second time.
    for (const double move : {-DAY, DAY})
    {
        game->Clock().AdvanceWallClock(move);
        ReloadStoryScreen();
        EXPECT_FALSE(Shown(DAILY_BUTTON)) << "clock moved by " << move;
        EXPECT_FALSE(Player().GetDailyGettingStatus()) << move;
        EXPECT_TRUE(Shown(DONE_MARK)) << move;
        // Opening the panel is the step that joins a day, so this is where a clock moved back
        // could overwrite the join time or move on to another pair of boards.
        TapAndWait(ACTIVITY_BUTTON);
        EXPECT_EQ(Active<DailyChallengePanel>()->PlayButtonText->GetText(), Localized("Activity_Succeed")) << move;
        EXPECT_EQ(data.DailyChallengeTime, joined) << move;
        EXPECT_EQ(data.DailyLevelIndex, pair) << move;
        TapAndWait(std::string(CHALLENGE) + "/CloseButton");
    }
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), gems);

    // The next day both come back, once.
    game->Clock().AdvanceWallClock(DAY);
    ReloadStoryScreen();
    EXPECT_TRUE(Shown(DAILY_BUTTON));
    EXPECT_FALSE(Shown(DONE_MARK));
    TapAndWait(ACTIVITY_BUTTON);
    // One more than before the clock moves: the visits in the loop used up no pair, and the new
    // day takes the next one.
    EXPECT_EQ(data.DailyLevelIndex, pair + 1);
    EXPECT_TRUE(Player().CanJoinActivity());
}

// Unlike the tests that reload the scene, this one leaves the screen open across the boundary, so
// the buttons have to notice the new day by themselves.
TEST_F(DailyFeatures, WithTheStoryScreenOpenTheDayChangesAtTheBoundary)
{
    TapAndWait(DAILY_BUTTON);
    AdsManager::Instance()->OnRewardAdsRewarded.Invoke(DailyRewardPanel::ADS_STAGE);
    game->RunFor(2.0);
    TapAndWait(ACTIVITY_BUTTON);
    TapAndWait(std::string(CHALLENGE) + "/CloseButton");
    Player().UpdateActivity();
    ReloadStoryScreen();
    ASSERT_TRUE(Shown(DONE_MARK));
    ASSERT_FALSE(Shown(DAILY_BUTTON));
    const std::int64_t today = ActivityManager::Instance()->GetActivityDayTime();
    const int pair = Player().GetPlayerData().DailyLevelIndex;

    // Ten seconds before the day ends (16:00 UTC), the screen left open.
    game->Clock().SetUnixSeconds(static_cast<double>(today) + DAY - 10.0);
    game->RunFor(5.0);
    EXPECT_TRUE(Shown(DONE_MARK));
    EXPECT_FALSE(Shown(DAILY_BUTTON));
    game->RunFor(10.0);
    EXPECT_EQ(ActivityManager::Instance()->GetActivityDayTime(), today + static_cast<std::int64_t>(DAY));
    EXPECT_FALSE(Shown(DONE_MARK)) << "the challenge button follows the day";
    EXPECT_TRUE(Shown(DAILY_BUTTON)) << "the daily reward follows the day";
    TapAndWait(ACTIVITY_BUTTON);
    // Opening the panel after the boundary joins the new day, which moves the pair on by one.
    EXPECT_EQ(Player().GetPlayerData().DailyLevelIndex, pair + 1);
    EXPECT_EQ(Active<DailyChallengePanel>()->PlayButtonText->GetText(), Localized("Activity_Play"));
}

// The amount in the player's data and the number in the bar part for a while: the data changes
// with the grant, the bar when the gem arrives. Both are checked during the flight and after it.
TEST_F(DailyFeatures, AfterTheGrantTheRewardsFlyFromThePanelAndTheBarCountsUp)
{
    TapAndWait(DAILY_BUTTON);
    const int gems = Player().GetCurrency(CurrencyType::Gem);
    // The video of the panel's stage was watched to its end.
    AdsManager::Instance()->OnRewardAdsRewarded.Invoke(DailyRewardPanel::ADS_STAGE);
    // A few frames are enough for the grant and the start of the flight but too few for the gems
    // to land.
    game->Tick(3);
    EXPECT_EQ(Active<DailyRewardPanel>(), nullptr) << "the panel hides at once";
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), gems + DailyRewardPanel::REWARD_GEMS);
    UIManager& ui = *UIManager::Instance();
    EXPECT_TRUE(ui.GetCurrencyMetor(CurrencyType::Gem)->IsActiveSelf()) << "a gem in flight";
    EXPECT_TRUE(ui.GetInventoryMetor(InventoryItemType::Shuffle)->IsActiveSelf()) << "a shuffle in flight";
    const std::string gemText = "UIRoot/Canvas/CheerMainUI/TopSide/CurrencyCount/GemButton/GemText";
    EXPECT_EQ(TextAt(gemText), std::to_string(gems)) << "the bar waits for the gem";
    // Input stays locked until the flight is over, which is why other tests run on for two seconds
    // before their next tap.
    EXPECT_FALSE(UIManager::IsUIClickable);
    game->RunFor(2.0);
    EXPECT_EQ(TextAt(gemText), std::to_string(gems + DailyRewardPanel::REWARD_GEMS));
    EXPECT_FALSE(ui.GetCurrencyMetor(CurrencyType::Gem)->IsActiveSelf());
    EXPECT_TRUE(UIManager::IsUIClickable);
}

TEST_F(DailyFeatures, ClosingTheRewardPanelKeepsTheRewardAndItOpensByItselfOnlyOnceADay)
{
    TapAndWait(DAILY_BUTTON);
    ASSERT_NE(Active<DailyRewardPanel>(), nullptr);
    TapAndWait(std::string(REWARD) + "/CloseButton");
    EXPECT_EQ(Active<DailyRewardPanel>(), nullptr);
    EXPECT_TRUE(Shown(DAILY_BUTTON));
    EXPECT_TRUE(Player().GetDailyGettingStatus());

    // Two trips to a level on the same day: the first return opens the panel (visit 0), the second
    // must not (visit 1). The reward is never collected, so its button has to be there both times.
    for (int visit = 0; visit < 2; ++visit)
    {
        UIManager::Instance()->CheckLifeAndSwithToTileScene(false);
        ASSERT_TRUE(game->RunUntil([this] { return Playing(); }, 20.0));
        SceneFSMManager::Instance()->ChangeFSM("FSM_Dress");
        ASSERT_TRUE(game->RunUntil([] { return Ready("FSM_Dress"); }, 20.0));
        game->RunFor(1.0);
        DailyRewardPanel* panel = Active<DailyRewardPanel>();
        EXPECT_EQ(panel != nullptr, visit == 0) << "back from level " << visit + 1;
        if (panel != nullptr)
        {
            // Closed again, or the panel would still cover the screen when the next level is
            // started.
            TapAndWait(std::string(REWARD) + "/CloseButton");
        }
        EXPECT_TRUE(Shown(DAILY_BUTTON));
    }
}

TEST_F(DailyFeatures, WithoutAVideoTheRewardButtonIsGreyAndOnlySaysSo)
{
    // The game from SetUp already runs with ads. The variable has to be set before the new game
    // boots and is removed right after, so that later tests in this process get ads again.
    game.reset();
    ::setenv(orbis::TestAdSettings::ENVIRONMENT_VARIABLE, "fill=0", 1);
    Boot();
    ::unsetenv(orbis::TestAdSettings::ENVIRONMENT_VARIABLE);
    game->RunFor(2.0);
    ASSERT_FALSE(AdsManager::Instance()->IsReawardAdsReady());
    const int gems = Player().GetCurrency(CurrencyType::Gem);
    TapAndWait(DAILY_BUTTON);
    DailyRewardPanel* panel = Active<DailyRewardPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetReward_Button->GetComponent<orbis::UIImage>()->IsGrey());
    // The grey button still takes the tap: it answers with a message, while no video starts and
    // the reward stays collectable.
    ASSERT_TRUE(game->Tap(std::string(REWARD) + "/GetReward_Button"));
    EXPECT_EQ(UIManager::Instance()->PopMessageText->GetText(), Localized("No_ADS_TEMP"));
    EXPECT_FALSE(Ads().Showing().has_value());
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), gems);
    EXPECT_TRUE(Player().GetDailyGettingStatus());
}

// Checks the grant at the level of the save file. Gems, claim flag and item count must change
// within one write, because the game can be killed between any two.
TEST_F(DailyFeatures, EverySaveWrittenWhileTheRewardIsGrantedHoldsAllOfItOrNoneOfIt)
{
    ASSERT_TRUE(game->RunUntil([] { return AdsManager::Instance()->IsReawardAdsReady(); }, 10.0));
    const int gems = Player().GetCurrency(CurrencyType::Gem);
    const int undo = Player().GetInventoryItem(InventoryItemType::Undo)->Count;
    TapAndWait(DAILY_BUTTON);
    ASSERT_TRUE(game->Tap(std::string(REWARD) + "/GetReward_Button"));
    // Each save as it is put in place: a kill after any of them must not find half a reward.
    std::vector<std::string> halves;
    const std::string save = game->DataDir() + "/ps";
    // The hook goes with this test, also when an assertion ends it early.
    struct HookReset
    {
        ~HookReset() { orbis::FileSystem::SetRenameHook(nullptr); }
    } hookReset;
    // The hook reads the source file, which holds the new content while the rename to the final
    // name is still ahead. Renames to other targets are none of its business.
    orbis::FileSystem::SetRenameHook([&](const std::string& from, const std::string& to) {
        if (to != save)
        {
            return;
        }
        const orbis::JsonTree written = orbis::Json::Parse(*orbis::FileSystem::ReadFile(from));
        // With G gems and U undos before, a save must show (G, 1, U) or (G + REWARD_GEMS, 0, U +
        // 1). One with the new gems but the flag still at 1 matches neither and is recorded;
        // loaded after a kill, it would allow a second claim.
        const bool none = written["CurrencyData"][2] == gems && written["CanGetDailyReward"] == 1 &&
                          written["InventoryItems"]["Undo"]["Count"] == undo;
        const bool all = written["CurrencyData"][2] == gems + DailyRewardPanel::REWARD_GEMS &&
                         written["CanGetDailyReward"] == 0 && written["InventoryItems"]["Undo"]["Count"] == undo + 1;
        if (!none && !all)
        {
            halves.push_back(orbis::Json::Dump(written));
        }
    });
    WatchVideo();
    game->RunFor(2.0);
    // Shows that the reward was really granted, so an empty list of halves does not come from a
    // grant that never ran.
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), gems + DailyRewardPanel::REWARD_GEMS);
    // front() is evaluated only when the expectation fails, and then the list has at least one
    // entry.
    EXPECT_TRUE(halves.empty()) << halves.front();
}

TEST_F(DailyFeatures, ABuildWithoutTheDailyRewardNeverOffersIt)
{
    // Set after the start, so the story screen has to be loaded again before its buttons can
    // reflect it.
    ResourceManager::Instance()->IsDisableDailyReward = true;
    ReloadStoryScreen();
    EXPECT_FALSE(Shown(DAILY_BUTTON));
    UIManager::Instance()->CheckLifeAndSwithToTileScene(false);
    ASSERT_TRUE(game->RunUntil([this] { return Playing(); }, 20.0));
    SceneFSMManager::Instance()->ChangeFSM("FSM_Dress");
    ASSERT_TRUE(game->RunUntil([] { return Ready("FSM_Dress"); }, 20.0));
    game->RunFor(1.0);
    EXPECT_EQ(Active<DailyRewardPanel>(), nullptr) << "back from a level, nothing opens by itself";
    EXPECT_FALSE(Shown(DAILY_BUTTON));
    EXPECT_TRUE(Player().GetIsJumpDailyWindow()) << "the day's own opening is not used up";
}

// The panels on screens of other shapes and in Chinese; VORTA_SCREENSHOTS names a folder for their pictures.
using e2e::PanelScreen;

// Runs on the helpers of DailyFeatures with a parameter added. Its SetUp replaces the plain boot
// instead of adding to it, so the game starts once, on the screen and in the language of the case;
// TearDown is inherited.
class DailyPanelsOnScreen : public DailyFeatures, public ::testing::WithParamInterface<PanelScreen>
{
protected:
    void SetUp() override { Boot(e2e::OnPanelScreen(GetParam(), e2e::ReturningPlayerOptions())); }
    // The rectangle lies wholly on the screen.
    void ExpectOnScreen(const std::string& path) { e2e::ExpectOnScreen(*game, path); }
    void Picture(const std::string& what) { e2e::TakePanelPicture(*game, GetParam(), what); }
};

TEST_P(DailyPanelsOnScreen, TheChallengePanelTheLeagueAndTheRewardPanelFitTheScreen)
{
    // Checked before any panel is opened, with both buttons in their state for an unused day.
    for (const char* path : {ACTIVITY_BUTTON, DAILY_BUTTON})
    {
        ExpectOnScreen(path);
    }
    TapAndWait(ACTIVITY_BUTTON);
    ExpectOnScreen(CHALLENGE);
    Picture("challenge");
    TapAndWait(std::string(CHALLENGE) + "/InfoButton");
    Picture("challenge_info");
    TapAndWait(std::string(CHALLENGE) + "/InfoPop");
    // A player of the region in sixth place finds the mark on its row.
    Player().GetPlayerData().Region = ActivityManager::Instance()->GetLeaderBoardDatas()[5].Region;
    TapAndWait(std::string(CHALLENGE) + "/LeaderBoardButton");
    ExpectOnScreen(std::string(CHALLENGE) + "/LeaderBoard");
    ExpectOnScreen(std::string(CHALLENGE) + "/LeaderBoard/TitlePlate");
    int marked = 0;
    for (const auto& row : Active<DailyChallengePanel>()->LeaderBoard->GetLeaderItems())
    {
        ExpectOnScreen(row->GetSceneObject().GetPath());
        // Counted over all rows instead of stopping at the first, so a mark on a second row fails
        // too. Sixth place lies below the podium, so the mark has to be in this list.
        marked += row->CurrentMark->IsActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(marked, 1) << "the player's region is marked once";
    Picture("league");
    TapAndWait(std::string(CHALLENGE) + "/LeaderBoard/CloseButton");
    TapAndWait(std::string(CHALLENGE) + "/CloseButton");
    TapAndWait(DAILY_BUTTON);
    ExpectOnScreen(REWARD);
    Picture("daily_reward");
    // Collected: the rewards fly into the bar and to the level button.
    AdsManager::Instance()->OnRewardAdsRewarded.Invoke(DailyRewardPanel::ADS_STAGE);
    // A quarter of a second catches the rewards in mid-air; the other tests wait two seconds for
    // the flight to end.
    game->RunFor(0.25);
    Picture("daily_reward_flight");
    ASSERT_TRUE(game->RunUntil([] { return UIManager::IsUIClickable; }, 5.0));
    EXPECT_FALSE(Shown(DAILY_BUTTON));

    // Today's challenge won: the button carries its mark and the panel's play button is grey.
    Player().JoinActivity(ActivityManager::Instance()->GetActivityDayTime());
    Player().UpdateActivity();
    // The win was entered straight into the player's data, so the story screen is loaded again to
    // show it.
    ReloadStoryScreen();
    ExpectOnScreen(DONE_MARK);
    EXPECT_TRUE(Shown(DONE_MARK));
    TapAndWait(ACTIVITY_BUTTON);
    Picture("challenge_done");
}

// The whole walk runs once for each case: three portrait shapes from narrow to tablet, one
// landscape screen, and the usual portrait again in Chinese, where labels have other lengths.
INSTANTIATE_TEST_SUITE_P(Screens, DailyPanelsOnScreen,
                         ::testing::Values(PanelScreen{720, 1280, "English"},
                                           PanelScreen{500, 1280, "English"},
                                           PanelScreen{768, 1024, "English"},
                                           PanelScreen{1280, 720, "English"},
                                           PanelScreen{720, 1280, "Chinese"}),
                         e2e::PanelScreenName);
