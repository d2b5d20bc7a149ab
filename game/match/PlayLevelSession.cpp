/*
 * Plays a single level file on the match scene and logs how it ended. Launch prepares the data
 * folder, the components, the sprites and the scene, in that order, and then adds a session
 * object. The session's Start runs Play_Co, which reads, parses, builds and animates the level,
 * opens play and waits for the end. A failure to read, parse or build goes through Refuse, which
 * marks both the session and the run as a whole.
 */
#include "game/match/PlayLevelSession.h"

#include <filesystem>

#include "engine/assets/BundleSpriteSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "game/app/Constants.h"
#include "game/app/GameBoot.h"
#include "game/match/TileLevelInfo.h"
#include "game/match/TileManager.h"
#include "game/match/TileMap.h"
#include "game/ui/UIManager.h"

namespace vorta
{

bool PlayLevelSession::Launch(orbis::Engine& engine, const std::string& levelFilePath)
{
    // A level author's run keeps its own data folder unless one is named, so the result of a played file
    // never reaches the player's save.
    if (orbis::Platform::PersistentDataPath() == orbis::Platform::DefaultDataPath())
    {
        const std::string folder = (std::filesystem::temp_directory_path() / TOOL_DATA_FOLDER).string();
        // Switched before the scene is loaded, so that none of the scene's code starts with the
        // default folder.
        orbis::Platform::SetDataPath(folder);
        orbis::Log::Info("--play-level: player data kept in " + folder);
    }
    // Registration comes before LoadScene, which has to find the component types by their names.
    GameBoot::RegisterComponents();
    orbis::BundleSpriteSource::Install(Constants::AssetsBundlePath());
    if (!engine.Scenes().LoadScene(MATCH_SCENE_INDEX))
    {
        orbis::Log::Error("--play-level: the match scene (build index 3) could not be loaded");
        return false;
    }
    // The flag is static and outlives its session, so a refusal from an earlier launch is cleared
    // before the new session can set it.
    m_RefusedALevel = false;
    PlayLevelSession* session = StartInLoadedScene(levelFilePath);
    if (session != nullptr)
    {
        session->QuitWhenRefused = true;
    }
    return session != nullptr;
}

PlayLevelSession* PlayLevelSession::StartInLoadedScene(const std::string& levelFilePath)
{
    orbis::SceneObject& object = orbis::SceneObject::Create("PlayLevelSession");
    auto& session = object.AddComponent<PlayLevelSession>();
    // Play_Co reads this path as soon as Start runs, so it has to be in place before then.
    session.LevelFilePath = levelFilePath;
    return &session;
}

void PlayLevelSession::Refuse()
{
    m_Failed = true;
    m_RefusedALevel = true;
    orbis::Log::Error("--play-level: '" + LevelFilePath + "' is refused; it is not played");
    // A session started through StartInLoadedScene leaves this false, so a refused level does not
    // end the program there.
    if (QuitWhenRefused)
    {
        orbis::Application::RequestQuit();
    }
}

void PlayLevelSession::Start()
{
    StartRoutine(Play_Co());
}

orbis::Routine PlayLevelSession::Play_Co()
{
    std::optional<std::string> text = orbis::FileSystem::ReadFile(LevelFilePath);
    if (!text)
    {
        orbis::Log::Error("--play-level: the level file '" + LevelFilePath + "' cannot be read");
        Refuse();
        co_return;
    }
    std::shared_ptr<const TileLevelInfo> level = TileLevelInfo::Parse(*text, LevelFilePath);
    if (!level)
    {
        Refuse();
        co_return;
    }
    if (UIManager* ui = UIManager::Instance())
    {
        ui->InitializeUIRoot();
    }
    TileManager* manager = TileManager::Instance();
    TileMap* map = manager != nullptr ? manager->TileMap.Get() : nullptr;
    // The manager's own board is preferred. Otherwise the first one in the scene is taken and
    // handed to the manager, since other code reaches the board through manager->TileMap.
    if (map == nullptr)
    {
        map = orbis::SceneManager::Instance().FindFirstComponent<TileMap>();
        if (manager != nullptr)
        {
            manager->TileMap.Reset(map);
        }
    }
    if (manager == nullptr || map == nullptr)
    {
        orbis::Log::Error("--play-level: the loaded scene has no board (TileMap)");
        Refuse();
        co_return;
    }
    // Tile::HandleClick drops clicks while this is false, so a board that is still being built or
    // animated cannot be played.
    UIManager::IsUIClickable = false;
    // A level author's run sends nothing to the analytics server.
    manager->ReportsAnalytics = false;
    manager->IsFirstSelectCardClick = true;
    manager->SetHolderCheckActive(false);
    // The tile count is checked as well as the build result: a file with 60 cells that yields 59
    // tiles is refused, because a level with a tile missing is not the level the file describes.
    if (!map->CreateByLevelInfo(level) || map->GetAllTiles().empty() ||
        map->GetAllTiles().size() != level->Cells.size())
    {
        // A level with an error is not played: what was built of it goes, and nothing is tapped.
        map->ResetForCreating();
        orbis::Log::Error("--play-level: the board of '" + LevelFilePath + "' could not be built completely");
        Refuse();
        co_return;
    }
    orbis::Log::Info("--play-level: level " + std::to_string(level->LevelID) + " from '" + LevelFilePath +
                     "', " + std::to_string(level->Cells.size()) + " tiles");
    // The manager can be destroyed while the routine is suspended. The reference then tests as
    // null, so after the first wait only managerRef is used and not the raw pointer.
    orbis::Ref<TileManager> managerRef(manager);
    co_await map->PerfromLevelStartAnimation_Co();
    if (!managerRef)
    {
        // The scene went away during the animation; this is no fault of the level, so the routine
        // ends without a refusal.
        co_return;
    }
    managerRef->LaunchMatchGame();
    m_Playing = true;
    // A named awaiter: g++ 12 destroys a capturing lambda inside a co_await expression twice.
    orbis::Until ended([managerRef] { return !managerRef || managerRef->IsGameEnd(); });
    // The wait also ends when the manager is gone, or the routine would wait for a result that can
    // no longer come.
    co_await ended;
    m_Playing = false;
    if (managerRef)
    {
        orbis::Log::Info("--play-level: level " + std::to_string(level->LevelID) + " is " +
                         (managerRef->IsMatchGameWin ? "won" : "lost"));
    }
}

} // namespace vorta
