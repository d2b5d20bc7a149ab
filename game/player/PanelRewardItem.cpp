/*
 * Turns prefab fields into sprites and references, then uses them to fill a reward tile.
 * ReadFields supplies what SetData needs, so it has to run first; pictures and references left
 * unset are skipped, and the tile is shown all the same. SetData remembers the currency it was
 * given even when it has no picture for it.
 */
#include "game/player/PanelRewardItem.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteResolver.h"
#include "engine/ui/UIImage.h"
#include "game/ui/ImageNumber.h"

namespace vorta
{

void PanelRewardItem::ReadFields(orbis::FieldReader& fields)
{
    auto sprite = [&](std::string_view name, std::shared_ptr<orbis::Sprite>& out)
    {
        // An absent field leaves the present sprite alone, while a present but empty name clears
        // it.
        if (fields.Has(name))
        {
            std::string spriteName;
            fields.Read(name, spriteName);
            out = spriteName.empty() ? nullptr : orbis::SpriteResolver::Resolve(spriteName);
        }
    };
    sprite("CoinIcon", CoinIcon);
    sprite("GemIcon", GemIcon);
    fields.ReadRef("RewardGlow", RewardGlow);
    fields.ReadRef("RewardIcon", RewardIcon);
    fields.ReadRef("RewardText", RewardText);
}

void PanelRewardItem::SetData(vorta::CurrencyType currencyType, int amount)
{
    if (orbis::UIImage* icon = RewardIcon.Get())
    {
        if (currencyType == vorta::CurrencyType::Gem && GemIcon)
        {
            icon->SetSprite(GemIcon);
        }
        else if (currencyType == vorta::CurrencyType::Coin && CoinIcon)
        {
            icon->SetSprite(CoinIcon);
        }
    }
    CurrencyType = currencyType;
    if (ImageNumber* text = RewardText.Get())
    {
        text->SetNumber(amount);
    }
    GetSceneObject().SetActive(true);
}

} // namespace vorta
