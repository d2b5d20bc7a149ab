/*
 * Keeps an interstitial and a rewarded video loaded and passes their results to listeners and
 * analytics. Each load builds a new ad object, ties its callbacks to methods here and then
 * requests it, so a close or a failed show leads back into a load. Interstitials must also pass
 * pacing tests based on the times stored here, while each video shown gets a running number that
 * links a late reward to its close report. Failed interstitial loads are retried by a routine,
 * missing videos by Update.
 */
#include "game/services/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdsSdk.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/app/Constants.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/Analysis.h"

namespace vorta
{

namespace
{
Analysis* AnalysisService()
{
    return Analysis::IsClosing() ? nullptr : Analysis::Instance();
}

PlayerDataManager* PlayerService()
{
    return PlayerDataManager::IsClosing() ? nullptr : PlayerDataManager::Instance();
}

constexpr double HUNDREDTHS = 100.0;
} // namespace

double AdsManager::Now()
{
    return orbis::Time::RealtimeSinceStartup();
}

// Clamps the count to 0 through MAX_RETRY_EXPONENT before raising 2 to it: 3 failures give 8
// seconds, 6 give 64, and 20 still give 64. A negative count is taken as 0 and gives 1 second.
double AdsManager::RetryDelay(int failures)
{
    return std::pow(2.0, std::min(MAX_RETRY_EXPONENT, std::max(0, failures)));
}

void AdsManager::OnSingletonAwake()
{
    m_ShowInterstialAdsTime = 0.0;
    m_InterstialAdsRetryTime = 0;
    m_RewardAdsRetryTime = 0;
    m_NeedCheckGlobalInterstitial = false;
}

void AdsManager::Start()
{
    m_StartGameTime = Now();
}

void AdsManager::InitializeAdsSDK()
{
    WatchReardAdsDuration = 0.0f;
    // The game does not wait for the SDK: the loads below are queued behind its start.
    orbis::AdsSdk::Initialize([] {});
    LoadInterstialAds();
    LoadReardAds();
}

void AdsManager::LoadInterstial()
{
    LoadInterstialAds();
}

void AdsManager::LoadReward()
{
    LoadReardAds();
}

bool AdsManager::IsInterstialAdsReady() const
{
    return m_InterstitialAds != nullptr && m_InterstitialAds->IsLoaded();
}

bool AdsManager::IsReawardAdsReady() const
{
    return m_RewawrdAds != nullptr && m_RewawrdAds->IsLoaded();
}

// Replaces the current ad object, so calling this gives up an interstitial that was ready. The
// handlers are attached before LoadAd, otherwise a quick result could find nobody listening.
void AdsManager::LoadInterstialAds()
{
    m_InterstitialAds = std::make_unique<orbis::InterstitialAd>(Constants::InterstitialAdUnitId());
    // Handlers hold the service weakly: a shown ad reports its close even after it was replaced.
    orbis::Ref<AdsManager> self(this);
    m_InterstitialAds->OnAdLoaded().Add([] {});
    m_InterstitialAds->OnAdFailedToLoad().Add(
        [self](const orbis::AdError& error)
        {
            if (AdsManager* ads = self.Get())
            {
                ads->OnInterstitialLoadFailed(error);
            }
        });
    m_InterstitialAds->OnAdOpening().Add([] {});
    m_InterstitialAds->OnAdClosed().Add(
        [self]
        {
            if (AdsManager* ads = self.Get())
            {
                ads->OnInterstitialAdClosed();
            }
        });
    m_InterstitialAds->OnAdFailedToShow().Add(
        [self](const orbis::AdError& error)
        {
            if (AdsManager* ads = self.Get())
            {
                ads->OnInterstitialShowFailed(error);
            }
        });
    m_InterstitialAds->LoadAd(orbis::AdRequest{});
}

void AdsManager::OnInterstitialLoadFailed(const orbis::AdError& error)
{
    orbis::Log::Error("[ADSManager]: Load Interstitial ads failed, reason is: " + error.Message);
    // Counted before the delay is computed, so the first failure waits 2 seconds and the second 4.
    ++m_InterstialAdsRetryTime;
    m_LastRetryDelay = RetryDelay(m_InterstialAdsRetryTime);
    StartRoutine(RetryInterstitial_Co(m_LastRetryDelay));
}

orbis::Routine AdsManager::RetryInterstitial_Co(double delay)
{
    co_await orbis::Seconds(delay);
    LoadInterstialAds();
}

void AdsManager::OnInterstitialAdClosed()
{
    // Stored before the listeners run, so one that asks CanShowInterstial from its callback
    // already meets the new pause.
    m_ShowInterstialAdsTime = Now();
    OnInterstitialClosed.Invoke();
    if (Analysis* analysis = AnalysisService())
    {
        analysis->TrackAdFinishInsert(INTERSTITIAL_PLACEMENT);
    }
    LoadInterstialAds();
}

void AdsManager::OnInterstitialShowFailed(const orbis::AdError& error)
{
    // Whoever waits for the close (the win flow) goes on as if the ad had been closed.
    orbis::Log::Error("[ADSManager]: Show Interstitial ads failed, reason is: " + error.Message);
    OnInterstitialClosed.Invoke();
    LoadInterstialAds();
}

// Readiness is tested before the pauses, so a missing ad is reported even when pacing would have
// refused it anyway.
bool AdsManager::CanShowInterstial()
{
    const double now = Now();
    if (!IsInterstialAdsReady())
    {
        if (Analysis* analysis = AnalysisService())
        {
            analysis->TrackAdEmptyInsert(INTERSTITIAL_PLACEMENT);
        }
        return false;
    }
    // Measured by the calendar clock, because the time since registration can span several runs;
    // the two pauses below use the clock of this run.
    if (PlayerDataManager* player = PlayerService())
    {
        if (orbis::DateTime::Now().SecondsSince(player->GetRegistTime()) < FIRSTINSTALL_INTERVAL)
        {
            return false;
        }
    }
    // With a start at 10 s, a call at 129 s is refused because 119 is below 120, and one at 130 s
    // passes this test.
    if (now - m_StartGameTime < FIRST_DAILY_INTERVAL)
    {
        return false;
    }
    if (now - m_ShowInterstialAdsTime < INTERSTIAL_INTERVAL)
    {
        return false;
    }
    return true;
}

void AdsManager::ShowInterstialAds()
{
    if (!CanShowInterstial())
    {
        return;
    }
    if (Analysis* analysis = AnalysisService())
    {
        analysis->TrackAdBeginInsert(INTERSTITIAL_PLACEMENT);
    }
    m_InterstitialAds->Show();
    // The pause already counts from the show; OnInterstitialAdClosed later moves the time forward,
    // so the full 60 seconds follow the close.
    m_ShowInterstialAdsTime = Now();
}

void AdsManager::LoadReardAds()
{
    m_RewawrdAds = std::make_unique<orbis::RewardedAd>(Constants::RewardedAdUnitId());
    orbis::Ref<AdsManager> self(this);
    m_RewawrdAds->OnAdClosed().Add(
        [self]
        {
            if (AdsManager* ads = self.Get())
            {
                ads->OnRewardedAdClosed();
            }
        });
    m_RewawrdAds->OnAdLoaded().Add(
        [self]
        {
            if (AdsManager* ads = self.Get())
            {
                ads->OnRewardedLoaded();
            }
        });
    m_RewawrdAds->OnAdFailedToLoad().Add(
        [self](const orbis::AdError& error)
        {
            if (AdsManager* ads = self.Get())
            {
                ads->OnRewardedLoadFailed(error);
            }
        });
    m_RewawrdAds->OnUserEarnedReward().Add(
        [self](const orbis::AdReward&)
        {
            if (AdsManager* ads = self.Get())
            {
                ads->OnRewardedEarned();
            }
        });
    m_RewawrdAds->OnAdFailedToShow().Add(
        [self](const orbis::AdError& error)
        {
            if (AdsManager* ads = self.Get())
            {
                ads->OnRewardedShowFailed(error);
            }
        });
    m_RewawrdAds->LoadAd(orbis::AdRequest{});
}

void AdsManager::OnRewardedLoaded()
{
    OnRewardedAdLoaded.Invoke();
}

void AdsManager::OnRewardedLoadFailed(const orbis::AdError& error)
{
    // No retry here: the periodic reload in Update takes over.
    orbis::Log::Error("reward ads loaded failed,event received with message: " + error.Message);
}

void AdsManager::Update()
{
    const double now = Now();
    // The interval runs from the last reload made here, not from loads started elsewhere. After a
    // reload at 100 s the next needs a time above 110 s, which keeps a missing video from being
    // requested every frame.
    if (!IsReawardAdsReady() && now - m_LastLoadRewardTime > REWARD_RELOAD_INTERVAL)
    {
        m_LastLoadRewardTime = now;
        LoadReardAds();
    }
}

float AdsManager::SecondsWatched() const
{
    const double seconds = orbis::DateTime::Now().SecondsSince(m_StartWatchReardAdsTime);
    // Cuts to hundredths instead of rounding: 12.349 becomes 1234.9, then 1234, then 12.34.
    return static_cast<float>(std::trunc(seconds * HUNDREDTHS) / HUNDREDTHS);
}

void AdsManager::ShowRewardAds(const std::string& rewardStage)
{
    if (!IsReawardAdsReady())
    {
        return;
    }
    // Stage and number are set before Show, so a callback during that call already refers to the
    // new video. Numbers start at 1 and m_RewardedShowNumber at 0, so an unrewarded first video
    // does not match.
    m_CurrentRewardStage = rewardStage;
    m_IsRewarded = false;
    ++m_RewardShowCount;
    m_RewawrdAds->Show();
    m_StartWatchReardAdsTime = orbis::DateTime::Now();
    WatchReardAdsDuration = 0.0f;
    if (Analysis* analysis = AnalysisService())
    {
        analysis->TrackAdBeginReward(rewardStage);
    }
}

void AdsManager::OnRewardedEarned()
{
    orbis::Log::Error("reward ads rewarded");
    m_IsRewarded = true;
    m_RewardedShowNumber = m_RewardShowCount;
    WatchReardAdsDuration = SecondsWatched();
    // Works on a copy, because a listener may start another video and ShowRewardAds would then
    // overwrite m_CurrentRewardStage before the analytics call uses it.
    const std::string stage = m_CurrentRewardStage;
    OnRewardAdsRewarded.Invoke(stage);
    if (Analysis* analysis = AnalysisService())
    {
        analysis->TrackAdQuitReward("adFinishReward", stage);
    }
}

void AdsManager::OnRewardedAdClosed()
{
    orbis::Log::Error("reward ads closed");
    const std::string stage = m_CurrentRewardStage;
    const int showNumber = m_RewardShowCount;
    LoadReardAds();
    StartRoutine(ReportRewardClosed_Co(stage, showNumber));
}

// Takes its arguments by value so they outlive the wait. If video 2 was rewarded and video 3 was
// not, the report for 3 compares 2 with 3 and passes false. A rewarded video gets no quit event,
// because OnRewardedEarned has already sent adFinishReward.
orbis::Routine AdsManager::ReportRewardClosed_Co(std::string stage, int showNumber)
{
    co_await orbis::Seconds(REWARD_CLOSED_REPORT_DELAY);
    // A reward that arrives after the close (some networks send it late) still counts for its video.
    const bool isFinish = m_RewardedShowNumber == showNumber;
    WatchReardAdsDuration = SecondsWatched();
    OnRewardAdsClosed.Invoke(stage, isFinish);
    if (!isFinish)
    {
        if (Analysis* analysis = AnalysisService())
        {
            analysis->TrackAdQuitReward("adQuitReward", stage);
        }
    }
}

void AdsManager::OnRewardedShowFailed(const orbis::AdError& error)
{
    // The video never played: whoever waits for its close hears at once that no reward came.
    orbis::Log::Error("reward ads failed to show: " + error.Message);
    // Copied for the same reason as in OnRewardedEarned: a listener may start the next video and
    // change the member.
    const std::string stage = m_CurrentRewardStage;
    LoadReardAds();
    OnRewardAdsClosed.Invoke(stage, false);
}

} // namespace vorta
