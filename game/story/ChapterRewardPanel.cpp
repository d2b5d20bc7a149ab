/*
 * Shows the reward of the chapter that has just ended and plays its way into the currency counter.
 * PerformForChapterComplete fills the cells through ReadyForShow, puts the counter back to the
 * amounts before the payment and grows the panel; a tap then runs HideUI_Co, which flies the
 * rewards to the counter, and afterwards the close action. The reward comes from
 * DramaDataManager::LastChapter, so that must be set before the panel shows.
 * UIManager::IsUIClickable is shut while the panel grows.
 */
#include "game/story/ChapterRewardPanel.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/config/CurrencyConfig.h"
#include "game/player/CurrencyCount.h"
#include "game/player/CurrencyMetor.h"
#include "game/player/PanelRewardItem.h"
#include "game/player/PlayerDataManager.h"
#include "game/res/AudioManager.h"
#include "game/story/DramaDataManager.h"
#include "game/match/MatchText.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"

namespace vorta
{

void ChapterRewardPanel::ReadFields(orbis::FieldReader& fields)
{
    PanelBase::ReadFields(fields);
    fields.ReadRef("CurrencyCount", CurrencyCount);
    fields.ReadRef("PanelRewardItemTemplete", PanelRewardItemTemplete);
    fields.ReadRef("RewardItemRoot", RewardItemRoot);
    fields.ReadRef("Congratulation", Congratulation);
    fields.ReadRef("ClickReactive", ClickReactive);
}

void ChapterRewardPanel::InitializeUI()
{
    PanelBase::InitializeUI();
    MatchText::LocalizeTree(GetSceneObject());
    m_DisplayItems.clear();
    if (PanelRewardItem* templ = PanelRewardItemTemplete.Get())
    {
        // The template is only a source for copies and is never itself a reward cell.
        templ->GetSceneObject().SetActive(false);
    }
    const orbis::Ref<ChapterRewardPanel> self(this);
    if (ReactiveButton* tap = ClickReactive.Get())
    {
        // The tap starts the hide routine and passes along what runs after it. The lambdas check
        // the Ref again because the panel may be gone by the time they run.
        tap->SetClick(
            [self] {
                UIManager* ui = UIManager::Instance();
                if (!self || ui == nullptr)
                {
                    return;
                }
                ui->StartUICoroutine([self] { return self ? self->HideUI_Co() : orbis::Routine(); }, true,
                                     [self] {
                                         if (self && self->OnRewardPanelClose)
                                         {
                                             // Taken first: the close action runs once.
                                             std::function<void()> close = std::move(self->OnRewardPanelClose);
                                             // A moved-from std::function has no specified
                                             // content, so it is emptied explicitly. The field is
                                             // clear before close runs, and close may set a new
                                             // action.
                                             self->OnRewardPanelClose = nullptr;
                                             close();
                                         }
                                     });
            },
            orbis::Ref<orbis::Transform>(&tap->GetTransform()));
    }
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        root->SetLocalScale(orbis::Vec3{0.0f, 0.0f, 0.0f});
    }
}

void ChapterRewardPanel::PerformContent(bool isShow)
{
    orbis::SceneObject* counter = CurrencyCount ? &CurrencyCount->GetSceneObject() : nullptr;
    orbis::SceneObject* tap = ClickReactive ? &ClickReactive->GetSceneObject() : nullptr;
    for (const auto& child : GetSceneObject().GetChildren())
    {
        if (child.get() != counter && child.get() != tap)
        {
            child->SetActive(isShow);
        }
    }
}

void ChapterRewardPanel::ReadyForShow()
{
    if (auto* audio = AudioManager::Instance())
    {
        audio->PlaySound(AudioDefine::LevelVictory, false);
    }
    PerformContent(true);
    const DramaDataManager* story = DramaDataManager::Instance();
    const ChapterData* ended = story != nullptr ? story->LastChapter : nullptr;
    std::size_t index = 0;
    if (ended != nullptr && ended->Config)
    {
        for (const auto& [currencyID, amount] : ended->Config->CompleteReward)
        {
            // Cells are kept and reused between shows. A first reward of two currencies makes two
            // cells; a later one of three reuses both and makes one more; one of a single currency
            // fills the first and leaves the others to the loop below, which hides them.
            if (index == m_DisplayItems.size())
            {
                PanelRewardItem* templ = PanelRewardItemTemplete.Get();
                orbis::RectTransform* root = RewardItemRoot.Get();
                orbis::SceneObject* copy = templ != nullptr && root != nullptr
                                               ? orbis::Prefab::Clone(templ->GetSceneObject(), root)
                                               : nullptr;
                PanelRewardItem* made = copy != nullptr ? copy->GetComponent<PanelRewardItem>() : nullptr;
                if (made == nullptr)
                {
                    orbis::Log::Error("ChapterRewardPanel: no reward cell template to show " + currencyID);
                    // Later entries would need the same template, so the cells made so far are all
                    // that is shown.
                    break;
                }
                m_DisplayItems.emplace_back(made);
            }
            if (PanelRewardItem* cell = m_DisplayItems[index].Get())
            {
                cell->SetData(CurrencyConfig::IDToCurrencyType(currencyID), amount);
            }
            ++index;
        }
    }
    else
    {
        orbis::Log::Error("ChapterRewardPanel: no chapter has ended; there is no reward to show");
    }
    for (std::size_t i = index; i < m_DisplayItems.size(); ++i)
    {
        if (PanelRewardItem* cell = m_DisplayItems[i].Get())
        {
            cell->GetSceneObject().SetActive(false);
        }
    }
    if (orbis::RectTransform* root = ScaleRoot.Get())
    {
        root->SetLocalScale(orbis::Vec3{0.0f, 0.0f, 0.0f});
    }
}

orbis::Routine ChapterRewardPanel::PerformShow_Co()
{
    orbis::Sequence grow = ScaleForShowOrHide_Seq(true);
    co_await grow.Completion();
}

orbis::Routine ChapterRewardPanel::PerformForChapterComplete(std::map<CurrencyType, int> rewardsBeforeComplete)
{
    const orbis::Ref<ChapterRewardPanel> self(this);
    UIManager::IsUIClickable = false;
    ResetUI();
    ReadyForShow();
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        // The player's data already holds the reward, so the counter is first filled from it and
        // then the rewarded currencies are put back. With 120 coins before and 50 granted, the
        // data says 170 and the counter shows 120.
        bar->SetFromPlayerData();
        for (const auto& [type, amount] : rewardsBeforeComplete)
        {
            bar->SetCurrecyChange(type, amount);
        }
    }
    ActiveUI();
    co_await PerformShow_Co();
    if (!self)
    {
        co_return;
    }
    UIManager::IsUIClickable = true;
}

orbis::Routine ChapterRewardPanel::HideUI_Co()
{
    const orbis::Ref<ChapterRewardPanel> self(this);
    UIManager* ui = UIManager::Instance();
    vorta::CurrencyCount* bar = CurrencyCount.Get();
    const PlayerDataManager* player = PlayerDataManager::Instance();
    // 1.
    orbis::Sequence sequence = orbis::Sequence::Create();
    sequence.SetTarget(*this);
    std::vector<orbis::Ref<CurrencyMetor>> flyers;
    for (const auto& ref : m_DisplayItems)
    {
        PanelRewardItem* cell = ref.Get();
        // Cells that the last ReadyForShow switched off carry an old reward and do not fly.
        if (cell == nullptr || !cell->GetSceneObject().IsActiveSelf() || ui == nullptr || bar == nullptr)
        {
            continue;
        }
        const CurrencyType type = cell->CurrencyType;
        // The counter still shows the old amount while the data has the new one, such as 120 and
        // 170; the count-up runs between them. Without player data both are equal and the number
        // stays.
        const int shown = bar->GetCurrencyAmount(type);
        const int actual = player != nullptr ? player->GetCurrency(type) : shown;
        const orbis::Vec3 from =
            cell->RewardIcon ? cell->RewardIcon->GetTransform().GetPosition() : cell->GetTransform().GetPosition();
        const orbis::Vec3 to = bar->GetCurrencyMetorPos(type);
        orbis::SceneObject* marker = ui->GetCurrencyMetor(type);
        CurrencyMetor* flyer = marker != nullptr ? marker->GetComponent<CurrencyMetor>() : nullptr;
        if (flyer == nullptr)
        {
            continue;
        }
        flyers.emplace_back(flyer);
        orbis::Sequence flight = orbis::Sequence::Create();
        // Within one currency the count-up waits for its flyer to land, while Join lets the
        // flights of different currencies run side by side.
        flight.Append(flyer->Perform(type, from, to));
        flight.Append(bar->JumpNumber_Seq(type, shown, actual));
        sequence.Join(flight);
    }
    // 2. Only the counter and the tap area stay while the rewards fly.
    PerformContent(false);
    co_await sequence.Completion();
    // 3.
    co_await orbis::Seconds(REST_AFTER_FLIGHT_SECONDS);
    // The flyers stay through the rest. They come from UIManager, not from the panel, so they are
    // hidden even if the panel has gone.
    for (const auto& flyer : flyers)
    {
        if (CurrencyMetor* f = flyer.Get())
        {
            f->HideAtOnce();
        }
    }
    if (self)
    {
        // The content is turned on again only after the panel is off, ready for the next show.
        DeactiveUI();
        ResetUI();
        PerformContent(true);
    }
    // Outside the check above, so input opens again even when the panel was destroyed during the
    // flights.
    UIManager::IsUIClickable = true;
}

} // namespace vorta
