// The match controller of a level: its win and lose flags, input on the board and the repeated holder check.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/app/SingletonObjectInScene.h"

namespace vorta
{

class TileMap;

// Bound to the match scene. This is the part of the match controller the board relies on; level
// switching, rewards, result panels, revive and exit belong to the match flow built on top of it.
// File fields: "TileMap" (path of the board object).
class TileManager final : public SingletonObjectInScene<TileManager>
{
public:
    // Level IDs the analytics report for the two boards of a challenge day.
    static constexpr const char* ACTIVITY_LEVEL1_ID = "100001";
    static constexpr const char* ACTIVITY_LEVEL2_ID = "100002";

    // The board component.
    orbis::Ref<vorta::TileMap> TileMap;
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
    // The level ID analytics use for the board being played: the main level number (saved index + 1),
    // or the challenge board's ID.
    std::string GetAnalysisLevelId() const;

    // Opens or closes the board's colliders and the click gate together.
    void EnableOperate(bool isEnable);
    // Starts the repeated holder check (unless it runs) or stops it.
    void SetHolderCheckActive(bool isActive);
    bool IsHolderCheckActive() const { return static_cast<bool>(m_HolderCheckCo); }
    // Starts play on a built board: the holder check runs and input opens.
    void LaunchMatchGame();
    // Called by the holder check once the board is won / lost at rest.
    void OnMatchWin();
    void OnMatchLose();
    // The switch to the second challenge board, started by the holder check when the first is cleared.
    orbis::Routine SwitchActivityLevel2();

    void ReadFields(orbis::FieldReader& fields) override;

private:
    orbis::Routine GameHolderCheck_Co();

    bool m_IsActivity = false;
    orbis::RoutineId m_HolderCheckCo;
};

} // namespace vorta
