/*
 * Keeps the one installed provider as a plain, unowned pointer in a function-local static and
 * forwards calls to it.
 */
#include "engine/ads/AdsSdk.h"

#include "engine/ads/AdProvider.h"
#include "engine/log/Log.h"

namespace orbis
{

namespace
{
AdProvider*& Current()
{
    static AdProvider* provider = nullptr;
    return provider;
}
} // namespace

void AdsSdk::SetProvider(AdProvider* provider)
{
    Current() = provider;
}

AdProvider* AdsSdk::GetProvider()
{
    return Current();
}

void AdsSdk::Initialize(std::function<void()> onComplete)
{
    if (AdProvider* provider = Current())
    {
        provider->Initialize(std::move(onComplete));
        return;
    }
    Log::Warning("Ads: no ad provider is installed; no ad will load");
    // Completion is still reported, so a caller waiting for it goes on; an empty function is
    // skipped because calling one throws.
    if (onComplete)
    {
        onComplete();
    }
}

bool AdsSdk::IsShowingFullScreenAd()
{
    const AdProvider* provider = Current();
    return provider != nullptr && provider->IsShowingFullScreenAd();
}

} // namespace orbis
