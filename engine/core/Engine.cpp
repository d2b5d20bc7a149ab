/*
 * Drives the program one frame at a time and takes it down in a fixed order. Run repeats Tick, and
 * Tick moves the clock, polls the modules, runs the components of the loaded scenes, renders, and
 * leaves destruction and scene loads to the end. A quit from a module, the application or
 * RequestQuit sets one flag, which lets the current frame finish before the loop stops. Shutdown
 * also runs from the destructor, and its own flag makes later calls do nothing.
 */
#include "engine/core/Engine.h"

#include <chrono>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebMainLoop.h"
#endif

namespace orbis
{

namespace
{
Engine* g_Engine = nullptr;
// A frame that took longer than this (a breakpoint, a stall) counts as this long.
constexpr double MAX_FRAME_STEP = 0.1;
} // namespace

Engine::Engine(EngineConfig config) : m_Config(std::move(config))
{
    if (g_Engine != nullptr)
    {
        Log::Error("Engine: a second engine was created while one exists; the newer one takes over");
    }
    g_Engine = this;
    Time::Reset();
    RoutineScheduler::Instance().Clear();
    m_Scenes = std::make_unique<SceneManager>();
    if (!m_Config.AssetsPath.empty())
    {
        m_Scenes->SetScenesFolder(m_Config.AssetsPath + "/Scenes");
    }
    // Read after Time::Reset and last of all, so the first Tick does not count the set-up above as
    // frame time.
    m_LastRealTime = Time::RealtimeSinceStartup();
}

Engine::~Engine()
{
    Shutdown();
    // When a newer engine has taken over, destroying the older one must leave the pointer alone.
    if (g_Engine == this)
    {
        g_Engine = nullptr;
    }
}

Engine& Engine::Get() { return *g_Engine; }

bool Engine::Exists() { return g_Engine != nullptr; }

EngineModule& Engine::AddModule(std::unique_ptr<EngineModule> module)
{
    m_Modules.push_back(std::move(module));
    // The reference survives later additions: the vector may move its unique_ptrs, but the module
    // itself stays put.
    return *m_Modules.back();
}

void Engine::RunComponents()
{
    // Snapshot of every active and enabled component; nothing is freed before the end of the frame,
    // so the pointers stay valid through Start, Update and LateUpdate.
    std::vector<Component*> components;
    components.reserve(1024);
    for (Scene* scene : m_Scenes->GetLoadedScenes())
    {
        for (std::size_t i = 0; i < scene->GetRootObjects().size(); ++i)
        {
            SceneObject& root = *scene->GetRootObjects()[i];
            root.ForEachInTree([&components](SceneObject& o) {
                if (!o.IsActiveSelf())
                {
                    return;
                }
                for (const auto& c : o.GetAllComponents())
                {
                    components.push_back(c.get());
                }
            });
        }
    }
    // ForEachInTree visits children of inactive objects too; IsActiveAndEnabled filters them.
    for (Component* c : components)
    {
        // A separate pass, so every Start in the snapshot comes before the first Update. Activity
        // is tested again for each component because an earlier Start may have switched it off.
        if (!c->m_Started && c->IsActiveAndEnabled())
        {
            c->RunStart();
        }
    }
    for (Component* c : components)
    {
        // A component that was inactive during the Start pass and is enabled by another's Update
        // has not started yet, so it waits for the next frame.
        if (c->m_Started && c->IsActiveAndEnabled())
        {
            c->RunUpdate();
        }
    }
    RoutineScheduler::Instance().RunFrameWaits();
    TweenManager::Instance().Update(Time::DeltaTime());
    for (Component* c : components)
    {
        if (c->m_Started && c->IsActiveAndEnabled())
        {
            c->RunLateUpdate();
        }
    }
}

bool Engine::Tick()
{
    if (m_ShutDown)
    {
        return false;
    }
    Clock& clock = Time::GetClock();
    double now = clock.RealSeconds();
    double measured = now - m_LastRealTime;
    m_LastRealTime = now;
    // The excess is dropped, not carried over, since m_LastRealTime is already now: a 2.5 s stall
    // gives one step of at most 0.1 s.
    if (measured > MAX_FRAME_STEP)
    {
        measured = MAX_FRAME_STEP;
    }
    double step = clock.FrameStep(measured);
    // A virtual clock moves here, so game time and real time agree within the frame.
    clock.OnFrame(step);
    if (clock.IsVirtual())
    {
        m_LastRealTime = clock.RealSeconds();
    }
    Time::BeginFrame(step);

    for (auto& module : m_Modules)
    {
        if (!module->PollEvents())
        {
            m_QuitRequested = true;
        }
    }
    if (Application::QuitRequested())
    {
        m_QuitRequested = true;
    }
    for (auto& module : m_Modules)
    {
        module->DispatchInput();
    }
    RunComponents();
    for (auto& module : m_Modules)
    {
        module->Render();
    }
    RoutineScheduler::Instance().RunEndOfFrameWaits();
    for (auto& module : m_Modules)
    {
        module->EndFrame();
    }
    m_Scenes->RunDeferredDestruction();
    m_Scenes->RunPendingLoad();
    return !m_QuitRequested;
}

void Engine::Run(long long maxFrames)
{
#ifdef __EMSCRIPTEN__
    // In the browser the page's animation frames drive the loop; this call does not come back.
    WebMainLoop::Run([this] { return !m_QuitRequested && Tick() && !m_QuitRequested; }, [this] { Shutdown(); },
                     maxFrames, Time::GetClock().IsVirtual());
#else
    using namespace std::chrono;
    // A target of 60 gives about 0.0167 s; zero or less gives 0.0, which turns the sleep off.
    const double frameSeconds = m_Config.TargetFrameRate > 0 ? 1.0 / m_Config.TargetFrameRate : 0.0;
    long long frames = 0;
    while (!m_QuitRequested)
    {
        auto start = steady_clock::now();
        if (!Tick())
        {
            break;
        }
        ++frames;
        if (maxFrames > 0 && frames >= maxFrames)
        {
            break;
        }
        if (!Time::GetClock().IsVirtual() && frameSeconds > 0.0)
        {
            // Counted from the frame's start, so only the remainder is slept: about 11.7 ms after
            // 5 ms of work at 60 frames per second, and nothing after an overrun.
            auto target = start + duration_cast<steady_clock::duration>(duration<double>(frameSeconds));
            std::this_thread::sleep_until(target);
        }
    }
#endif
}

void Engine::Shutdown()
{
    if (m_ShutDown)
    {
        return;
    }
    // Set before any callback runs, so a hook that reaches Tick or Shutdown again returns at once.
    m_ShutDown = true;
    // Services flush on quit (stored settings, unsent events) while every scene still exists.
    Application::NotifyQuit();
    for (auto& hook : m_ShutdownHooks)
    {
        hook();
    }
    TweenManager::Instance().KillAll(false);
    m_Scenes->UnloadAll();
    RoutineScheduler::Instance().Clear();
    for (auto it = m_Modules.rbegin(); it != m_Modules.rend(); ++it)
    {
        (*it)->Shutdown();
    }
    // Scenes went first and modules shut down in reverse order, so components are unloaded while
    // the modules still work, and a module can rely on those added before it.
    m_Modules.clear();
    m_Scenes.reset();
}

} // namespace orbis
