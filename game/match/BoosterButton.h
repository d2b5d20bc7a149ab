// One booster button of the match screen: the booster's count or price, or on the daily challenge its video
// unlock and single use.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/app/GameTypes.h"
#include "game/player/InventoryItemData.h"

namespace orbis
{
class SceneObject;
class UIImage;
} // namespace orbis

namespace vorta
{

class ImageNumber;
class ReactiveButton;

// On a main level the button shows the stock (Amount) or, with none left, the price (Cost); a tap uses the
// booster or opens the buy panel. On the challenge it shows a video mark until unlocked, then a 1
// (FakeCount); after its one use it stays greyed and disabled until the screen is rebuilt.
// Prefab fields (paths): "Booster" (the ReactiveButton), "Icon", "Amount", "Cost", "FakeCount"
// (ImageNumbers), "NormalRoot", "AdsRoot", "AdsMark".
class BoosterButton final : public orbis::Component
{
public:
    // Called with the booster's type when a tap should use it.
    std::function<void(InventoryItemType)> OnClickBooster;
    orbis::Ref<ReactiveButton> Booster;
    orbis::Ref<orbis::UIImage> Icon;
    orbis::Ref<ImageNumber> Amount;
    orbis::Ref<ImageNumber> Cost;
    orbis::Ref<ImageNumber> FakeCount;
    orbis::Ref<orbis::SceneObject> NormalRoot;
    orbis::Ref<orbis::SceneObject> AdsRoot;
    orbis::Ref<orbis::SceneObject> AdsMark;

    // Shows the item's stock and price (main level) or the video unlock (challenge).
    void SetData(const InventoryItemData& data, int cost, bool isActivity);
    // The challenge unlock: shows 1.
    void UpdateFakeAmount();
    // A tap (ignored while the click gate is closed).
    void OnClick();
    // A rewarded video has loaded: a locked challenge booster gets its colours back.
    void OnRewardAdsLoaded();

    InventoryItemType GetItemType() const { return static_cast<InventoryItemType>(m_Data.Type); }
    bool IsActivity() const { return m_IsActivity; }
    int GetFakeNumber() const { return m_FakeNumber; }
    // The booster has been used on this challenge (greyed and disabled).
    bool IsUsedUp() const { return m_UsedUp; }

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void OnDestroy() override;

private:
    void SetIconGray(bool isGray);

    InventoryItemData m_Data;
    bool m_IsActivity = false;
    int m_FakeNumber = 0;
    bool m_UsedUp = false;
};

} // namespace vorta
