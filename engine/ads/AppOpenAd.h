// An app-open ad: a full-screen ad shown when the application comes back to the foreground.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/FullScreenAd.h"

namespace orbis
{

// Obtained only through Load, which hands over a loaded ad or the error.
class AppOpenAd final : public FullScreenAd
{
public:
    // Receives the loaded ad (and no error), or no ad and the error.
    using LoadCallback = std::function<void(std::unique_ptr<AppOpenAd>, std::optional<AdError>)>;

    // Requests an app-open ad for the ad unit; the callback runs on the main thread in a later frame.
    static void Load(const std::string& adUnitId, AdOrientation orientation, const AdRequest& request,
                     LoadCallback callback);

    AdOrientation GetOrientation() const { return m_Orientation; }

    AdEvent<>& OnAdDidPresentFullScreenContent() { return m_Ad->OnOpened; }
    AdEvent<>& OnAdDidDismissFullScreenContent() { return m_Ad->OnClosed; }
    AdEvent<const AdError&>& OnAdFailedToPresentFullScreenContent() { return m_Ad->OnFailedToShow; }
    AdEvent<>& OnAdDidRecordImpression() { return m_Ad->OnImpressionRecorded; }
    AdEvent<const AdValue&>& OnPaidEvent() { return m_Ad->OnPaid; }

private:
    struct ConstructionKey
    {
        explicit ConstructionKey() = default;
    };

public:
    AppOpenAd(ConstructionKey, std::shared_ptr<AdInstance> ad, AdOrientation orientation);

private:
    AdOrientation m_Orientation;
};

} // namespace orbis
