/*
 * Shows the player's stored amounts and animates changes to them and the slide of the whole bar.
 * SetFromPlayerData loads the three amounts and redraws them; later gem and coin changes go
 * through SetCurrecyChange, which JumpNumber_Seq calls again and again to count.
 * ListenCurrencyChange hands the displays to the UI manager, and the life countdown comes back
 * through ShowLifeCountdown. Awake has to run before the slide methods, because both work from the
 * root, x and distance it records. Displays that are not wired are skipped.
 */
#include "game/player/CurrencyCount.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/FieldReader.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/BaseUtilities.h"
#include "game/config/LocalizationManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
// Localisation key of the life text when lives are full.
constexpr const char* FULL_KEY = "Full";
} // namespace

void CurrencyCount::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("LifeButton", LifeButton);
    fields.ReadRef("GemButton", GemButton);
    fields.ReadRef("CoinButton", CoinButton);
    fields.ReadRef("LevelButton", LevelButton);
    fields.ReadRef("LifeCount", LifeCount);
    fields.ReadRef("LifeIconRect", LifeIconRect);
    fields.ReadRef("GemIconRect", GemIconRect);
    fields.ReadRef("CoinIconRect", CoinIconRect);
    fields.ReadRef("LifeText", LifeText);
    fields.ReadRef("GemText", GemText);
    fields.ReadRef("CoinText", CoinText);
}

void CurrencyCount::Awake()
{
    m_Root.Reset(GetComponent<orbis::RectTransform>());
    if (auto* root = m_Root.Get())
    {
        const orbis::Vec2 rest = root->GetAnchoredPosition();
        m_RootPosX = rest.x;
        // Only the size of y is kept, so a bar created at y = 60 or at y = -60 behaves the same:
        // shown at -60, hidden at 60.
        m_Distance_Root = std::abs(rest.y);
    }
}

void CurrencyCount::SetFromPlayerData()
{
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (player == nullptr)
    {
        return;
    }
    LifeAmount = player->GetCurrency(CurrencyType::Life);
    GemAmount = player->GetCurrency(CurrencyType::Gem);
    CoinAmount = player->GetCurrency(CurrencyType::Coin);
    if (auto* lifeCount = LifeCount.Get())
    {
        lifeCount->SetNumber(LifeAmount);
    }
    if (auto* gemText = GemText.Get())
    {
        gemText->SetText(std::to_string(GemAmount));
    }
    if (auto* coinText = CoinText.Get())
    {
        coinText->SetText(std::to_string(CoinAmount));
    }
    // The countdown is only told while the life clock runs: with full lives nothing would fill the text.
    float remain = 0.0f;
    if (const Clockwork* clock = player->GetLifeClock(); clock != nullptr && clock->IsOn())
    {
        remain = clock->GetRemainSeconds();
    }
    // Fractions are dropped because LifeCountdownText adds a second back: 899.6 s becomes 899 and
    // is formatted as 900. The lower bound of 0 covers a stopped clock and a negative remainder.
    ShowLifeCountdown(std::max(0, static_cast<int>(std::trunc(remain))));
}

std::string CurrencyCount::LifeCountdownText(int remainSeconds)
{
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (player != nullptr && player->IsLifeFull())
    {
        LocalizationManager* localization = LocalizationManager::Instance();
        // The key itself is the fallback text when there is no localisation manager.
        return localization != nullptr ? localization->GetText(FULL_KEY) : std::string(FULL_KEY);
    }
    // With 0 whole seconds left, 1 is formatted, so the last fraction of a second still counts as
    // a second to wait.
    return BaseUtilities::FormatTime(static_cast<double>(remainSeconds) + 1.0);
}

void CurrencyCount::ShowLifeCountdown(int remainSeconds)
{
    if (auto* lifeText = LifeText.Get())
    {
        lifeText->SetText(LifeCountdownText(remainSeconds));
    }
}

void CurrencyCount::ListenCurrencyChange()
{
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr)
    {
        return;
    }
    if (auto* lifeCount = LifeCount.Get())
    {
        ui->RegisterCurrencyChangeListener(CurrencyType::Life, orbis::Ref<orbis::Component>(lifeCount));
    }
    if (auto* lifeText = LifeText.Get())
    {
        // The listener holds a Ref instead of a raw pointer and checks it on each call, because
        // the UI manager may call it after the bar has gone.
        orbis::Ref<CurrencyCount> self(this);
        ui->RegisterAddLifeCDListener(orbis::Ref<orbis::Component>(lifeText), [self](int seconds) {
            if (CurrencyCount* bar = self.Get())
            {
                bar->ShowLifeCountdown(seconds);
            }
        });
    }
    if (auto* gemText = GemText.Get())
    {
        ui->RegisterCurrencyChangeListener(CurrencyType::Gem, orbis::Ref<orbis::Component>(gemText));
    }
    if (auto* coinText = CoinText.Get())
    {
        ui->RegisterCurrencyChangeListener(CurrencyType::Coin, orbis::Ref<orbis::Component>(coinText));
    }
}

void CurrencyCount::SetCurrecyChange(CurrencyType type, int amount)
{
    switch (type)
    {
    case CurrencyType::Gem:
        // The field is set before the text is looked up, so GetCurrencyAmount returns the new
        // amount even when no text is wired.
        GemAmount = amount;
        if (auto* gemText = GemText.Get())
        {
            gemText->SetText(BaseUtilities::FormatNumber(amount));
        }
        break;
    case CurrencyType::Coin:
        CoinAmount = amount;
        if (auto* coinText = CoinText.Get())
        {
            coinText->SetText(BaseUtilities::FormatNumber(amount));
        }
        break;
    case CurrencyType::Life:
        if (auto* lifeCount = LifeCount.Get())
        {
            lifeCount->SetNumber(LifeAmount);
        }
        break;
    case CurrencyType::NotDefine:
        break;
    }
}

// Builds the count as a chain of callbacks and pauses. Going from 100 to 147 gives 47 / 20 = 2 per
// step and 20 steps, which reach 140; the closing callback then sets 147. The division truncates,
// so a gain of 30 gives a step of 1 and 30 steps. When end is equal to or below start, the loop
// does not run and the amount goes straight to end.
orbis::Sequence CurrencyCount::JumpNumber_Seq(CurrencyType type, int start, int end)
{
    const int step = std::max(1, (end - start) / JUMP_STEPS);
    const int steps = step == 1 ? end - start : JUMP_STEPS;
    // The callbacks run after this method has returned and all add to the same number, so it lives
    // on the heap and is shared by them.
    auto running = std::make_shared<int>(start);
    orbis::Ref<CurrencyCount> self(this);
    orbis::Sequence sequence = orbis::Sequence::Create();
    sequence.SetTarget(*this);
    for (int i = 0; i < steps; ++i)
    {
        sequence.AppendCallback([self, running, step, type] {
            *running += step;
            if (CurrencyCount* bar = self.Get())
            {
                bar->SetCurrecyChange(type, *running);
            }
        });
        sequence.AppendInterval(JUMP_STEP_SECONDS);
    }
    // Sets the exact end value, which makes up for the remainder lost in the integer division.
    sequence.AppendCallback([self, type, end] {
        if (CurrencyCount* bar = self.Get())
        {
            bar->SetCurrecyChange(type, end);
        }
    });
    return sequence;
}

void CurrencyCount::SetToShowOrHidePos(bool isShow)
{
    if (auto* root = m_Root.Get())
    {
        root->SetAnchoredPosition({m_RootPosX, isShow ? -m_Distance_Root : m_Distance_Root});
    }
}

orbis::Sequence CurrencyCount::SetToShowOrHide_Seq(bool isShow)
{
    orbis::Sequence sequence = orbis::Sequence::Create();
    sequence.SetTarget(*this);
    orbis::RectTransform* root = m_Root.Get();
    if (root == nullptr)
    {
        // Without a root the caller still gets a sequence it can chain or wait for, just one with
        // nothing in it.
        return sequence;
    }
    const orbis::Vec2 to{m_RootPosX, isShow ? -m_Distance_Root : m_Distance_Root};
    orbis::Ref<orbis::RectTransform> rootRef(root);
    // The getter and setter go through a Ref, since the rectangle may be destroyed while the slide
    // is running; the getter then yields a zero vector and the setter does nothing.
    sequence.Append(orbis::Tween::To<orbis::Vec2>(
        *root, [rootRef] { return rootRef ? rootRef->GetAnchoredPosition() : orbis::Vec2{}; },
        [rootRef](orbis::Vec2 value) {
            if (rootRef)
            {
                rootRef->SetAnchoredPosition(value);
            }
        },
        to, SLIDE_SECONDS));
    // Puts the bar exactly on its target, so the rest position does not depend on the last value
    // the tween wrote.
    sequence.OnComplete([rootRef, to] {
        if (rootRef)
        {
            rootRef->SetAnchoredPosition(to);
        }
    });
    return sequence;
}

orbis::Vec3 CurrencyCount::GetCurrencyMetorPos(CurrencyType type) const
{
    orbis::RectTransform* icon = nullptr;
    switch (type)
    {
    case CurrencyType::Life:
        icon = LifeIconRect.Get();
        break;
    case CurrencyType::Gem:
        icon = GemIconRect.Get();
        break;
    case CurrencyType::Coin:
        icon = CoinIconRect.Get();
        break;
    case CurrencyType::NotDefine:
        break;
    }
    // A missing icon is treated like an unknown type: the flyer uses the bar's own position.
    return icon != nullptr ? icon->GetPosition() : GetTransform().GetPosition();
}

orbis::Vec3 CurrencyCount::GetInventoryItemMetorPos() const
{
    if (auto* button = LevelButton.Get())
    {
        return button->GetTransform().GetPosition();
    }
    return GetTransform().GetPosition();
}

int CurrencyCount::GetCurrencyAmount(CurrencyType type) const
{
    switch (type)
    {
    case CurrencyType::Life:
        return LifeAmount;
    case CurrencyType::Gem:
        return GemAmount;
    case CurrencyType::Coin:
        return CoinAmount;
    case CurrencyType::NotDefine:
        break;
    }
    return 0;
}

} // namespace vorta
