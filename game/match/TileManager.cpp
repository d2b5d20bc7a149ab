/*
 * Runs a match from level choice to result: a board description is loaded, built and animated in,
 * then a repeating holder check watches it until it is won or lost. Main levels and the two-board
 * challenge prepare their own level data and meet in BuildAndLaunch_Co, which ends in
 * LaunchMatchGame. Results pass through OnMatchWin or OnMatchLose, wait for a delay or an
 * interstitial, and then update the player data and open a panel. The saved CurrentIndex is
 * zero-based while level numbers start at 1. Input depends on both the tile colliders and the
 * static UIManager::IsUIClickable, so they are switched together through EnableOperate.
 */
#include "game/match/TileManager.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "game/app/Constants.h"
#include "game/app/MsgCallback.h"
#include "game/app/SceneFSMManager.h"
#include "game/app/SceneFSM_Activity.h"
#include "game/config/LocalizationManager.h"
#include "game/match/ActivityScene.h"
#include "game/match/TileLevelInfo.h"
#include "game/match/TileMainUI.h"
#include "game/match/TileMap.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/SaveTransaction.h"
#include "game/services/AdsManager.h"
#include "game/services/Analysis.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
// Text key of the note shown when the day's challenge cannot be played.
constexpr const char* ACTIVITY_MISSING_KEY = "Activity_Unavailable";
// Text key of the note shown when the last level is played again after every level was won.
constexpr const char* ALL_LEVELS_WON_KEY = "Level_AllWon";
// Text key of the note shown when a main level's file has an error.
constexpr const char* LEVEL_BROKEN_KEY = "Level_Unavailable";
// Gives nullptr without a UI manager and also when the current main UI is another screen, because
// the dynamic_cast then fails. Callers test the result, so the level flow also runs without this
// screen.
TileMainUI* MatchScreen()
{
    UIManager* ui = UIManager::Instance();
    return ui != nullptr ? dynamic_cast<TileMainUI*>(ui->GetSceneMainUI()) : nullptr;
}

void ShowLevelNumber(int index)
{
    if (TileMainUI* screen = MatchScreen())
    {
        screen->UpdataLevelNumber(index);
    }
}

// The challenge's board (0 or 1) of its two.
void ShowChallengeBoard(int index)
{
    if (TileMainUI* screen = MatchScreen())
    {
        screen->ShowChallengeBoard(index + 1, TileManager::ACTIVITY_BOARD_COUNT);
    }
}

// Runs on the UI manager: waits for the scene change that brought the challenge in, leaves the match, then
// shows the note once the story screen is there (a scene change hides the note bubble).
orbis::Routine LeaveBrokenBoard_Co(orbis::Ref<TileManager> self, UIManager* ui, const char* noteKey)
{
    SceneFSMManager* fsm = SceneFSMManager::Instance();
    // Awaiters holding a lambda are named (g++ 12 destroys a lambda temporary of a co_await twice).
    orbis::Until entered([fsm] { return fsm == nullptr || !fsm->IsChangingFSM(); });
    // Without a scene manager the condition is true at once, so the wait cannot hang.
    co_await entered;
    // The manager may have been destroyed during the wait, so it is reached through the Ref. The
    // note further down needs only the UI manager and is shown either way.
    if (TileManager* manager = self.Get())
    {
        manager->OnExit();
    }
    // A frame passes before the flag is polled again, so the second wait does not depend on
    // OnExit's scene change raising it within the same call.
    co_await orbis::NextFrame();
    orbis::Until left([fsm] { return fsm == nullptr || !fsm->IsChangingFSM(); });
    co_await left;
    const LocalizationManager* texts = LocalizationManager::Instance();
    ui->PopMessage(texts != nullptr ? texts->GetText(noteKey) : std::string());
}
} // namespace

void TileManager::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("TileMap", TileMap);
}

// The callback registered at the ad service points to this object, so it has to be removed before
// the object goes away.
void TileManager::OnSingletonDestroy()
{
    AttachInterstitialClose(false);
}

// Reads the saved index, not LastLevel, so the answer changes as soon as the progress is saved. A
// saved index of 4 gives "5". Callers that report a result must ask before the index is advanced.
std::string TileManager::GetAnalysisLevelId() const
{
    if (m_IsActivity)
    {
        return IsPlayingLevel1 ? ACTIVITY_LEVEL1_ID : ACTIVITY_LEVEL2_ID;
    }
    int index = 0;
    if (auto* player = PlayerDataManager::Instance())
    {
        index = player->GetLevelSave().CurrentIndex;
    }
    // After every level is won the index says so (MAX_LEVEL); the level played is the last one.
    return std::to_string(std::min(index + 1, Constants::MAX_LEVEL));
}

// --- Starting ---

orbis::Routine TileManager::Initialize_Co(bool isActivity)
{
    // Set before the first await, so a result on the very first board already takes the full path
    // in OnMatchWin and OnMatchLose.
    m_FlowStarted = true;
    m_IsActivity = isActivity;
    if (isActivity)
    {
        m_Boosters.ResetFakeAmounts();
        IsPlayingLevel1 = true;
        co_await SwitchToActivityLevel_Co(false);
        co_return;
    }
    int index = 0;
    if (auto* player = PlayerDataManager::Instance())
    {
        index = player->GetLevelSave().CurrentIndex;
    }
    // The saved index is zero-based: 0 starts level 1 and 7 starts level 8. An index equal to
    // MAX_LEVEL asks for MAX_LEVEL + 1, which SwitchLevel_Co recognises as a replay.
    co_await SwitchLevel_Co(std::max(index, 0) + 1, false);
}

orbis::Routine TileManager::SwitchLevel_Co(std::optional<int> toLevel, bool needShowTransition)
{
    const int asked = toLevel.value_or(LastLevel);
    const int level = std::clamp(asked, 1, Constants::MAX_LEVEL);
    // Past the last level every level is won: the last one is played again, with a note saying so.
    m_ReplaysAfterLastLevel = asked > Constants::MAX_LEVEL;
    // Must precede the analytics call below, because GetAnalysisLevelId reads the index that this
    // call saves.
    if (!CheckAndSetLevelInfo(level))
    {
        orbis::Log::Info("没有下一关了");
        co_return;
    }
    if (Analysis* analysis = Analysis::Instance(); analysis != nullptr && ReportsAnalytics)
    {
        analysis->TrackLevelBegin(GetAnalysisLevelId());
    }
    // Tested after the await below: the manager can be destroyed while the transition plays, and
    // touching a member would then be invalid.
    orbis::Ref<TileManager> self(this);
    if (needShowTransition)
    {
        if (UIManager* ui = UIManager::Instance())
        {
            co_await ui->ShowTransitionUI_Co();
        }
        if (!self)
        {
            co_return;
        }
        // The click gate stays closed through building and the start animation; LaunchMatchGame
        // opens it again through EnableOperate.
        UIManager::IsUIClickable = false;
    }
    // The booster record and the revive count belong to one level. They are reset here and not in
    // BuildAndLaunch_Co, which also builds the second challenge board, where they must carry on.
    ClearUsedBoosterRecord();
    ReviveCount = 0;
    IsFirstSelectCardClick = true;
    co_await SwitchMap_Co(true);
}

// Looks the file up before changing anything, so on failure LastLevel, CurrentLevelInfo and the
// save keep their values. On success the index only rises: level 8 with a saved index of 5 stores
// 7, while a saved index of 9 stays 9.
bool TileManager::CheckAndSetLevelInfo(int level)
{
    std::shared_ptr<const TileLevelInfo> info = TileLevelInfo::GetTileLevelInfo(level);
    if (!info)
    {
        orbis::Log::Error("can not find TileLevelInfo");
        return false;
    }
    LastLevel = level;
    CurrentLevelInfo = std::move(info);
    const int index = std::max(level - 1, 0);
    if (auto* player = PlayerDataManager::Instance())
    {
        // The saved progress never goes back: replaying the last level after winning them all keeps the
        // index at "all won".
        LevelSave save = player->GetLevelSave();
        save.CurrentIndex = std::max(save.CurrentIndex, index);
        player->UpdateLevelData(save);
    }
    ShowLevelNumber(index);
    return true;
}

orbis::Routine TileManager::SwitchMap_Co(bool isHideTransitionUI)
{
    co_await BuildAndLaunch_Co(isHideTransitionUI);
}

// The shared last stretch of every board start. Each early return comes before LaunchMatchGame, so
// a board that could not be built gets no holder check.
orbis::Routine TileManager::BuildAndLaunch_Co(bool isHideTransitionUI)
{
    // The result flags must be cleared before launch: GameHolderCheck_Co tests them first and
    // would end without a single pass if one were still set.
    IsMatchGameWin = false;
    IsMatchGameLose = false;
    SetHolderCheckActive(false);
    vorta::TileMap* map = TileMap.Get();
    // Inside the class the member TileMap hides the type of the same name, so the type is written
    // with its namespace.
    if (map == nullptr)
    {
        orbis::Log::Error("TileManager: the scene has no board (TileMap); the level is not built");
        co_return;
    }
    if (!map->CreateByLevelInfo(CurrentLevelInfo))
    {
        // A board with an error is never played: no tile can be tapped, nothing is won or lost.
        map->ResetForCreating();
        const std::string name = m_IsActivity ? "challenge board " + GetAnalysisLevelId()
                                              : "level " + std::to_string(LastLevel);
        LeaveBrokenBoard("the file of " + name + " has an error; it is not played",
                         m_IsActivity ? ACTIVITY_MISSING_KEY : LEVEL_BROKEN_KEY);
        co_return;
    }
    orbis::Ref<TileManager> self(this);
    orbis::Ref<vorta::TileMap> mapRef(map);
    if (isHideTransitionUI)
    {
        if (UIManager* ui = UIManager::Instance())
        {
            co_await ui->HideTransitionUI_Co();
        }
    }
    // Both the manager and the board may have gone while the mask was being hidden. The Refs are
    // locals of the coroutine and can still be tested then.
    if (!self || !mapRef)
    {
        co_return;
    }
    co_await mapRef->PerfromLevelStartAnimation_Co();
    if (!self)
    {
        co_return;
    }
    LaunchMatchGame();
    if (m_ReplaysAfterLastLevel && !m_IsActivity)
    {
        orbis::Log::Info("All " + std::to_string(Constants::MAX_LEVEL) + " levels are won; level " +
                         std::to_string(LastLevel) + " is played again");
        UIManager* ui = UIManager::Instance();
        const LocalizationManager* texts = LocalizationManager::Instance();
        if (ui != nullptr && texts != nullptr)
        {
            ui->PopMessage(texts->GetText(ALL_LEVELS_WON_KEY));
        }
    }
}

orbis::Routine TileManager::SwitchToActivityLevel_Co(bool needShowTransition)
{
    // The boards of an earlier start are dropped first, so a failure below cannot leave them to be
    // played.
    m_ActivityLevels.clear();
    CurrentLevelInfo.reset();
    const PlayerDataManager* player = PlayerDataManager::Instance();
    const DailyLevelConfig* day = player != nullptr ? player->GetCurrentLevelConfig() : nullptr;
    if (day == nullptr)
    {
        LeaveBrokenBoard("the player has no challenge level pair for today; the challenge is left",
                         ACTIVITY_MISSING_KEY);
        co_return;
    }
    // Boards are appended in playing order, and a missing one leaves no gap. With only the second
    // file present it would sit at position 0, so positions match board numbers only once the size
    // check below has passed.
    for (int board : {day->Level1, day->Level2})
    {
        if (auto info = TileLevelInfo::GetActivityLevel(board))
        {
            m_ActivityLevels.push_back(std::move(info));
        }
        else
        {
            orbis::Log::Error("daily challenge board " +
                              std::string(TileLevelInfo::CONFIG_FILE_PATH2_PREFIX) + std::to_string(board) +
                              " is missing");
        }
    }
    if (!m_ActivityLevels.empty())
    {
        CurrentLevelInfo = m_ActivityLevels.front();
    }
    // Both boards are played in a row: without either of them the challenge cannot be finished.
    if (m_ActivityLevels.size() < 2)
    {
        LeaveBrokenBoard("a board file of today's challenge is missing; the challenge is left",
                         ACTIVITY_MISSING_KEY);
        co_return;
    }
    orbis::Ref<TileManager> self(this);
    if (needShowTransition)
    {
        if (UIManager* ui = UIManager::Instance())
        {
            co_await ui->ShowTransitionUI_Co();
        }
        if (!self)
        {
            co_return;
        }
        UIManager::IsUIClickable = false;
    }
    ShowChallengeBoard(0);
    ClearUsedBoosterRecord();
    ReviveCount = 0;
    IsFirstSelectCardClick = true;
    co_await SwitchActivityMap_Co(0, true);
}

// The index is zero-based, so 0 and 1 are valid with both boards loaded. The message adds 1 to
// name the board as the player counts it.
orbis::Routine TileManager::SwitchActivityMap_Co(int levelIndex, bool isHideTransitionUI)
{
    if (levelIndex < 0 || levelIndex >= static_cast<int>(m_ActivityLevels.size()))
    {
        orbis::Log::Error("TileManager: the challenge has no board " + std::to_string(levelIndex + 1));
        co_return;
    }
    CurrentLevelInfo = m_ActivityLevels[static_cast<std::size_t>(levelIndex)];
    co_await BuildAndLaunch_Co(isHideTransitionUI);
}

void TileManager::LeaveBrokenBoard(const std::string& reason, const char* noteKey)
{
    orbis::Log::Error("TileManager: " + reason);
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr)
    {
        OnExit();
        return;
    }
    // The scene change that brought us here finishes first (the controller reports ready when the start
    // routine ends).
    orbis::Ref<TileManager> self(this);
    // The routine is started on the UI manager, not on this component, because OnExit leaves the
    // scene this manager belongs to and the note is still to be shown afterwards.
    ui->StartUICoroutine([self, ui, noteKey] { return LeaveBrokenBoard_Co(self, ui, noteKey); }, false);
}

void TileManager::LaunchMatchGame()
{
    SetHolderCheckActive(true);
    EnableOperate(true);
    orbis::Log::Info("MatchGame Launched！！！！");
}

// --- Play ---

void TileManager::EnableOperate(bool isEnable)
{
    if (vorta::TileMap* map = TileMap.Get())
    {
        map->SetAllTileColliderOnMatch(isEnable);
    }
    // The gate is set even when there is no board, so closing input works at any stage.
    UIManager::IsUIClickable = isEnable;
}

// A non-empty m_HolderCheckCo means a check is running, and starting again then does nothing. This
// keeps two loops from judging the same board.
void TileManager::SetHolderCheckActive(bool isActive)
{
    if (isActive)
    {
        if (!m_HolderCheckCo)
        {
            m_HolderCheckCo = StartRoutine(GameHolderCheck_Co());
        }
        return;
    }
    if (m_HolderCheckCo)
    {
        const orbis::RoutineId id = m_HolderCheckCo;
        // The handle is emptied before the stop, so the manager already counts as having no check
        // when StopRoutine runs.
        m_HolderCheckCo = {};
        StopRoutine(id);
    }
}

// Repeats the board's check, one awaited pass at a time. The conditions are tested only between
// passes, so a pass that sets a result or starts the board switch still runs to its end.
orbis::Routine TileManager::GameHolderCheck_Co()
{
    while (!IsGameEnd() && !m_SwitchingBoard)
    {
        vorta::TileMap* map = TileMap.Get();
        if (map == nullptr)
        {
            orbis::Log::Error("TileManager: no board to check; the holder check stops");
            break;
        }
        co_await map->HolderCheck_Co();
    }
    co_await orbis::EndOfFrame();
    // An ended loop must give up its handle, otherwise SetHolderCheckActive(true) would take it
    // for a running check and start nothing.
    m_HolderCheckCo = {};
}

void TileManager::AttachInterstitialClose(bool attach)
{
    AdsManager* ads = AdsManager::Instance();
    if (ads == nullptr)
    {
        return;
    }
    const auto callback = MsgCallbackForVoid::Of(this, &TileManager::OnInterstitialClose);
    // Removing first makes repeated attaching harmless: after two calls with true, the callback is
    // still registered once and the win is booked once per closed ad.
    ads->OnInterstitialClosed.Remove(callback);
    if (attach)
    {
        ads->OnInterstitialClosed.Add(callback);
    }
}

// Picks one of three endings: only a log line when Initialize_Co never ran, the challenge result
// for the second board, or the main level's bookkeeping. The last runs after the interstitial
// closes or, when none can be shown, after RESULT_DELAY.
void TileManager::OnMatchWin()
{
    EnableOperate(false);
    SetHolderCheckActive(false);
    if (!m_FlowStarted)
    {
        orbis::Log::Info("Level " + GetAnalysisLevelId() + " won");
        return;
    }
    if (m_IsActivity && !IsPlayingLevel1)
    {
        StartRoutine(OnActivityWin_Co());
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (ads != nullptr && ads->CanShowInterstial())
    {
        // Attached before the ad is shown, so its closing cannot be missed. From here
        // FinishMatchWin depends on that callback.
        AttachInterstitialClose(true);
        ads->ShowInterstialAds();
        return;
    }
    StartRoutine(OnMatchWin_Co());
}

orbis::Routine TileManager::OnMatchWin_Co()
{
    co_await orbis::Seconds(RESULT_DELAY);
    FinishMatchWin();
}

void TileManager::OnInterstitialClose()
{
    // Detached before the bookkeeping, so closing a later ad does not pay for the same win again.
    AttachInterstitialClose(false);
    FinishMatchWin();
}

void TileManager::FinishMatchWin()
{
    SetHolderCheckActive(false);
    PlayerDataManager* player = PlayerDataManager::Instance();
    const auto [count, boosters] = SetInMatchUsedBoosterStr();
    if (Analysis* analysis = Analysis::Instance(); analysis != nullptr && ReportsAnalytics)
    {
        // Sent before the save below moves CurrentIndex on; afterwards GetAnalysisLevelId would
        // name the next level.
        analysis->TrackLevelSuccess(GetAnalysisLevelId(), std::to_string(ReviveCount), count, boosters);
    }
    const int levelId = CurrentLevelInfo ? CurrentLevelInfo->LevelID : LastLevel;
    // Winning level 5 makes LastLevel 6 and raises the saved index to at least 5, the zero-based
    // index of level 6. Winning the final level stores MAX_LEVEL, the value that stands for all
    // levels won.
    LastLevel = levelId + 1;
    if (player != nullptr)
    {
        // The rewards, the life spent on entering (a won level costs none) and the next level reach the
        // disk together: a level is never paid twice nor lost.
        const SaveTransaction transaction(player);
        player->UpdateCurrency(CurrencyType::Gem, Constants::LEVEL_GEM_REWARD, "LevelWin");
        player->UpdateCurrency(CurrencyType::Coin, Constants::LEVEL_COIN_REWARD, "LevelWin");
        player->UpdateCurrency(CurrencyType::Life, 1, "RecoveryLifeOnEixtByWinGame");
        LevelSave save = player->GetLevelSave();
        save.CurrentIndex = std::max(save.CurrentIndex, levelId);
        save.FailedCount = 0;
        player->UpdateLevelData(save);
    }
    orbis::Log::Info("Level " + std::to_string(levelId) + " won");
    if (UIManager* ui = UIManager::Instance())
    {
        ui->SetWinPanel();
    }
}

// Reached only from the second board, hence the fixed level ID. The revive count and booster texts
// cover both boards, since nothing resets them in between.
orbis::Routine TileManager::OnActivityWin_Co()
{
    co_await orbis::Seconds(RESULT_DELAY);
    SetHolderCheckActive(false);
    if (PlayerDataManager* player = PlayerDataManager::Instance())
    {
        player->UpdateActivity();
    }
    const auto [count, boosters] = SetInMatchUsedBoosterStr();
    if (Analysis* analysis = Analysis::Instance(); analysis != nullptr && ReportsAnalytics)
    {
        analysis->TrackLevelSuccess(ACTIVITY_LEVEL2_ID, std::to_string(ReviveCount), count, boosters);
    }
    orbis::Log::Info("Daily challenge won");
    if (UIManager* ui = UIManager::Instance())
    {
        ui->SetWinPanel();
    }
}

void TileManager::OnMatchLose()
{
    EnableOperate(false);
    if (!m_FlowStarted)
    {
        SetHolderCheckActive(false);
        orbis::Log::Info("Level " + GetAnalysisLevelId() + " lost");
        return;
    }
    const auto [count, boosters] = SetInMatchUsedBoosterStr();
    if (Analysis* analysis = Analysis::Instance(); analysis != nullptr && ReportsAnalytics)
    {
        // The failure is reported at once, before the delay and before any revive, so a level that
        // is revived and lost again reports a failure each time, with a higher revive count.
        analysis->TrackLevelFail(GetAnalysisLevelId(), std::to_string(ReviveCount), count, boosters);
    }
    orbis::Log::Info("Level " + GetAnalysisLevelId() + " lost");
    StartRoutine(m_IsActivity ? OnActivityLose_Co() : OnMatchLose_Co());
}

orbis::Routine TileManager::OnMatchLose_Co()
{
    co_await orbis::Seconds(RESULT_DELAY);
    SetHolderCheckActive(false);
    if (PlayerDataManager* player = PlayerDataManager::Instance())
    {
        LevelSave save = player->GetLevelSave();
        // Counts losses until the next main level win sets it back to 0. A revive does not take
        // the loss back.
        save.FailedCount += 1;
        player->UpdateLevelData(save);
    }
    if (UIManager* ui = UIManager::Instance())
    {
        ui->SetLosePanel(false, true);
    }
}

// Unlike a main level loss, this leaves FailedCount in the save untouched.
orbis::Routine TileManager::OnActivityLose_Co()
{
    co_await orbis::Seconds(RESULT_DELAY);
    SetHolderCheckActive(false);
    if (UIManager* ui = UIManager::Instance())
    {
        ui->SetLosePanel(false, true);
    }
}

orbis::Routine TileManager::SwitchActivityLevel2()
{
    EnableOperate(false);
    if (m_ActivityLevels.size() < 2)
    {
        // Not reached: the challenge starts only with both boards.
        orbis::Log::Error("TileManager: the challenge has no second board; the challenge is left");
        OnExit();
        co_return;
    }
    CurrentLevelInfo = m_ActivityLevels[1];
    IsPlayingLevel1 = false;
    // This runs inside the holder check, which the new board restarts: the switch goes on by itself and
    // the check's loop ends with this pass.
    m_SwitchingBoard = true;
    StartRoutine(SwitchToSecondBoard_Co());
    co_return;
}

orbis::Routine TileManager::SwitchToSecondBoard_Co()
{
    orbis::Ref<TileManager> self(this);
    ActivityScene* scene = nullptr;
    if (SceneFSMManager* fsm = SceneFSMManager::Instance())
    {
        if (SceneFSM_Base* state = fsm->GetCurrentFSM())
        {
            scene = dynamic_cast<ActivityScene*>(state->m_CurrentScene.Get());
        }
    }
    // The scene is held by its own Ref because it may go away during the tip, independently of
    // this manager. The tip is therefore hidden before the manager itself is tested.
    orbis::Ref<ActivityScene> sceneRef(scene);
    if (scene != nullptr)
    {
        scene->ShowTip();
    }
    co_await orbis::Seconds(ACTIVITY_TIP_SECONDS);
    if (ActivityScene* s = sceneRef.Get())
    {
        s->HideTip();
    }
    if (!self)
    {
        co_return;
    }
    // The old holder check has ended by now (it finished at the end of the frame that cleared the board).
    m_SwitchingBoard = false;
    // With m_SwitchingBoard false and the handle empty, LaunchMatchGame can start a fresh check. A
    // flag still set would end the new loop at its first test.
    m_HolderCheckCo = {};
    ShowChallengeBoard(1);
    co_await SwitchActivityMap_Co(1, true);
}

void TileManager::PlayOnLose()
{
    ReviveCount += 1;
    StartRoutine(PlayOnLose_Co());
}

orbis::Routine TileManager::PlayOnLose_Co()
{
    EnableOperate(false);
    vorta::TileMap* map = TileMap.Get();
    if (map == nullptr)
    {
        co_return;
    }
    orbis::Ref<vorta::TileMap> mapRef(map);
    // The Ref is tested before each undo, because the board can disappear while the previous one
    // is awaited.
    for (int i = 0; i < REVIVE_UNDO_COUNT && mapRef; ++i)
    {
        co_await mapRef->Undo_Co(false);
    }
    if (mapRef)
    {
        co_await mapRef->Shuffle_Co(false);
    }
    while (IsTilesMove)
    {
        co_await orbis::NextFrame();
    }
    // The flags are cleared only after the tiles are back and shuffled, and before the check
    // restarts, since the loop ends at once while a result stands.
    IsMatchGameWin = false;
    IsMatchGameLose = false;
    SetHolderCheckActive(true);
    EnableOperate(true);
}

void TileManager::OnExit()
{
    // Comes before the interstitial below: with the callback still attached, closing that ad would
    // book a win for a match that is being left.
    AttachInterstitialClose(false);
    if (vorta::TileMap* map = TileMap.Get())
    {
        map->ResetForCreating();
    }
    SetHolderCheckActive(false);
    if (AdsManager* ads = AdsManager::Instance(); ads != nullptr && ads->CanShowInterstial())
    {
        ads->ShowInterstialAds();
    }
    if (SceneFSMManager* fsm = SceneFSMManager::Instance())
    {
        fsm->ChangeFSM("FSM_Dress", false);
    }
}

// --- Boosters ---

bool TileManager::IsLevelDecided() const
{
    if (IsGameEnd())
    {
        return true;
    }
    const vorta::TileMap* map = TileMap.Get();
    if (map == nullptr)
    {
        return false;
    }
    // Asks the board directly, so a booster is already refused in the time between the deciding
    // move and the holder check setting the flags. The pair holds the loss first, then the win.
    const auto [isLose, isWin] = map->SetGameResult();
    return isLose || isWin;
}

bool TileManager::CanUseBoosterNow() const
{
    return !IsTilesMove && !IsLevelDecided() && UIManager::IsUIClickable;
}

void TileManager::OnUseBooster(InventoryItemType itemType)
{
    if (CanUseBoosterNow())
    {
        m_Boosters.Start(itemType);
    }
}

orbis::Routine TileManager::UseBooster_Co(InventoryItemType itemType)
{
    // Hands on the routine made by m_Boosters without being a coroutine itself, so no extra frame
    // lies between the caller and the booster's use.
    return m_Boosters.Use_Co(itemType);
}

} // namespace vorta
