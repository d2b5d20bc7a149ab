// An interstitial ad: a full-screen ad shown between levels.
#pragma once

#include <string>

#include "engine/ads/FullScreenAd.h"

namespace orbis
{

// One interstitial for one ad unit. Each load makes a new object; the game keeps the latest.
class InterstitialAd final : public FullScreenAd
{
public:
    explicit InterstitialAd(std::string adUnitId) : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId))
    {
    }

    // Loads with the request; OnAdLoaded or OnAdFailedToLoad follows.
    void LoadAd(const AdRequest& request) { StartLoad(request); }

    AdEvent<>& OnAdLoaded() { return m_Ad->OnLoaded; }
    AdEvent<const AdError&>& OnAdFailedToLoad() { return m_Ad->OnFailedToLoad; }
    AdEvent<>& OnAdOpening() { return m_Ad->OnOpened; }
    AdEvent<>& OnAdClosed() { return m_Ad->OnClosed; }
    AdEvent<const AdError&>& OnAdFailedToShow() { return m_Ad->OnFailedToShow; }
};

} // namespace orbis
