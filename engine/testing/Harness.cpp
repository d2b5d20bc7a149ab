#include "engine/testing/Harness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Application.h"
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
    m_Log = std::make_unique<LogCapture>();
    if (m_Options.DataDir.empty())
    {
        m_DataDir = MakeTempDataDir();
        m_OwnsDataDir = !m_Options.KeepDataDir;
    }
    else
    {
        m_DataDir = m_Options.DataDir;
        std::filesystem::create_directories(m_DataDir);
    }
    Platform::SetDataPath(m_DataDir);
    StoredSettings::Unload();
    Application::Reset();
    if (!m_Options.AssetsPath.empty())
    {
        Platform::SetShippedDataPath(m_Options.AssetsPath);
    }
    Random::Seed(m_Options.Seed);
    auto clock = std::make_unique<VirtualClock>(m_Options.FrameStep);
    clock->SetUnixSeconds(m_Options.StartUnixSeconds);
    m_Clock = clock.get();
    Time::SetClock(std::move(clock));
    m_Engine = std::make_unique<Engine>(EngineConfig{Platform::ShippedDataPath(), 60});
    m_Booted = m_Options.Boot ? m_Options.Boot(*m_Engine) : true;
}

Harness::~Harness()
{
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
        std::filesystem::remove_all(m_DataDir, ec);
    }
}

void Harness::Tick(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        m_Engine->Tick();
    }
}

void Harness::RunFor(double seconds)
{
    const int frames = static_cast<int>(std::ceil(seconds / m_Options.FrameStep - 1e-9));
    Tick(frames);
}

bool Harness::RunUntil(const std::function<bool()>& predicate, double timeoutSeconds)
{
    const int maxFrames = static_cast<int>(std::ceil(timeoutSeconds / m_Options.FrameStep));
    for (int i = 0; i < maxFrames; ++i)
    {
        if (predicate())
        {
            return true;
        }
        m_Engine->Tick();
    }
    return predicate();
}

SceneObject* Harness::FindObject(std::string_view path) const { return SceneManager::Instance().FindObject(path); }

std::optional<std::string> Harness::ReadDataFile(std::string_view name) const
{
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
