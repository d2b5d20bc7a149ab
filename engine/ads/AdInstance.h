// The state one ad object shares with the provider that fills and shows it.
#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdTypes.h"

namespace orbis
{

// Made by the ad objects (InterstitialAd, RewardedAd, AppOpenAd); providers keep it weakly while it loads
// and strongly while it is on screen, so a shown ad still reports its close after its owner replaced it.
// Every event is invoked on the main thread, never inside the call that caused it, and whoever invokes an
// event holds a strong reference for the duration (handlers may drop the last other one).
class AdInstance final
{
public:
    AdInstance(AdFormat format, std::string adUnitId) : Format(format), AdUnitId(std::move(adUnitId)) {}

    const AdFormat Format;
    const std::string AdUnitId;
    // True once a load succeeded; false again when the ad is shown (an ad shows once).
    bool Loaded = false;
    // A load has been asked for and has not ended.
    bool Loading = false;
    // Shown once already.
    bool Shown = false;

    AdEvent<> OnLoaded;
    AdEvent<const AdError&> OnFailedToLoad;
    // The ad is on screen.
    AdEvent<> OnOpened;
    // The ad left the screen.
    AdEvent<> OnClosed;
    AdEvent<const AdError&> OnFailedToShow;
    AdEvent<const AdReward&> OnEarnedReward;
    AdEvent<> OnImpressionRecorded;
    AdEvent<const AdValue&> OnPaid;
};

} // namespace orbis
