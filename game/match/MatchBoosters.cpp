/*
 * Runs the booster uses of a match on the UI manager and keeps the counts from which the analytics
 * texts are built. Start closes the click gate and has the controller supply the routine. Use_Co
 * then either opens the buy panel or plays the effect on the tile map, and afterwards gives input
 * back unless the level is decided. Main levels go by the inventory, the challenge by the fake
 * amounts. The match can go away while a routine waits, so controller and map are held as Refs and
 * tested again.
 */
#include "game/match/MatchBoosters.h"

#include <algorithm>
#include <functional>

#include "engine/log/Log.h"
#include "game/config/ConfigManager.h"
#include "game/config/ConsumableConfig.h"
#include "game/match/TileMainUI.h"
#include "game/match/TileManager.h"
#include "game/match/TileMap.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/Analysis.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
// Consumable IDs the challenge's analytics report for a booster unlocked by video.
constexpr const char* ACTIVITY_CONSUMABLE_SUFFIX = "_1";
constexpr const char* ACTIVITY_REASON = "activity";

bool IsBooster(InventoryItemType type)
{
    return type == InventoryItemType::Hint || type == InventoryItemType::Undo ||
           type == InventoryItemType::Shuffle;
}

// A routine that ends at once.
orbis::Routine Nothing_Co()
{
    // The co_return is what makes this function a coroutine, so the caller gets a real Routine to
    // run.
    co_return;
}

// Null when there is no UI manager or when the scene's main UI is not the match screen.
TileMainUI* MatchScreen()
{
    UIManager* ui = UIManager::Instance();
    return ui != nullptr ? dynamic_cast<TileMainUI*>(ui->GetSceneMainUI()) : nullptr;
}
} // namespace

MatchBoosters::MatchBoosters(TileManager& manager) : m_Manager(manager)
{
}

void MatchBoosters::Start(InventoryItemType itemType)
{
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr)
    {
        return;
    }
    // Closed before the routine is started, so a second tap cannot begin another use in between.
    UIManager::IsUIClickable = false;
    orbis::Ref<TileManager> self(&m_Manager);
    // Captures a Ref instead of this, because the match may be gone when the routine is asked for;
    // an empty routine then takes its place.
    ui->StartUICoroutine(
        [self, itemType]() -> orbis::Routine
        {
            if (TileManager* manager = self.Get())
            {
                return manager->UseBooster_Co(itemType);
            }
            return Nothing_Co();
        },
        false);
}

void MatchBoosters::ResetFakeAmounts()
{
    m_FakeAmounts.fill(0);
    m_FakeResumeAmount = 0;
}

int MatchBoosters::FakeIndex(InventoryItemType itemType)
{
    switch (itemType)
    {
    case InventoryItemType::Hint:
        return 0;
    case InventoryItemType::Undo:
        return 1;
    case InventoryItemType::Shuffle:
        return 2;
    default:
        return -1;
    }
}

int MatchBoosters::GetFakeAmount(InventoryItemType itemType) const
{
    const int index = FakeIndex(itemType);
    // An item that is not a booster reads as 0 here, and SetFakeAmount ignores it, so the index -1
    // never reaches the array.
    return index < 0 ? 0 : m_FakeAmounts[static_cast<std::size_t>(index)];
}

void MatchBoosters::SetFakeAmount(InventoryItemType itemType, int amount)
{
    if (const int index = FakeIndex(itemType); index >= 0)
    {
        m_FakeAmounts[static_cast<std::size_t>(index)] = amount;
    }
}

orbis::Routine MatchBoosters::Use_Co(InventoryItemType itemType)
{
    if (m_Manager.IsGameEnd())
    {
        co_return;
    }
    TileMap* map = m_Manager.TileMap.Get();
    if (map == nullptr || !IsBooster(itemType))
    {
        orbis::Log::Error("TileManager: booster " + std::string(InventoryItemTypeToName(itemType)) +
                          " cannot be used here");
        // Start closed the gate and no effect will run to open it, so it is opened here.
        UIManager::IsUIClickable = true;
        co_return;
    }
    const ConfigManager* configs = ConfigManager::Instance();
    const std::shared_ptr<const ConsumableConfig> config =
        configs != nullptr ? configs->GetCosumableConfig(itemType) : nullptr;
    UIManager* ui = UIManager::Instance();
    PlayerDataManager* player = PlayerDataManager::Instance();
    orbis::Ref<TileManager> self(&m_Manager);
    orbis::Ref<TileMap> mapRef(map);

    // Runs the booster's effect and, for an undo, waits until the returned tile has landed. An undo with
    // an empty holder runs nothing and reopens the gate. ran tells whether the use took effect.
    auto runEffect = [itemType, mapRef, self](bool isUpdateInventoryItem, bool* ran) -> orbis::Routine
    {
        *ran = false;
        // ran stays false on each early exit. It points to a local of Use_Co, which is still alive
        // because Use_Co awaits this routine; the same holds for the lambda's captures.
        TileMap* m = mapRef.Get();
        if (m == nullptr)
        {
            co_return;
        }
        if (itemType == InventoryItemType::Undo && !m->IsTilesAvailableToUndo())
        {
            UIManager::IsUIClickable = true;
            co_return;
        }
        switch (itemType)
        {
        case InventoryItemType::Hint:
            co_await m->Hint_Co(isUpdateInventoryItem);
            break;
        case InventoryItemType::Shuffle:
            co_await m->Shuffle_Co(isUpdateInventoryItem);
            break;
        // Only the undo is left for the default: IsBooster has already turned away everything but
        // the three boosters.
        default:
            co_await m->Undo_Co(isUpdateInventoryItem);
            break;
        }
        if (itemType == InventoryItemType::Undo)
        {
            // Checks once per frame, and tests the Ref each time because the match may be closed
            // while the tile is still moving.
            while (self && self->IsTilesMove)
            {
                co_await orbis::NextFrame();
            }
        }
        *ran = self.Get() != nullptr;
    };
    auto openBuyPanel = [&](std::function<void()> onGet)
    {
        // No panel will open in this case, so nothing later would reopen the gate. The lambda may
        // capture by reference since it is called only while Use_Co runs; onGet is handed to the
        // panel and captures by value.
        if (config == nullptr || ui == nullptr)
        {
            orbis::Log::Error("TileManager: booster " + std::string(InventoryItemTypeToName(itemType)) +
                              " has no consumable config; nothing to buy");
            UIManager::IsUIClickable = true;
            return;
        }
        ui->SetAndShowBuyBoosterPanel(false, *config, std::move(onGet));
    };

    if (!m_Manager.IsActivity())
    {
        const InventoryItemData* item = player != nullptr ? player->GetInventoryItem(itemType) : nullptr;
        // A missing player service or a missing entry counts as none owned, which leads to the buy
        // panel.
        const int n = item != nullptr ? item->Count : 0;
        if (n <= 0)
        {
            openBuyPanel(
                [itemType]
                {
                    // Runs after this routine has ended, so the service is looked up anew. The
                    // booster only goes into the inventory; using it takes another tap.
                    if (PlayerDataManager* p = PlayerDataManager::Instance())
                    {
                        p->UpdateInventoryItem(itemType, 1, "buy");
                    }
                });
            co_return;
        }
        bool ran = false;
        // The true asks the map to update the inventory, so no count is taken off here. The
        // challenge passes false, having no inventory to pay from.
        co_await runEffect(true, &ran);
        if (!ran)
        {
            // Also reached when the controller is gone, so m_Manager and the record must not be
            // touched from here on.
            co_return;
        }
        RecordUsed(itemType, 1);
        // A hint that took the last tiles has decided the level: input stays closed for the result.
        if (!m_Manager.IsLevelDecided())
        {
            m_Manager.EnableOperate(true);
        }
        co_return;
    }

    const std::string typeName =
        config != nullptr
            ? std::string(ConsumableTypeToName(static_cast<ConsumableType>(config->CosumableType)))
            : "";
    // The suffix sets the challenge's IDs apart from the plain ones: an ID "abc" is reported as
    // "abc_1".
    const std::string consumableId =
        ConsumableConfig::InventoryItemTypeToID(itemType) + ACTIVITY_CONSUMABLE_SUFFIX;
    if (GetFakeAmount(itemType) == 0)
    {
        openBuyPanel(
            [self, this, itemType, typeName, consumableId]
            {
                // This test must come before any member is used, as the captured this is a plain
                // pointer that does not keep the object alive.
                TileManager* manager = self.Get();
                if (manager == nullptr)
                {
                    return;
                }
                // The controller owns the boosters: while it lives, so do they.
                SetFakeAmount(itemType, 1);
                if (TileMainUI* screen = MatchScreen())
                {
                    screen->UpdateBoosterFakeCount(itemType);
                }
                if (Analysis* analysis = Analysis::Instance();
                    analysis != nullptr && manager->ReportsAnalytics)
                {
                    analysis->TrackConsumableGet("", TileManager::ACTIVITY_LEVEL2_ID, typeName, consumableId,
                                                 ACTIVITY_REASON, "0", "1");
                }
            });
        co_return;
    }
    bool ran = false;
    co_await runEffect(false, &ran);
    if (!ran)
    {
        // As on a main level, a use without effect is neither reported nor recorded.
        co_return;
    }
    if (Analysis* analysis = Analysis::Instance(); analysis != nullptr && m_Manager.ReportsAnalytics)
    {
        analysis->TrackConsumableCost("", TileManager::ACTIVITY_LEVEL2_ID, typeName, consumableId, ACTIVITY_REASON, "1",
                                      "-1");
    }
    if (!m_Manager.IsLevelDecided())
    {
        m_Manager.EnableOperate(true);
    }
    RecordUsed(itemType, 1);
}

void MatchBoosters::RecordUsed(InventoryItemType booster, int useCount)
{
    // A linear search in a vector keeps the order of first use, which a sorted map would lose:
    // Undo, Hint, Undo gives Undo 2, then Hint 1.
    auto entry = std::find_if(m_UsedRecord.begin(), m_UsedRecord.end(),
                              [booster](const auto& e) { return e.first == booster; });
    if (entry == m_UsedRecord.end())
    {
        m_UsedRecord.emplace_back(booster, useCount);
        return;
    }
    entry->second += useCount;
}

std::pair<std::string, std::string> MatchBoosters::UsedText() const
{
    int total = 0;
    std::string useBoost;
    for (const auto& [booster, count] : m_UsedRecord)
    {
        total += count;
        // The separator goes before each entry but the first, so none trails at the end. Undo 2
        // and Hint 1 give "3" and "Undo:2|Hint:1"; an empty record gives "0" and an empty text.
        if (!useBoost.empty())
        {
            useBoost += "|";
        }
        useBoost += std::string(InventoryItemTypeToName(booster)) + ":" + std::to_string(count);
    }
    return {std::to_string(total), useBoost};
}

} // namespace vorta
