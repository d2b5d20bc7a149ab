/*
 * Turns the application's pause events into app-state events: a listener is wrapped in a pause
 * listener, and the id Application gives it removes it again.
 */
#include "engine/ads/AppStateEventNotifier.h"

#include "engine/platform/Application.h"

namespace orbis
{

int AppStateEventNotifier::AddListener(Listener listener)
{
    return Application::AddPauseListener(
        [listener = std::move(listener)](bool paused)
        {
            if (listener)
            {
                listener(paused ? AppState::Background : AppState::Foreground);
            }
        });
}

void AppStateEventNotifier::RemoveListener(int id)
{
    Application::RemovePauseListener(id);
}

} // namespace orbis
