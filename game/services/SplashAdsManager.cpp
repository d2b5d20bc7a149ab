/*
 * Keeps one app-open ad ready, shows it on request and asks for the next one once it has closed or
 * failed to present. LoadAd hands the request to the ad library, whose answer reaches OnLoaded;
 * ShowAdIfAvailable attaches the handlers and calls Show, and the rest happens in those handlers.
 * m_Splash and isShowingAd decide whether an ad can be shown. The callbacks hold an orbis::Ref and
 * do nothing once the manager is gone.
 */
#include "game/services/SplashAdsManager.h"

#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "game/app/Constants.h"
#include "game/services/Analysis.h"

namespace vorta
{

namespace
{
// Null while the analytics service is closing, so that callers skip the event instead of calling
// Instance during shutdown.
Analysis* AnalysisService()
{
    return Analysis::IsClosing() ? nullptr : Analysis::Instance();
}
} // namespace

void SplashAdsManager::LoadAd()
{
    orbis::Ref<SplashAdsManager> self(this);
    orbis::AppOpenAd::Load(Constants::AppOpenAdUnitId(), orbis::AdOrientation::Portrait, orbis::AdRequest{},
                           [self](std::unique_ptr<orbis::AppOpenAd> ad, std::optional<orbis::AdError> error)
                           {
                               if (SplashAdsManager* splash = self.Get())
                               {
                                   splash->OnLoaded(std::move(ad), error);
                               }
                           });
}

void SplashAdsManager::OnLoaded(std::unique_ptr<orbis::AppOpenAd> ad,
                                const std::optional<orbis::AdError>& error)
{
    if (error || ad == nullptr)
    {
        orbis::Log::Info("Failed to load the ad. (reason: " + (error ? error->Message : std::string()) + ")");
        return;
    }
    m_Splash = std::move(ad);
    // The ids were handed out by the former ad's events and mean nothing to the new ad, so they
    // start again from 0.
    m_DismissedHandler = m_FailedHandler = m_PresentedHandler = m_ImpressionHandler = m_PaidHandler = 0;
}

void SplashAdsManager::ShowAdIfAvailable()
{
    // isShowingAd turns true only when the ad reports that it is on screen, not when Show is
    // called.
    if (!IsAdAvailable() || isShowingAd)
    {
        if (Analysis* analysis = AnalysisService())
        {
            analysis->TrackAdEmptySplash();
        }
        return;
    }
    orbis::Ref<SplashAdsManager> self(this);
    // Wraps a handler without arguments in a callback that checks the Ref each time it runs.
    auto call = [self](void (SplashAdsManager::*handler)())
    {
        return [self, handler]
        {
            if (SplashAdsManager* splash = self.Get())
            {
                (splash->*handler)();
            }
        };
    };
    // Each event drops its former handler before adding one. A second call on the same ad, before
    // it has reported being presented, would otherwise attach the handlers twice.
    m_Splash->OnAdDidDismissFullScreenContent().Remove(m_DismissedHandler);
    m_DismissedHandler = m_Splash->OnAdDidDismissFullScreenContent().Add(
        call(&SplashAdsManager::HandleAdDidDismissFullScreenContent));
    m_Splash->OnAdFailedToPresentFullScreenContent().Remove(m_FailedHandler);
    m_FailedHandler = m_Splash->OnAdFailedToPresentFullScreenContent().Add(
        [self](const orbis::AdError& error)
        {
            if (SplashAdsManager* splash = self.Get())
            {
                splash->HandleAdFailedToPresentFullScreenContent(error);
            }
        });
    m_Splash->OnAdDidPresentFullScreenContent().Remove(m_PresentedHandler);
    m_PresentedHandler = m_Splash->OnAdDidPresentFullScreenContent().Add(
        call(&SplashAdsManager::HandleAdDidPresentFullScreenContent));
    m_Splash->OnAdDidRecordImpression().Remove(m_ImpressionHandler);
    m_ImpressionHandler =
        m_Splash->OnAdDidRecordImpression().Add(call(&SplashAdsManager::HandleAdDidRecordImpression));
    m_Splash->OnPaidEvent().Remove(m_PaidHandler);
    m_PaidHandler = m_Splash->OnPaidEvent().Add(
        [self](const orbis::AdValue& value)
        {
            if (SplashAdsManager* splash = self.Get())
            {
                splash->HandlePaidEvent(value);
            }
        });
    m_Splash->Show();
    if (Analysis* analysis = AnalysisService())
    {
        analysis->TrackAdBeginSplash();
    }
}

void SplashAdsManager::HandleAdDidPresentFullScreenContent()
{
    orbis::Log::Info("Displayed app open ad");
    isShowingAd = true;
}

void SplashAdsManager::HandleAdDidDismissFullScreenContent()
{
    orbis::Log::Info("Closed app open ad");
    if (Analysis* analysis = AnalysisService())
    {
        analysis->TrackAdFinishSplash();
    }
    // A shown ad is used up: without it IsAdAvailable is false until the new request has been
    // answered.
    m_Splash.reset();
    isShowingAd = false;
    LoadAd();
}

void SplashAdsManager::HandleAdFailedToPresentFullScreenContent(const orbis::AdError& error)
{
    orbis::Log::Info("Failed to present the ad (reason: " + error.Message + ")");
    m_Splash.reset();
    // Asks for a replacement at once; OnLoaded stores it if the request succeeds.
    LoadAd();
}

void SplashAdsManager::HandleAdDidRecordImpression()
{
    orbis::Log::Info("Recorded ad impression");
}

void SplashAdsManager::HandlePaidEvent(const orbis::AdValue& value)
{
    orbis::Log::Info("Received paid event. (currency: " + value.CurrencyCode +
                     ", value: " + std::to_string(value.Value));
}

} // namespace vorta
