// The interstitial and rewarded-video service: keeps one of each loaded, paces interstitials, shows videos
// and tells the screens whether the reward was earned.
#pragma once

#include <memory>
#include <string>

#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/routine/Routine.h"
#include "engine/time/DateTime.h"
#include "game/app/SingletonObject.h"
#include "game/services/CallbackList.h"

namespace vorta
{

// Kept for the whole run. Every load makes a new ad object; a failed interstitial load is retried after
// 2^min(6, failures) seconds of game time, a rewarded video that is not loaded is reloaded every 10 real
// seconds. Screens attach to the callbacks when they get ready to show and detach when they hide. The ad
// callbacks arrive on the main thread (the ad provider delivers them in the frame's input stage).
class AdsManager final : public SingletonObject<AdsManager>
{
public:
    // Pacing of interstitials, in real seconds.
    static constexpr float FIRSTINSTALL_INTERVAL = 300.0f;
    static constexpr float FIRST_DAILY_INTERVAL = 120.0f;
    static constexpr float INTERSTIAL_INTERVAL = 60.0f;
    // A pause after rewarded videos that the pacing does not apply (whether a video should hold back
    // interstitials is not decided); kept with m_ShowRewardAdsTime, which nothing sets.
    static constexpr float REWARD_INTERVAL = 60.0f;
    // Real seconds between reloads of a rewarded video that is not loaded.
    static constexpr float REWARD_RELOAD_INTERVAL = 10.0f;
    // Game seconds from a rewarded video's close to OnRewardAdsClosed.
    static constexpr float REWARD_CLOSED_REPORT_DELAY = 5.0f;
    // The interstitial's retry delay is 2^min(MAX_RETRY_EXPONENT, failures) seconds.
    static constexpr int MAX_RETRY_EXPONENT = 6;
    // The placement analytics report for interstitials.
    static constexpr const char* INTERSTITIAL_PLACEMENT = "onLevelEnd";

    // The player earned the reward of the video shown for the stage.
    CallbackList<const std::string&> OnRewardAdsRewarded;
    // The video shown for the stage was closed (5 s before this call); isFinish tells whether the reward
    // came.
    CallbackList<const std::string&, bool> OnRewardAdsClosed;
    // A rewarded video has finished loading.
    CallbackList<> OnRewardedAdLoaded;
    // The interstitial was closed.
    CallbackList<> OnInterstitialClosed;

    // Seconds the current rewarded video was watched (hundredths), set at the reward and at the close.
    float WatchReardAdsDuration = 0.0f;

    // Starts the advertising SDK and loads an interstitial and a rewarded video.
    void InitializeAdsSDK();
    // The pacing test: an interstitial is loaded and none of the pauses holds it back. Sends "adEmptyInsert"
    // whenever no interstitial is loaded.
    bool CanShowInterstial();
    // Shows the interstitial when the pacing test passes.
    void ShowInterstialAds();
    bool IsInterstialAdsReady() const;
    // Shows the rewarded video for the stage when one is loaded; otherwise nothing happens.
    void ShowRewardAds(const std::string& rewardStage);
    bool IsReawardAdsReady() const;
    // Start a new load.
    void LoadInterstial();
    void LoadReward();
    // The game shows no banner.
    void LoadBannerAds() {}
    void ShowBanner() {}
    void HideBanner() {}
    float GetBannerHeight() const { return 0.0f; }

    // State the tests and the developer panel read.
    int GetInterstitialRetryCount() const { return m_InterstialAdsRetryTime; }
    // Game seconds until the pending interstitial retry loads (the delay it was given).
    double GetLastRetryDelay() const { return m_LastRetryDelay; }
    double GetStartGameTime() const { return m_StartGameTime; }
    double GetShowInterstitialTime() const { return m_ShowInterstialAdsTime; }
    const std::string& GetCurrentRewardStage() const { return m_CurrentRewardStage; }
    // The delay before retry number `failures` (1-based).
    static double RetryDelay(int failures);

protected:
    void OnSingletonAwake() override;
    void Start() override;
    void Update() override;

private:
    void LoadInterstialAds();
    void LoadReardAds();
    void OnInterstitialLoadFailed(const orbis::AdError& error);
    void OnInterstitialAdClosed();
    void OnInterstitialShowFailed(const orbis::AdError& error);
    void OnRewardedLoaded();
    void OnRewardedLoadFailed(const orbis::AdError& error);
    void OnRewardedEarned();
    void OnRewardedAdClosed();
    void OnRewardedShowFailed(const orbis::AdError& error);
    orbis::Routine RetryInterstitial_Co(double delay);
    orbis::Routine ReportRewardClosed_Co(std::string stage, int showNumber);
    float SecondsWatched() const;
    static double Now();

    std::unique_ptr<orbis::InterstitialAd> m_InterstitialAds;
    std::unique_ptr<orbis::RewardedAd> m_RewawrdAds;
    double m_StartGameTime = 0.0;
    double m_ShowInterstialAdsTime = 0.0;
    double m_ShowRewardAdsTime = 0.0;
    double m_LastLoadRewardTime = 0.0;
    double m_LastRetryDelay = 0.0;
    int m_InterstialAdsRetryTime = 0;
    int m_RewardAdsRetryTime = 0;
    std::string m_CurrentRewardStage;
    bool m_IsRewarded = false;
    // Rewarded videos shown so far, and the number of the last one that earned its reward: a closing report
    // belongs to its own video even when the next one starts within the 5 seconds.
    int m_RewardShowCount = 0;
    int m_RewardedShowNumber = 0;
    orbis::DateTime m_StartWatchReardAdsTime;
    bool m_NeedCheckGlobalInterstitial = false;
};

} // namespace vorta
