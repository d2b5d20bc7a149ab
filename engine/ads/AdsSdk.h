// The entry of the advertising interface: which provider serves ads, its start, and whether an ad shows.
#pragma once

#include <functional>

namespace orbis
{

class AdProvider;

// Process-wide. The provider is installed by its engine module (TestAdsModule) and stays owned by it.
// Without a provider every load fails with AdsSdk::NO_PROVIDER_MESSAGE.
class AdsSdk final
{
public:
    static constexpr int NO_PROVIDER_CODE = 1;
    static constexpr const char* NO_PROVIDER_MESSAGE = "No ad provider is installed";

    // Installs the provider (nullptr removes it); the caller keeps it alive while installed.
    static void SetProvider(AdProvider* provider);
    static AdProvider* GetProvider();

    // Starts the provider; onComplete runs when it is ready (at once without a provider).
    static void Initialize(std::function<void()> onComplete);
    // A full-screen ad covers the game now.
    static bool IsShowingFullScreenAd();
};

} // namespace orbis
