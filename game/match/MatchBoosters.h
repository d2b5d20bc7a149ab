// The boosters of one match: a use paid from the inventory or unlocked by video, and the record of uses.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/app/GameTypes.h"

namespace vorta
{

class TileManager;

// Owned by the match controller, which keeps the public booster operations and hands them on. A main
// level pays a use from the inventory (or opens the buy panel when there is none); the daily challenge
// has no inventory: each booster is unlocked once by a video (its "fake amount") and used up again.
class MatchBoosters final
{
public:
    explicit MatchBoosters(TileManager& manager);

    // Closes the click gate and runs one use on the UI manager (the controller checked that a tap is
    // taken now).
    void Start(InventoryItemType itemType);
    // One use of a booster, run with the click gate closed.
    orbis::Routine Use_Co(InventoryItemType itemType);

    // Adds useCount to the booster's entry of the record (in first-use order).
    void RecordUsed(InventoryItemType booster, int useCount);
    void ClearUsedRecord() { m_UsedRecord.clear(); }
    const std::vector<std::pair<InventoryItemType, int>>& GetUsedRecord() const { return m_UsedRecord; }
    // The booster texts of analytics: (total uses in decimal, "Hint:2|Undo:1" or "").
    std::pair<std::string, std::string> UsedText() const;

    // The challenge booster's video unlock (0 or 1).
    int GetFakeAmount(InventoryItemType itemType) const;
    // Challenge revives by video so far.
    int GetFakeResumeCount() const { return m_FakeResumeAmount; }
    void AddFakeResume() { ++m_FakeResumeAmount; }
    // A new challenge play: no booster unlocked, no revive used.
    void ResetFakeAmounts();

private:
    // The boosters: hint, undo, shuffle.
    static constexpr std::size_t BOOSTER_KINDS = 3;
    // Place of a booster among the fake amounts, or -1 for an item that is not a booster.
    static int FakeIndex(InventoryItemType itemType);
    void SetFakeAmount(InventoryItemType itemType, int amount);

    TileManager& m_Manager;
    std::vector<std::pair<InventoryItemType, int>> m_UsedRecord;
    // The video unlocks of the hint, the undo and the shuffle.
    std::array<int, BOOSTER_KINDS> m_FakeAmounts{};
    int m_FakeResumeAmount = 0;
};

} // namespace vorta
