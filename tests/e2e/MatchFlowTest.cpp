// Whole-game flows of a level: entering from the story screen, winning, losing, the interstitial, the revive,
// the daily challenge's two boards, buying a booster and leaving, played by taps on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "engine/ads/AdsSdk.h"
#include "engine/ads/TestAdProvider.h"
#include "engine/ads/TestAdSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/platform/FileSystem.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/SceneFSMManager.h"
#include "game/match/ActivityScene.h"
#include "game/match/BoosterButton.h"
#include "game/match/BuyBoosterPanel.h"
#include "game/match/HowToPlayPanel.h"
#include "game/match/LosePanel.h"
#include "game/match/Tile.h"
#include "game/match/TileLevelInfo.h"
#include "game/match/TileMainUI.h"
#include "game/match/TileManager.h"
#include "game/match/TileMap.h"
#include "game/match/WinPanel.h"
#include "game/match/solver/BoardBot.h"
#include "game/player/CurrencyCount.h"
#include "game/player/PanelRewardItem.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/AdsManager.h"
#include "game/services/Analysis.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/GameHarness.h"

using namespace vorta;

namespace
{
// Null means that no T was found or that the one found is hidden. The tests read null as "this
// panel is closed", so a panel that stays in the scene while hidden is handled like a missing one.
template <class T> T* Active()
{
    T* found = orbis::SceneManager::Instance().FindFirstComponent<T>(false);
    return found != nullptr && found->GetSceneObject().IsActiveInHierarchy() ? found : nullptr;
}

// Each test gets a freshly booted game. The helpers advance it on the virtual clock and give every
// wait a limit. An ASSERT in a helper ends only that helper, so test bodies check the panels they
// get back before using them.
class MatchFlow : public ::testing::Test
{
protected:
    // Frames between two taps of the bot, a player's pace.
    static constexpr int TAP_FRAMES = 4;

    void SetUp() override
    {
        // The returning player's save skips the opening scene, which would otherwise lie over the
        // story screen and keep Ready from coming true.
        game = std::make_unique<orbis::testing::Harness>(e2e::ReturningPlayerOptions());
        ASSERT_TRUE(game->Booted());
        ASSERT_TRUE(game->RunUntil([this] { return Ready("FSM_Dress"); }, 10.0)) << "no story screen";
        // Today's daily reward panel has opened by itself already: coming back from a level opens nothing.
        Player().SetDailyWindowJumped(false);
    }
    // Destroys whichever game is current, including one that replaced the first in the middle of a
    // test.
    void TearDown() override { game.reset(); }

    // The state's name alone is not enough: the state change must be over, the transition stage
    // reached and input open, or a tap right after the wait could be lost.
    bool Ready(const std::string& state) const
    {
        const SceneFSMManager* fsm = SceneFSMManager::Instance();
        return fsm != nullptr && !fsm->IsChangingFSM() && fsm->GetTransitionStage() &&
               fsm->GetCurrentFSMName() == state && UIManager::IsUIClickable;
    }
    PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }
    // Looked up anew on each call; null when the loaded scenes hold no TileManager, so the polling
    // helpers check it first.
    TileManager* Manager() const { return orbis::SceneManager::Instance().FindFirstComponent<TileManager>(); }
    // Unlike Ready this names no state, so it serves main levels and both challenge boards. It
    // turns false as soon as the level is decided or a panel closes input.
    bool Playing() const
    {
        const TileManager* m = Manager();
        return m != nullptr && m->IsHolderCheckActive() && !m->IsGameEnd() && UIManager::IsUIClickable &&
               !SceneFSMManager::Instance()->IsChangingFSM();
    }
    // Taps by screen position, the way a finger does, not by calling the button's handler. The
    // tick lets the game take the tap in, so a check right after the call sees its first effects.
    void TapObject(const orbis::SceneObject& object)
    {
        const auto point = game->ScreenPointOf(object);
        ASSERT_TRUE(point.has_value()) << object.GetPath();
        orbis::Input::InjectTap(*point);
        game->Tick();
    }
    template <class T> void TapRef(const orbis::Ref<T>& ref)
    {
        // Checks the reference before it is followed, so an unwired button fails the test here and
        // does not crash it.
        ASSERT_NE(ref.Get(), nullptr);
        TapObject(ref->GetSceneObject());
    }
    // The level button of the story screen, as a player taps it.
    void EnterLevel(int savedIndex)
    {
        // The saved index counts from zero: 41 starts level 42. Setting it directly lets a test
        // start at any level without winning those before it.
        Player().GetLevelSave().CurrentIndex = savedIndex;
        // The button belongs to the story screen, so this helper must be called from there and not
        // from inside a level.
        CheerMainUI* story = Active<CheerMainUI>();
        ASSERT_NE(story, nullptr);
        TapRef(story->LevelButton);
        ASSERT_TRUE(game->RunUntil([this] { return Playing(); }, 20.0)) << "the level did not start";
    }
    // Plays the board with the bot, a tap every few frames, until no tile is left on it.
    void PlayBoardToWin()
    {
        solver::BoardBot bot;
        int frame = 0;
        ASSERT_TRUE(game->RunUntil(
            [&]
            {
                // Fetched again on each poll, since the level may end between two frames.
                TileManager* m = Manager();
                // Three cases share this branch. With no manager the result is false and the wait
                // goes on; with the game ended or the board empty it is true. A lost game ends the
                // wait as well, so callers then wait for the win panel to know the outcome.
                if (m == nullptr || m->IsGameEnd() || m->TileMap->GetTilesOnMatch().empty())
                {
                    return m != nullptr && (m->IsGameEnd() || m->TileMap->GetTilesOnMatch().empty());
                }
                // The counter comes last in the condition, so it moves only on frames where a tap
                // is possible. With TAP_FRAMES at 4 the bot taps on the 4th, 8th and 12th of
                // those, and frames with input closed do not count.
                if (UIManager::IsUIClickable && m->IsHolderCheckActive() && ++frame % TAP_FRAMES == 0)
                {
                    // The bot may find no tile to tap; the frame then passes without one.
                    if (Tile* tile = bot.ChooseTap(*m->TileMap))
                    {
                        // TapObject ticks the game itself, so a poll that taps advances the game
                        // one frame more than a poll that does not.
                        TapObject(tile->GetSceneObject());
                    }
                }
                return false;
            },
            300.0));
    }
    // Fills the holder with pictures that cannot clear.
    void PlayBoardToLoss()
    {
        int frame = 0;
        ASSERT_TRUE(game->RunUntil(
            [&]
            {
                TileManager* m = Manager();
                if (m == nullptr || m->IsGameEnd())
                {
                    // Only a loss satisfies the wait. Should the board be won by accident, this
                    // stays false until the time limit and the helper fails.
                    return m != nullptr && m->IsMatchGameLose;
                }
                // Waits for travelling tiles to land as well, so that the counts taken next
                // describe a holder at rest.
                if (!UIManager::IsUIClickable || m->IsTilesMove || ++frame % TAP_FRAMES != 0)
                {
                    return false;
                }
                // Counts the holder's tiles by picture. Looking up a picture that is not there
                // adds it with 0, which the choice below relies on.
                std::map<int, int> inHolder;
                for (const Tile* t : m->TileMap->GetTilesOnHolder())
                {
                    ++inHolder[t->SpriteIndex];
                }
                Tile* pick = nullptr;
                for (const auto& [layer, tiles] : m->TileMap->GetTilesOnMatch())
                {
                    for (Tile* t : tiles)
                    {
                        // A picture with two tiles in the holder is refused, as 2 % 3 is 2 and a
                        // third would clear them; 0 or 1 is allowed. Pictures not yet in the
                        // holder are preferred: the first allowed tile is taken, and a later one
                        // replaces it only if its count is 0. Singles and pairs thus fill the
                        // holder without a triple.
                        if (!t->IsCovered() && inHolder[t->SpriteIndex] % 3 != 2 &&
                            (pick == nullptr || inHolder[t->SpriteIndex] == 0))
                        {
                            pick = t;
                        }
                    }
                }
                // When every uncovered tile would complete a triple nothing is tapped, and the
                // wait runs on to its limit.
                if (pick != nullptr)
                {
                    TapObject(pick->GetSceneObject());
                }
                return false;
            },
            300.0));
    }
    template <class T> T* WaitPanel()
    {
        // Holds what the last poll saw. After a timeout it can be null, or a panel whose input
        // never opened.
        T* panel = nullptr;
        // EXPECT and not ASSERT, because a fatal assertion can only return from a void function
        // and this one returns the panel. Callers therefore check the result for null.
        EXPECT_TRUE(game->RunUntil(
            [&]
            {
                panel = Active<T>();
                return panel != nullptr && UIManager::IsUIClickable;
            },
            30.0));
        return panel;
    }

    // The parameters of every analytics event of that name sent so far (the test build has no log server,
    // so each event lands in the cache at once).
    static std::vector<std::vector<std::string>> Events(const std::string& name)
    {
        std::vector<std::vector<std::string>> found;
        for (const CachedLogData& log : Analysis::Instance()->GetCachedLogs())
        {
            if (log.eventType != name)
            {
                continue;
            }
            std::vector<std::string> params;
            // Reads param1, param2 and so on up to the first number missing. Index 0 of the result
            // is therefore param1, and the tests below index the fields from zero.
            for (int i = 1; const std::string* value = log.paramDict.Find("param" + std::to_string(i)); ++i)
            {
                params.push_back(*value);
            }
            // Events are kept in the order of the cache, so back() in the tests is the latest one
            // of that name.
            found.push_back(params);
        }
        return found;
    }
    void EnterChallenge()
    {
        // Joins for the start of the current day on the game's virtual clock, not the real date.
        Player().JoinActivity(
            static_cast<int>(PlayerDataManager::DayStart(static_cast<std::int64_t>(orbis::Time::UnixNow()))));
        // The day's boards must be known before the challenge is entered, so a missing
        // configuration stops here and not as a timeout of the wait below.
        ASSERT_NE(Player().GetCurrentLevelConfig(), nullptr);
        UIManager::Instance()->EnterActivity();
        ASSERT_TRUE(game->RunUntil([this] { return Playing(); }, 20.0)) << "the challenge did not start";
    }
    orbis::TestAdProvider& Ads()
    {
        return *dynamic_cast<orbis::TestAdProvider*>(orbis::AdsSdk::GetProvider());
    }
    // Waits for the rewarded video on screen to grant its reward, then closes it.
    void WatchVideo()
    {
        // Showing() is empty while no ad is on screen, so it is tested before its fields are read.
        // Both flags are awaited, as an ad that can be closed need not have granted its reward
        // yet.
        ASSERT_TRUE(game->RunUntil(
            [&] { return Ads().Showing() && Ads().Showing()->CanClose && Ads().Showing()->Rewarded; }, 60.0));
        ASSERT_TRUE(Ads().PressClose());
        // Gives the game two frames to react to the closed ad before the caller goes on.
        game->Tick(2);
    }

    // Plays the board with the bot until one tile is left on it and the holder rests: the next tap (or a
    // hint) decides the level.
    void PlayToTheLastTile()
    {
        solver::BoardBot bot;
        int frame = 0;
        ASSERT_TRUE(game->RunUntil(
            [&]
            {
                TileManager* m = Manager();
                if (m == nullptr || m->IsGameEnd())
                {
                    // An early end is not accepted: the helper must stop before the level is
                    // decided, so it waits here until the limit and fails.
                    return false;
                }
                // No more taps from here on. The last tile must stay on the board while the tiles
                // tapped before it come to rest.
                if (BoardTiles() <= 1)
                {
                    return !m->IsTilesMove && UIManager::IsUIClickable;
                }
                if (UIManager::IsUIClickable && m->IsHolderCheckActive() && ++frame % TAP_FRAMES == 0)
                {
                    if (Tile* tile = bot.ChooseTap(*m->TileMap))
                    {
                        TapObject(tile->GetSceneObject());
                    }
                }
                return false;
            },
            300.0));
        // The loop also stops at zero tiles, so the count is checked exactly: callers need a tile
        // left to decide the level with.
        ASSERT_EQ(BoardTiles(), 1u);
    }
    // Adds up the tiles of all layers, since a layer may be present with no tiles in it. It
    // follows Manager() unchecked, so it is for use inside a level only.
    std::size_t BoardTiles() const
    {
        std::size_t count = 0;
        for (const auto& [layer, tiles] : Manager()->TileMap->GetTilesOnMatch())
        {
            count += tiles.size();
        }
        return count;
    }
    // Takes the first tile of the first layer that has one, or null on an empty board. It is the
    // last tile only after PlayToTheLastTile has left a single one.
    Tile* LastBoardTile() const
    {
        for (const auto& [layer, tiles] : Manager()->TileMap->GetTilesOnMatch())
        {
            if (!tiles.empty())
            {
                return tiles.front();
            }
        }
        return nullptr;
    }
    // Null while another screen is the main UI, such as the story screen; use it only after a
    // level or the challenge has started.
    TileMainUI* Screen() const { return dynamic_cast<TileMainUI*>(UIManager::Instance()->GetSceneMainUI()); }
    void SetStock(InventoryItemType type, int count)
    {
        // The update takes a difference, not a new total: to get 2 from a stock of 3 it passes -1,
        // and a stock that already fits gets 0.
        Player().UpdateInventoryItem(type, count - Player().GetInventoryItem(type)->Count, "test");
    }
    // A new run of the game in which no ad ever fills, back on the story screen.
    void RestartWithoutAds()
    {
        // The old game is destroyed before the variable is set and the new one boots, so the two
        // never run at once.
        game.reset();
        ::setenv(orbis::TestAdSettings::ENVIRONMENT_VARIABLE, "fill=0", 1);
        // The variable is set only around this construction and removed right after it, so games
        // booted by later tests have their ads back.
        game = std::make_unique<orbis::testing::Harness>(e2e::ReturningPlayerOptions());
        ::unsetenv(orbis::TestAdSettings::ENVIRONMENT_VARIABLE);
        ASSERT_TRUE(game->RunUntil([this] { return Ready("FSM_Dress"); }, 10.0));
    }

    // A pointer, so that a test can end the game and boot another one in its place.
    std::unique_ptr<orbis::testing::Harness> game;
};
} // namespace

TEST_F(MatchFlow, TheSavedLevelIsResumed)
{
    // Pairs of the saved zero-based index and the level number it must start: 0 gives level 1, 41
    // gives level 42.
    for (const auto& [saved, level] : {std::pair{0, 1}, std::pair{41, 42}})
    {
        EnterLevel(saved);
        TileManager* m = Manager();
        EXPECT_EQ(m->CurrentLevelInfo->LevelID, level);
        EXPECT_EQ(Player().GetLevelSave().CurrentIndex, level - 1);
        const auto* screen = dynamic_cast<TileMainUI*>(UIManager::Instance()->GetSceneMainUI());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->LevelNumber->GetNumber(), level);
        // Each entry takes one life and leaving through OnExit returns none, so the counts are 5 -
        // 1 = 4 and then 5 - 2 = 3.
        EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 5 - (saved == 0 ? 1 : 2))
            << "entering takes a life";
        // Leaves directly, without the exit confirmation, to be back on the story screen for the
        // next pair.
        m->OnExit();
        ASSERT_TRUE(game->RunUntil([this] { return Ready("FSM_Dress"); }, 20.0));
    }
}

TEST_F(MatchFlow, WinningLevel42PaysRecordsAndNextStartsLevel43WithoutALife)
{
    EnterLevel(41);
    // Read after the entry has taken its life; the check after Next compares with this lower
    // count.
    const int lives = Player().GetCurrency(CurrencyType::Life);
    PlayBoardToWin();
    WinPanel* panel = WaitPanel<WinPanel>();
    ASSERT_NE(panel, nullptr);
    // The player starts with neither gems nor coins, so these totals are exactly the rewards of
    // one level.
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), 50);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 200);
    // The win moves the saved index from 41 to 42, which stands for level 43. Next must not move
    // it again, as checked further down.
    EXPECT_EQ(Player().GetLevelSave().CurrentIndex, 42);
    EXPECT_EQ(Player().GetLevelSave().FailedCount, 0);
    EXPECT_EQ(Manager()->LastLevel, 43);
    // The bar shows the amounts from before the reward, and the reward tiles show gems then coins.
    EXPECT_EQ(panel->CurrencyCount->GetCurrencyAmount(CurrencyType::Gem), 0);
    EXPECT_EQ(panel->CurrencyCount->GetCurrencyAmount(CurrencyType::Coin), 0);
    ASSERT_EQ(panel->GetDisplayItems().size(), 2u);
    EXPECT_EQ(panel->GetDisplayItems()[0]->CurrencyType, CurrencyType::Gem);
    EXPECT_EQ(panel->GetDisplayItems()[1]->CurrencyType, CurrencyType::Coin);
    TapRef(panel->NextButton);
    ASSERT_TRUE(game->RunUntil([this] { return Playing(); }, 20.0));
    // The panel showed 0 when it opened, although the coins were already paid; by the time the
    // next level runs its bar has caught up.
    EXPECT_EQ(panel->CurrencyCount->GetCurrencyAmount(CurrencyType::Coin), 200) << "the bar counted up";
    EXPECT_EQ(Manager()->CurrentLevelInfo->LevelID, 43);
    EXPECT_EQ(Player().GetLevelSave().CurrentIndex, 42);
    // Equal to the count taken inside level 42, so going on with Next has cost no further life
    // overall.
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), lives) << "Next takes no life";
    EXPECT_TRUE(game->Log().Contains("Next_Win"));
}

TEST_F(MatchFlow, AfterWinningLevel120TheIndexStaysAndLevel120IsReplayedWithANote)
{
    const std::string allWon =
        "You have won all 120 levels! Play the last one again while new levels are on their way.";
    // Index 119 is level 120, the last one, so the note about having won everything must not
    // appear yet.
    EnterLevel(119);
    EXPECT_FALSE(game->Log().Contains("levels are won")) << "level 120 itself is played as usual";
    PlayBoardToWin();
    WinPanel* panel = WaitPanel<WinPanel>();
    ASSERT_NE(panel, nullptr);
    // The index now stands one past the last level. It stays at 120 while the level played is held
    // at 120, so winning the replay or leaving it cannot lower the progress.
    EXPECT_EQ(Player().GetLevelSave().CurrentIndex, 120);
    TapRef(panel->NextButton);
    ASSERT_TRUE(game->RunUntil([this] { return Playing(); }, 20.0));
    EXPECT_EQ(Manager()->CurrentLevelInfo->LevelID, 120);
    EXPECT_EQ(Player().GetLevelSave().CurrentIndex, 120) << "the saved index never goes back";
    // The note is checked a couple of frames after the level starts, to give it time to appear.
    game->Tick(2);
    EXPECT_EQ(UIManager::Instance()->PopMessageText->GetText(), allWon);
    EXPECT_TRUE(game->Log().Contains("All 120 levels are won; level 120 is played again"));

    // Back on the story screen the level button offers level 120, and plays it again.
    Manager()->OnExit();
    ASSERT_TRUE(game->RunUntil([this] { return Ready("FSM_Dress"); }, 20.0));
    EXPECT_EQ(Active<CheerMainUI>()->LevelNumber->GetNumber(), 120);
    // Enters with the index at 120, a value that has no level of its own, and must get level 120
    // again.
    EnterLevel(120);
    EXPECT_EQ(Manager()->CurrentLevelInfo->LevelID, 120);
    EXPECT_EQ(Player().GetLevelSave().CurrentIndex, 120);
    // Checks the file as well as memory, since the next start of the game goes by the file.
    const auto save = orbis::Json::Parse(*orbis::FileSystem::ReadFile(game->DataDir() + "/ps"));
    EXPECT_EQ(save["LevelSave"]["CurrentIndex"], 120);
}

TEST_F(MatchFlow, AMainLevelWithAnErrorIsNotPlayedAndTheStoryScreenComesBackWithANote)
{
    // Level 3's file made broken on disk: every cell is there, but its group cannot be dealt in triples.
    TileLevelInfo::ResetCacheForTests();
    // Four cells share the one group, and 4 is 3 + 1: one tile would be left without a triple. The
    // cache is cleared first so that level 3 is read from this text and not from an earlier load.
    orbis::Resources::SetOverride(
        "LevelInfo/3", R"({"ConfigType":2,"LevelID":3,"Width":8,"Height":4,"Cells":[)"
                       R"({"X":0,"Y":0,"Z":0,"Ele":1},{"X":2,"Y":0,"Z":0,"Ele":1},{"X":4,"Y":0,"Z":0,"Ele":1},)"
                       R"({"X":6,"Y":0,"Z":0,"Ele":1}],"Eles":[{"GroupID":1,"Items":[{"ID":0,"Ratio":1}]}]})");
    Player().GetLevelSave().CurrentIndex = 2;
    // Taps the button directly. EnterLevel would wait for a playable board, which this level must
    // not reach.
    TapRef(Active<CheerMainUI>()->LevelButton);
    ASSERT_TRUE(game->RunUntil(
        [this]
        {
            // The story screen is still ready at the moment of the tap, so Ready alone could end
            // the wait at once. The previous state shows that the level was entered and left
            // again.
            return Ready("FSM_Dress") && SceneFSMManager::Instance()->GetPreviousFSM() ==
                                             SceneFSMManager::Instance()->GetFSMByName("FSM_TileMatch");
        },
        20.0));
    // Both the override and the cached level are dropped, or the broken level 3 could reach tests
    // that run later in the same process.
    orbis::Resources::ClearOverrides();
    TileLevelInfo::ResetCacheForTests();
    EXPECT_TRUE(game->Log().Contains("tempTileDatas.Count is not 3's times : 1"));
    EXPECT_TRUE(game->Log().Contains("TileManager: the file of level 3 has an error; it is not played"));
    EXPECT_FALSE(game->Log().Contains("MatchGame Launched")) << "no tile of it could be tapped";
    EXPECT_TRUE(Events("levelFail").empty()) << "a level that was never played is not lost";
    EXPECT_EQ(Player().GetLevelSave().FailedCount, 0);
    game->Tick(2);
    EXPECT_EQ(UIManager::Instance()->PopMessageText->GetText(),
              "This level cannot be played right now. Please try again later.");
}

TEST_F(MatchFlow, LeavingThroughTheWinPanelGivesTheLifeBack)
{
    EnterLevel(0);
    ASSERT_EQ(Player().GetCurrency(CurrencyType::Life), 4);
    PlayBoardToWin();
    WinPanel* panel = WaitPanel<WinPanel>();
    ASSERT_NE(panel, nullptr);
    // Taps the panel itself and not Next, which leads back to the story screen.
    TapRef(panel->ClickReactive);
    ASSERT_TRUE(game->RunUntil([this] { return Ready("FSM_Dress"); }, 20.0));
    // One life went at the entry, 5 to 4, and the win gives it back.
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 5);
    EXPECT_TRUE(game->Log().Contains("Exit_Win"));
    EXPECT_EQ(Player().GetLevelSave().CurrentIndex, 1);
}

TEST_F(MatchFlow, AWonLevelGivesItsLifeBackInTheWriteOfItsRewardsBeforeThePanelIsLeft)
{
    EnterLevel(0);
    ASSERT_EQ(Player().GetCurrency(CurrencyType::Life), 4);
    PlayBoardToWin();
    // Nothing on the panel is tapped: the save has to be complete while it is still open.
    ASSERT_NE(WaitPanel<WinPanel>(), nullptr);
    // The game may be closed on the panel now: the save already holds the life, the rewards and the next level.
    const auto save = orbis::Json::Parse(*orbis::FileSystem::ReadFile(game->DataDir() + "/ps"));
    // In the order life, coins, gems: the life is back at 5, with the level's 200 coins and 50
    // gems. Comparing the whole array makes sure the three are in the same write.
    EXPECT_EQ(save["CurrencyData"], orbis::JsonTree::parse("[5,200,50]"));
    EXPECT_EQ(save["LevelSave"]["CurrentIndex"], 1);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 5);
}

TEST_F(MatchFlow, ABoughtBoosterAndItsPriceReachTheSaveTogether)
{
    Player().UpdateCurrency(CurrencyType::Gem, 100, "test");
    // Passing the negative of the current count brings the stock to zero, so the tap on the hint
    // has to open the buy panel.
    Player().UpdateInventoryItem(InventoryItemType::Hint,
                                 -Player().GetInventoryItem(InventoryItemType::Hint)->Count, "test");
    EnterLevel(0);
    auto* screen = dynamic_cast<TileMainUI*>(UIManager::Instance()->GetSceneMainUI());
    TapRef(screen->HintButton->Booster);
    BuyBoosterPanel* buy = WaitPanel<BuyBoosterPanel>();
    ASSERT_NE(buy, nullptr);
    TapRef(buy->BuyButton);
    const std::string path = game->DataDir() + "/ps";
    // Polls the file, not the player in memory, until the price is off: 100 - 40 = 60 gems.
    ASSERT_TRUE(game->RunUntil([&] { return orbis::Json::Parse(*orbis::FileSystem::ReadFile(path))["CurrencyData"][2] == 60; },
                               10.0));
    // Read in the very state that first shows the lower balance. If the booster were saved in a
    // later write, the count would still be 0 here.
    EXPECT_EQ(orbis::Json::Parse(*orbis::FileSystem::ReadFile(path))["InventoryItems"]["Hint"]["Count"], 1)
        << "the price was saved without the booster";
}

TEST_F(MatchFlow, LosingLevel42TwiceKeepsTheLevelAndCountsBothLosses)
{
    for (int attempt = 1; attempt <= 2; ++attempt)
    {
        // The same index both times: a loss must not move the player on, and the second loss has
        // to add to the first.
        EnterLevel(41);
        PlayBoardToLoss();
        LosePanel* panel = WaitPanel<LosePanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->IsLose);
        EXPECT_EQ(Player().GetLevelSave().FailedCount, attempt);
        // Read after the loss but before the exit, so the check below shows that leaving a lost
        // level returns no life.
        const int lives = Player().GetCurrency(CurrencyType::Life);
        TapRef(panel->ExitButton);
        ASSERT_TRUE(game->RunUntil([this] { return Ready("FSM_Dress"); }, 20.0));
        EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), lives) << "a lost level keeps its life";
    }
    EXPECT_EQ(Player().GetLevelSave().CurrentIndex, 41);
    EXPECT_EQ(Player().GetLevelSave().FailedCount, 2);
}

TEST_F(MatchFlow, ARevivePlayedByVideoIsFreeAndSendsThreeHolderTilesBack)
{
    EnterLevel(41);
    PlayBoardToLoss();
    LosePanel* panel = WaitPanel<LosePanel>();
    ASSERT_NE(panel, nullptr);
    // The panel offers the video revive only once a video has loaded, so the tap on the button
    // must wait for it.
    ASSERT_TRUE(game->RunUntil([] { return AdsManager::Instance()->IsReawardAdsReady(); }, 30.0));
    // One more frame, so that the panel can change its text after the ad has become ready.
    game->Tick();
    EXPECT_TRUE(panel->PlayOnText_Ads->IsActiveSelf()) << "the video revive text shows once a video is ready";
    EXPECT_FALSE(panel->PlayOnText_Fail->IsActiveSelf());
    const int gems = Player().GetCurrency(CurrencyType::Gem);
    // All tiles are counted before the revive. The same number afterwards shows that tiles were
    // moved and none was removed.
    const std::size_t board = Manager()->TileMap->GetAllTiles().size();
    TapRef(panel->PlayOnButton);
    auto* provider = dynamic_cast<orbis::TestAdProvider*>(orbis::AdsSdk::GetProvider());
    ASSERT_NE(provider, nullptr);
    ASSERT_TRUE(game->RunUntil(
        [&] { return provider->Showing() && provider->Showing()->CanClose && provider->Showing()->Rewarded; },
        60.0));
    ASSERT_TRUE(provider->PressClose());
    ASSERT_TRUE(game->RunUntil([this] { return Playing(); }, 20.0));
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), gems) << "the video revive costs nothing";
    EXPECT_EQ(Manager()->ReviveCount, 1);
    // The holder was full with 7 tiles and 3 went back, which leaves 4.
    EXPECT_EQ(Manager()->TileMap->GetTilesOnHolder().size(), 4u) << "three of seven holder tiles went back";
    EXPECT_EQ(Manager()->TileMap->GetAllTiles().size(), board);
}

TEST_F(MatchFlow, WithTheInterstitialDueTheWinPanelOpensOnlyAfterTheAdCloses)
{
    // Moves the registration an hour into the past, so that the player does not count as brand new
    // when the interstitial is considered.
    Player().GetPlayerData().RegistTime = orbis::DateTime::FromUnixSeconds(orbis::Time::UnixNow() - 3600.0);
    // Runs one second past the interval, so the ad is due with no doubt about the exact frame.
    game->RunFor(AdsManager::FIRST_DAILY_INTERVAL + 1.0);
    ASSERT_TRUE(AdsManager::Instance()->IsInterstialAdsReady());
    EnterLevel(0);
    PlayBoardToWin();
    auto* provider = dynamic_cast<orbis::TestAdProvider*>(orbis::AdsSdk::GetProvider());
    ASSERT_NE(provider, nullptr);
    ASSERT_TRUE(game->RunUntil([&] { return provider->Showing().has_value(); }, 5.0)) << "no interstitial";
    // Makes sure that it is the interstitial, as a rewarded video goes through the same provider.
    EXPECT_EQ(provider->Showing()->Format, orbis::AdFormat::Interstitial);
    // Gives a panel that did not wait a full second to appear behind the ad.
    game->RunFor(1.0);
    EXPECT_EQ(Active<WinPanel>(), nullptr) << "the win panel waits for the ad";
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 0) << "nothing is paid before the ad closes";
    ASSERT_TRUE(game->RunUntil([&] { return provider->Showing() && provider->Showing()->CanClose; }, 60.0));
    ASSERT_TRUE(provider->PressClose());
    ASSERT_NE(WaitPanel<WinPanel>(), nullptr);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 200);
}

TEST_F(MatchFlow, WithoutTheInterstitialTheWinPanelOpensHalfASecondAfterTheBoardRests)
{
    EnterLevel(0);
    PlayBoardToWin();
    // Stops a tenth of a second short of the delay: at half a second that is after 0.4 s. The
    // panel must still be closed here, and the wait that follows must then see it open.
    game->RunFor(TileManager::RESULT_DELAY - 0.1);
    EXPECT_EQ(Active<WinPanel>(), nullptr);
    ASSERT_NE(WaitPanel<WinPanel>(), nullptr);
}

TEST_F(MatchFlow, TheDailyChallengePlaysTwoBoardsWithTheTipBetweenAndPaysNothing)
{
    Player().JoinActivity(
        static_cast<int>(PlayerDataManager::DayStart(static_cast<std::int64_t>(orbis::Time::UnixNow()))));
    ASSERT_NE(Player().GetCurrentLevelConfig(), nullptr);
    // Read before the challenge is entered, so the comparison at the end covers both entering and
    // leaving it.
    const int lives = Player().GetCurrency(CurrencyType::Life);
    UIManager::Instance()->EnterActivity();
    ASSERT_TRUE(game->RunUntil([this] { return Playing(); }, 20.0));
    // This pointer is used for both boards: the second is played by the same manager, with no
    // scene loaded in between.
    TileManager* m = Manager();
    ASSERT_TRUE(m->IsActivity());
    ASSERT_EQ(m->GetActivityLevels().size(), 2u);
    EXPECT_TRUE(m->IsPlayingLevel1);
    PlayBoardToWin();
    ActivityScene* scene = orbis::SceneManager::Instance().FindFirstComponent<ActivityScene>();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(game->RunUntil([&] { return scene->IsTipShown(); }, 10.0)) << "no tip between the boards";
    // Stops 0.2 s before the tip's time is over, so a tip that closed early would be noticed.
    game->RunFor(TileManager::ACTIVITY_TIP_SECONDS - 0.2);
    EXPECT_TRUE(scene->IsTipShown());
    ASSERT_TRUE(game->RunUntil([this] { return Playing(); }, 20.0));
    EXPECT_FALSE(scene->IsTipShown());
    EXPECT_FALSE(m->IsPlayingLevel1);
    // Compares with the second entry of the day's list, so replaying the first board would not
    // pass.
    EXPECT_EQ(m->CurrentLevelInfo, m->GetActivityLevels()[1]);
    PlayBoardToWin();
    WinPanel* panel = WaitPanel<WinPanel>();
    ASSERT_NE(panel, nullptr);
    // Passing both boards closes the challenge for the day; a loss leaves it open, as the revive
    // test below shows.
    EXPECT_FALSE(Player().CanJoinActivity()) << "the day is passed";
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 0);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), 0);
    // The challenge has no next level to go to, so the win tip takes the place of the Next button.
    EXPECT_FALSE(panel->NextButton->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(panel->ActivityWinTip->GetSceneObject().IsActiveSelf());
    TapRef(panel->ClickReactive);
    ASSERT_TRUE(game->RunUntil([this] { return Ready("FSM_Dress"); }, 20.0));
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), lives)
        << "the challenge neither takes nor gives a life";
}

TEST_F(MatchFlow, ABoosterAtZeroOpensTheBuyPanelAndTheBoughtOneIsUsedOnTheNextTap)
{
    Player().UpdateCurrency(CurrencyType::Gem, 100, "test");
    Player().UpdateInventoryItem(InventoryItemType::Hint,
                                 -Player().GetInventoryItem(InventoryItemType::Hint)->Count, "test");
    EnterLevel(0);
    auto* screen = dynamic_cast<TileMainUI*>(UIManager::Instance()->GetSceneMainUI());
    BoosterButton* hint = screen->HintButton.Get();
    // The price and the amount take turns: at zero only the price shows, and after the purchase
    // the amount is back.
    EXPECT_TRUE(hint->Cost->GetSceneObject().IsActiveSelf()) << "with none left the price shows";
    EXPECT_FALSE(hint->Amount->GetSceneObject().IsActiveSelf());
    TapRef(hint->Booster);
    BuyBoosterPanel* buy = WaitPanel<BuyBoosterPanel>();
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(buy->ToBuyConsumable.has_value());
    EXPECT_EQ(buy->ToBuyConsumable->ID, "Item_0001_01");
    TapRef(buy->BuyButton);
    ASSERT_TRUE(game->RunUntil([&] { return Active<BuyBoosterPanel>() == nullptr && Playing(); }, 10.0));
    // 100 gems less the hint's price of 40.
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), 60);
    EXPECT_EQ(Player().GetInventoryItem(InventoryItemType::Hint)->Count, 1);
    EXPECT_TRUE(hint->Amount->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(hint->Amount->GetNumber(), 1);
    EXPECT_TRUE(Manager()->TileMap->GetTilesOnHolder().empty()) << "a bought booster is not used at once";
    TapRef(hint->Booster);
    game->Tick(2);
    // The hint sends three tiles to the holder. The check comes two frames after the tap, while
    // they are still there and not yet cleared.
    EXPECT_EQ(Manager()->TileMap->GetTilesOnHolder().size(), 3u);
    EXPECT_EQ(Player().GetInventoryItem(InventoryItemType::Hint)->Count, 0);
    EXPECT_EQ(Manager()->SetInMatchUsedBoosterStr().second, "Hint:1");
}

TEST_F(MatchFlow, TheExitConfirmationGoesOnForFreeOrLeavesWithLevelQuit)
{
    EnterLevel(0);
    auto* screen = dynamic_cast<TileMainUI*>(UIManager::Instance()->GetSceneMainUI());
    // The menu is unfolded first, as Home is tapped from it. It stays open after the panel closes,
    // so the second tap on Home below needs no new unfolding.
    TapRef(screen->SettingFoldButton);
    EXPECT_TRUE(screen->IsSettingOpen());
    TapRef(screen->HomeButton);
    LosePanel* panel = WaitPanel<LosePanel>();
    ASSERT_NE(panel, nullptr);
    // The same panel class serves a lost level and the exit confirmation; IsLose tells them apart,
    // and the title shown follows it.
    EXPECT_FALSE(panel->IsLose);
    EXPECT_TRUE(panel->Title_Exit->IsActiveSelf());
    EXPECT_FALSE(panel->Title_Fail->IsActiveSelf());
    const int gems = Player().GetCurrency(CurrencyType::Gem);
    TapRef(panel->PlayOnButton);
    ASSERT_TRUE(game->RunUntil([this] { return Playing() && Active<LosePanel>() == nullptr; }, 10.0));
    // On a running level the play-on button just closes the panel; only after a loss does it cost
    // a video or gems.
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), gems);
    TapRef(screen->HomeButton);
    panel = WaitPanel<LosePanel>();
    ASSERT_NE(panel, nullptr);
    TapRef(panel->ExitButton);
    ASSERT_TRUE(game->RunUntil([this] { return Ready("FSM_Dress"); }, 20.0));
    // Leaving is not winning: level 1 is offered again.
    EXPECT_EQ(Player().GetLevelSave().CurrentIndex, 0);
}

TEST_F(MatchFlow, BoosterButtonsShowTheStockOrWithNoneLeftThePrice)
{
    // The stock is set as a difference: 3 less what is there. The undo then shows an amount while
    // the shuffle, brought to zero, shows its price.
    Player().UpdateInventoryItem(InventoryItemType::Undo,
                                 3 - Player().GetInventoryItem(InventoryItemType::Undo)->Count, "test");
    Player().UpdateInventoryItem(InventoryItemType::Shuffle,
                                 -Player().GetInventoryItem(InventoryItemType::Shuffle)->Count, "test");
    EnterLevel(0);
    auto* screen = dynamic_cast<TileMainUI*>(UIManager::Instance()->GetSceneMainUI());
    const BoosterButton* undo = screen->UndoButton.Get();
    EXPECT_TRUE(undo->Amount->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(undo->Amount->GetNumber(), 3);
    EXPECT_FALSE(undo->Cost->GetSceneObject().IsActiveSelf());
    const BoosterButton* shuffle = screen->ShuffleButton.Get();
    EXPECT_TRUE(shuffle->Cost->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(shuffle->Cost->GetNumber(), 50) << "the shuffle's configured price";
    EXPECT_FALSE(shuffle->Amount->GetSceneObject().IsActiveSelf());
    // An undo with an empty holder does nothing and costs nothing.
    TapRef(undo->Booster);
    game->Tick(2);
    EXPECT_EQ(Player().GetInventoryItem(InventoryItemType::Undo)->Count, 3);
    // A booster with nothing to do must not leave input closed, or the level could not be played
    // on.
    EXPECT_TRUE(UIManager::IsUIClickable);
}

TEST_F(MatchFlow, AChallengeBoosterIsUnlockedByAVideoAndThenUsedOnce)
{
    EnterChallenge();
    auto* screen = dynamic_cast<TileMainUI*>(UIManager::Instance()->GetSceneMainUI());
    BoosterButton* hint = screen->HintButton.Get();
    ASSERT_TRUE(hint->IsActivity());
    EXPECT_TRUE(hint->AdsRoot->IsActiveSelf());
    EXPECT_FALSE(hint->NormalRoot->IsActiveSelf());
    // Without a loaded video the tap would show only a note and no panel, as the next test checks.
    ASSERT_TRUE(game->RunUntil([] { return AdsManager::Instance()->IsReawardAdsReady(); }, 30.0));
    TapRef(hint->Booster);
    BuyBoosterPanel* buy = WaitPanel<BuyBoosterPanel>();
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(buy->BuyButton->GetSceneObject().IsActiveSelf()) << "the challenge's boosters are not sold";
    const int gems = Player().GetCurrency(CurrencyType::Gem);
    TapRef(buy->AdGetButton);
    WatchVideo();
    ASSERT_TRUE(game->RunUntil(
        [&] { return Active<BuyBoosterPanel>() == nullptr && UIManager::IsUIClickable; }, 10.0));
    // The unlocked use is counted on the button itself and not in the player's stock, so it
    // belongs to this challenge alone.
    EXPECT_EQ(hint->GetFakeNumber(), 1);
    EXPECT_TRUE(hint->FakeCount->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(hint->FakeCount->GetNumber(), 1);
    EXPECT_FALSE(hint->AdsMark->IsActiveSelf());
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), gems);
    EXPECT_EQ(
        Events("consumableGet").back(),
        (std::vector<std::string>{"", "100002", "InGameBooster", "Item_0001_01_1", "activity", "0", "1"}));
    // Unlocking does not use the hint; that takes a second tap, just as with a bought one.
    EXPECT_TRUE(Manager()->TileMap->GetTilesOnHolder().empty());
    TapRef(hint->Booster);
    game->Tick(2);
    EXPECT_EQ(Manager()->TileMap->GetTilesOnHolder().size(), 3u) << "the unlocked hint is used";
    // After its single use the button is greyed and disabled, so a second video cannot unlock it
    // again.
    EXPECT_TRUE(hint->IsUsedUp());
    EXPECT_FALSE(hint->Booster->IsEnabled()) << "one use per challenge day";
    EXPECT_TRUE(hint->Icon->IsGrey());
    EXPECT_EQ(Manager()->SetInMatchUsedBoosterStr().second, "Hint:1");
}

TEST_F(MatchFlow, AChallengeBoosterWithoutAVideoOnlyShowsTheNote)
{
    // A new run of the game in which no ad ever fills.
    game.reset();
    ::setenv(orbis::TestAdSettings::ENVIRONMENT_VARIABLE, "fill=0", 1);
    game = std::make_unique<orbis::testing::Harness>(e2e::ReturningPlayerOptions());
    ::unsetenv(orbis::TestAdSettings::ENVIRONMENT_VARIABLE);
    ASSERT_TRUE(game->RunUntil([this] { return Ready("FSM_Dress"); }, 10.0));
    EnterChallenge();
    // Time for ad requests to be made and come back empty before the state without a video is
    // checked.
    game->RunFor(2.0);
    ASSERT_FALSE(AdsManager::Instance()->IsReawardAdsReady());
    auto* screen = dynamic_cast<TileMainUI*>(UIManager::Instance()->GetSceneMainUI());
    BoosterButton* shuffle = screen->ShuffleButton.Get();
    EXPECT_TRUE(shuffle->Icon->IsGrey()) << "greyed while no video is loaded";
    TapRef(shuffle->Booster);
    game->Tick(3);
    // The note takes the place of the panel, whose only offer in the challenge would be the video.
    EXPECT_EQ(Active<BuyBoosterPanel>(), nullptr);
    EXPECT_EQ(UIManager::Instance()->PopMessageText->GetText(),
              "No video is available right now. Please try again later.");
}

TEST_F(MatchFlow, TheChallengeOffersThreeVideoRevivesAndNoFourth)
{
    EnterChallenge();
    // The bound is inclusive, so the loop makes one pass more than there are revives. With a
    // maximum of 3 it loses the board four times, and the counter reads (0/3), (1/3), (2/3) and
    // (3/3).
    for (int revive = 0; revive <= TileManager::MAX_ACTIVITY_RESUMECOUNT; ++revive)
    {
        PlayBoardToLoss();
        LosePanel* panel = WaitPanel<LosePanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->PlayOnButton->GetSceneObject().IsActiveSelf());
        EXPECT_FALSE(panel->CloseButton->GetSceneObject().IsActiveSelf()) << "no way back onto a lost board";
        EXPECT_TRUE(panel->PlayOnActivityButton->GetSceneObject().IsActiveSelf());
        EXPECT_EQ(panel->PlayOnCount->GetText(), "(" + std::to_string(revive) + "/" +
                                                     std::to_string(TileManager::MAX_ACTIVITY_RESUMECOUNT) +
                                                     ")");
        // On the last pass the button is still visible but disabled, and the loop ends without a
        // revive.
        if (revive == TileManager::MAX_ACTIVITY_RESUMECOUNT)
        {
            EXPECT_FALSE(panel->PlayOnActivityButton->IsEnabled()) << "the fourth revive is not offered";
            break;
        }
        ASSERT_TRUE(game->RunUntil([] { return AdsManager::Instance()->IsReawardAdsReady(); }, 30.0));
        TapRef(panel->PlayOnActivityButton);
        WatchVideo();
        ASSERT_TRUE(game->RunUntil([this] { return Playing(); }, 20.0));
        // Both counters move together: the challenge's own count, which sets the limit, and the
        // count of revives.
        EXPECT_EQ(Manager()->GetFakeResumeCount(), revive + 1);
        EXPECT_EQ(Manager()->ReviveCount, revive + 1);
    }
    EXPECT_TRUE(Player().CanJoinActivity()) << "a lost challenge can be tried again the same day";
}

TEST_F(MatchFlow, AChallengeWithAMissingBoardIsLeftAtOnceWithANote)
{
    Player().JoinActivity(
        static_cast<int>(PlayerDataManager::DayStart(static_cast<std::int64_t>(orbis::Time::UnixNow()))));
    auto& days = *Player().GetPlayerData().DailyLevels;
    // Changed after joining, which picks the day's entry, and before entering, which loads the
    // boards. Only the second board is missing, so the challenge must be refused before the first
    // is played.
    days[static_cast<std::size_t>(Player().GetPlayerData().DailyLevelIndex)].Level2 = 99999;
    UIManager::Instance()->EnterActivity();
    ASSERT_TRUE(game->RunUntil(
        [this]
        {
            // As with the broken level, the previous state proves that the challenge was entered
            // and left; the story screen alone was ready before.
            return Ready("FSM_Dress") && SceneFSMManager::Instance()->GetPreviousFSM() ==
                                             SceneFSMManager::Instance()->GetFSMByName("FSM_Activity");
        },
        20.0));
    EXPECT_TRUE(game->Log().Contains("daily challenge board LevelInfo1/99999 is missing"));
    game->Tick(2);
    EXPECT_EQ(UIManager::Instance()->PopMessageText->GetText(),
              "Today's challenge is not available right now. Please try again later.");
}

TEST_F(MatchFlow, TheExitConfirmationsLeaveSendsLevelQuitWithTheBoosterTexts)
{
    EnterLevel(0);
    auto* screen = dynamic_cast<TileMainUI*>(UIManager::Instance()->GetSceneMainUI());
    TapRef(screen->HintButton->Booster);
    game->Tick(2);
    // The hint's tiles must have come to rest, so that Home finds a level that is neither decided
    // nor in motion.
    ASSERT_TRUE(game->RunUntil([this] { return Playing() && !Manager()->IsTilesMove; }, 10.0));
    TapRef(screen->SettingFoldButton);
    TapRef(screen->HomeButton);
    LosePanel* panel = WaitPanel<LosePanel>();
    ASSERT_NE(panel, nullptr);
    TapRef(panel->ExitButton);
    ASSERT_TRUE(game->RunUntil([this] { return Ready("FSM_Dress"); }, 20.0));
    const auto quits = Events("LevelQuit");
    // Exactly one event: the confirmation and the leaving together must not report the quit twice.
    ASSERT_EQ(quits.size(), 1u);
    // The size is checked first, as the lines below read up to index 4.
    ASSERT_GE(quits[0].size(), 5u);
    EXPECT_EQ(quits[0][0], "1");
    EXPECT_EQ(quits[0][2], "0") << "no revive";
    EXPECT_EQ(quits[0][3], "1");
    // One booster used in total, and the text names it with its count; the field before it holds
    // that total.
    EXPECT_EQ(quits[0][4], "Hint:1");
}

TEST_F(MatchFlow, TheHowToPlayPanelExplainsAndItsPlayButtonEntersALevelForALife)
{
    UIManager::Instance()->SetAndShowHowToPlayPanel(true);
    HowToPlayPanel* panel = WaitPanel<HowToPlayPanel>();
    ASSERT_NE(panel, nullptr);
    const auto* rules = panel->GetSceneObject().Find("ScaleRoot/Rules");
    ASSERT_NE(rules, nullptr);
    EXPECT_NE(rules->GetComponent<orbis::Text>()->GetText().find("Three tiles with the same picture"),
              std::string::npos);
    // Read while the panel is open, so that the one life missing later is the one its play button
    // took.
    const int lives = Player().GetCurrency(CurrencyType::Life);
    TapRef(panel->GoPlayButton);
    ASSERT_TRUE(game->RunUntil([this] { return Playing(); }, 20.0));
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), lives - 1);
}

TEST_F(MatchFlow, HomeAfterTheWinningTapWaitsForTheResultAndNoPanelOutlivesItsLevel)
{
    EnterLevel(0);
    // The menu is opened before the deciding tap. Home can then be tapped right after it, while
    // the last tile is still on its way.
    TapRef(Screen()->SettingFoldButton);
    PlayToTheLastTile();
    Tile* last = LastBoardTile();
    ASSERT_NE(last, nullptr);
    // This tap decides the level, but the win panel comes later; the time between the two is what
    // this test is about.
    TapObject(last->GetSceneObject());
    // The holder has not rested yet: Home comes too late to leave this level.
    TapRef(Screen()->HomeButton);
    game->Tick(2);
    EXPECT_EQ(Active<LosePanel>(), nullptr) << "no exit confirmation once the level is decided";
    WinPanel* win = WaitPanel<WinPanel>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Active<LosePanel>(), nullptr);
    TapRef(win->NextButton);
    ASSERT_TRUE(game->RunUntil([this] { return Playing(); }, 20.0));
    EXPECT_EQ(Player().GetLevelSave().CurrentIndex, 1);
    // A confirmation held back until after the result would show up over the next level, so it is
    // looked for again here.
    EXPECT_EQ(Active<LosePanel>(), nullptr) << "the next level starts without a panel of the last";
    EXPECT_EQ(Active<WinPanel>(), nullptr);
}

TEST_F(MatchFlow, AHintThatEndsTheLevelKeepsInputClosedUntilTheResultShows)
{
    SetStock(InventoryItemType::Hint, 2);
    EnterLevel(0);
    PlayToTheLastTile();
    TapRef(Screen()->HintButton->Booster);
    // The hint has emptied the board within the frame of its tap, so the level is decided from
    // here on although no panel is up.
    EXPECT_EQ(BoardTiles(), 0u) << "the hint took the last tile";
    EXPECT_EQ(Player().GetInventoryItem(InventoryItemType::Hint)->Count, 1);
    // Every frame until the win panel is up, input stays closed.
    int openFrames = 0;
    ASSERT_TRUE(game->RunUntil(
        [&]
        {
            // The panel is checked first, so the frame in which it appears is not counted; a panel
            // rightly opens input again.
            if (Active<WinPanel>() != nullptr)
            {
                return true;
            }
            // Counts the frames with input open instead of stopping at the first, so a failure
            // shows how long the gap was.
            openFrames += UIManager::IsUIClickable ? 1 : 0;
            return false;
        },
        30.0));
    EXPECT_EQ(openFrames, 0);
    EXPECT_EQ(Manager()->SetInMatchUsedBoosterStr().second, "Hint:1");
}

TEST_F(MatchFlow, AnUndoWithNoneLeftOpensTheBuyPanelEvenWithAnEmptyHolder)
{
    // With stock left, an undo on an empty holder does nothing. With none left the purchase comes
    // first, whatever the holder contains.
    SetStock(InventoryItemType::Undo, 0);
    EnterLevel(0);
    ASSERT_TRUE(Manager()->TileMap->GetTilesOnHolder().empty());
    TapRef(Screen()->UndoButton->Booster);
    BuyBoosterPanel* buy = WaitPanel<BuyBoosterPanel>();
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(buy->ToBuyConsumable.has_value());
    EXPECT_EQ(buy->ToBuyConsumable->ID, "Item_0001_02");
}

TEST_F(MatchFlow, AChallengeBoosterTappedWhileTilesTravelKeepsTheDaysUse)
{
    EnterChallenge();
    BoosterButton* hint = Screen()->HintButton.Get();
    ASSERT_TRUE(game->RunUntil([] { return AdsManager::Instance()->IsReawardAdsReady(); }, 30.0));
    TapRef(hint->Booster);
    BuyBoosterPanel* buy = WaitPanel<BuyBoosterPanel>();
    ASSERT_NE(buy, nullptr);
    TapRef(buy->AdGetButton);
    WatchVideo();
    ASSERT_TRUE(game->RunUntil([&] { return Active<BuyBoosterPanel>() == nullptr && Playing(); }, 10.0));
    // The hint is unlocked and not used yet, the state that the early tap below must not change.
    ASSERT_EQ(hint->GetFakeNumber(), 1);

    // A tile on its way to the holder: the booster cannot be used now, and nothing about it changes.
    solver::BoardBot bot;
    Tile* tile = bot.ChooseTap(*Manager()->TileMap);
    ASSERT_NE(tile, nullptr);
    TapObject(tile->GetSceneObject());
    // Confirms that the tile is still travelling after the frame of its tap; otherwise the next
    // tap would not test the case.
    ASSERT_TRUE(Manager()->IsTilesMove);
    TapRef(hint->Booster);
    EXPECT_FALSE(hint->IsUsedUp());
    EXPECT_TRUE(hint->Booster->IsEnabled());
    EXPECT_FALSE(hint->Icon->IsGrey());
    EXPECT_TRUE(hint->FakeCount->GetSceneObject().IsActiveSelf());
    // The level's own record must stay empty too, or the refused tap would be reported as a used
    // booster.
    EXPECT_TRUE(Manager()->GetUsedBoosterRecord().empty());

    // Once the holder rests the same tap uses it.
    ASSERT_TRUE(game->RunUntil([&] { return !Manager()->IsTilesMove && UIManager::IsUIClickable; }, 10.0));
    TapRef(hint->Booster);
    game->Tick(2);
    EXPECT_TRUE(hint->IsUsedUp());
    EXPECT_FALSE(hint->Booster->IsEnabled());
    EXPECT_EQ(Manager()->SetInMatchUsedBoosterStr().second, "Hint:1");
    // The last two fields are the stock before the use and the change: 1 and -1. The report of the
    // video's gift in the test above has 0 and 1.
    EXPECT_EQ(Events("consumableCost").back(),
              (std::vector<std::string>{"", "100002", "InGameBooster", "Item_0001_01_1", "activity", "1", "-1"}));
}

TEST_F(MatchFlow, ThePaidReviveNeedsSixtyGemsAndOtherwiseSaysNotEnoughGems)
{
    // With no ad to fill, the panel offers the revive for gems; a loaded video would make it free.
    RestartWithoutAds();
    // Brings the balance to exactly 59, whatever it was, one gem short of the price of 60.
    Player().UpdateCurrency(CurrencyType::Gem, 59 - Player().GetCurrency(CurrencyType::Gem), "test");
    EnterLevel(41);
    PlayBoardToLoss();
    LosePanel* panel = WaitPanel<LosePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->BuyPlayOnCost->GetNumber(), 60);
    EXPECT_TRUE(panel->PlayOnText_Fail->IsActiveSelf()) << "without a video the revive is paid";
    EXPECT_EQ(Events("levelFail").back()[0], "42");
    TapRef(panel->PlayOnButton);
    game->Tick(2);
    EXPECT_EQ(UIManager::Instance()->PopMessageText->GetText(), "Not enough gems!");
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), 59);
    EXPECT_EQ(Manager()->ReviveCount, 0);
    // A refused payment leaves the panel open, so the same button can be tapped again once the gem
    // is there.
    EXPECT_NE(Active<LosePanel>(), nullptr);

    // 59 + 1 = 60, just enough, so together the two attempts test the limit from both sides.
    Player().UpdateCurrency(CurrencyType::Gem, 1, "test");
    TapRef(panel->PlayOnButton);
    ASSERT_TRUE(game->RunUntil([this] { return Playing(); }, 20.0));
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), 0);
    EXPECT_EQ(Manager()->ReviveCount, 1);
    // The last fields give the balance before the payment and the change, 60 and -60; the second
    // is the level number, 42, not the saved index.
    EXPECT_EQ(Events("consumableCost").back(),
              (std::vector<std::string>{"", "42", "1", "Currency_003", "PlayOnAfterLose", "60", "-60"}));
}

TEST_F(MatchFlow, TheBuyPanelShortOfGemsSaysSoAndABuyIsReportedWithTheBoostersName)
{
    SetStock(InventoryItemType::Hint, 0);
    // 39 gems, one short of the hint's price of 40.
    Player().UpdateCurrency(CurrencyType::Gem, 39 - Player().GetCurrency(CurrencyType::Gem), "test");
    EnterLevel(0);
    TapRef(Screen()->HintButton->Booster);
    BuyBoosterPanel* buy = WaitPanel<BuyBoosterPanel>();
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->ToBuyConsumable->Cost, 40);
    TapRef(buy->BuyButton);
    game->Tick(2);
    EXPECT_EQ(UIManager::Instance()->PopMessageText->GetText(), "Not enough gems!");
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), 39);
    EXPECT_EQ(Player().GetInventoryItem(InventoryItemType::Hint)->Count, 0);
    EXPECT_NE(Active<BuyBoosterPanel>(), nullptr) << "the panel stays for another try";

    // 39 + 1 = 40: the exact price is enough and leaves 0.
    Player().UpdateCurrency(CurrencyType::Gem, 1, "test");
    TapRef(buy->BuyButton);
    ASSERT_TRUE(game->RunUntil([&] { return Active<BuyBoosterPanel>() == nullptr && Playing(); }, 10.0));
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), 0);
    EXPECT_EQ(Player().GetInventoryItem(InventoryItemType::Hint)->Count, 1);
    EXPECT_EQ(Events("consumableCost").back(),
              (std::vector<std::string>{"", "1", "1", "Currency_003", "BuyBoosterInLevel_Hint", "40", "-40"}));
}

TEST_F(MatchFlow, AWonMainLevelReportsItsNumberRevivesAndBoosters)
{
    SetStock(InventoryItemType::Hint, 1);
    EnterLevel(41);
    // The hint is used before the bot starts, so the bot plays on from a board that the hint has
    // changed.
    TapRef(Screen()->HintButton->Booster);
    game->Tick(2);
    PlayBoardToWin();
    ASSERT_NE(WaitPanel<WinPanel>(), nullptr);
    const std::vector<std::string> success = Events("levelSuccess").back();
    // The size is checked before the fields are read by index; an ASSERT is needed, as the reads
    // below would otherwise go past the end.
    ASSERT_EQ(success.size(), 5u);
    EXPECT_EQ(success[0], "42");
    EXPECT_EQ(success[2], "0") << "no revive";
    EXPECT_EQ(success[3], "1");
    EXPECT_EQ(success[4], "Hint:1");
}

TEST_F(MatchFlow, ALostFirstChallengeBoardIsReportedAs100001)
{
    EnterChallenge();
    PlayBoardToLoss();
    ASSERT_NE(WaitPanel<LosePanel>(), nullptr);
    const std::vector<std::string> fail = Events("levelFail").back();
    ASSERT_EQ(fail.size(), 5u);
    // Challenge boards are reported by numbers of their own, 100001 for the first and 100002 for
    // the second, and not by level number.
    EXPECT_EQ(fail[0], "100001");
    EXPECT_EQ(fail[2], "0");
    EXPECT_EQ(fail[3], "0");
    // With no booster used the text is empty, but the field is still sent, so the event keeps its
    // five fields.
    EXPECT_EQ(fail[4], "");
}

TEST_F(MatchFlow, ALostSecondChallengeBoardIsReportedAs100002)
{
    EnterChallenge();
    PlayBoardToWin();
    EXPECT_TRUE(Events("levelSuccess").empty()) << "the first board is half the challenge";
    // Playing alone does not tell the boards apart; the flag makes sure that the second one is up
    // before it is lost.
    ASSERT_TRUE(game->RunUntil([this] { return Playing() && !Manager()->IsPlayingLevel1; }, 30.0));
    PlayBoardToLoss();
    ASSERT_NE(WaitPanel<LosePanel>(), nullptr);
    EXPECT_EQ(Events("levelFail").back()[0], "100002");
}

TEST_F(MatchFlow, AChallengeWinShowsNoInterstitialEvenWhenOneIsDue)
{
    Player().GetPlayerData().RegistTime = orbis::DateTime::FromUnixSeconds(orbis::Time::UnixNow() - 3600.0);
    game->RunFor(AdsManager::FIRST_DAILY_INTERVAL + 1.0);
    // Proves that the ad could be shown; without this the test would also pass when no ad was due
    // at all.
    ASSERT_TRUE(AdsManager::Instance()->IsInterstialAdsReady());
    EnterChallenge();
    PlayBoardToWin();
    ASSERT_TRUE(game->RunUntil([this] { return Playing() && !Manager()->IsPlayingLevel1; }, 30.0));
    PlayBoardToWin();
    bool adShown = false;
    ASSERT_TRUE(game->RunUntil(
        [&]
        {
            // Remembers an ad seen in any frame, so one that had come and gone before the win
            // panel opened would still be noticed.
            adShown = adShown || Ads().Showing().has_value();
            return Active<WinPanel>() != nullptr && UIManager::IsUIClickable;
        },
        30.0));
    EXPECT_FALSE(adShown) << "no interstitial after a challenge win";
    EXPECT_EQ(Events("levelSuccess").back()[0], "100002");
}

TEST_F(MatchFlow, LeavingAMainLevelShowsTheDueInterstitial)
{
    Player().GetPlayerData().RegistTime = orbis::DateTime::FromUnixSeconds(orbis::Time::UnixNow() - 3600.0);
    game->RunFor(AdsManager::FIRST_DAILY_INTERVAL + 1.0);
    ASSERT_TRUE(AdsManager::Instance()->IsInterstialAdsReady());
    // The ad is already due before the level starts, and the level is then left without being won
    // or lost, through the exit confirmation.
    EnterLevel(0);
    TapRef(Screen()->SettingFoldButton);
    TapRef(Screen()->HomeButton);
    LosePanel* exit = WaitPanel<LosePanel>();
    ASSERT_NE(exit, nullptr);
    TapRef(exit->ExitButton);
    // A short limit of five seconds: the ad has to come with the leaving itself and not at some
    // later moment on the story screen.
    ASSERT_TRUE(game->RunUntil([&] { return Ads().Showing().has_value(); }, 5.0)) << "no interstitial on leaving";
    EXPECT_EQ(Ads().Showing()->Format, orbis::AdFormat::Interstitial);
}
