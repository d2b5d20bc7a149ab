/*
 * Passes the loading and showing of one ad on to the current provider. The shared AdInstance
 * carries the events, so results can still arrive after this object is gone.
 */
#include "engine/ads/FullScreenAd.h"

#include "engine/ads/AdProvider.h"
#include "engine/ads/AdsSdk.h"

namespace orbis
{

FullScreenAd::FullScreenAd(AdFormat format, std::string adUnitId)
    : m_Ad(std::make_shared<AdInstance>(format, std::move(adUnitId)))
{
}

void FullScreenAd::StartLoad(const AdRequest& request)
{
    AdProvider* provider = AdsSdk::GetProvider();
    if (provider == nullptr)
    {
        // Keep the instance alive through its handlers, which may replace this object.
        std::shared_ptr<AdInstance> ad = m_Ad;
        // The error arrives inside this call, so handlers must be added beforehand.
        ad->OnFailedToLoad.Invoke(AdError{AdsSdk::NO_PROVIDER_CODE, AdsSdk::NO_PROVIDER_MESSAGE});
        return;
    }
    m_Ad->Loading = true;
    provider->Load(m_Ad, request);
}

void FullScreenAd::Show()
{
    AdProvider* provider = AdsSdk::GetProvider();
    if (provider == nullptr)
    {
        // Copied because a handler may destroy this object.
        std::shared_ptr<AdInstance> ad = m_Ad;
        ad->OnFailedToShow.Invoke(AdError{AdsSdk::NO_PROVIDER_CODE, AdsSdk::NO_PROVIDER_MESSAGE});
        return;
    }
    provider->Show(m_Ad);
}

} // namespace orbis
