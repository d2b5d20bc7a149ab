/*
 * Loads an app-open ad and hands the outcome to a callback. Load creates the shared instance, adds
 * one handler for success and one for failure, and then passes the instance to the installed
 * provider. The handler that runs takes both off and calls the callback with either a new ad or an
 * error.
 */
#include "engine/ads/AppOpenAd.h"

#include <utility>

#include "engine/ads/AdProvider.h"
#include "engine/ads/AdsSdk.h"

namespace orbis
{

AppOpenAd::AppOpenAd(ConstructionKey, std::shared_ptr<AdInstance> ad, AdOrientation orientation)
    : FullScreenAd(AdFormat::AppOpen, ad->AdUnitId), m_Orientation(orientation)
{
    // The move waits until the body because the initialiser list still reads the unit id through
    // this pointer.
    m_Ad = std::move(ad);
}

void AppOpenAd::Load(const std::string& adUnitId, AdOrientation orientation, const AdRequest& request,
                     LoadCallback callback)
{
    auto ad = std::make_shared<AdInstance>(AdFormat::AppOpen, adUnitId);
    // Shared because the ids are known only after Add returns, when the handlers have already
    // captured them.
    auto handlerIds = std::make_shared<std::pair<int, int>>(0, 0);
    auto shared = std::make_shared<LoadCallback>(std::move(callback));
    std::weak_ptr<AdInstance> weak = ad;
    // Takes both load handlers off again once the load has ended.
    auto release = [handlerIds](AdInstance& instance)
    {
        // This also breaks the loop in which the instance owns a handler that owns the instance.
        instance.OnLoaded.Remove(handlerIds->first);
        instance.OnFailedToLoad.Remove(handlerIds->second);
    };
    // Until the load ends the loaded handler is the instance's only owner (the provider holds it weakly).
    handlerIds->first = ad->OnLoaded.Add(
        [keepAlive = ad, orientation, shared, release]
        {
            std::shared_ptr<AdInstance> instance = keepAlive;
            release(*instance);
            if (*shared)
            {
                (*shared)(std::make_unique<AppOpenAd>(ConstructionKey{}, instance, orientation),
                          std::nullopt);
            }
        });
    handlerIds->second = ad->OnFailedToLoad.Add(
        [weak, shared, release](const AdError& error)
        {
            if (std::shared_ptr<AdInstance> instance = weak.lock())
            {
                release(*instance);
            }
            if (*shared)
            {
                (*shared)(nullptr, error);
            }
        });
    AdProvider* provider = AdsSdk::GetProvider();
    if (provider == nullptr)
    {
        ad->OnFailedToLoad.Invoke(AdError{AdsSdk::NO_PROVIDER_CODE, AdsSdk::NO_PROVIDER_MESSAGE});
        return;
    }
    ad->Loading = true;
    provider->Load(ad, request);
}

} // namespace orbis
