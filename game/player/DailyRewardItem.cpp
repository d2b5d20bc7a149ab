/*
 * Fills one reward slot with its data, amount and picture. SetData stores the values and draws the
 * number first, then turns the two types into a picture name and asks the resource manager for the
 * sprite. A failure at the picture stage therefore leaves the new amount next to the old icon.
 */
#include "game/player/DailyRewardItem.h"

#include <memory>
#include <string>

#include "engine/core/FieldReader.h"
#include "engine/log/Log.h"
#include "engine/ui/UIImage.h"
#include "game/res/ResourceManager.h"
#include "game/ui/ImageNumber.h"

namespace vorta
{

namespace
{
// The picture of what the item gives, by the name the resource service knows it by; empty for anything
// the daily reward does not give.
std::string PictureName(vorta::CurrencyType currencyType, vorta::InventoryItemType itemType)
{
    // Tested before the item type, so the gem picture wins if both are set. Other currencies fall
    // through to the switch and, with the item type NotDefine, get an empty name.
    if (currencyType == vorta::CurrencyType::Gem)
    {
        return DailyRewardItem::GEM_PICTURE;
    }
    switch (itemType)
    {
    case vorta::InventoryItemType::Hint:
        return "Button_Tile_Hint";
    case vorta::InventoryItemType::Shuffle:
        return "Button_Tile_Shuffle";
    case vorta::InventoryItemType::Undo:
        return "Button_Tile_Undo";
    default:
        return {};
    }
}
} // namespace

void DailyRewardItem::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("RewardIcon", RewardIcon);
    fields.ReadRef("RewardText", RewardText);
}

void DailyRewardItem::SetData(vorta::CurrencyType currencyType, vorta::InventoryItemType itemType, int amount)
{
    // The fields share their names with the enums, which is why the types are written with vorta::
    // in this class.
    CurrencyType = currencyType;
    InventoryItemType = itemType;
    Amount = amount;
    if (ImageNumber* number = RewardText.Get())
    {
        number->SetNumber(amount);
    }
    const std::string picture = PictureName(currencyType, itemType);
    orbis::UIImage* icon = RewardIcon.Get();
    // Having no picture name is not logged; only a name that fails to load gives the warning
    // below.
    if (icon == nullptr || picture.empty())
    {
        return;
    }
    const ResourceManager* resources = ResourceManager::IsClosing() ? nullptr : ResourceManager::Instance();
    std::shared_ptr<orbis::Sprite> sprite =
        resources != nullptr ? resources->LoadSpriteByName(picture) : nullptr;
    if (sprite == nullptr)
    {
        orbis::Log::Warning("DailyRewardItem: no picture '" + picture + "' among the consumable pictures; '" +
                            GetSceneObject().GetName() + "' keeps its own");
        return;
    }
    icon->SetSprite(std::move(sprite));
}

} // namespace vorta
