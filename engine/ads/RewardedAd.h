// A rewarded video: a full-screen video whose reward is earned by watching it to the end.
#pragma once

#include <string>

#include "engine/ads/FullScreenAd.h"

namespace orbis
{

// One rewarded video for one ad unit. Each load makes a new object; the game keeps the latest.
class RewardedAd final : public FullScreenAd
{
public:
    explicit RewardedAd(std::string adUnitId) : FullScreenAd(AdFormat::Rewarded, std::move(adUnitId)) {}

    // Loads with the request; OnAdLoaded or OnAdFailedToLoad follows.
    void LoadAd(const AdRequest& request) { StartLoad(request); }

    AdEvent<>& OnAdLoaded() { return m_Ad->OnLoaded; }
    AdEvent<const AdError&>& OnAdFailedToLoad() { return m_Ad->OnFailedToLoad; }
    AdEvent<>& OnAdOpening() { return m_Ad->OnOpened; }
    AdEvent<>& OnAdClosed() { return m_Ad->OnClosed; }
    AdEvent<const AdError&>& OnAdFailedToShow() { return m_Ad->OnFailedToShow; }
    // The video was watched far enough to earn its reward (before OnAdClosed).
    AdEvent<const AdReward&>& OnUserEarnedReward() { return m_Ad->OnEarnedReward; }
};

} // namespace orbis
