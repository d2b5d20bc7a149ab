/*
 * Drives one booster button in two modes chosen by SetData: stock or price on a main level, video
 * unlock and single use on the challenge. The challenge state rests on m_FakeNumber, which is 0
 * while locked and 1 once UpdateFakeAmount has run. OnClick filters taps by mode, stock and board
 * state, then hands the booster type to OnClickBooster, whose owner does the actual work. SetData
 * has to run first, since it wires the click, subscribes to ad loading and stores the item that
 * OnClick reads.
 */
#include "game/match/BoosterButton.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "game/app/MsgCallback.h"
#include "game/config/LocalizationManager.h"
#include "game/match/TileManager.h"
#include "game/match/TileMap.h"
#include "game/services/AdsManager.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIGray.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
void SetActive(const orbis::Ref<orbis::SceneObject>& object, bool active)
{
    if (orbis::SceneObject* o = object.Get())
    {
        o->SetActive(active);
    }
}

// For a Ref<SceneObject> both overloads match and the plain function above wins; this template
// serves components, which have to go through their scene object.
template <class T> void SetActive(const orbis::Ref<T>& component, bool active)
{
    if (T* c = component.Get())
    {
        c->GetSceneObject().SetActive(active);
    }
}

// A missing ads manager counts as no video ready.
bool RewardedReady()
{
    const AdsManager* ads = AdsManager::Instance();
    return ads != nullptr && ads->IsReawardAdsReady();
}
} // namespace

void BoosterButton::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("Booster", Booster);
    fields.ReadRef("Icon", Icon);
    fields.ReadRef("Amount", Amount);
    fields.ReadRef("Cost", Cost);
    fields.ReadRef("FakeCount", FakeCount);
    fields.ReadRef("NormalRoot", NormalRoot);
    fields.ReadRef("AdsRoot", AdsRoot);
    fields.ReadRef("AdsMark", AdsMark);
}

void BoosterButton::OnDestroy()
{
    if (AdsManager* ads = AdsManager::Instance())
    {
        // Builds the same object and method pair that SetData registered, which is how Remove
        // identifies the entry. Without this the event would keep a callback to a destroyed
        // button.
        ads->OnRewardedAdLoaded.Remove(MsgCallbackForVoid::Of(this, &BoosterButton::OnRewardAdsLoaded));
    }
}

void BoosterButton::SetIconGray(bool isGray)
{
    if (orbis::UIImage* icon = Icon.Get())
    {
        if (isGray)
        {
            UIGray::SetUIGray(*icon);
        }
        else
        {
            UIGray::Recovery(*icon);
        }
    }
}

void BoosterButton::SetData(const InventoryItemData& data, int cost, bool isActivity)
{
    if (AdsManager* ads = AdsManager::Instance())
    {
        const auto callback = MsgCallbackForVoid::Of(this, &BoosterButton::OnRewardAdsLoaded);
        // Removing before adding keeps a single registration when SetData is called again on the
        // same button.
        ads->OnRewardedAdLoaded.Remove(callback);
        ads->OnRewardedAdLoaded.Add(callback);
    }
    // OnClick later decides by this stored item, so the stock it sees is the one from the last
    // SetData call.
    m_Data = data;
    m_FakeNumber = 0;
    m_IsActivity = isActivity;
    if (ReactiveButton* button = Booster.Get())
    {
        orbis::Ref<BoosterButton> self(this);
        button->SetClick(
            [self]
            {
                if (BoosterButton* b = self.Get())
                {
                    b->OnClick();
                }
            },
            orbis::Ref<orbis::Transform>(&button->GetTransform()));
    }
    if (isActivity)
    {
        SetActive(NormalRoot, false);
        SetActive(AdsRoot, true);
        SetActive(FakeCount, false);
        SetActive(AdsMark, true);
        // m_FakeNumber was set to 0 above, so here the icon is grey exactly when no rewarded video
        // is ready. OnRewardAdsLoaded restores the colour later.
        SetIconGray(!(m_FakeNumber != 0 || RewardedReady()));
        return;
    }
    SetActive(NormalRoot, true);
    SetActive(AdsRoot, false);
    if (ImageNumber* price = Cost.Get())
    {
        price->SetNumber(cost);
    }
    if (ImageNumber* amount = Amount.Get())
    {
        amount->SetNumber(data.Count);
    }
    // Price and stock exclude each other: a count of 0 shows the price and hides the amount, a
    // count of 3 does the reverse.
    SetActive(Cost, data.Count <= 0);
    SetActive(Amount, data.Count > 0);
    SetIconGray(false);
}

void BoosterButton::UpdateFakeAmount()
{
    if (ImageNumber* fake = FakeCount.Get())
    {
        fake->SetNumber(1);
    }
    SetActive(FakeCount, true);
    SetActive(AdsMark, false);
    // From here OnClick treats the booster as unlocked and no longer asks whether a video is
    // ready.
    m_FakeNumber = 1;
    SetIconGray(false);
}

void BoosterButton::OnRewardAdsLoaded()
{
    // m_FakeNumber stays 1 after the booster is used, so a video loading later does not give a
    // used booster its colours back.
    if (m_IsActivity && m_FakeNumber == 0)
    {
        SetIconGray(false);
    }
}

void BoosterButton::OnClick()
{
    if (!UIManager::IsUIClickable)
    {
        return;
    }
    const InventoryItemType type = GetItemType();
    // Locked, with no video to unlock it: the tap ends in a message. When a video is ready the tap
    // falls through to OnClickBooster, even though nothing is usable yet.
    if (m_IsActivity && m_FakeNumber == 0 && !RewardedReady())
    {
        if (UIManager* ui = UIManager::Instance())
        {
            const LocalizationManager* texts = LocalizationManager::Instance();
            ui->PopMessage(texts != nullptr ? texts->GetText("No_ADS_TEMP") : std::string());
        }
        return;
    }
    // A use is at hand: an unlocked challenge booster, or a main-level booster in stock (with none left
    // the tap opens the buy panel whatever the board holds).
    const bool usable = m_IsActivity ? m_FakeNumber != 0 : m_Data.Count > 0;
    const TileManager* manager = TileManager::Instance();
    // Undo is stopped early when the board has nothing to take back, before the challenge's single
    // use is spent. With a stock of 0, usable is false and this check is skipped, so the tap still
    // reaches the callback. A missing manager or map counts as nothing to undo.
    if (usable && type == InventoryItemType::Undo)
    {
        const TileMap* map = manager != nullptr ? manager->TileMap.Get() : nullptr;
        if (map == nullptr || !map->IsTilesAvailableToUndo())
        {
            return;
        }
    }
    if (m_IsActivity && m_FakeNumber != 0)
    {
        // A tap the match cannot take now (tiles travelling or clearing) keeps the day's booster.
        if (manager == nullptr || !manager->CanUseBoosterNow())
        {
            return;
        }
        // The challenge gives each booster once a day.
        SetIconGray(true);
        SetActive(FakeCount, false);
        if (ReactiveButton* button = Booster.Get())
        {
            button->SetEnabled(false);
        }
        m_UsedUp = true;
    }
    // Runs last, after the challenge use has been marked. The test matters because calling an
    // empty std::function throws.
    if (OnClickBooster)
    {
        OnClickBooster(type);
    }
}

} // namespace vorta
