// Boots the real game headless on a virtual clock, a fresh data folder, a fixed seed and test ads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace orbis::testing
{

// How a harness run is set up.
struct HarnessOptions
{
    // Shipped-data folder; empty: the platform's (the repository's Assets folder).
    std::string AssetsPath;
    // Persistent data folder; empty: a fresh temporary folder, removed when the harness ends.
    std::string DataDir;
    // Keep the data folder after the run (to read it in a later harness).
    bool KeepDataDir = false;
    std::uint32_t Seed = 12345;
    double FrameStep = 1.0 / 60.0;
    // The wall clock at start, in Unix seconds (UTC): 2026-12-23 10:00:00.
    double StartUnixSeconds = 1798020000.0;
    // Draw frames into an offscreen window (for screenshots); without it nothing is drawn.
    bool Render = false;
    // With Render: draw every frame. Off, frames run without drawing and only a frame that a
    // Screenshot saves is drawn (tests that look at no pixels but the ones they save).
    bool Draw = true;
    // The offscreen window's size in points, when rendering (tall phones, tablets).
    int WindowWidth = 720;
    int WindowHeight = 1280;
    // The game's start: registers its components and loads its first scene. Returns false on failure.
    std::function<bool(Engine&)> Boot;
};

// One run of the game inside a test. Time moves only through Tick, RunFor and RunUntil.
class Harness final
{
public:
    explicit Harness(HarnessOptions options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // True when the boot function succeeded.
    bool Booted() const { return m_Booted; }
    // Runs frames.
    void Tick(int frames = 1);
    // Runs frames for this many seconds of game time.
    void RunFor(double seconds);
    // Runs frames until the predicate holds (checked before each frame); false on time-out.
    bool RunUntil(const std::function<bool()>& predicate, double timeoutSeconds);

    // An object by path ("UIRoot/Canvas/LevelButton") in the loaded scenes.
    SceneObject* FindObject(std::string_view path) const;
    // A component on the object at the path; with an empty path, the first of its type anywhere.
    template <class T>
    T* Find(std::string_view path = {}) const
    {
        if (path.empty())
        {
            return SceneManager::Instance().FindFirstComponent<T>(true);
        }
        SceneObject* object = FindObject(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    // Taps the object at the path as a player would: pointer down and up over its middle, then one frame.
    // False (with a test-readable reason in the log) when there is no such active object.
    bool Tap(std::string_view path);
    // Taps a world point (seen by the main camera).
    void TapWorld(float x, float y);
    // Presses at a screen point, holds for the given seconds (frames run), and releases at another.
    void Press(Vec2 downScreen, double holdSeconds, Vec2 upScreen);
    // The screen point (pixels, origin lower-left) at the middle of an object: its rectangle on a
    // canvas, its box collider, or its position, through the camera that shows it.
    std::optional<Vec2> ScreenPointOf(const SceneObject& object) const;
    // Saves the next drawn frame to a PNG (needs Render); false when it cannot.
    bool Screenshot(const std::string& path);

    // Every log message since the harness started.
    LogCapture& Log() { return *m_Log; }
    VirtualClock& Clock() { return *m_Clock; }
    Engine& GetEngine() { return *m_Engine; }
    const std::string& DataDir() const { return m_DataDir; }
    // A file of the data folder, or none.
    std::optional<std::string> ReadDataFile(std::string_view name) const;

private:
    // One engine frame, then the asset worker's queue drained.
    void Step();

    HarnessOptions m_Options;
    std::string m_DataDir;
    bool m_OwnsDataDir = false;
    bool m_Booted = false;
    VirtualClock* m_Clock = nullptr;
    std::unique_ptr<LogCapture> m_Log;
    std::unique_ptr<Engine> m_Engine;
};

} // namespace orbis::testing
