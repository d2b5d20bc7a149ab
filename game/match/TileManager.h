// The match controller: starts main levels and the daily challenge, runs the holder check, pays and records
// wins and losses, opens the result panels, revives and leaves the match; a booster use runs in MatchBoosters.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/app/GameTypes.h"
#include "game/app/SingletonObjectInScene.h"
#include "game/match/MatchBoosters.h"

namespace vorta
{

class TileLevelInfo;
class TileMap;

// Bound to the match scenes (main levels and the daily challenge). The scene controller runs
// Initialize_Co; from then on a board is Building (transition shown, board built, start animation, input
// closed) -> Playing (holder check running, input open) -> Ended (won or lost, input closed, holder check
// stopped) -> Playing again (revive), Building (next level, second challenge board) or gone (OnExit).
// File fields: "TileMap" (path of the board object).
class TileManager final : public SingletonObjectInScene<TileManager>
{
public:
    // Level IDs the analytics report for the two boards of a challenge day.
    static constexpr const char* ACTIVITY_LEVEL1_ID = "100001";
    static constexpr const char* ACTIVITY_LEVEL2_ID = "100002";
    // Boards of a challenge day.
    static constexpr int ACTIVITY_BOARD_COUNT = 2;
    // Revives by video allowed in one challenge play.
    static constexpr int MAX_ACTIVITY_RESUMECOUNT = 3;
    // Seconds between the holder coming to rest and the result bookkeeping (without an interstitial).
    static constexpr float RESULT_DELAY = 0.5f;
    // Seconds the challenge tip shows between the two boards.
    static constexpr float ACTIVITY_TIP_SECONDS = 2.0f;
    // Holder tiles the revive sends back to the board.
    static constexpr int REVIVE_UNDO_COUNT = 3;

    // The main level to start when none is named.
    int LastLevel = 1;
    // The board being played.
    std::shared_ptr<const TileLevelInfo> CurrentLevelInfo;
    // The board component.
    orbis::Ref<vorta::TileMap> TileMap;
    // Revives used on this level or challenge.
    int ReviveCount = 0;
    // No tile of this board has been selected yet.
    bool IsFirstSelectCardClick = true;
    // The board is won / lost (set by the holder check).
    bool IsMatchGameWin = false;
    bool IsMatchGameLose = false;
    // Holder tiles were travelling or clearing in the last holder-check pass.
    bool IsTilesMove = false;
    // The first challenge board is being played.
    bool IsPlayingLevel1 = false;
    // The board's analytics events ("levelBegin2", "levelBegin3") are sent; off in the level tool.
    bool ReportsAnalytics = true;

    bool IsActivity() const { return m_IsActivity; }
    void SetActivity(bool isActivity) { m_IsActivity = isActivity; }
    // Won or lost.
    bool IsGameEnd() const { return IsMatchGameWin || IsMatchGameLose; }
    // Won or lost, or about to be: the last tile has left the board or the holder is full, and only the
    // holder's rest stands between the board and its result.
    bool IsLevelDecided() const;
    // The level ID analytics use for the board being played: the main level number (saved index + 1),
    // or the challenge board's ID.
    std::string GetAnalysisLevelId() const;

    // --- Starting ---

    // Starts the saved main level, or the day's challenge when isActivity; from then on results are paid,
    // recorded and shown.
    orbis::Routine Initialize_Co(bool isActivity);
    // Starts main level toLevel (LastLevel when none), clamped to 1..MAX_LEVEL; with needShowTransition the
    // transition mask covers the switch. A missing level file ends the switch and keeps the old board.
    orbis::Routine SwitchLevel_Co(std::optional<int> toLevel, bool needShowTransition);
    // Makes the level current and saves it as the level being played; false (logged) without its file.
    bool CheckAndSetLevelInfo(int level);
    // Starts play on a built board: the holder check runs and input opens.
    void LaunchMatchGame();

    // --- Play ---

    // Opens or closes the board's colliders and the click gate together.
    void EnableOperate(bool isEnable);
    // Starts the repeated holder check (unless it runs) or stops it.
    void SetHolderCheckActive(bool isActive);
    bool IsHolderCheckActive() const { return static_cast<bool>(m_HolderCheckCo); }
    // Called by the holder check once the board is won / lost at rest.
    void OnMatchWin();
    void OnMatchLose();
    // The switch to the second challenge board, started by the holder check when the first is cleared.
    orbis::Routine SwitchActivityLevel2();
    // The revive (paid for by the lose panel): up to three holder tiles back, the board reshuffled.
    void PlayOnLose();
    // Leaves the match for the story screen; the board is destroyed first.
    void OnExit();

    // --- Boosters ---

    // A booster button was tapped; ignored while holder tiles move, after the game ended or with the gate
    // closed.
    void OnUseBooster(InventoryItemType itemType);
    // A booster tap would be taken now: nothing moves in the holder, the level is not decided and the gate
    // is open. A tap that cannot be taken changes nothing.
    bool CanUseBoosterNow() const;
    // One use: pays from the inventory (main level) or needs the video unlock (challenge).
    orbis::Routine UseBooster_Co(InventoryItemType itemType);
    // Adds useCount to the booster's entry of the record (in first-use order).
    void RecordUsedBooster(InventoryItemType booster, int useCount) { m_Boosters.RecordUsed(booster, useCount); }
    void ClearUsedBoosterRecord() { m_Boosters.ClearUsedRecord(); }
    const std::vector<std::pair<InventoryItemType, int>>& GetUsedBoosterRecord() const
    {
        return m_Boosters.GetUsedRecord();
    }
    // The booster texts of analytics: (total uses in decimal, "Hint:2|Undo:1" or "").
    std::pair<std::string, std::string> SetInMatchUsedBoosterStr() const { return m_Boosters.UsedText(); }
    // The challenge booster's video unlock (0 or 1).
    int GetFakeBoosterAmount(InventoryItemType itemType) const { return m_Boosters.GetFakeAmount(itemType); }
    // Challenge revives by video so far.
    int GetFakeResumeCount() const { return m_Boosters.GetFakeResumeCount(); }
    void UpdateFakeResumeCount() { m_Boosters.AddFakeResume(); }
    // The challenge's boards (at most two).
    const std::vector<std::shared_ptr<const TileLevelInfo>>& GetActivityLevels() const
    {
        return m_ActivityLevels;
    }

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void OnSingletonDestroy() override;

private:
    orbis::Routine GameHolderCheck_Co();
    orbis::Routine SwitchMap_Co(bool isHideTransitionUI);
    orbis::Routine SwitchToActivityLevel_Co(bool needShowTransition);
    orbis::Routine SwitchActivityMap_Co(int levelIndex, bool isHideTransitionUI);
    // Builds the board of CurrentLevelInfo, hides the mask when asked, lets it fall in and launches it.
    orbis::Routine BuildAndLaunch_Co(bool isHideTransitionUI);
    orbis::Routine OnMatchWin_Co();
    void OnInterstitialClose();
    // The bookkeeping of a won main level and the win panel.
    void FinishMatchWin();
    orbis::Routine OnMatchLose_Co();
    orbis::Routine OnActivityWin_Co();
    orbis::Routine OnActivityLose_Co();
    orbis::Routine PlayOnLose_Co();
    // The second challenge board after the tip; runs on its own, outside the holder check that started it.
    orbis::Routine SwitchToSecondBoard_Co();
    // Attaches or detaches OnInterstitialClose at the ad service.
    void AttachInterstitialClose(bool attach);
    // The level or challenge cannot be played (a board file is missing or has an error): the reason is
    // logged, then a note (the text of noteKey) and back to the story screen.
    void LeaveBrokenBoard(const std::string& reason, const char* noteKey);

    bool m_IsActivity = false;
    // The level being started was asked for past the last one: every level is won.
    bool m_ReplaysAfterLastLevel = false;
    // Initialize_Co has run: a result is paid, recorded and shown. Without it (the level tool, board tests)
    // a result only stops play and is logged.
    bool m_FlowStarted = false;
    // The first challenge board was cleared: the holder check that found it ends its loop.
    bool m_SwitchingBoard = false;
    orbis::RoutineId m_HolderCheckCo;
    std::vector<std::shared_ptr<const TileLevelInfo>> m_ActivityLevels;
    // The boosters' uses, their record and the challenge's video unlocks.
    MatchBoosters m_Boosters{*this};
};

} // namespace vorta
