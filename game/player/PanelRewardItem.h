// A reward tile showing a currency amount (win panel, chapter and task rewards).
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/app/GameTypes.h"

namespace orbis
{
class SceneObject;
class Sprite;
class UIImage;
} // namespace orbis

namespace vorta
{

class ImageNumber;

// Prefab fields: "CoinIcon", "GemIcon" (sprite names), "RewardGlow", "RewardIcon", "RewardText" (paths).
class PanelRewardItem final : public orbis::Component
{
public:
    std::shared_ptr<orbis::Sprite> CoinIcon;
    std::shared_ptr<orbis::Sprite> GemIcon;
    orbis::Ref<orbis::SceneObject> RewardGlow;
    orbis::Ref<orbis::UIImage> RewardIcon;
    orbis::Ref<ImageNumber> RewardText;
    // The currency shown.
    vorta::CurrencyType CurrencyType = vorta::CurrencyType::NotDefine;

    // Shows the gem or coin picture (other types keep the current one) and the amount, and shows the tile.
    void SetData(vorta::CurrencyType currencyType, int amount);

    void ReadFields(orbis::FieldReader& fields) override;
};

} // namespace vorta
