/*
 * Fills one table row from a rank and a region's entry, skipping each text or mark that the prefab
 * leaves unbound.
 */
#include "game/match/LeaderboardItem.h"

#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/match/ActivityManager.h"
#include "game/player/PlayerDataManager.h"

namespace vorta
{

void LeaderboardItem::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("CurrentMark", CurrentMark);
    fields.ReadRef("RankText", RankText);
    fields.ReadRef("RegionText", RegionText);
    fields.ReadRef("ScoreText", ScoreText);
}

void LeaderboardItem::SetData(int rank, const LeaderBoardData& data)
{
    if (orbis::Text* region = RegionText.Get())
    {
        region->SetText(ActivityManager::RegionName(data.Region));
    }
    if (orbis::Text* score = ScoreText.Get())
    {
        score->SetText(std::to_string(data.Score));
    }
    // Ranks count from 0 but the printed number counts from 1: rank 2 is still on the podium and
    // hides its number, while rank 3 shows "4".
    const bool ranked = rank >= PODIUM_RANKS;
    if (orbis::Text* rankText = RankText.Get())
    {
        rankText->GetSceneObject().SetActive(ranked);
        if (ranked)
        {
            rankText->SetText(std::to_string(rank + 1));
        }
    }
    if (orbis::SceneObject* mark = CurrentMark.Get())
    {
        // IsClosing is asked first so that the singleton is not fetched during shutdown; with no
        // player the mark stays hidden.
        const PlayerDataManager* player =
            PlayerDataManager::IsClosing() ? nullptr : PlayerDataManager::Instance();
        mark->SetActive(ranked && player != nullptr && data.Region == player->GetRegion());
    }
}

} // namespace vorta
