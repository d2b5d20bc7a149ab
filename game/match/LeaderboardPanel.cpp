/*
 * Fills a league table from entries that are already sorted, since the index alone decides each
 * place. The first three go to fixed podium items, which are reused, and the others to rows cloned
 * from a hidden template. The cloned rows are kept in m_LeaderItems, so the next filling can
 * destroy them before making new ones.
 */
#include "game/match/LeaderboardPanel.h"

#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/LeaderboardItem.h"
#include "game/match/MatchText.h"
#include "game/ui/ReactiveButton.h"

namespace vorta
{

void LeaderboardPanel::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("TileText", TileText);
    fields.ReadRef("CloseButton", CloseButton);
    fields.ReadRefs("Top3Items", Top3Items);
    fields.ReadRef("ItemRoot", ItemRoot);
    fields.ReadRef("ItemTemplete", ItemTemplete);
}

void LeaderboardPanel::Awake()
{
    if (ReactiveButton* close = CloseButton.Get())
    {
        const orbis::Ref<LeaderboardPanel> self(this);
        close->SetClick(
            [self]
            {
                if (self)
                {
                    self->OnClose();
                }
            },
            orbis::Ref<orbis::Transform>(&close->GetTransform()));
    }
    // The template only lends its shape to the rows.
    if (LeaderboardItem* templ = ItemTemplete.Get())
    {
        // Hidden here, which is why each copy is activated explicitly in SetData.
        templ->GetSceneObject().SetActive(false);
    }
}

void LeaderboardPanel::Show(const std::vector<LeaderBoardData>& leaderboardDatas)
{
    // Filled while still hidden on a first showing, so the table does not appear with old or empty
    // rows.
    SetData(leaderboardDatas);
    GetSceneObject().SetActive(true);
}

void LeaderboardPanel::SetData(const std::vector<LeaderBoardData>& leaderboardDatas)
{
    for (const auto& row : m_LeaderItems)
    {
        // A row may already have been destroyed elsewhere, which leaves its reference empty.
        if (row)
        {
            orbis::Destroy(row->GetSceneObject());
        }
    }
    m_LeaderItems.clear();
    constexpr auto podium = static_cast<std::size_t>(LeaderboardItem::PODIUM_RANKS);
    for (std::size_t i = 0; i < Top3Items.size() && i < podium; ++i)
    {
        LeaderboardItem* item = Top3Items[i].Get();
        if (item == nullptr)
        {
            continue;
        }
        // A table shorter than the podium leaves its empty places out.
        const bool filled = i < leaderboardDatas.size();
        // With two entries, items 0 and 1 are shown and item 2 is hidden; a longer table later
        // shows it again.
        item->GetSceneObject().SetActive(filled);
        if (filled)
        {
            item->SetData(static_cast<int>(i), leaderboardDatas[i]);
        }
    }
    LeaderboardItem* templ = ItemTemplete.Get();
    orbis::RectTransform* root = ItemRoot.Get();
    if (templ == nullptr || root == nullptr)
    {
        // The podium is already filled at this point, so the error is logged only when entries are
        // really left out, that is from the fourth on.
        if (leaderboardDatas.size() > podium)
        {
            orbis::Log::Error("LeaderboardPanel: no row template or row root; places from " +
                              std::to_string(podium + 1) + " on are not shown");
        }
        return;
    }
    for (std::size_t i = podium; i < leaderboardDatas.size(); ++i)
    {
        orbis::SceneObject* copy = orbis::Prefab::Clone(templ->GetSceneObject(), root);
        LeaderboardItem* row = copy != nullptr ? copy->GetComponent<LeaderboardItem>() : nullptr;
        if (row == nullptr)
        {
            // A failed copy costs only its own row: later entries keep their rank, but
            // m_LeaderItems is then shorter than the number of entries past the podium.
            continue;
        }
        // A copy is made from the prefab's own data: its labels ("You") in the chosen language again.
        MatchText::LocalizeTree(*copy);
        // Names count from 1 while SetData takes ranks from 0: the first row has i = 3, is named
        // "Rank4" and passes rank 3.
        copy->SetName("Rank" + std::to_string(i + 1));
        copy->SetActive(true);
        row->SetData(static_cast<int>(i), leaderboardDatas[i]);
        m_LeaderItems.emplace_back(row);
    }
}

void LeaderboardPanel::OnClose()
{
    GetSceneObject().SetActive(false);
}

} // namespace vorta
