// The engine instance and its frame loop, in the fixed order every frame follows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbis
{

class SceneManager;

// A part of the engine that takes part in the frame (window and events, input, rendering).
// Modules are called in the order they were added.
class EngineModule
{
public:
    virtual ~EngineModule() = default;
    // Platform events; return false to ask the engine to quit.
    virtual bool PollEvents() { return true; }
    // Pointer and key dispatch to components.
    virtual void DispatchInput() {}
    // Draws and presents the frame.
    virtual void Render() {}
    // After the frame, before destruction (screenshots).
    virtual void EndFrame() {}
    // The engine shuts down.
    virtual void Shutdown() {}
};

// How an engine is set up.
struct EngineConfig
{
    // The shipped-data folder (the Assets folder); scenes live in its "Scenes" sub-folder.
    std::string AssetsPath;
    // Frames per second the real-time loop aims for.
    int TargetFrameRate = 60;
};

// One frame, in this order:
//   1. platform events           (modules: PollEvents)
//   2. input dispatch            (modules: DispatchInput)
//   3. Start of new components
//   4. Update
//   5. routines waiting for a frame, for time or for a condition
//   6. tweens
//   7. LateUpdate
//   8. render and present        (modules: Render)
//   9. routines waiting for the end of the frame
//  10. deferred destruction
//  11. pending scene load
// Time advances at the start of the frame. There is one engine at a time (Engine::Get).
class Engine final
{
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine. Only valid while one exists.
    static Engine& Get();
    static bool Exists();

    const EngineConfig& Config() const { return m_Config; }
    SceneManager& Scenes() { return *m_Scenes; }

    // Adds a module; the engine owns it.
    EngineModule& AddModule(std::unique_ptr<EngineModule> module);
    template <class T>
    T* FindModule() const
    {
        for (const auto& m : m_Modules)
        {
            if (auto* t = dynamic_cast<T*>(m.get()))
            {
                return t;
            }
        }
        return nullptr;
    }

    // Runs one frame. Returns false once the engine should stop.
    bool Tick();
    // Runs frames until a quit is requested or maxFrames frames ran (0: no limit). Sleeps to keep the
    // target frame rate unless the clock is virtual.
    void Run(long long maxFrames = 0);
    // Asks the loop to stop after the current frame.
    void RequestQuit() { m_QuitRequested = true; }
    bool IsQuitRequested() const { return m_QuitRequested; }

    // Called at shutdown before scenes are unloaded (services flush here).
    void AddShutdownHook(std::function<void()> hook) { m_ShutdownHooks.push_back(std::move(hook)); }

private:
    void RunComponents();
    void Shutdown();

    EngineConfig m_Config;
    std::unique_ptr<SceneManager> m_Scenes;
    std::vector<std::unique_ptr<EngineModule>> m_Modules;
    std::vector<std::function<void()>> m_ShutdownHooks;
    bool m_QuitRequested = false;
    bool m_ShutDown = false;
    double m_LastRealTime = 0.0;
};

} // namespace orbis
