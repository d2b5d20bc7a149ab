// The ad network behind the advertising interface (the test provider, or a real network's adapter).
#pragma once

#include <functional>
#include <memory>

#include "engine/ads/AdInstance.h"

namespace orbis
{

// Fills and shows ads. Implementations deliver every result through the instance's events on the main
// thread in a later frame, never inside Load or Show.
class AdProvider
{
public:
    virtual ~AdProvider() = default;
    // Starts the network; onComplete runs once it is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // Starts loading the ad; OnLoaded or OnFailedToLoad follows.
    virtual void Load(const std::shared_ptr<AdInstance>& ad, const AdRequest& request) = 0;
    // Shows a loaded ad; OnOpened (later OnClosed) or OnFailedToShow follows.
    virtual void Show(const std::shared_ptr<AdInstance>& ad) = 0;
    // A full-screen ad covers the game (input meant for the game should be ignored).
    virtual bool IsShowingFullScreenAd() const = 0;
};

} // namespace orbis
