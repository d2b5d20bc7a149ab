// The lives panel on the story screen: the refill and its charge, the video life, and what the panel shows
// while lives change under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "engine/platform/FileSystem.h"
#include "engine/ui/Text.h"
#include "game/player/CurrencyMetor.h"
#include "game/services/AdsManager.h"
#include "game/ui/ImageNumber.h"
#include "tests/game/player/widgets/StoryWidgetFixture.h"

using namespace vorta;
using vorta::widgettest::StoryWidgetTest;

namespace
{
using Events = std::vector<std::string>;
} // namespace

// The refill is looked at twice: half way through the gem's flight, where nothing may have changed
// yet, and after the coroutine ends. With 2 lives and 250 gems the end state is 2 + 3 = 5 lives
// and 250 - 100 = 150 gems.
TEST_F(StoryWidgetTest, RefillWithTwoLivesAddsThreeAndChargesThePriceOnce)
{
    SetCurrency(CurrencyType::Life, 2);
    SetCurrency(CurrencyType::Gem, 250);
    LifePanel* panel = OpenLifePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->BuyLifeCost, 100) << "the shipped table prices the refill at 100 gems";
    orbis::SceneObject* flyer = UIManager::Instance()->GetCurrencyMetor(CurrencyType::Gem);
    ASSERT_NE(flyer, nullptr);
    ASSERT_NE(flyer->GetComponent<CurrencyMetor>(), nullptr);
    // Taken after the set-up, so the list compared below holds only what the refill itself
    // reports.
    const std::size_t before = EventCount();

    bool finished = false;
    UIManager::Instance()->StartUICoroutine([panel] { return panel->Refill_Co(); }, true, [&] { finished = true; });
    // The gem flies from the panel's bar to the buy button first; nothing is charged while it flies.
    Game().RunFor(CurrencyMetor::flyDuration * 0.5);
    EXPECT_TRUE(flyer->IsActiveSelf());
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), 250);
    EXPECT_FALSE(UIManager::IsUIClickable) << "the refill holds the click gate";

    // An assertion, because the checks below mean nothing while the refill is still running.
    ASSERT_TRUE(Game().RunUntil([&] { return finished; }, 5.0));
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 5);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), 150);
    // One gain of lives is reported twice, as lifeGet and as consumableGet for Currency_001, and
    // the price follows as a negative amount. The 3 is the number of lives added, not the new
    // total. The order is compared too.
    EXPECT_EQ(EconomyEventsSince(before),
              (Events{"lifeGet BuyLifeOnLifePanel 3", "consumableGet Currency_001 BuyLifeOnLifePanel 3",
                      "consumableCost Currency_003 BuyLifeOnLifePanel -100"}));
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(UIManager::IsUIClickable);
    EXPECT_FALSE(flyer->IsActiveSelf()) << "the flyer is parked again";
    EXPECT_EQ(flyer->GetTransform().GetPosition(), CurrencyMetor::OriginalPos);
    // The panel's own bar counted down to what the player now holds.
    EXPECT_EQ(panel->CurrencyCount->GemText->GetText(), "150");
}

TEST_F(StoryWidgetTest, EverySaveWrittenByARefillHoldsTheLivesAndTheirPriceOrNeither)
{
    SetCurrency(CurrencyType::Life, 2);
    SetCurrency(CurrencyType::Gem, 250);
    LifePanel* panel = OpenLifePanel();
    ASSERT_NE(panel, nullptr);
    // Each save as it is put in place: a kill after any of them must not find lives without their price.
    std::vector<std::string> halves;
    const std::string save = Game().DataDir() + "/ps";
    // The hook goes with this test, also when an assertion ends it early.
    struct HookReset
    {
        // Locals are destroyed in reverse order, so the hook is cleared before the path and the
        // list it captures by reference are gone.
        ~HookReset() { orbis::FileSystem::SetRenameHook(nullptr); }
    } hookReset;
    // The content is read from the source path, so this relies on the hook being called before the
    // rename moves the file.
    orbis::FileSystem::SetRenameHook([&](const std::string& from, const std::string& to) {
        if (to != save)
        {
            return;
        }
        const orbis::JsonTree written = orbis::Json::Parse(*orbis::FileSystem::ReadFile(from));
        // Index 0 holds the lives and index 2 the gems. A save with 5 lives and 250 gems, or with
        // 2 lives and 150 gems, matches neither pair and is recorded as a half.
        const bool neither = written["CurrencyData"][0] == 2 && written["CurrencyData"][2] == 250;
        const bool both = written["CurrencyData"][0] == 5 && written["CurrencyData"][2] == 150;
        if (!neither && !both)
        {
            halves.push_back(orbis::Json::Dump(written["CurrencyData"]));
        }
    });
    bool finished = false;
    UIManager::Instance()->StartUICoroutine([panel] { return panel->Refill_Co(); }, true, [&] { finished = true; });
    ASSERT_TRUE(Game().RunUntil([&] { return finished; }, 5.0));
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 5);
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(halves.empty()) << halves.front();
}

TEST_F(StoryWidgetTest, RefillWithFewerGemsThanThePriceOnlyShowsTheMessage)
{
    SetCurrency(CurrencyType::Life, 2);
    // One gem below the price of 100, the closest amount that must still be refused.
    SetCurrency(CurrencyType::Gem, 99);
    LifePanel* panel = OpenLifePanel();
    ASSERT_NE(panel, nullptr);
    const std::size_t before = EventCount();

    bool finished = false;
    UIManager::Instance()->StartUICoroutine([panel] { return panel->Refill_Co(); }, true, [&] { finished = true; });
    // One frame is enough here: the refusal has no flight to wait for, so the coroutine must end
    // at once.
    Game().Tick();
    EXPECT_TRUE(finished);
    EXPECT_EQ(NoteShown(), Localized("Not_Enough_Gem"));
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 2);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), 99);
    EXPECT_TRUE(EconomyEventsSince(before).empty());
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(UIManager::Instance()->GetCurrencyMetor(CurrencyType::Gem)->IsActiveSelf()) << "no gem flies";
}

TEST_F(StoryWidgetTest, TheVideoLifeComesOnlyForItsOwnStageAndOnlyOnce)
{
    SetCurrency(CurrencyType::Life, 1);
    LifePanel* panel = OpenLifePanel();
    ASSERT_NE(panel, nullptr);
    AdsManager* ads = AdsManager::Instance();
    // Shown twice, the panel listens once.
    UIManager::Instance()->StartUICoroutine([panel] { return panel->HideUI_Co(); }, true);
    // Waits for the click gate as well as the panel, so that the hide is completely over before
    // the panel is opened again.
    ASSERT_TRUE(Game().RunUntil([&] { return !PanelShown() && UIManager::IsUIClickable; }, 5.0));
    EXPECT_EQ(ads->OnRewardAdsRewarded.Count(), 0) << "a hidden panel does not listen";
    ASSERT_NE(OpenLifePanel(), nullptr);
    ASSERT_NE(OpenLifePanel(), nullptr);
    EXPECT_EQ(ads->OnRewardAdsRewarded.Count(), 1);
    EXPECT_EQ(ads->OnRewardAdsClosed.Count(), 1);
    EXPECT_EQ(ads->OnRewardedAdLoaded.Count(), 1);

    const std::size_t before = EventCount();
    // A reward earned for another stage reaches the same event, so the panel has to compare the
    // stage name before it gives a life.
    ads->OnRewardAdsRewarded.Invoke("Revive");
    Game().Tick();
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 1);
    EXPECT_TRUE(PanelShown());

    ads->OnRewardAdsRewarded.Invoke(LifePanel::ADS_STAGE);
    ASSERT_TRUE(Game().RunUntil([&] { return !PanelShown(); }, 5.0));
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 2);
    EXPECT_EQ(EconomyEventsSince(before),
              (Events{"lifeGet AdsBuyLife 1", "consumableGet Currency_001 AdsBuyLife 1"}));
    // The panel stopped listening when it closed, so a repeated reward event finds no listener
    // here and cannot add a third life.
    EXPECT_EQ(ads->OnRewardAdsRewarded.Count(), 0);
}

TEST_F(StoryWidgetTest, ThePanelSwitchesToFullWhenTheLastLifeRefillsUnderIt)
{
    SetCurrency(CurrencyType::Life, 4);
    LifePanel* panel = OpenLifePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->NotFullRoot->IsActiveSelf());
    EXPECT_FALSE(panel->FullRoot->IsActiveSelf());
    EXPECT_EQ(panel->LifeAmount->GetNumber(), 4);
    Game().RunFor(2.5);
    // The countdown follows the life clock, shown with the seconds counted up by one.
    const float remain = Player().GetLifeClock()->GetRemainSeconds();
    ASSERT_LT(remain, 898.0f);
    EXPECT_EQ(panel->AddLifeCDText->GetText(), CurrencyCount::LifeCountdownText(static_cast<int>(remain)));
    // With about 897 seconds left the text is 14 minutes and fifty-some seconds. Only the first
    // four characters are compared, so the exact second does not matter.
    EXPECT_EQ(panel->AddLifeCDText->GetText().substr(0, 4), "14:5");

    // Each frame now advances the clock by one second, which keeps the long wait below to about
    // 900 frames.
    Game().Clock().SetFrameStep(1.0);
    // Less than 898 seconds were left, so this wait is sure to bring the fifth life.
    Game().RunFor(900.0);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 5);
    EXPECT_TRUE(panel->FullRoot->IsActiveSelf());
    EXPECT_FALSE(panel->NotFullRoot->IsActiveSelf());
    EXPECT_EQ(panel->LifeAmount->GetNumber(), 5);
}

TEST_F(StoryWidgetTest, ThePanelGoneWithItsSceneNoLongerListensToAds)
{
    SetCurrency(CurrencyType::Life, 1);
    ASSERT_NE(OpenLifePanel(), nullptr);
    AdsManager* ads = AdsManager::Instance();
    // Shows that the panel was listening before the scene change; without this, the zero count at
    // the end would prove nothing.
    ASSERT_EQ(ads->OnRewardAdsRewarded.Count(), 1);
    // Leaving the scene with the panel still open (the developer panel can do this).
    SceneFSMManager::Instance()->ChangeFSM("FSM_Dress", true);
    ASSERT_TRUE(Game().RunUntil(
        [] {
            // Both conditions are needed: a transition stage must exist and the change must be
            // over before the old scene's panel can be expected to be gone.
            auto* fsm = SceneFSMManager::Instance();
            return fsm->GetTransitionStage() && !fsm->IsChangingFSM();
        },
        10.0));
    EXPECT_EQ(ads->OnRewardAdsRewarded.Count(), 0);
    // Uses the panel's own stage, so a listener left behind would show up as a second life.
    ads->OnRewardAdsRewarded.Invoke(LifePanel::ADS_STAGE);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 1);
}
