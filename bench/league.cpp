// The league of the daily challenge: the story scene's refresh after a morning away (600 simulated minutes
// and the stored form written), and the sorted table the league panel asks for.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StoredSettings.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/app/SingletonRegistry.h"
#include "game/match/ActivityManager.h"

namespace
{

// 2026-12-23 02:00 UTC: 10:00 at UTC+8, ten hours into the challenge day.
constexpr double TEN_IN_THE_MORNING = 1797991200.0;

// A fresh data folder, services and engine on a virtual clock at ten in the morning, for one benchmark.
class LeagueBench final
{
public:
    LeagueBench()
        : m_Folder(std::filesystem::temp_directory_path() /
                   ("vorta-bench-league-" + std::to_string(::getpid())))
    {
        orbis::Log::SetConsoleEnabled(false);
        std::filesystem::create_directories(m_Folder);
        orbis::Platform::SetDataPath(m_Folder.string());
        orbis::StoredSettings::Unload();
        orbis::Application::Reset();
        vorta::SingletonRegistry::ResetAllForTests();
        auto clock = std::make_unique<orbis::VirtualClock>(1.0 / 60.0);
        clock->SetUnixSeconds(TEN_IN_THE_MORNING);
        orbis::Time::SetClock(std::move(clock));
        m_Engine = std::make_unique<orbis::Engine>(orbis::EngineConfig{});
        m_Engine->Scenes().CreateScene("Bench");
    }
    ~LeagueBench()
    {
        m_Engine.reset();
        vorta::SingletonRegistry::ResetAllForTests();
        orbis::StoredSettings::Unload();
        orbis::Time::SetClock(nullptr);
        orbis::Platform::SetDataPath("");
        std::filesystem::remove_all(m_Folder);
    }
    LeagueBench(const LeagueBench&) = delete;
    LeagueBench& operator=(const LeagueBench&) = delete;

private:
    std::filesystem::path m_Folder;
    std::unique_ptr<orbis::Engine> m_Engine;
};

void BM_LeagueRefreshAfterTenHours(benchmark::State& state)
{
    LeagueBench bench;
    vorta::ActivityManager& league = *vorta::ActivityManager::Instance();
    for (auto _ : state)
    {
        // Each run starts the day afresh, so every refresh plays the 600 minutes.
        orbis::StoredSettings::DeleteKey("leaderboard");
        league.Refresh();
    }
    state.SetLabel("600 simulated minutes of ten regions, stored form written");
}
BENCHMARK(BM_LeagueRefreshAfterTenHours)->Unit(benchmark::kMicrosecond);

void BM_LeagueSortedTable(benchmark::State& state)
{
    LeagueBench bench;
    vorta::ActivityManager& league = *vorta::ActivityManager::Instance();
    league.Refresh();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(league.GetLeaderBoardDatas().data());
    }
}
BENCHMARK(BM_LeagueSortedTable)->Unit(benchmark::kNanosecond);

} // namespace

namespace
{

// What a news line or a catch-up costs beyond its few additions: the stored form written at once.
void BM_LeagueSaveStoredForm(benchmark::State& state)
{
    LeagueBench bench;
    vorta::ActivityManager& league = *vorta::ActivityManager::Instance();
    league.Refresh();
    for (auto _ : state)
    {
        // A region scores, as on a news line, so there is something new to write.
        league.GetLeaderBoardDatas().back().Score += 1;
        league.SaveLeagueDatas();
    }
    state.SetLabel("one point more, the settings file replaced atomically");
}
BENCHMARK(BM_LeagueSaveStoredForm)->Unit(benchmark::kMicrosecond);

} // namespace
