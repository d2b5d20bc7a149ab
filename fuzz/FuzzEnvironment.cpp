#include "fuzz/FuzzEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/app/GameBoot.h"
#include "game/app/SingletonRegistry.h"

namespace vorta::fuzz
{

namespace
{
constexpr int FRAME_RATE = 60;
constexpr double FRAME_STEP = 1.0 / FRAME_RATE;
// Clean-up frames at most: what an input built, then what its components made while it was destroyed.
constexpr int CLEAN_UP_ROUNDS = 3;
// The engine at process exit (see KeepEngineToTheEnd).
orbis::Engine* g_EngineAtExit = nullptr;
} // namespace

FuzzEnvironment& FuzzEnvironment::Get()
{
    static FuzzEnvironment environment;
    return environment;
}

FuzzEnvironment::FuzzEnvironment()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vorta-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
    {
        throw std::runtime_error("fuzz: cannot make a data folder under " + pattern);
    }
    m_Folder = pattern;
    orbis::Platform::SetDataPath(m_Folder);
}

FuzzEnvironment::~FuzzEnvironment()
{
    KeepEngineToTheEnd();
    std::error_code ignored;
    std::filesystem::remove_all(m_Folder, ignored);
}

void FuzzEnvironment::SetQuiet(bool quiet) { orbis::Log::SetConsoleEnabled(!quiet); }

void FuzzEnvironment::ClearDataFolder() const
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder, ignored))
    {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

std::string FuzzEnvironment::WriteInput(const std::string& name, const uint8_t* data, size_t size) const
{
    const std::string path = m_Folder + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

orbis::Engine& FuzzEnvironment::Engine()
{
    if (!m_Engine)
    {
        orbis::Time::SetClock(std::make_unique<orbis::VirtualClock>(FRAME_STEP));
        m_Engine = std::make_unique<orbis::Engine>(orbis::EngineConfig{orbis::Platform::ShippedDataPath(), FRAME_RATE});
        GameBoot::RegisterComponents();
        m_Engine->Scenes().CreateScene("Fuzz");
    }
    return *m_Engine;
}

void FuzzEnvironment::KeepEngineToTheEnd()
{
    // The engine's shutdown uses process-wide state (application listeners, canvases, stored settings)
    // that static destruction may already have ended; the process ends instead, the engine still reachable.
    g_EngineAtExit = m_Engine.release();
}

void FuzzEnvironment::ClearScene()
{
    // Destruction is deferred to the end of the frame, so the lists are not changed while they are walked.
    // The clean-up frame still starts what the input built, and a start-up component makes the game's
    // services then: they are cleared in the next round.
    for (int round = 0; round < CLEAN_UP_ROUNDS && CountRootObjects() > 0; ++round)
    {
        for (orbis::Scene* scene : Engine().Scenes().GetLoadedScenes())
        {
            for (const auto& object : scene->GetRootObjects())
            {
                orbis::Destroy(*object);
            }
        }
        m_Engine->Tick();
    }
    // A destroyed service stays closed for the rest of the run; the next input finds none and makes a new one,
    // as a fresh start of the game would.
    SingletonRegistry::ResetAllForTests();
}

size_t FuzzEnvironment::CountRootObjects()
{
    size_t count = 0;
    for (orbis::Scene* scene : Engine().Scenes().GetLoadedScenes())
    {
        count += scene->GetRootObjects().size();
    }
    return count;
}

} // namespace vorta::fuzz
