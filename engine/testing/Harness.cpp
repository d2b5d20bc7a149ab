/*
 * Runs the engine inside a test on a virtual clock, with a fixed random seed and a chosen data
 * folder. The constructor sets the process-wide paths, settings, seed and clock before it makes
 * the engine, and the destructor takes the engine down before it resets them. Frames go through
 * Step, which Tick, RunFor and RunUntil repeat; the tap, press and screenshot methods inject input
 * or a request and then tick so that it is handled. Because that state is shared, two harnesses
 * alive at once would overwrite each other's paths and clock.
 */
#include "engine/testing/Harness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ads/TestAdsModule.h"
#include "engine/assets/AssetWorker.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StoredSettings.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"

namespace orbis::testing
{

namespace
{
std::string MakeTempDataDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vorta-harness-XXXXXX").string();
    // mkdtemp replaces the X characters in place and creates the folder, so it needs the string's
    // own writable buffer, and pattern holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
    {
        Log::Error("Harness: cannot make a temporary data folder");
        return {};
    }
    return pattern;
}
} // namespace

Harness::Harness(HarnessOptions options) : m_Options(std::move(options))
{
    // Comes first, so that the capture is in place for messages logged during the rest of the
    // set-up.
    m_Log = std::make_unique<LogCapture>();
    if (m_Options.DataDir.empty())
    {
        m_DataDir = MakeTempDataDir();
        // The destructor deletes the folder on this flag, so it is set for a folder made here and
        // not for one the caller named in DataDir.
        m_OwnsDataDir = !m_Options.KeepDataDir;
    }
    else
    {
        m_DataDir = m_Options.DataDir;
        std::filesystem::create_directories(m_DataDir);
    }
    Platform::SetDataPath(m_DataDir);
    // Settings held from an earlier harness are dropped once the data path has changed, so that
    // they are not carried into this run.
    StoredSettings::Unload();
    Application::Reset();
    if (!m_Options.AssetsPath.empty())
    {
        Platform::SetShippedDataPath(m_Options.AssetsPath);
    }
    Random::Seed(m_Options.Seed);
    auto clock = std::make_unique<VirtualClock>(m_Options.FrameStep);
    clock->SetUnixSeconds(m_Options.StartUnixSeconds);
    // The raw pointer is taken before the move gives the clock to Time; it is good for as long as
    // Time keeps that clock, which the destructor ends.
    m_Clock = clock.get();
    Time::SetClock(std::move(clock));
    m_Engine = std::make_unique<Engine>(EngineConfig{Platform::ShippedDataPath(), 60});
    if (m_Options.Render)
    {
        RenderSettings render;
        render.Window.Headless = true;
        render.Draw = m_Options.Draw;
        render.Window.Width = m_Options.WindowWidth;
        render.Window.Height = m_Options.WindowHeight;
        // Create can come back empty; the harness then carries on without this module.
        if (auto module = RenderModule::Create(render))
        {
            m_Engine->AddModule(std::move(module));
        }
    }
    Input::Reset();
    // Having no boot function counts as a successful boot. After a boot that returns false the
    // default modules are still added, so a test has to look at m_Booted's value to notice.
    m_Booted = m_Options.Boot ? m_Options.Boot(*m_Engine) : true;
    // Input, UI and sound as the game has them, unless the boot added its own.
    if (m_Engine->FindModule<InputModule>() == nullptr)
    {
        m_Engine->AddModule(std::make_unique<InputModule>());
    }
    if (m_Engine->FindModule<UiModule>() == nullptr)
    {
        m_Engine->AddModule(std::make_unique<UiModule>());
    }
    if (m_Engine->FindModule<AudioModule>() == nullptr)
    {
        m_Engine->AddModule(std::make_unique<AudioModule>());
    }
    if (m_Engine->FindModule<TestAdsModule>() == nullptr)
    {
        m_Engine->AddModule(std::make_unique<TestAdsModule>());
    }
}

Harness::~Harness()
{
    // The engine goes first, while the clock, settings and data path it runs on are still in
    // place.
    m_Engine.reset();
    Time::SetClock(nullptr);
    StoredSettings::Unload();
    Application::Reset();
    Platform::SetDataPath({});
    if (!m_Options.AssetsPath.empty())
    {
        Platform::SetShippedDataPath({});
    }
    if (m_OwnsDataDir && !m_DataDir.empty())
    {
        std::error_code ec;
        // The overload with an error code reports failure without throwing, which matters here
        // because an exception leaving a destructor ends the program.
        std::filesystem::remove_all(m_DataDir, ec);
    }
}

void Harness::Step()
{
    m_Engine->Tick();
    // Asset loads finish within the frame they were polled in, so a test does not depend on how busy
    // the machine is: virtual frames run far faster than the worker thread on a loaded machine.
    AssetWorker::Instance().WaitIdle();
}

void Harness::Tick(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        Step();
    }
}

void Harness::RunFor(double seconds)
{
    // Rounds up to whole frames, less a tiny amount that absorbs floating-point noise: a quotient
    // of 3.0000000001 gives 3 frames and not 4, while 2.5 still gives 3. Zero seconds run no
    // frame.
    const int frames = static_cast<int>(std::ceil(seconds / m_Options.FrameStep - 1e-9));
    Tick(frames);
}

bool Harness::RunUntil(const std::function<bool()>& predicate, double timeoutSeconds)
{
    const int maxFrames = static_cast<int>(std::ceil(timeoutSeconds / m_Options.FrameStep));
    // The predicate is tested before each step and once more after the last, so a condition that
    // already holds costs no frame and one met in the final frame still counts.
    for (int i = 0; i < maxFrames; ++i)
    {
        if (predicate())
        {
            return true;
        }
        Step();
    }
    return predicate();
}

std::optional<Vec2> Harness::ScreenPointOf(const SceneObject& object) const
{
    if (auto* rect = dynamic_cast<RectTransform*>(&object.GetTransform()))
    {
        Vec3 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (0, 0) and (100,
        // 40) give (50, 20).
        Vec3 middle = (corners[0] + corners[2]) * 0.5f;
        Canvas* canvas = nullptr;
        // Climbs from the object itself to the nearest Canvas, which does the conversion to screen
        // space. With no Canvas on the way up, the world position is used as the screen point.
        for (const SceneObject* o = &object; o != nullptr && canvas == nullptr; o = o->GetParent())
        {
            canvas = o->GetComponent<Canvas>();
        }
        if (canvas != nullptr)
        {
            return canvas->WorldToScreenPoint(middle);
        }
        return middle.XY();
    }
    Vec3 world = object.GetTransform().GetPosition();
    if (auto* box = object.GetComponent<BoxCollider2D>())
    {
        // The collider's offset is in the object's own space, so it goes through TransformPoint to
        // follow the object's rotation and scale. The point is then the middle of the box, which
        // may lie away from the object's origin.
        world = object.GetTransform().TransformPoint(Vec3{box->GetOffset(), 0.0f});
    }
    Camera* camera = Camera::GetMain();
    if (camera == nullptr)
    {
        return std::nullopt;
    }
    return camera->WorldToScreenPoint(world).XY();
}

bool Harness::Tap(std::string_view path)
{
    SceneObject* object = FindObject(path);
    if (object == nullptr || !object->IsActiveInHierarchy())
    {
        Log::Warning("Harness: nothing active to tap at '" + std::string(path) + "'");
        return false;
    }
    auto point = ScreenPointOf(*object);
    if (!point)
    {
        Log::Warning("Harness: '" + std::string(path) + "' is not on any screen");
        return false;
    }
    Input::InjectTap(*point);
    // Lets the engine handle the tap before returning. True means that the tap was sent, not that
    // something reacted to it.
    Tick();
    return true;
}

void Harness::TapWorld(float x, float y)
{
    if (Camera* camera = Camera::GetMain())
    {
        Input::InjectTap(camera->WorldToScreenPoint(Vec3{x, y, 0.0f}).XY());
    }
    // Runs even without a main camera, in which case no tap was injected.
    Tick();
}

void Harness::Press(Vec2 downScreen, double holdSeconds, Vec2 upScreen)
{
    // The press is ticked before the hold begins, and the move and release at upScreen share the
    // last tick. A holdSeconds of 0 adds no frames in between.
    Input::InjectPointerDown(downScreen);
    Tick();
    RunFor(holdSeconds);
    Input::InjectPointerMove(upScreen);
    Input::InjectPointerUp(upScreen);
    Tick();
}

bool Harness::Screenshot(const std::string& path)
{
    auto* render = RenderModule::Instance();
    if (render == nullptr)
    {
        return false;
    }
    // The request is served during the Tick that follows, so the file is looked for after it.
    render->RequestScreenshot(path);
    Tick();
    return std::filesystem::exists(path);
}

SceneObject* Harness::FindObject(std::string_view path) const { return SceneManager::Instance().FindObject(path); }

std::optional<std::string> Harness::ReadDataFile(std::string_view name) const
{
    // Binary mode gives the bytes back unchanged. A file that cannot be opened yields nullopt,
    // while an empty one yields an empty string.
    std::ifstream in(std::filesystem::path(m_DataDir) / std::string(name), std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace orbis::testing
