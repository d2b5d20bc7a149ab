/*
 * Runs the panel shown after a won level, from its set-up through the reward flight to leaving or
 * starting the next level. InitializeUI wires the buttons, and ReadyForShow picks the activity or
 * main-level layout and sets the bar back to the amounts before the reward. The flight itself
 * belongs to hiding: both click handlers first finish a reward animation still running, then start
 * a coroutine that awaits HideUI_Co and only afterwards calls TileManager. The reward sequence's
 * id links the animation to the code that cuts it short.
 */
#include "game/match/WinPanel.h"

#include <algorithm>
#include <utility>

#include "engine/core/FieldReader.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/Constants.h"
#include "game/config/LocalizationManager.h"
#include "game/match/ActivityManager.h"
#include "game/match/MatchText.h"
#include "game/match/TileManager.h"
#include "game/player/CurrencyCount.h"
#include "game/player/CurrencyMetor.h"
#include "game/player/PanelRewardItem.h"
#include "game/player/PlayerDataManager.h"
#include "game/res/AudioManager.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
// The rewards of a main level, in the order they are shown and fly.
const std::pair<CurrencyType, int> REWARDS[] = {{CurrencyType::Gem, Constants::LEVEL_GEM_REWARD},
                                                {CurrencyType::Coin, Constants::LEVEL_COIN_REWARD}};

// A free function holding a Ref, so the exit still runs when the panel is destroyed during the
// hide. The manager is looked up after the wait for the same reason: it may have changed
// meanwhile.
orbis::Routine HideThenExit_Co(orbis::Ref<WinPanel> panel)
{
    if (WinPanel* p = panel.Get())
    {
        co_await p->HideUI_Co();
    }
    orbis::Log::Info("Exit_Win");
    // The life spent on entering came back with the win's rewards.
    TileManager* manager = TileManager::Instance();
    if (manager != nullptr)
    {
        manager->OnExit();
    }
}

// Without a TileManager the panel counts as a main level.
bool InActivity()
{
    const TileManager* manager = TileManager::Instance();
    return manager != nullptr && manager->IsActivity();
}
} // namespace

void WinPanel::ReadFields(orbis::FieldReader& fields)
{
    PanelBase::ReadFields(fields);
    fields.ReadRef("ActivityWinTip", ActivityWinTip);
    fields.ReadRef("CurrencyCount", CurrencyCount);
    fields.ReadRef("PanelRewardItemTemplete", PanelRewardItemTemplete);
    fields.ReadRef("RewardItemRoot", RewardItemRoot);
    fields.ReadRef("Congratulation", Congratulation);
    fields.ReadRef("ClickReactive", ClickReactive);
    fields.ReadRef("NextButton", NextButton);
}

void WinPanel::InitializeUI()
{
    PanelBase::InitializeUI();
    MatchText::LocalizeTree(GetSceneObject());
    // Forgets earlier copies, so ReadyForShow clones new ones from the template when it next needs
    // them.
    m_DisplayItems.clear();
    // The click handlers capture this Ref instead of the bare pointer, so a click that arrives
    // after the panel is gone does nothing.
    orbis::Ref<WinPanel> self(this);
    if (ReactiveButton* exit = ClickReactive.Get())
    {
        exit->SetClick(
            [self]
            {
                if (WinPanel* panel = self.Get())
                {
                    panel->OnClickExit();
                }
            },
            {});
    }
    if (ReactiveButton* next = NextButton.Get())
    {
        next->SetClick(
            [self]
            {
                if (WinPanel* panel = self.Get())
                {
                    panel->OnClickNext();
                }
            },
            orbis::Ref<orbis::Transform>(&next->GetTransform()));
    }
    if (PanelRewardItem* templ = PanelRewardItemTemplete.Get())
    {
        templ->GetSceneObject().SetActive(false);
    }
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        root->SetLocalScale(0.0f);
    }
}

// Each branch sets the tip, bar and next button explicitly, since an earlier showing may have left
// them in the other layout. Activity wins show only the ratio text, with no rewards and no next
// button.
void WinPanel::ReadyForShow()
{
    vorta::CurrencyCount* bar = CurrencyCount.Get();
    if (InActivity())
    {
        if (orbis::Text* tip = ActivityWinTip.Get())
        {
            // The day's member ratio of the league, as a percentage.
            ActivityManager* activity = ActivityManager::IsClosing() ? nullptr : ActivityManager::Instance();
            const float ratio = activity != nullptr ? activity->GetMemberRatio() : 0.0f;
            tip->SetText(MatchText::Format(MatchText::Get("Activity_Win"), {ActivityManager::MemberRatioText(ratio)}));
            tip->GetSceneObject().SetActive(true);
        }
        if (bar != nullptr)
        {
            bar->GetSceneObject().SetActive(false);
        }
        if (ReactiveButton* next = NextButton.Get())
        {
            next->GetSceneObject().SetActive(false);
        }
        // The copies are hidden, not dropped: PerformHide_Co skips inactive items, and a later
        // main-level win can use them again.
        for (const auto& item : m_DisplayItems)
        {
            if (item)
            {
                item->GetSceneObject().SetActive(false);
            }
        }
    }
    else
    {
        if (orbis::Text* tip = ActivityWinTip.Get())
        {
            tip->GetSceneObject().SetActive(false);
        }
        if (bar != nullptr)
        {
            bar->GetSceneObject().SetActive(true);
            bar->SetFromPlayerData();
        }
        if (ReactiveButton* next = NextButton.Get())
        {
            next->GetSceneObject().SetActive(true);
        }
        const PlayerDataManager* player = PlayerDataManager::Instance();
        std::size_t i = 0;
        for (const auto& [currency, amount] : REWARDS)
        {
            // The reward is already in the player's balance, so it is subtracted for display: a
            // balance of 120 with a reward of 20 starts the bar at 100. The clamp keeps a balance
            // smaller than the reward from showing as negative.
            if (bar != nullptr && player != nullptr)
            {
                // The bar starts at the amount before the reward.
                bar->SetCurrecyChange(currency, std::max(player->GetCurrency(currency) - amount, 0));
            }
            // Clones only when the slot is new or its copy has been destroyed; otherwise the item
            // from an earlier showing is refilled.
            if (i >= m_DisplayItems.size() || !m_DisplayItems[i])
            {
                PanelRewardItem* templ = PanelRewardItemTemplete.Get();
                orbis::RectTransform* root = RewardItemRoot.Get();
                // Leaving the loop here keeps i at the first slot that was not filled, which is
                // where the hiding loop below takes over.
                if (templ == nullptr || root == nullptr)
                {
                    break;
                }
                orbis::SceneObject* copy = orbis::Prefab::Clone(templ->GetSceneObject(), root);
                if (copy == nullptr)
                {
                    break;
                }
                copy->SetName("RewardItem" + std::to_string(i));
                orbis::Ref<PanelRewardItem> made(copy->GetComponent<PanelRewardItem>());
                if (i < m_DisplayItems.size())
                {
                    m_DisplayItems[i] = made;
                }
                else
                {
                    m_DisplayItems.push_back(made);
                }
            }
            // Tested again because the clone may lack the component, in which case the slot holds
            // an empty Ref.
            if (PanelRewardItem* item = m_DisplayItems[i].Get())
            {
                item->SetData(currency, amount);
            }
            ++i;
        }
        // Hides items beyond those filled this time, so stale rewards neither show nor fly.
        for (; i < m_DisplayItems.size(); ++i)
        {
            if (PanelRewardItem* item = m_DisplayItems[i].Get())
            {
                item->GetSceneObject().SetActive(false);
            }
        }
    }
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        // The panel starts at zero size, and PerformShow_Co grows it from there.
        root->SetLocalScale(0.0f);
    }
}

orbis::Routine WinPanel::PerformShow_Co()
{
    orbis::Sequence grow = ScaleForShowOrHide_Seq(true);
    orbis::Until grown = grow.Completion();
    co_await grown;
}

// Builds one flight per visible reward item and awaits them all together. In an activity the bar
// is inactive, so no flights are added.
orbis::Routine WinPanel::PerformHide_Co()
{
    UIManager* ui = UIManager::Instance();
    vorta::CurrencyCount* bar = CurrencyCount.Get();
    const PlayerDataManager* player = PlayerDataManager::Instance();
    orbis::Sequence seq = orbis::Sequence::Create();
    // CompleteRewardSequence finds the animation by this id, so the two must stay equal.
    seq.SetId(m_RewardId);
    std::vector<orbis::Ref<CurrencyMetor>> flyers;
    if (ui != nullptr && bar != nullptr && bar->GetSceneObject().IsActiveSelf())
    {
        for (const auto& ref : m_DisplayItems)
        {
            PanelRewardItem* item = ref.Get();
            if (item == nullptr || !item->GetSceneObject().IsActiveSelf())
            {
                continue;
            }
            const CurrencyType type = item->CurrencyType;
            orbis::SceneObject* flyerObject = ui->GetCurrencyMetor(type);
            CurrencyMetor* flyer =
                flyerObject != nullptr ? flyerObject->GetComponent<CurrencyMetor>() : nullptr;
            if (flyer == nullptr)
            {
                // A reward without a flyer is left out entirely, including its count-up on the
                // bar.
                continue;
            }
            flyers.emplace_back(flyer);
            // The flight starts at the reward's icon, or at the item itself when it has no icon.
            const orbis::Vec3 from = item->RewardIcon ? item->RewardIcon->GetTransform().GetPosition()
                                                      : item->GetTransform().GetPosition();
            // Within a flight the steps run in order: the flyer reaches the bar, then the number
            // climbs from the amount shown to the player's real balance. Join lets the flights of
            // different currencies run side by side.
            orbis::Sequence flight = orbis::Sequence::Create();
            flight.Append(flyer->Perform(type, from, bar->GetCurrencyMetorPos(type)));
            flight.Append(bar->JumpNumber_Seq(type, bar->GetCurrencyAmount(type),
                                              player != nullptr ? player->GetCurrency(type) : 0));
            seq.Join(flight);
        }
    }
    // The callback owns its own list of Refs, so it needs neither the panel nor this coroutine's
    // locals, and flyers destroyed on the way are skipped.
    seq.OnComplete(
        [flyers]
        {
            for (const auto& flyer : flyers)
            {
                if (CurrencyMetor* f = flyer.Get())
                {
                    f->HideAtOnce();
                }
            }
        });
    orbis::Until flown = seq.Completion();
    co_await flown;
}

orbis::Routine WinPanel::HideUI_Co()
{
    // Taken before the wait, because the panel can be destroyed while the rewards fly; its members
    // may be touched afterwards only if the Ref still holds.
    const orbis::Ref<WinPanel> self(this);
    co_await PerformHide_Co();
    if (self)
    {
        DeactiveUI();
        ResetUI();
    }
    // Set outside the check so that input opens again even when the panel is gone.
    UIManager::IsUIClickable = true;
}

// Does nothing when no reward animation is playing. Completing comes before killing, so the
// animation reaches its end state instead of stopping midway.
void WinPanel::CompleteRewardSequence()
{
    orbis::TweenManager& tweens = orbis::TweenManager::Instance();
    if (!tweens.PlayingById(REWARD_SEQUENCE_ID).empty())
    {
        tweens.Complete(REWARD_SEQUENCE_ID);
        tweens.Kill(REWARD_SEQUENCE_ID);
    }
}

void WinPanel::OnClickExit()
{
    // Must run before the new hide starts: that hide creates a sequence under the same id, which a
    // later call would cut short.
    CompleteRewardSequence();
    if (UIManager* ui = UIManager::Instance())
    {
        orbis::Ref<WinPanel> self(this);
        ui->StartUICoroutine([self] { return HideThenExit_Co(self); }, true);
    }
}

void WinPanel::OnClickNext()
{
    CompleteRewardSequence();
    if (UIManager* ui = UIManager::Instance())
    {
        orbis::Ref<WinPanel> self(this);
        // The panel may be gone by the time the coroutine is created; an empty routine then stands
        // in for the switch.
        ui->StartUICoroutine([self] { return self ? self->OnSwitchLevel_Co() : orbis::Routine(); }, true);
    }
}

orbis::Routine WinPanel::OnSwitchLevel_Co()
{
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlaySound(AudioDefine::GetCoin);
    }
    // The rewards finish flying before the level changes. After this wait the code uses only
    // singletons and no panel members, so it does not depend on the panel still existing.
    co_await HideUI_Co();
    orbis::Log::Info("Next_Win");
    if (TileManager* manager = TileManager::Instance())
    {
        // The won level gave its life back; the next one is entered like any level, for one life.
        if (PlayerDataManager* player = manager->IsActivity() ? nullptr : PlayerDataManager::Instance())
        {
            player->UpdateCurrency(CurrencyType::Life, -1, "OnEnterLevelGameReduceLife");
        }
        // Reached in an activity too, where player is null and no life is taken.
        co_await manager->SwitchLevel_Co(std::nullopt, true);
    }
}

} // namespace vorta
