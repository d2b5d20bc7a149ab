// The application's life events (quit, pause, focus) as signals, and the request to quit.
#pragma once

#include <functional>

namespace orbis
{

// Process-wide application state. The engine loop reports the events (NotifyQuit, NotifyPause,
// NotifyFocus); services subscribe to them. Listeners run on the thread that reports the event and may
// add or remove listeners while being called.
class Application final
{
public:
    using QuitListener = std::function<void()>;
    // Receives the new state: true = paused (or focused).
    using StateListener = std::function<void(bool)>;

    // Each Add returns an id for the matching Remove.
    static int AddQuitListener(QuitListener listener);
    static void RemoveQuitListener(int id);
    static int AddPauseListener(StateListener listener);
    static void RemovePauseListener(int id);
    static int AddFocusListener(StateListener listener);
    static void RemoveFocusListener(int id);

    // The application is quitting: IsQuitting turns true, the quit listeners run once, then the stored
    // settings are saved. Later calls do nothing.
    static void NotifyQuit();
    // The application went to the background (true) or came back (false). Listeners hear changes only.
    static void NotifyPause(bool paused);
    // The window gained (true) or lost (false) the input focus. Listeners hear changes only.
    static void NotifyFocus(bool focused);

    static bool IsQuitting();
    static bool IsPaused();
    static bool IsFocused();

    // Asks the engine loop to end after the current frame.
    static void RequestQuit();
    static bool QuitRequested();

    // Back to a fresh start (not quitting, not paused, focused) and without listeners: for a new engine
    // instance in the same process, such as the next whole-game test.
    static void Reset();
};

} // namespace orbis
