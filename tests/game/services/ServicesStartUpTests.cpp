// The services brought up in the start-up order, and the return to the foreground as the start-up
// component handles it: "returngame" every time, then the app-open ad when one is ready.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/AppStateEventNotifier.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "game/services/AdsManager.h"
#include "game/services/Analysis.h"
#include "game/services/LogHandler.h"
#include "game/services/SDKManager.h"
#include "game/services/SplashAdsManager.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace vorta::servicestest
{
namespace
{

class ServicesStartUpTest : public ServicesTest
{
protected:
    // The service calls of the start-up, in their order, and the foreground handler.
    void StartUp()
    {
        LogHandler::Instance()->StartSaveLogToFile();
        SplashAdsManager::Instance()->LoadAd();
        m_AppState = orbis::AppStateEventNotifier::AddListener(
            [](orbis::AppState state)
            {
                if (state != orbis::AppState::Foreground)
                {
                    return;
                }
                Analysis::Instance()->TrackReturnGame();
                SplashAdsManager::Instance()->ShowAdIfAvailable();
            });
        Analysis::Instance()->Initialize();
        AdsManager::Instance()->InitializeAdsSDK();
        SDKManager::Instance()->InitSDK();
    }
    void TearDown() override
    {
        orbis::AppStateEventNotifier::RemoveListener(m_AppState);
        ServicesTest::TearDown();
    }
    void GoToBackgroundAndBack()
    {
        orbis::Application::NotifyPause(true);
        Tick();
        orbis::Application::NotifyPause(false);
    }
    static int Count(const std::string& name)
    {
        int count = 0;
        for (const AnalysisEvent& event : Analysis::Instance()->GetRecordedEvents())
        {
            count += event.EventType == name ? 1 : 0;
        }
        return count;
    }

    int m_AppState = 0;
};

TEST_F(ServicesStartUpTest, EveryReturnSendsReturnGameAndShowsTheAppOpenAdWhenReady)
{
    StartUp();
    // Back before the app-open ad has loaded: the event, and an empty ad report.
    GoToBackgroundAndBack();
    EXPECT_EQ(Count("returngame"), 1);
    EXPECT_EQ(Count("adEmptyOpen"), 1);
    RunSeconds(1.0);
    ASSERT_TRUE(SplashAdsManager::Instance()->IsAdAvailable());
    ASSERT_TRUE(AdsManager::Instance()->IsInterstialAdsReady());
    ASSERT_TRUE(AdsManager::Instance()->IsReawardAdsReady());
    // Back with an ad ready: it shows.
    GoToBackgroundAndBack();
    EXPECT_EQ(Count("returngame"), 2);
    EXPECT_EQ(Count("adBeginOpen"), 1);
    Tick();
    EXPECT_TRUE(AdProvider().Showing().has_value());
    // Back again while it is on screen: the event, and nothing more.
    GoToBackgroundAndBack();
    EXPECT_EQ(Count("returngame"), 3);
    EXPECT_EQ(Count("adEmptyOpen"), 2);
    EXPECT_EQ(Count("adBeginOpen"), 1);
    // Going to the background sends nothing.
    orbis::Application::NotifyPause(true);
    EXPECT_EQ(Count("returngame"), 3);
}

TEST_F(ServicesStartUpTest, TheRunLeavesItsLogFileAndItsUnsentEvents)
{
    StartUp();
    orbis::Log::Info("a line of this run");
    GoToBackgroundAndBack();
    Tick();
    StopEngine();
    const std::optional<std::string> log = orbis::FileSystem::ReadFile(DataFile("OrbisLogs/vortaMatch.log"));
    ASSERT_TRUE(log.has_value());
    EXPECT_NE(log->find(": a line of this run"), std::string::npos);
    // Without a log server every event of the run waits in the cache file.
    const std::optional<std::string> cache = orbis::FileSystem::ReadFile(DataFile("cacheLog"));
    ASSERT_TRUE(cache.has_value());
    EXPECT_NE(cache->find("\"eventType\":\"returngame\""), std::string::npos);
}

} // namespace
} // namespace vorta::servicestest
