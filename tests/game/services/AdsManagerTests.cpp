// The ad services on the test provider: interstitial pacing, retry delays, rewarded videos with their
// reward and closing report, the periodic reload, app-open ads, and what they report to analytics.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/AdsManager.h"
#include "game/services/Analysis.h"
#include "game/services/SplashAdsManager.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace vorta::servicestest
{
namespace
{

// Drives the interstitial, rewarded and app-open ad managers frame by frame against a test ad
// provider, then checks callbacks, log lines and analytics events. A typical test sets the
// provider's behaviour, starts a load, runs frames past a time limit, shows or closes an ad and
// counts events by name. Provider settings must go in before the load or show they are meant to
// influence. Both managers report to the same Analysis records, which Count and Last read. The
// player is registered 65 minutes back, so the hold on new players does not apply unless a test
// moves that time.
class AdsManagerTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // Analytics without a server: records are only counted and cached, and recorded for the test.
        Analysis::Instance()->Initialize();
        RegisterMinutesAgo(65);
        // The service starts with the first frame.
        Ads();
        Tick();
    }

    AdsManager& Ads() { return *AdsManager::Instance(); }
    SplashAdsManager& Splash() { return *SplashAdsManager::Instance(); }
    // Rewrites the stored registration time relative to the current clock, so a test can call it
    // again midway to change the player's age: 4.9 puts the registration 4 minutes 54 seconds
    // back.
    void RegisterMinutesAgo(double minutes)
    {
        PlayerDataManager::Instance()->GetPlayerData().RegistTime =
            orbis::DateTime::Now().AddMinutes(-minutes);
    }
    // Runs frames until the real time since start is at least the given seconds.
    void RunUntilRealTime(double seconds)
    {
        // The target is a point on the clock since start, not a duration: after a run to 90.0, a
        // call with 121.0 runs about 31 s more. A target already passed runs no frame.
        while (orbis::Time::RealtimeSinceStartup() < seconds)
        {
            Tick();
        }
    }
    // Counting clears nothing, so a test with several steps compares running totals.
    int Count(const std::string& eventName) const
    {
        int count = 0;
        for (const AnalysisEvent& event : Analysis::Instance()->GetRecordedEvents())
        {
            count += event.EventType == eventName ? 1 : 0;
        }
        return count;
    }
    // Searches from the newest record back and gives null when the event was never recorded. The
    // pointer leads into the service's own list, so read it before more events are tracked.
    const AnalysisEvent* Last(const std::string& eventName) const
    {
        const auto& events = Analysis::Instance()->GetRecordedEvents();
        for (auto it = events.rbegin(); it != events.rend(); ++it)
        {
            if (it->EventType == eventName)
            {
                return &*it;
            }
        }
        return nullptr;
    }
    // Shows the interstitial through the pacing and closes it as soon as its button appears.
    void ShowAndCloseInterstitial()
    {
        // The ASSERT macros leave this helper only; the calling test runs on after a failure here.
        ASSERT_TRUE(Ads().CanShowInterstial());
        Ads().ShowInterstialAds();
        ASSERT_TRUE(AdProvider().Showing().has_value());
        // The close button is not there at once. A press before it appears would not be accepted,
        // and the ASSERT on PressClose would end the helper.
        RunSeconds(1.1);
        ASSERT_TRUE(AdProvider().PressClose());
        Tick();
    }
};

TEST_F(AdsManagerTest, NoInterstitialInTheFirstTwoMinutesEvenWhenLoaded)
{
    Ads().InitializeAdsSDK();
    // At 90 s the ad is loaded but the first 120 s are not over, so a refusal here can only come
    // from the pacing.
    RunUntilRealTime(90.0);
    ASSERT_TRUE(Ads().IsInterstialAdsReady());
    EXPECT_FALSE(Ads().CanShowInterstial());
    Ads().ShowInterstialAds();
    EXPECT_FALSE(AdProvider().Showing().has_value());
    EXPECT_EQ(Count("adBeginInsert"), 0);
    RunUntilRealTime(121.0);
    EXPECT_TRUE(Ads().CanShowInterstial());
    // Three asks went before this, two refused for time and one granted. Being too early is
    // therefore not counted as having no ad.
    EXPECT_EQ(Count("adEmptyInsert"), 0) << "a loaded interstitial is not reported empty";
}

TEST_F(AdsManagerTest, ASecondLevelWithinAMinuteOfTheLastInterstitialGetsNone)
{
    Ads().InitializeAdsSDK();
    // Starting at 130 s puts the first two minutes behind, leaving the gap between two
    // interstitials as the limit under test.
    RunUntilRealTime(130.0);
    ShowAndCloseInterstitial();
    EXPECT_EQ(Count("adBeginInsert"), 1);
    EXPECT_EQ(Count("adFinishInsert"), 1);
    // The ad was open for 1.1 s, so a time taken at the show would miss the 0.05 s margin.
    EXPECT_NEAR(Ads().GetShowInterstitialTime(), orbis::Time::RealtimeSinceStartup(), 0.05)
        << "the close counts";
    const double closedAt = orbis::Time::RealtimeSinceStartup();
    // The gap is one minute from the close: 40 s is still inside it although a new ad is ready,
    // and 61 s is just past it.
    RunUntilRealTime(closedAt + 40.0);
    ASSERT_TRUE(Ads().IsInterstialAdsReady()) << "a new interstitial was loaded after the close";
    EXPECT_FALSE(Ads().CanShowInterstial());
    RunUntilRealTime(closedAt + 61.0);
    EXPECT_TRUE(Ads().CanShowInterstial());
}

TEST_F(AdsManagerTest, AFreshRegistrationHoldsInterstitialsBackForFiveMinutes)
{
    struct Case
    {
        double MinutesAgo;
        bool CanShow;
    };
    // The values 4.9 and 5.1 sit on either side of the five-minute limit, so a limit moved by more
    // than a few seconds makes one of them fail.
    const Case cases[] = {{3.0, false}, {4.9, false}, {5.1, true}, {65.0, true}};
    Ads().InitializeAdsSDK();
    // At 125 s the start-up wait is over and no interstitial has been shown yet, so the
    // registration time alone decides the answers below.
    RunUntilRealTime(125.0);
    ASSERT_TRUE(Ads().IsInterstialAdsReady());
    for (const Case& c : cases)
    {
        RegisterMinutesAgo(c.MinutesAgo);
        EXPECT_EQ(Ads().CanShowInterstial(), c.CanShow) << c.MinutesAgo << " minutes";
    }
}

TEST_F(AdsManagerTest, EveryAskWithoutAnInterstitialReportsItEmpty)
{
    // The SDK is not initialised here, so no load has started. Asking for readiness records
    // nothing; CanShowInterstial and ShowInterstialAds each add one empty report, which makes two.
    EXPECT_FALSE(Ads().IsInterstialAdsReady());
    EXPECT_FALSE(Ads().CanShowInterstial());
    Ads().ShowInterstialAds();
    EXPECT_EQ(Count("adEmptyInsert"), 2) << "the show runs the test once more";
    ASSERT_NE(Last("adEmptyInsert"), nullptr);
    // The first parameter is the main level counted from one, so a new player gives "1"; the
    // second is the place that asked.
    EXPECT_EQ(Last("adEmptyInsert")->Params, (std::vector<std::string>{"1", "onLevelEnd"}));
}

TEST_F(AdsManagerTest, FailedInterstitialLoadsWaitTwoToSixtyFourSeconds)
{
    orbis::TestAdSettings failing = QuickAdSettings();
    failing.FailLoads = true;
    // With no load time, a failure follows its load almost at once, and the time between two
    // failures is nearly the retry delay alone.
    failing.LoadSeconds = 0.0;
    AdProvider().SetSettings(failing);
    orbis::LogCapture log;
    Ads().InitializeAdsSDK();
    ASSERT_TRUE(NetFramesUntil([this] { return Ads().GetInterstitialRetryCount() == 1; }, 10));
    // The delay doubles with each failure, 2 to the power of the failure count, and stops at the
    // sixth: the seventh would give 128 s but stays at 64.
    const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64};
    double failedAt = orbis::Time::GameTime();
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const int failures = static_cast<int>(i) + 1;
        EXPECT_DOUBLE_EQ(Ads().GetLastRetryDelay(), expected[i]) << "after failure " << failures;
        // Frame by frame to the next failure: it comes one frame after the retry's load starts.
        const int maxFrames = static_cast<int>((expected[i] + 1.0) * 60.0);
        int frames = 0;
        while (Ads().GetInterstitialRetryCount() == failures && frames < maxFrames)
        {
            Tick();
            ++frames;
        }
        ASSERT_EQ(Ads().GetInterstitialRetryCount(), failures + 1)
            << "no retry after " << expected[i] << " s";
        // Two and a half frames of tolerance, about 0.04 s, cover the frame in which the retry
        // starts and the one in which its failure arrives.
        EXPECT_NEAR(orbis::Time::GameTime() - failedAt, expected[i], 2.5 / 60.0) << "failure " << failures;
        failedAt = orbis::Time::GameTime();
    }
    // One failure at the start plus seven retries make eight lines.
    EXPECT_GE(log.Count("[ADSManager]: Load Interstitial ads failed, reason is: Network error"), 8);
}

TEST_F(AdsManagerTest, AVideoClosedEarlyReportsTheCloseFiveSecondsLaterWithoutReward)
{
    std::vector<std::string> rewarded;
    std::vector<std::string> closed;
    // The two callbacks fill separate lists, so a reward given by mistake cannot hide among the
    // closing reports.
    Ads().OnRewardAdsRewarded.Add(MessageCallback<const std::string&>::Of(
        this, "rewarded", [&rewarded](const std::string& stage) { rewarded.push_back(stage); }));
    Ads().OnRewardAdsClosed.Add(MessageCallback<const std::string&, bool>::Of(
        this, "closed",
        [&closed](const std::string& stage, bool finished)
        { closed.push_back(stage + (finished ? ":1" : ":0")); }));
    Ads().InitializeAdsSDK();
    // Long enough for the quick test settings to finish a load, which the readiness check below
    // confirms.
    RunSeconds(0.6);
    ASSERT_TRUE(Ads().IsReawardAdsReady());
    Ads().ShowRewardAds("Resume");
    EXPECT_EQ(Ads().GetCurrentRewardStage(), "Resume");
    ASSERT_NE(Last("adBeginReward"), nullptr);
    EXPECT_EQ(Last("adBeginReward")->Params, (std::vector<std::string>{"1", "Resume"}));
    // Between two limits: late enough for the close button, yet short of the 3 s after which the
    // video counts as watched.
    RunSeconds(1.5);
    orbis::LogCapture log;
    ASSERT_TRUE(AdProvider().PressClose());
    Tick();
    EXPECT_TRUE(log.Contains("reward ads closed"));
    // The delay is bracketed: nothing may be reported after 4.9 s, and the further 0.2 s carries
    // the test past 5 s.
    RunSeconds(4.9);
    EXPECT_TRUE(closed.empty()) << "the close is reported 5 s after it";
    RunSeconds(0.2);
    EXPECT_EQ(closed, std::vector<std::string>{"Resume:0"});
    EXPECT_TRUE(rewarded.empty());
    // A video ends in either adQuitReward or adFinishReward, never both, so the two counts are
    // checked together.
    EXPECT_EQ(Count("adQuitReward"), 1);
    EXPECT_EQ(Count("adFinishReward"), 0);
    EXPECT_EQ(Last("adQuitReward")->Params, (std::vector<std::string>{"1", "Resume"}));
    // For a video closed early the duration includes the wait for the report: 1.5 s of watching
    // and 5 s of delay give 6.5 s.
    EXPECT_NEAR(Ads().WatchReardAdsDuration, 1.5 + 5.0, 0.1) << "measured to the closing report";
}

TEST_F(AdsManagerTest, AVideoWatchedToTheEndGrantsAtOnceAndReportsTheCloseWithTheReward)
{
    std::vector<std::string> calls;
    Ads().OnRewardAdsRewarded.Add(MessageCallback<const std::string&>::Of(
        this, "rewarded", [&calls](const std::string& stage) { calls.push_back("rewarded:" + stage); }));
    Ads().OnRewardAdsClosed.Add(MessageCallback<const std::string&, bool>::Of(
        this, "closed",
        [&calls](const std::string& stage, bool finished)
        { calls.push_back("closed:" + stage + (finished ? ":1" : ":0")); }));
    Ads().InitializeAdsSDK();
    RunSeconds(0.6);
    orbis::LogCapture log;
    Ads().ShowRewardAds("AddLife");
    // Just past the 3 s end of the video, with the ad still open: the reward must not wait for the
    // close.
    RunSeconds(3.1);
    EXPECT_EQ(calls, std::vector<std::string>{"rewarded:AddLife"});
    EXPECT_TRUE(log.Contains("reward ads rewarded"));
    EXPECT_EQ(Count("adFinishReward"), 1);
    EXPECT_EQ(Last("adFinishReward")->Params, (std::vector<std::string>{"1", "AddLife"}));
    // Here the time stops at the reward, so it is 3 s and not the time to the closing report.
    EXPECT_NEAR(Ads().WatchReardAdsDuration, 3.0, 0.05);
    ASSERT_TRUE(AdProvider().PressClose());
    RunSeconds(5.1);
    // The order matters to listeners: the reward comes first, and the later closing report carries
    // the finished flag.
    EXPECT_EQ(calls, (std::vector<std::string>{"rewarded:AddLife", "closed:AddLife:1"}));
    EXPECT_EQ(Count("adQuitReward"), 0);
    EXPECT_TRUE(Ads().IsReawardAdsReady()) << "a new video was loaded at the close";
}

TEST_F(AdsManagerTest, TheClosingReportBelongsToItsOwnVideo)
{
    std::vector<std::string> closed;
    Ads().OnRewardAdsClosed.Add(MessageCallback<const std::string&, bool>::Of(
        this, "closed",
        [&closed](const std::string& stage, bool finished)
        { closed.push_back(stage + (finished ? ":1" : ":0")); }));
    Ads().InitializeAdsSDK();
    RunSeconds(0.6);
    Ads().ShowRewardAds("Hint");
    RunSeconds(3.1);
    ASSERT_TRUE(AdProvider().PressClose());
    // A second video within the 5 seconds, closed early.
    RunSeconds(1.0);
    ASSERT_TRUE(Ads().IsReawardAdsReady());
    Ads().ShowRewardAds("Undo");
    RunSeconds(1.1);
    ASSERT_TRUE(AdProvider().PressClose());
    // Counted from the first close, the second video closes at about 2.1 s, so the reports fall
    // due at 5 s and 7.1 s, and this run ends near 8.1 s. When the first report is due, "Undo" is
    // already the current stage; reading stage or reward from shared state would turn "Hint:1"
    // into "Undo:0".
    RunSeconds(6.0);
    EXPECT_EQ(closed, (std::vector<std::string>{"Hint:1", "Undo:0"}));
}

TEST_F(AdsManagerTest, NoVideoNoCallbacks)
{
    int calls = 0;
    Ads().OnRewardAdsClosed.Add(MessageCallback<const std::string&, bool>::Of(
        this, "closed", [&calls](const std::string&, bool) { ++calls; }));
    // No SDK start means no loaded video. The call must leave no trace, and the 6 s that follow
    // outlast the 5 s closing delay, so a late report would show up too.
    Ads().ShowRewardAds("DailyReward");
    RunSeconds(6.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Count("adBeginReward"), 0);
    EXPECT_FALSE(AdProvider().Showing().has_value());
}

TEST_F(AdsManagerTest, AnUnloadedVideoIsReloadedEveryTenSeconds)
{
    orbis::TestAdSettings failing = QuickAdSettings();
    failing.FailLoads = true;
    AdProvider().SetSettings(failing);
    orbis::LogCapture log;
    Ads().InitializeAdsSDK();
    RunSeconds(1.0);
    EXPECT_EQ(log.Count("reward ads loaded failed,event received with message: Network error"), 1);
    // Failures near 0, 10, 20 and 30 s make four by 35 s. The doubling delays of the interstitials
    // would give five, near 0, 2, 6, 14 and 30 s.
    RunUntilRealTime(35.0);
    // The first load at start, then one every ten seconds after the first ten.
    EXPECT_EQ(log.Count("reward ads loaded failed,event received with message: Network error"), 4);
}

TEST_F(AdsManagerTest, RewardedLoadsAreAnnouncedToScreensOnce)
{
    int loaded = 0;
    const auto handler = MessageCallback<>::Of(this, "loaded", [&loaded] { ++loaded; });
    // Removing a handler that was never added must do nothing, so screens can remove before they
    // add.
    Ads().OnRewardedAdLoaded.Remove(handler);
    Ads().OnRewardedAdLoaded.Add(handler);
    // The same handler added twice is kept once; otherwise a single load would raise the count to
    // 2.
    Ads().OnRewardedAdLoaded.Add(handler);
    Ads().InitializeAdsSDK();
    RunSeconds(0.6);
    EXPECT_EQ(loaded, 1);
    Ads().OnRewardedAdLoaded.Remove(handler);
    Ads().LoadReward();
    RunSeconds(0.6);
    EXPECT_EQ(loaded, 1);
}

TEST_F(AdsManagerTest, AnInterstitialThatCannotShowStillLetsTheWinGoOn)
{
    orbis::TestAdSettings failing = QuickAdSettings();
    // Loads still succeed and only the show fails, so the ad gets through the readiness check and
    // the pacing first.
    failing.FailShows = true;
    AdProvider().SetSettings(failing);
    int closed = 0;
    Ads().OnInterstitialClosed.Add(MessageCallback<>::Of(this, "closed", [&closed] { ++closed; }));
    Ads().InitializeAdsSDK();
    RunUntilRealTime(125.0);
    orbis::LogCapture log;
    Ads().ShowInterstialAds();
    Tick();
    // The closed callback also fires for a failed show. Code waiting for it to continue after a
    // level would otherwise wait forever.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(
        log.Contains("[ADSManager]: Show Interstitial ads failed, reason is: The ad could not be shown"));
    RunSeconds(0.6);
    EXPECT_TRUE(Ads().IsInterstialAdsReady()) << "a new interstitial is loaded";
}

TEST_F(AdsManagerTest, BannersAreNotShown)
{
    Ads().LoadBannerAds();
    Ads().ShowBanner();
    Ads().HideBanner();
    // The height stays zero even after ShowBanner, so a layout that reserves room for the banner
    // reserves none.
    EXPECT_EQ(Ads().GetBannerHeight(), 0.0f);
}

TEST_F(AdsManagerTest, AppOpenAdShowsOnceLoadedAndLoadsTheNextAfterItCloses)
{
    orbis::LogCapture log;
    Splash().LoadAd();
    Splash().ShowAdIfAvailable();
    // Asking during a load counts as having no ad, and the request is not kept: the ad has to be
    // asked for again once loaded.
    EXPECT_EQ(Count("adEmptyOpen"), 1) << "the load has not finished yet";
    RunSeconds(0.6);
    ASSERT_TRUE(Splash().IsAdAvailable());
    Splash().ShowAdIfAvailable();
    EXPECT_EQ(Count("adBeginOpen"), 1);
    EXPECT_EQ(Last("adBeginOpen")->Params, (std::vector<std::string>{"1", "open"}));
    // The begin event is recorded in the call itself, while the showing flag and the log lines are
    // checked after a frame has delivered the provider's callbacks.
    Tick();
    EXPECT_TRUE(Splash().isShowingAd);
    EXPECT_TRUE(log.Contains("Displayed app open ad"));
    EXPECT_TRUE(log.Contains("Recorded ad impression"));
    // The text stops before the closing bracket, so it matches whatever follows the 1500.
    EXPECT_TRUE(log.Contains("Received paid event. (currency: USD, value: 1500"));
    ASSERT_TRUE(AdProvider().PressClose());
    Tick();
    EXPECT_TRUE(log.Contains("Closed app open ad"));
    EXPECT_EQ(Count("adFinishOpen"), 1);
    EXPECT_FALSE(Splash().isShowingAd);
    // A shown ad is used up. Nothing is available between the close and the end of the next load.
    EXPECT_FALSE(Splash().IsAdAvailable());
    RunSeconds(0.6);
    EXPECT_TRUE(Splash().IsAdAvailable()) << "the next ad was loaded";
}

TEST_F(AdsManagerTest, ReturningWhileAnAppOpenAdShowsShowsNothingMore)
{
    Splash().LoadAd();
    RunSeconds(0.6);
    Splash().ShowAdIfAvailable();
    Tick();
    ASSERT_TRUE(Splash().isShowingAd);
    Splash().ShowAdIfAvailable();
    // The second request goes down the same path as having no ad: it adds an empty report and no
    // second begin event.
    EXPECT_EQ(Count("adEmptyOpen"), 1);
    EXPECT_EQ(Count("adBeginOpen"), 1);
    Tick();
    EXPECT_TRUE(Splash().isShowingAd);
    EXPECT_TRUE(AdProvider().Showing().has_value());
}

TEST_F(AdsManagerTest, AFailedAppOpenLoadLeavesNoAdAndIsNotRetried)
{
    orbis::TestAdSettings failing = QuickAdSettings();
    failing.FailLoads = true;
    AdProvider().SetSettings(failing);
    orbis::LogCapture log;
    Splash().LoadAd();
    RunSeconds(0.6);
    EXPECT_TRUE(log.Contains("Failed to load the ad. (reason: Network error)"));
    // The provider works again from here on, so a hidden retry during the next 30 s would succeed
    // and make an ad available.
    AdProvider().SetSettings(QuickAdSettings());
    RunSeconds(30.0);
    EXPECT_FALSE(Splash().IsAdAvailable());
    Splash().ShowAdIfAvailable();
    EXPECT_EQ(Count("adEmptyOpen"), 1);
}

TEST_F(AdsManagerTest, AnAppOpenAdThatCannotShowIsDroppedAndReplaced)
{
    Splash().LoadAd();
    RunSeconds(0.6);
    // The change comes after the load, so the ad is ready and fails only when shown. Loads keep
    // working, which lets the replacement arrive.
    orbis::TestAdSettings failing = QuickAdSettings();
    failing.FailShows = true;
    AdProvider().SetSettings(failing);
    orbis::LogCapture log;
    Splash().ShowAdIfAvailable();
    Tick();
    EXPECT_TRUE(log.Contains("Failed to present the ad (reason: The ad could not be shown)"));
    // The failed ad is dropped at once, not offered again, and the showing flag must not stay set
    // or later requests would be refused.
    EXPECT_FALSE(Splash().IsAdAvailable());
    EXPECT_FALSE(Splash().isShowingAd);
    RunSeconds(0.6);
    EXPECT_TRUE(Splash().IsAdAvailable());
}

} // namespace
} // namespace vorta::servicestest
