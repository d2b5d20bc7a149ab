// What every full-screen ad object shares: its instance, loading, the loaded flag and showing.
#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdInstance.h"

namespace orbis
{

// Base of InterstitialAd, RewardedAd and AppOpenAd. Destroying the object does not silence an ad that is
// on screen: its close still reaches the handlers, which must therefore not outlive what they capture
// (hold weak references, Ref<T>, to components).
class FullScreenAd
{
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    const std::string& GetAdUnitId() const { return m_Ad->AdUnitId; }
    // A load succeeded and the ad has not been shown yet.
    bool IsLoaded() const { return m_Ad->Loaded; }
    // Shows the ad; the result comes through the events.
    void Show();

    // The instance with all its events.
    AdInstance& Instance() const { return *m_Ad; }

protected:
    FullScreenAd(AdFormat format, std::string adUnitId);
    // Asks the provider for an ad (a failure without a provider is reported at once).
    void StartLoad(const AdRequest& request);

    std::shared_ptr<AdInstance> m_Ad;
};

} // namespace orbis
