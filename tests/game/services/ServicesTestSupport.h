// A test engine on a virtual clock with the test ad provider, a fresh data folder, fresh services and,
// where a test asks for it, the development log server on the loopback interface.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/TestAdsModule.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StoredSettings.h"
#include "engine/time/Time.h"
#include "game/app/SingletonRegistry.h"
#include "game/services/Analysis.h"
#include "tests/engine/EngineFixture.h"
#include "tools/logserver/LogServer.h"

namespace vorta::servicestest
{

// 2026-12-23 10:00:00 UTC.
inline constexpr double START_UNIX = 1798020000.0;
inline constexpr const char* LOG_SERVER_VARIABLE = "VORTA_LOG_SERVER";

// Test ad settings with short loads and videos.
inline orbis::TestAdSettings QuickAdSettings()
{
    orbis::TestAdSettings settings;
    settings.LoadSeconds = 0.5;
    settings.InterstitialSeconds = 2.0;
    settings.InterstitialSkipSeconds = 1.0;
    settings.RewardedSeconds = 3.0;
    settings.RewardedSkipSeconds = 1.0;
    settings.AppOpenSeconds = 2.0;
    settings.AppOpenSkipSeconds = 0.0;
    return settings;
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

class ServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorta-services-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_DataDir = pattern;
        orbis::Platform::SetDataPath(m_DataDir);
        orbis::StoredSettings::Unload();
        orbis::Application::Reset();
        SingletonRegistry::ResetAllForTests();
        ::unsetenv(LOG_SERVER_VARIABLE);
        orbis::DeviceInfo::SetLocaleOverride(std::string("en_US.UTF-8"));
        orbis::DeviceInfo::SetReachabilityOverride(orbis::NetworkReachability::ReachableViaLocalAreaNetwork);
        StartEngine();
    }

    void TearDown() override
    {
        StopEngine();
        m_Server.Stop();
        SingletonRegistry::ResetAllForTests();
        orbis::Application::Reset();
        ::unsetenv(LOG_SERVER_VARIABLE);
        orbis::DeviceInfo::SetLocaleOverride(std::nullopt);
        orbis::DeviceInfo::SetReachabilityOverride(std::nullopt);
        orbis::StoredSettings::Unload();
        orbis::Platform::SetDataPath("");
        std::error_code ignored;
        std::filesystem::remove_all(m_DataDir, ignored);
    }

    // A new engine (a new run of the game) over the same data folder.
    void StartEngine(orbis::TestAdSettings adSettings = QuickAdSettings())
    {
        m_Engine = std::make_unique<orbis::testing_support::TestEngine>();
        m_Engine->Clock().SetUnixSeconds(START_UNIX);
        auto ads = std::make_unique<orbis::TestAdsModule>(adSettings);
        m_Ads = ads.get();
        m_Engine->Get().AddModule(std::move(ads));
    }
    // Ends the run as the application does when it quits (the services flush), then forgets the services.
    void StopEngine()
    {
        m_Engine.reset();
        m_Ads = nullptr;
        SingletonRegistry::ResetAllForTests();
        orbis::Application::Reset();
    }

    // Starts the log server and points the build setting at it.
    void StartServer(const std::string& suffix = {})
    {
        ASSERT_TRUE(m_Server.Start());
        ::setenv(LOG_SERVER_VARIABLE, (m_Server.Url() + suffix).c_str(), 1);
    }

    orbis::VirtualClock& Clock() { return m_Engine->Clock(); }
    orbis::TestAdProvider& AdProvider() { return m_Ads->Provider(); }

    // Frames without a pause (logic driven only by the virtual clock).
    void Tick(int frames = 1) { m_Engine->Tick(frames); }
    void RunSeconds(double seconds) { Tick(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Frames that leave the loopback server a little real time between them.
    void NetFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            m_Engine->Tick();
        }
    }
    // Network frames until the predicate holds; false when maxFrames ran out.
    bool NetFramesUntil(const std::function<bool()>& predicate, int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i)
        {
            if (predicate())
            {
                return true;
            }
            NetFrames(1);
        }
        return predicate();
    }

    std::string DataFile(const std::string& name) const { return m_DataDir + "/" + name; }

    // Names of the recorded analytics events.
    static std::vector<std::string> EventNames()
    {
        std::vector<std::string> names;
        for (const AnalysisEvent& event : Analysis::Instance()->GetRecordedEvents())
        {
            names.push_back(event.EventType);
        }
        return names;
    }

    std::string m_DataDir;
    std::unique_ptr<orbis::testing_support::TestEngine> m_Engine;
    orbis::TestAdsModule* m_Ads = nullptr;
    logserver::LogServer m_Server;
};

} // namespace vorta::servicestest
