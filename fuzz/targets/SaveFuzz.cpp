// The save loader: the bytes as the save file "ps" (and as its backup), loaded by the player data service,
// then the daily check and a minute of the life and autosave clocks on what was loaded.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzTargets.h"
#include "game/app/Constants.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/PlayerSaveFile.h"

namespace vorta::fuzz
{

namespace
{
// Frames the clocks run after the load: long enough for the life clock's first period.
constexpr int FRAMES_AFTER_LOAD = 3;
} // namespace

int FuzzSave(const uint8_t* data, size_t size)
{
    FuzzEnvironment& environment = FuzzEnvironment::Get();
    environment.ClearDataFolder();
    environment.WriteInput(Constants::GAMESAVE_PATH, data, size);
    // The odd inputs also serve as the backup, so the fall-back path is read as well.
    if (size % 2 == 1)
    {
        environment.WriteInput(std::string(Constants::GAMESAVE_PATH) + PlayerSaveFile::BACKUP_SUFFIX, data, size);
    }
    PlayerData direct;
    std::string reason;
    PlayerSaveFile::TryRead(std::string_view(reinterpret_cast<const char*>(data), size), direct, reason);

    environment.Engine();
    orbis::SceneObject& holder = orbis::SceneObject::Create("FuzzPlayer");
    PlayerDataManager& manager = holder.AddComponent<PlayerDataManager>();
    manager.IsSceneStateCurrent = [] { return true; };
    manager.Initilaize();
    manager.CheckCurrentTimeIsSecondDay();
    manager.TryJumpDailyWindow(true);
    manager.UpdateLogCount();
    manager.UpdateCurrency(CurrencyType::Coin, 1, "fuzz");
    manager.UpdateCurrency(CurrencyType::Life, -1, "fuzz");
    manager.GetCurrentLevelConfig();
    for (int frame = 0; frame < FRAMES_AFTER_LOAD; ++frame)
    {
        environment.Engine().Tick();
    }
    environment.ClearScene();
    return 0;
}

} // namespace vorta::fuzz
