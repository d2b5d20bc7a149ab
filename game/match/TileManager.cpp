#include "game/match/TileManager.h"

#include "engine/core/FieldReader.h"
#include "engine/log/Log.h"
#include "game/match/TileMap.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/UIManager.h"

namespace vorta
{

void TileManager::ReadFields(orbis::FieldReader& fields) { fields.ReadRef("TileMap", TileMap); }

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
    return std::to_string(index + 1);
}

void TileManager::EnableOperate(bool isEnable)
{
    if (vorta::TileMap* map = TileMap.Get())
    {
        map->SetAllTileColliderOnMatch(isEnable);
    }
    UIManager::IsUIClickable = isEnable;
}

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
        m_HolderCheckCo = {};
        StopRoutine(id);
    }
}

orbis::Routine TileManager::GameHolderCheck_Co()
{
    while (!IsGameEnd())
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
    m_HolderCheckCo = {};
}

void TileManager::LaunchMatchGame()
{
    SetHolderCheckActive(true);
    EnableOperate(true);
    orbis::Log::Info("MatchGame Launched！！！！");
}

void TileManager::OnMatchWin()
{
    EnableOperate(false);
    SetHolderCheckActive(false);
    orbis::Log::Info("Level " + GetAnalysisLevelId() + " won");
}

void TileManager::OnMatchLose()
{
    EnableOperate(false);
    SetHolderCheckActive(false);
    orbis::Log::Info("Level " + GetAnalysisLevelId() + " lost");
}

orbis::Routine TileManager::SwitchActivityLevel2()
{
    // The second board of a challenge day is built by the challenge flow; until it is there the first
    // board's clearing ends the challenge as a win.
    EnableOperate(false);
    IsPlayingLevel1 = false;
    IsMatchGameWin = true;
    OnMatchWin();
    co_return;
}

} // namespace vorta
