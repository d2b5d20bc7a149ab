// A test engine on a virtual clock with a fresh data folder, fresh singletons and helpers to read and write
// the save file, for the player-data and config tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StoredSettings.h"
#include "engine/random/Random.h"
#include "engine/time/DateTime.h"
#include "game/app/SingletonRegistry.h"
#include "game/config/LocalizationManager.h"
#include "game/services/Analysis.h"
#include "tests/engine/EngineFixture.h"

namespace vorta::playertest
{

// 2026-12-23 10:00:00 UTC, a Wednesday; 18:00 at UTC+8, so the challenge day started at 16:00 UTC yesterday.
inline constexpr double START_UNIX = 1798020000.0;

// A fresh temporary folder, removed by the fixture.
inline std::string MakeTempFolder(const std::string& stem)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
    {
        return {};
    }
    return std::string(buffer.data());
}

// Sets TZ for the scope of a test and puts the old one back.
class ScopedTimeZone final
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
        {
            m_Old = old;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_Old)
        {
            ::setenv("TZ", m_Old->c_str(), 1);
        }
        else
        {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_Old;
};

// Each test gets its own data folder, an engine on a virtual clock set to START_UNIX and clean singletons.
class PlayerEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_DataDir = MakeTempFolder("vorta-player");
        ASSERT_FALSE(m_DataDir.empty());
        orbis::Platform::SetDataPath(m_DataDir);
        orbis::StoredSettings::Unload();
        orbis::Application::Reset();
        SingletonRegistry::ResetAllForTests();
        orbis::Resources::ClearOverrides();
        orbis::DeviceInfo::SetLocaleOverride(std::string("en_US.UTF-8"));
        orbis::Random::Seed(20261223);
        LocalizationManager::SelectedLanguage = LocalizationManager::DefaultLanguage;
        m_Engine = std::make_unique<orbis::testing_support::TestEngine>();
        Clock().SetUnixSeconds(START_UNIX);
    }

    void TearDown() override
    {
        m_Engine.reset();
        SingletonRegistry::ResetAllForTests();
        orbis::Application::Reset();
        orbis::Resources::ClearOverrides();
        orbis::DeviceInfo::SetLocaleOverride(std::nullopt);
        orbis::StoredSettings::Unload();
        orbis::Platform::SetDataPath("");
        std::error_code ignored;
        std::filesystem::remove_all(m_DataDir, ignored);
    }

    // The game closed and started again at the given wall-clock time: a new engine and new services on the
    // same data folder.
    void Restart(double unixSeconds)
    {
        m_Engine.reset();
        SingletonRegistry::ResetAllForTests();
        orbis::Application::Reset();
        m_Engine = std::make_unique<orbis::testing_support::TestEngine>();
        Clock().SetUnixSeconds(unixSeconds);
    }

    orbis::VirtualClock& Clock() { return m_Engine->Clock(); }
    void Tick(int frames = 1) { m_Engine->Tick(frames); }
    // Runs frames of the given length until the seconds have passed.
    void RunSeconds(double seconds, double frameStep = 0.5)
    {
        Clock().SetFrameStep(frameStep);
        const auto frames = static_cast<int>(seconds / frameStep + 0.5);
        Tick(frames);
        Clock().SetFrameStep(orbis::testing_support::TestEngine::FRAME);
    }

    std::string SavePath() const { return m_DataDir + "/ps"; }
    std::string BackupPath() const { return m_DataDir + "/ps.bak"; }
    std::optional<std::string> ReadSaveText() const { return orbis::FileSystem::ReadFile(SavePath()); }
    orbis::JsonTree ReadSave() const
    {
        std::optional<std::string> text = ReadSaveText();
        return text ? orbis::Json::Parse(*text) : orbis::JsonTree();
    }
    void WriteSave(const orbis::JsonTree& tree) const { WriteSaveText(orbis::Json::Dump(tree)); }
    void WriteSaveText(const std::string& text) const
    {
        ASSERT_TRUE(orbis::FileSystem::WriteFileAtomic(SavePath(), text));
    }
    // Files in the data folder whose names start with the prefix.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& name : orbis::FileSystem::ListFiles(m_DataDir))
        {
            if (name.rfind(prefix, 0) == 0)
            {
                found.push_back(name);
            }
        }
        return found;
    }

    // UTC ticks of a Unix time.
    static std::int64_t TicksAt(double unixSeconds)
    {
        return orbis::DateTime::FromUnixSeconds(unixSeconds).Ticks();
    }

    const std::vector<AnalysisEvent>& Events() { return Analysis::Instance()->GetRecordedEvents(); }
    std::vector<std::string> EventNames()
    {
        std::vector<std::string> names;
        for (const AnalysisEvent& event : Events())
        {
            names.push_back(event.EventType);
        }
        return names;
    }

    std::string m_DataDir;
    std::unique_ptr<orbis::testing_support::TestEngine> m_Engine;
};

} // namespace vorta::playertest
