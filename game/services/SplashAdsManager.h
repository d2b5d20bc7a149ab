// The app-open ad service: loads an app-open ad at start and shows it when the game returns to the
// foreground.
#pragma once

#include <memory>

#include "engine/ads/AppOpenAd.h"
#include "game/app/SingletonObject.h"

namespace vorta
{

// Kept for the whole run. A loaded ad stays usable until it is shown; after each shown ad a new one is
// loaded. A failed load is not retried, so the run goes on without an app-open ad until a later load
// succeeds.
class SplashAdsManager final : public SingletonObject<SplashAdsManager>
{
public:
    // An app-open ad is on screen.
    bool isShowingAd = false;

    // Requests an app-open ad (portrait, default request).
    void LoadAd();
    // Shows the loaded ad; sends "adEmptyOpen" instead when there is none or one is on screen.
    void ShowAdIfAvailable();
    // An ad is loaded.
    bool IsAdAvailable() const { return m_Splash != nullptr; }

private:
    void OnLoaded(std::unique_ptr<orbis::AppOpenAd> ad, const std::optional<orbis::AdError>& error);
    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent(const orbis::AdError& error);
    void HandleAdDidPresentFullScreenContent();
    void HandleAdDidRecordImpression();
    void HandlePaidEvent(const orbis::AdValue& value);

    std::unique_ptr<orbis::AppOpenAd> m_Splash;
    // Ids of the handlers attached to m_Splash, so each is attached once.
    int m_DismissedHandler = 0;
    int m_FailedHandler = 0;
    int m_PresentedHandler = 0;
    int m_ImpressionHandler = 0;
    int m_PaidHandler = 0;
};

} // namespace vorta
