// One write of the save file: serialising the record and replacing the file with its backup kept.
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/app/SingletonRegistry.h"
#include "game/player/PlayerDataManager.h"

namespace
{

// A record the size of a player some weeks in: a long challenge list and a filled wardrobe.
void FillLikeAnActivePlayer(vorta::PlayerData& data)
{
    data.LevelSave.CurrentIndex = 87;
    data.DramaSave.CurrentChapterID = 6;
    for (int i = 0; i < 12; ++i)
    {
        data.DramaSave.CurrentFinishedQuest.push_back("Quest_6_" + std::to_string(i));
    }
    // Chapters 1 to 5 count as finished, which agrees with the current chapter 6 set above.
    for (int chapter = 1; chapter < 6; ++chapter)
    {
        data.DramaSave.FinishedChapters.push_back(chapter);
    }
    for (int slot = 0; slot < 14; ++slot)
    {
        const std::string name = "Slot_" + std::to_string(slot);
        // The remainder keeps the equipped ornament inside the unlocked list 0 to 3; slot 13, for
        // example, wears ornament 1.
        data.OrnamentSave.EquippedSlots.Set(name, slot % 4);
        data.OrnamentSave.UnlockedOrnaments.Set(name, {0, 1, 2, 3});
    }
    // The list has to be constructed here before the loop can push through the arrow.
    data.DailyLevels.emplace();
    for (int day = 0; day < 30; ++day)
    {
        // Each day takes the next two numbers: day 0 stores {1, 2} and day 29 stores {59, 60}.
        data.DailyLevels->push_back({day * 2 + 1, day * 2 + 2});
    }
}

// Only the writes in the loop are timed; building the engine, filling the record and the teardown
// stay outside it.
void BM_SaveWrite(benchmark::State& state)
{
    orbis::Log::SetConsoleEnabled(false);
    // The process id in the name keeps two runs at the same time from sharing a folder and
    // deleting each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vorta-bench-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    orbis::Platform::SetDataPath(folder.string());
    orbis::Application::Reset();
    vorta::SingletonRegistry::ResetAllForTests();
    orbis::Time::SetClock(std::make_unique<orbis::VirtualClock>(1.0 / 60.0, orbis::TICKS_AT_UNIX_EPOCH));
    auto engine = std::make_unique<orbis::Engine>(orbis::EngineConfig{});
    engine->Scenes().CreateScene("Bench");

    vorta::PlayerDataManager& manager = *vorta::PlayerDataManager::Instance();
    manager.Initilaize();
    FillLikeAnActivePlayer(manager.GetPlayerData());
    // One untimed write, so the first timed one already finds a save file to replace.
    manager.WritePlayerData();

    for (auto _ : state)
    {
        manager.WritePlayerData();
    }
    state.SetLabel("one whole-record write with backup, fsync included");

    // The engine goes before the singletons and the clock that were set up for it, and the folder
    // goes last, once the data path no longer points to it.
    engine.reset();
    vorta::SingletonRegistry::ResetAllForTests();
    orbis::Time::SetClock(nullptr);
    orbis::Platform::SetDataPath("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMicrosecond);

// Works on a bare record filled the same way, so it needs no engine, manager or folder.
void BM_SaveSerialise(benchmark::State& state)
{
    orbis::Log::SetConsoleEnabled(false);
    vorta::PlayerData data;
    FillLikeAnActivePlayer(data);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(orbis::Json::ToJson(data));
    }
}
BENCHMARK(BM_SaveSerialise)->Unit(benchmark::kMicrosecond);

} // namespace
