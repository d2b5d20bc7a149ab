// The advertising interface with the test provider: loads, fill and failures, showing, the close button,
// rewards, main-thread delivery, app-open ads, the state notifier and the settings text.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/AdsSdk.h"
#include "engine/ads/AppOpenAd.h"
#include "engine/ads/AppStateEventNotifier.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/ads/TestAdCloseButton.h"
#include "engine/ads/TestAdView.h"
#include "engine/ads/TestAdsModule.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/platform/Application.h"
#include "tests/engine/EngineFixture.h"

namespace orbis
{
namespace
{

constexpr const char* UNIT = "ca-app-pub-0000000000000000/1000000001";

// Settings with short times, so a test runs a few hundred frames at most.
TestAdSettings QuickSettings()
{
    // The times are spaced so that a test can stop between two events. At 60 frames per second a
    // load takes 30 frames, the close button comes after 60, and a rewarded video runs 180.
    // App-open ads have a skip time of zero, so they can be closed from the start.
    TestAdSettings settings;
    settings.LoadSeconds = 0.5;
    settings.InterstitialSeconds = 2.0;
    settings.InterstitialSkipSeconds = 1.0;
    settings.RewardedSeconds = 3.0;
    settings.RewardedSkipSeconds = 1.0;
    settings.AppOpenSeconds = 2.0;
    settings.AppOpenSkipSeconds = 0.0;
    return settings;
}

// Each test gets a fresh engine on a virtual clock with the test ad module added, so no time
// passes until Tick or RunSeconds is called. The engine owns the module; m_Module only borrows it.
// Watch turns ad events into strings in m_Events, so one vector comparison checks both what was
// reported and in which order.
class TestAdsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Application keeps its state outside the fixture, so it is reset before the module is
        // added and again in TearDown. Otherwise a test could start with state left by the one
        // before.
        Application::Reset();
        auto module = std::make_unique<TestAdsModule>(QuickSettings());
        m_Module = module.get();
        m_Engine.Get().AddModule(std::move(module));
    }
    void TearDown() override { Application::Reset(); }

    TestAdProvider& Provider() { return m_Module->Provider(); }
    void Tick(int frames = 1) { m_Engine.Tick(frames); }
    // Adding 0.5 rounds to the nearest whole frame, since the cast alone would cut 35.999 down to
    // 35. RunSeconds(0.6) thus runs 36 frames, enough for the 30-frame load.
    void RunSeconds(double seconds) { Tick(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Records what an ad object reports, in order.
    template <class Ad> void Watch(Ad& ad)
    {
        // The handlers go on the instance behind the ad object, not on the object itself, so
        // events of an ad on screen are still recorded after its object is gone.
        ad.Instance().OnLoaded.Add([this] { m_Events.push_back("loaded"); });
        ad.Instance().OnFailedToLoad.Add([this](const AdError& e)
                                         { m_Events.push_back("failedToLoad:" + e.Message); });
        ad.Instance().OnOpened.Add([this] { m_Events.push_back("opened"); });
        ad.Instance().OnClosed.Add([this] { m_Events.push_back("closed"); });
        ad.Instance().OnFailedToShow.Add([this](const AdError& e)
                                         { m_Events.push_back("failedToShow:" + e.Message); });
        ad.Instance().OnEarnedReward.Add([this](const AdReward&) { m_Events.push_back("reward"); });
        // Only the app-open test expects these last two entries; interstitial and rewarded shows
        // are expected to give neither.
        ad.Instance().OnImpressionRecorded.Add([this] { m_Events.push_back("impression"); });
        ad.Instance().OnPaid.Add([this](const AdValue& v) { m_Events.push_back("paid:" + v.CurrencyCode); });
    }

    testing_support::TestEngine m_Engine;
    TestAdsModule* m_Module = nullptr;
    std::vector<std::string> m_Events;
};

TEST_F(TestAdsTest, LoadReportsInALaterFrameAfterTheLoadTime)
{
    InterstitialAd ad(UNIT);
    Watch(ad);
    ad.LoadAd(AdRequest{});
    EXPECT_TRUE(m_Events.empty()) << "nothing is reported inside the call";
    RunSeconds(0.4);
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_TRUE(m_Events.empty());
    RunSeconds(0.2);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(m_Events, std::vector<std::string>{"loaded"});
}

TEST_F(TestAdsTest, FillRateAndFailuresDecideTheLoad)
{
    struct Case
    {
        double FillRate;
        bool FailLoads;
        std::string Expected;
    };
    // The third row has a full fill rate and still expects an error, so FailLoads wins over
    // FillRate.
    const Case cases[] = {
        {1.0, false, "loaded"},
        {0.0, false, "failedToLoad:No fill"},
        {1.0, true, "failedToLoad:Network error"},
    };
    for (const Case& c : cases)
    {
        TestAdSettings settings = QuickSettings();
        settings.FillRate = c.FillRate;
        settings.FailLoads = c.FailLoads;
        Provider().SetSettings(settings);
        m_Events.clear();
        RewardedAd ad(UNIT);
        Watch(ad);
        ad.LoadAd(AdRequest{});
        RunSeconds(0.6);
        EXPECT_EQ(m_Events, std::vector<std::string>{c.Expected}) << c.FillRate << " " << c.FailLoads;
        EXPECT_EQ(ad.IsLoaded(), c.Expected == "loaded");
    }
}

TEST_F(TestAdsTest, AHalfFillRateFillsSomeLoadsAndNotOthers)
{
    TestAdSettings settings = QuickSettings();
    settings.FillRate = 0.5;
    Provider().SetSettings(settings);
    int filled = 0;
    const int loads = 40;
    // The ads stay alive in this vector until their loads are due, because an ad object destroyed
    // earlier hears nothing.
    std::vector<std::unique_ptr<InterstitialAd>> ads;
    for (int i = 0; i < loads; ++i)
    {
        ads.push_back(std::make_unique<InterstitialAd>(UNIT));
        ads.back()->OnAdLoaded().Add([&filled] { ++filled; });
        ads.back()->LoadAd(AdRequest{});
    }
    RunSeconds(0.6);
    // The exact count depends on the draws, so only the extremes are excluded. For 40 independent
    // even draws, all ending alike would have a chance of 2 in 2^40.
    EXPECT_GT(filled, 0);
    EXPECT_LT(filled, loads);
}

TEST_F(TestAdsTest, ADroppedAdObjectHearsNothingOfItsLoad)
{
    int heard = 0;
    {
        InterstitialAd ad(UNIT);
        ad.OnAdLoaded().Add([&heard] { ++heard; });
        ad.LoadAd(AdRequest{});
        EXPECT_EQ(Provider().PendingLoadCount(), 1);
    }
    RunSeconds(1.0);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(Provider().PendingLoadCount(), 0);
}

TEST_F(TestAdsTest, InterstitialShowsItsCloseButtonAfterTheSkipTime)
{
    InterstitialAd ad(UNIT);
    Watch(ad);
    ad.LoadAd(AdRequest{});
    RunSeconds(0.6);
    ad.Show();
    EXPECT_FALSE(ad.IsLoaded()) << "an ad shows once";
    EXPECT_TRUE(AdsSdk::IsShowingFullScreenAd());
    Tick();
    EXPECT_EQ(m_Events, (std::vector<std::string>{"loaded", "opened"}));
    ASSERT_TRUE(Provider().Showing().has_value());
    EXPECT_EQ(Provider().Showing()->Format, AdFormat::Interstitial);
    EXPECT_FALSE(Provider().Showing()->CanClose);
    EXPECT_FALSE(Provider().PressClose());
    // With the frame above, this brings the ad to 61 frames, just past its skip time of 1 s. The
    // press before that had to be refused.
    RunSeconds(1.0);
    ASSERT_TRUE(Provider().Showing()->CanClose);
    EXPECT_TRUE(Provider().PressClose());
    // PressClose takes the ad out of Showing at once, but the closed event waits for the next
    // frame.
    EXPECT_FALSE(Provider().Showing().has_value());
    EXPECT_EQ(m_Events.back(), "opened") << "the close is delivered in the next frame";
    Tick();
    EXPECT_EQ(m_Events.back(), "closed");
    EXPECT_FALSE(AdsSdk::IsShowingFullScreenAd());
}

TEST_F(TestAdsTest, RewardedVideoClosedEarlyGivesNoReward)
{
    RewardedAd ad(UNIT);
    Watch(ad);
    ad.LoadAd(AdRequest{});
    RunSeconds(0.6);
    ad.Show();
    // 1.5 s lies between the skip time of 1 s and the video's 3 s, so the ad can be closed but has
    // not earned its reward.
    RunSeconds(1.5);
    ASSERT_TRUE(Provider().PressClose());
    // Running past the full 3 s shows that no late reward follows the close.
    RunSeconds(3.0);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"loaded", "opened", "closed"}));
}

TEST_F(TestAdsTest, RewardedVideoWatchedToTheEndGrantsTheRewardBeforeTheClose)
{
    RewardedAd ad(UNIT);
    Watch(ad);
    ad.LoadAd(AdRequest{});
    RunSeconds(0.6);
    ad.Show();
    // 174 frames leave 0.1 s of the 3 s video, which SecondsLeft rounds up to 1. The 12 frames
    // below carry it to 3.1 s, and the reward arrives while the ad is still on screen.
    RunSeconds(2.9);
    EXPECT_EQ(m_Events.back(), "opened");
    EXPECT_EQ(Provider().Showing()->SecondsLeft(), 1);
    RunSeconds(0.2);
    EXPECT_EQ(m_Events.back(), "reward");
    EXPECT_TRUE(Provider().Showing()->Rewarded);
    ASSERT_TRUE(Provider().PressClose());
    Tick();
    EXPECT_EQ(m_Events, (std::vector<std::string>{"loaded", "opened", "reward", "closed"}));
}

TEST_F(TestAdsTest, ShownAdStillReportsItsCloseAfterItsObjectWasReplaced)
{
    auto ad = std::make_unique<RewardedAd>(UNIT);
    Watch(*ad);
    ad->LoadAd(AdRequest{});
    RunSeconds(0.6);
    ad->Show();
    // The assignment destroys the ad object while its ad is on screen. The handlers sit on the
    // instance, which has to live on until the close is delivered.
    ad = std::make_unique<RewardedAd>(UNIT);
    RunSeconds(3.5);
    ASSERT_TRUE(Provider().PressClose());
    Tick();
    EXPECT_EQ(m_Events, (std::vector<std::string>{"loaded", "opened", "reward", "closed"}));
}

TEST_F(TestAdsTest, ShowFailsWhenNotLoadedWhenAnotherShowsAndWhenSetToFail)
{
    InterstitialAd notLoaded(UNIT);
    Watch(notLoaded);
    notLoaded.Show();
    Tick();
    EXPECT_EQ(m_Events, std::vector<std::string>{"failedToShow:The ad is not ready"});

    InterstitialAd first(UNIT);
    RewardedAd second(UNIT);
    first.LoadAd(AdRequest{});
    second.LoadAd(AdRequest{});
    RunSeconds(0.6);
    first.Show();
    // Only the second ad is watched, and only from here, so its own load does not show up in the
    // list.
    m_Events.clear();
    Watch(second);
    second.Show();
    Tick();
    EXPECT_EQ(m_Events, std::vector<std::string>{"failedToShow:Another ad is on screen"});
    // The first ad has to leave the screen, or the third would be refused for the wrong reason.
    RunSeconds(1.0);
    ASSERT_TRUE(Provider().PressClose());
    Tick();

    TestAdSettings failing = QuickSettings();
    failing.FailShows = true;
    Provider().SetSettings(failing);
    InterstitialAd third(UNIT);
    third.LoadAd(AdRequest{});
    RunSeconds(0.6);
    m_Events.clear();
    Watch(third);
    third.Show();
    Tick();
    EXPECT_EQ(m_Events, std::vector<std::string>{"failedToShow:The ad could not be shown"});
    EXPECT_FALSE(AdsSdk::IsShowingFullScreenAd());
}

TEST_F(TestAdsTest, AutoCloseEndsTheAdAfterItsVideo)
{
    TestAdSettings settings = QuickSettings();
    settings.AutoCloseSeconds = 0.5;
    Provider().SetSettings(settings);
    RewardedAd ad(UNIT);
    Watch(ad);
    ad.LoadAd(AdRequest{});
    RunSeconds(0.6);
    ad.Show();
    // The auto-close time counts from the end of the video, so the ad is due to close at 3.0 + 0.5
    // = 3.5 s. At 3.2 s it is still up, and at 3.7 s it is gone without a press.
    RunSeconds(3.2);
    EXPECT_TRUE(Provider().Showing().has_value());
    RunSeconds(0.5);
    EXPECT_FALSE(Provider().Showing().has_value());
    EXPECT_EQ(m_Events, (std::vector<std::string>{"loaded", "opened", "reward", "closed"}));
}

TEST_F(TestAdsTest, AppOpenAdIsHandedOverLoadedAndReportsItsShow)
{
    std::unique_ptr<AppOpenAd> loaded;
    std::optional<AdError> failure;
    AppOpenAd::Load(UNIT, AdOrientation::Portrait, AdRequest{},
                    [&](std::unique_ptr<AppOpenAd> ad, std::optional<AdError> error)
                    {
                        loaded = std::move(ad);
                        failure = std::move(error);
                    });
    EXPECT_EQ(loaded, nullptr);
    RunSeconds(0.6);
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(failure.has_value());
    EXPECT_TRUE(loaded->IsLoaded());
    EXPECT_EQ(loaded->GetAdUnitId(), UNIT);
    // Watching starts after the load, which is why the list below has no loaded entry.
    Watch(*loaded);
    loaded->Show();
    Tick();
    EXPECT_EQ(m_Events, (std::vector<std::string>{"opened", "impression", "paid:USD"}));
    EXPECT_TRUE(Provider().Showing()->CanClose) << "an app-open ad may be closed at once";
    ASSERT_TRUE(Provider().PressClose());
    // The object goes away between the press and the delivery of the event, and the close must
    // still be heard.
    loaded.reset();
    Tick();
    EXPECT_EQ(m_Events.back(), "closed");
}

TEST_F(TestAdsTest, AppOpenLoadFailureGivesTheErrorAndNoAd)
{
    TestAdSettings settings = QuickSettings();
    settings.FailLoads = true;
    Provider().SetSettings(settings);
    // The flag proves that the callback ran, since its checks would otherwise be skipped silently.
    // ASSERT_TRUE inside the lambda leaves only the lambda, not the test.
    bool called = false;
    AppOpenAd::Load(UNIT, AdOrientation::Portrait, AdRequest{},
                    [&](std::unique_ptr<AppOpenAd> ad, std::optional<AdError> error)
                    {
                        called = true;
                        EXPECT_EQ(ad, nullptr);
                        ASSERT_TRUE(error.has_value());
                        EXPECT_EQ(error->Message, "Network error");
                    });
    RunSeconds(0.6);
    EXPECT_TRUE(called);
}

// Stands for the game's UI under the ad: hits every point and counts its clicks.
class GameUnderneath final : public PointerRaycaster
{
public:
    explicit GameUnderneath(SceneObject& target) : m_Target(&target) {}
    std::optional<RaycastHit> Raycast(Vec2 screenPosition) override
    {
        RaycastHit hit;
        hit.Object = m_Target;
        hit.WorldPosition = {screenPosition.x, screenPosition.y, 0.0f};
        return hit;
    }

private:
    SceneObject* m_Target;
};

TEST_F(TestAdsTest, WhileAnAdShowsEveryTapLandsOnItAndOnlyItsCloseButtonClosesIt)
{
    m_Engine.Get().AddModule(std::make_unique<InputModule>());
    SceneObject& gameButton = SceneObject::Create("GameButton");
    int gameClicks = 0;
    gameButton.AddComponent<TestAdCloseButton>().OnClick = [&gameClicks] { ++gameClicks; };
    GameUnderneath game(gameButton);
    // The input module gets the address of a local object, so it must be removed again before the
    // test ends.
    InputModule::AddRaycaster(&game, 0);

    InterstitialAd ad(UNIT);
    Watch(ad);
    ad.LoadAd(AdRequest{});
    RunSeconds(0.6);
    ad.Show();
    Tick();
    const Rect close = TestAdView::CloseButtonRect();
    Input::InjectTap(close.Center());
    Tick();
    EXPECT_TRUE(Provider().Showing().has_value()) << "no button before the skip time";
    RunSeconds(1.0);
    // This point lies 20 units outside the button's corner in both directions, so it meets the
    // backdrop although the button is now visible.
    Input::InjectTap({close.x - 20.0f, close.y - 20.0f});
    Tick();
    EXPECT_TRUE(Provider().Showing().has_value()) << "the backdrop takes the tap";
    EXPECT_EQ(gameClicks, 0) << "the game under the ad gets no tap";
    EXPECT_NE(SceneManager::Instance().FindObject("TestAdOverlay/Close"), nullptr);
    Input::InjectTap(close.Center());
    Tick();
    EXPECT_FALSE(Provider().Showing().has_value());
    // The input stage here runs after the provider's, so the close is delivered in the next frame.
    Tick();
    EXPECT_EQ(m_Events.back(), "closed");
    EXPECT_EQ(gameClicks, 0);
    // With the ad gone, taps reach the game again.
    Input::InjectTap(close.Center());
    Tick();
    EXPECT_EQ(gameClicks, 1);
    InputModule::RemoveRaycaster(&game);
}

TEST_F(TestAdsTest, HandleTapClosesOnlyFromTheVisibleButton)
{
    InterstitialAd ad(UNIT);
    ad.LoadAd(AdRequest{});
    RunSeconds(0.6);
    ad.Show();
    Tick();
    const Rect close = TestAdView::CloseButtonRect();
    TestAdView& view = m_Module->View();
    // HandleTap is called directly, with no input module. The same point is refused after one
    // frame and accepted after 61, so the result depends on the button being visible and not on
    // position alone.
    EXPECT_FALSE(view.HandleTap(close.Center()));
    RunSeconds(1.0);
    EXPECT_FALSE(view.HandleTap({close.x - 10.0f, close.y - 10.0f}));
    EXPECT_TRUE(view.HandleTap(close.Center()));
    EXPECT_FALSE(Provider().Showing().has_value());
    EXPECT_TRUE(AdsSdk::IsShowingFullScreenAd()) << "covered for the rest of the frame";
    Tick();
    EXPECT_FALSE(AdsSdk::IsShowingFullScreenAd());
}

TEST_F(TestAdsTest, TheCardShowsTheFormatAndTheCountdown)
{
    // The two text functions take the ad state as an argument, so a hand-filled one is enough and
    // no ad has to be loaded. Seconds are rounded up: 15.0 - 3.2 = 11.8 gives 12, and 5.0 - 0.5 =
    // 4.5 gives 5.
    ShowingTestAd ad;
    ad.Format = AdFormat::Rewarded;
    ad.Duration = 15.0;
    ad.Elapsed = 3.2;
    EXPECT_EQ(TestAdView::FormatLine(ad), "Rewarded video");
    EXPECT_EQ(TestAdView::CountdownLine(ad), "Reward in 12 s");
    ad.Elapsed = 15.0;
    ad.Rewarded = true;
    EXPECT_EQ(TestAdView::CountdownLine(ad), "Reward granted - close the ad");
    ad.Format = AdFormat::Interstitial;
    ad.Duration = 5.0;
    ad.Elapsed = 0.5;
    EXPECT_EQ(TestAdView::FormatLine(ad), "Interstitial");
    EXPECT_EQ(TestAdView::CountdownLine(ad), "Video ends in 5 s");
}

TEST_F(TestAdsTest, TheOverlayIsQueuedOnlyWhileAnAdShowsAndOnTheTopLayer)
{
    SortingLayers::Reset();
    SortingLayers::Add("Board");
    DrawQueue queue;
    m_Module->View().CollectOverlayItems(queue);
    EXPECT_TRUE(queue.Empty());
    InterstitialAd ad(UNIT);
    ad.LoadAd(AdRequest{});
    RunSeconds(0.6);
    ad.Show();
    // This layer is added while the ad is already up. The view's layer must still be the last one,
    // which the check on Names().back() pins down.
    SortingLayers::Add("AddedLater");
    m_Module->View().CollectOverlayItems(queue);
    ASSERT_EQ(queue.Size(), 1u);
    EXPECT_EQ(SortingLayers::Names().back(), TestAdView::SORTING_LAYER);
    EXPECT_EQ(queue.Items()[0].SortingLayerId, SortingLayers::FindId(TestAdView::SORTING_LAYER));
    SortingLayers::Reset();
}

TEST(AdsWithoutProviderTest, LoadsFailAtOnceWithTheReason)
{
    // Without the fixture no module sets a provider. The check also catches one left behind by an
    // earlier test, which would make the load wait for frames that never run here.
    ASSERT_EQ(AdsSdk::GetProvider(), nullptr);
    InterstitialAd ad(UNIT);
    std::string reason;
    ad.OnAdFailedToLoad().Add([&reason](const AdError& error) { reason = error.Message; });
    ad.LoadAd(AdRequest{});
    EXPECT_EQ(reason, AdsSdk::NO_PROVIDER_MESSAGE);
    EXPECT_FALSE(AdsSdk::IsShowingFullScreenAd());
}

TEST(AppStateEventNotifierTest, PauseAndResumeBecomeBackgroundAndForeground)
{
    Application::Reset();
    std::vector<AppState> states;
    const int id = AppStateEventNotifier::AddListener([&states](AppState state) { states.push_back(state); });
    Application::NotifyPause(true);
    Application::NotifyPause(false);
    AppStateEventNotifier::RemoveListener(id);
    // The listener is gone by now, so this second pause must add nothing to the two recorded
    // states.
    Application::NotifyPause(true);
    EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
    Application::Reset();
}

TEST(TestAdSettingsTest, ReadsTheTestersText)
{
    std::string error;
    std::optional<TestAdSettings> settings = TestAdSettings::Parse(
        " load=2.5, fill=0.25 ,failload=1,failshow=yes,rewarded=30,autoclose=0,seed=7", &error);
    ASSERT_TRUE(settings.has_value()) << error;
    EXPECT_DOUBLE_EQ(settings->LoadSeconds, 2.5);
    EXPECT_DOUBLE_EQ(settings->FillRate, 0.25);
    EXPECT_TRUE(settings->FailLoads);
    EXPECT_TRUE(settings->FailShows);
    EXPECT_DOUBLE_EQ(settings->RewardedSeconds, 30.0);
    EXPECT_DOUBLE_EQ(settings->AutoCloseSeconds, 0.0);
    EXPECT_EQ(settings->Seed, 7u);
    EXPECT_TRUE(TestAdSettings::Parse("").has_value());

    // One entry per kind of mistake: an unknown key, a value that is no number, a fill rate above
    // 1 and an unknown word for a switch. Each must also give a reason.
    const char* bad[] = {"speed=3", "load=fast", "fill=1.5", "failshow=maybe"};
    for (const char* text : bad)
    {
        std::string reason;
        EXPECT_FALSE(TestAdSettings::Parse(text, &reason).has_value()) << text;
        EXPECT_FALSE(reason.empty()) << text;
    }
}

} // namespace
} // namespace orbis
