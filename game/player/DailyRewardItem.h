// One reward of the daily reward panel: a booster or the gems, with its picture and amount.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/app/GameTypes.h"

namespace orbis
{
class UIImage;
} // namespace orbis

namespace vorta
{

class ImageNumber;

// Set up by the daily reward panel with what it grants. A booster shows its button picture
// ("Button_Tile_Undo", "Button_Tile_Shuffle", "Button_Tile_Hint"), the gems show "GemReward".
// Prefab fields (paths): "RewardIcon" (image), "RewardText" (ImageNumber).
class DailyRewardItem final : public orbis::Component
{
public:
    // The picture of the gem reward.
    static constexpr const char* GEM_PICTURE = "GemReward";

    // NotDefine when the item is a booster.
    vorta::CurrencyType CurrencyType = vorta::CurrencyType::NotDefine;
    vorta::InventoryItemType InventoryItemType = vorta::InventoryItemType::NotDefine;
    orbis::Ref<orbis::UIImage> RewardIcon;
    orbis::Ref<ImageNumber> RewardText;
    int Amount = 0;

    // Makes the item show a currency (with the item type NotDefine) or a booster (with the currency
    // NotDefine) and the amount.
    void SetData(vorta::CurrencyType currencyType, vorta::InventoryItemType itemType, int amount);
    // True for a currency item, false for a booster.
    bool IsCurrency() const { return CurrencyType != vorta::CurrencyType::NotDefine; }

    void ReadFields(orbis::FieldReader& fields) override;
};

} // namespace vorta
