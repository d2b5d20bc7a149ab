// The league table inside the daily-challenge panel: a podium of the first three and a row for every other.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/match/LeaderBoardData.h"

namespace orbis
{
class RectTransform;
class Text;
} // namespace orbis

namespace vorta
{

class LeaderboardItem;
class ReactiveButton;

// Shown by activating its object over the challenge panel (Show) and hidden by its close button.
// Prefab fields (paths): "TileText" (the title), "CloseButton", "Top3Items" (three podium items, first place
// first), "ItemRoot" (where the rows go), "ItemTemplete" (the row copied for every place from the fourth on).
class LeaderboardPanel final : public orbis::Component
{
public:
    orbis::Ref<orbis::Text> TileText;
    orbis::Ref<ReactiveButton> CloseButton;
    std::vector<orbis::Ref<LeaderboardItem>> Top3Items;
    orbis::Ref<orbis::RectTransform> ItemRoot;
    orbis::Ref<LeaderboardItem> ItemTemplete;

    // Fills the table with the entries (sorted, first place first) and shows the panel.
    void Show(const std::vector<LeaderBoardData>& leaderboardDatas);
    // Fills the podium with the first three entries and makes a row for every further one, dropping the
    // rows of the last filling.
    void SetData(const std::vector<LeaderBoardData>& leaderboardDatas);
    // Hides the panel.
    void OnClose();
    // The rows made by the last filling, fourth place first.
    const std::vector<orbis::Ref<LeaderboardItem>>& GetLeaderItems() const { return m_LeaderItems; }

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    std::vector<orbis::Ref<LeaderboardItem>> m_LeaderItems;
};

} // namespace vorta
