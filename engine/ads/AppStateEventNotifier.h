// Tells listeners when the application goes to the background and comes back to the foreground.
#pragma once

#include <functional>

#include "engine/ads/AdTypes.h"

namespace orbis
{

// The advertising interface's application-state notifier, fed by the platform's pause events
// (Application::NotifyPause): paused is Background, resumed is Foreground. Main thread.
class AppStateEventNotifier final
{
public:
    using Listener = std::function<void(AppState)>;

    // Adds a listener; the id removes it again.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

} // namespace orbis
