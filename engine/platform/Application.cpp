/*
 * Keeps the process-wide quit, pause and focus flags, and the listeners for their changes, in one
 * state object behind one mutex. Each Notify call checks and sets its flag and copies its
 * listeners under the lock, then calls the copies with the lock released. A quit request is a
 * separate flag: RequestQuit only sets it, and the quit listeners run when NotifyQuit is called.
 */
#include "engine/platform/Application.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/platform/StoredSettings.h"

namespace orbis
{

namespace
{
template <class Fn> struct Listeners
{
    struct Entry
    {
        int Id;
        Fn Listener;
    };
    std::vector<Entry> Entries;

    int Add(int id, Fn listener)
    {
        Entries.push_back({id, std::move(listener)});
        return id;
    }
    void Remove(int id)
    {
        std::erase_if(Entries, [id](const Entry& entry) { return entry.Id == id; });
    }
};

struct AppState
{
    std::mutex Mutex;
    // Shared by the three lists, so an id taken from one matches nothing in the others.
    int NextId = 1;
    bool Quitting = false;
    bool Paused = false;
    bool Focused = true;
    bool QuitRequested = false;
    Listeners<Application::QuitListener> Quit;
    Listeners<Application::StateListener> Pause;
    Listeners<Application::StateListener> Focus;
};

// A function-local static is built on first use, so listeners can be added even while other static
// objects are being initialised.
AppState& State()
{
    static AppState state;
    return state;
}

// Calls a copy of the listeners outside the lock, so they may change the subscriptions.
template <class Entries, class... Args> void CallAll(Entries entries, Args... args)
{
    for (auto& entry : entries)
    {
        // An empty listener can be registered but is skipped here.
        if (entry.Listener)
        {
            entry.Listener(args...);
        }
    }
}
} // namespace

int Application::AddQuitListener(QuitListener listener)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return state.Quit.Add(state.NextId++, std::move(listener));
}

void Application::RemoveQuitListener(int id)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Quit.Remove(id);
}

int Application::AddPauseListener(StateListener listener)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return state.Pause.Add(state.NextId++, std::move(listener));
}

void Application::RemovePauseListener(int id)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Pause.Remove(id);
}

int Application::AddFocusListener(StateListener listener)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return state.Focus.Add(state.NextId++, std::move(listener));
}

void Application::RemoveFocusListener(int id)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Focus.Remove(id);
}

// Takes effect once until Reset: later calls find Quitting set and return before the listeners and
// the save.
void Application::NotifyQuit()
{
    auto& state = State();
    decltype(state.Quit.Entries) listeners;
    {
        std::lock_guard lock(state.Mutex);
        if (state.Quitting)
        {
            return;
        }
        state.Quitting = true;
        // The mutex is not recursive, so a listener that calls IsQuitting or RemoveQuitListener
        // needs it released by then. A listener removed after this copy is still called.
        listeners = state.Quit.Entries;
    }
    CallAll(std::move(listeners));
    // Comes after the listeners, so whatever they do on quitting is finished before the save
    // starts.
    StoredSettings::Save();
}

void Application::NotifyPause(bool paused)
{
    auto& state = State();
    decltype(state.Pause.Entries) listeners;
    {
        std::lock_guard lock(state.Mutex);
        // Only a change is reported: Paused starts false, so a first NotifyPause(false) calls
        // nobody.
        if (state.Paused == paused)
        {
            return;
        }
        state.Paused = paused;
        listeners = state.Pause.Entries;
    }
    CallAll(std::move(listeners), paused);
}

void Application::NotifyFocus(bool focused)
{
    auto& state = State();
    decltype(state.Focus.Entries) listeners;
    {
        std::lock_guard lock(state.Mutex);
        // Focused starts true, so the calls false, false, true reach the listeners twice: once
        // with false, once with true.
        if (state.Focused == focused)
        {
            return;
        }
        state.Focused = focused;
        listeners = state.Focus.Entries;
    }
    CallAll(std::move(listeners), focused);
}

bool Application::IsQuitting()
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return state.Quitting;
}

bool Application::IsPaused()
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return state.Paused;
}

bool Application::IsFocused()
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return state.Focused;
}

void Application::RequestQuit()
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.QuitRequested = true;
}

bool Application::QuitRequested()
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return state.QuitRequested;
}

// Restores the starting flags and drops every listener. NextId keeps counting, so an id from
// before the reset does not remove a listener added after it.
void Application::Reset()
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Quitting = false;
    state.Paused = false;
    state.Focused = true;
    state.QuitRequested = false;
    state.Quit.Entries.clear();
    state.Pause.Entries.clear();
    state.Focus.Entries.clear();
}

} // namespace orbis
