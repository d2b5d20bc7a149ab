// One row of the league table: the rank, the region's name and score, and the player's mark.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/match/LeaderBoardData.h"

namespace orbis
{
class SceneObject;
class Text;
} // namespace orbis

namespace vorta
{

// A row of the league table: one of the three fixed podium items or a row made from the table's template.
// Prefab fields (paths): "CurrentMark" (the marker of the player's region), "RankText", "RegionText",
// "ScoreText" (texts). A podium item may leave the rank and the mark out.
class LeaderboardItem final : public orbis::Component
{
public:
    // Ranks counted from 0 that the podium shows by its places, without a rank number or mark.
    static constexpr int PODIUM_RANKS = 3;

    orbis::Ref<orbis::SceneObject> CurrentMark;
    orbis::Ref<orbis::Text> RankText;
    orbis::Ref<orbis::Text> RegionText;
    orbis::Ref<orbis::Text> ScoreText;

    // Shows the entry at the rank (0 is the top): the region's name and score; from the fourth place on also
    // the rank number, and the mark exactly when the region is the player's.
    void SetData(int rank, const LeaderBoardData& data);

    void ReadFields(orbis::FieldReader& fields) override;
};

} // namespace vorta
