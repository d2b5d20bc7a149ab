// The level author's tool behind "vortamatch --play-level FILE": one level file played on the match scene.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace orbis
{
class Engine;
}

namespace vorta
{

// Lives on its own object in the match scene. It reads the level file, builds and animates the board,
// opens input, and logs the result once the level is won or lost. The match screen's usual flow (save
// data, rewards, panels) does not run.
class PlayLevelSession final : public orbis::Component
{
public:
    // Build index of the match scene.
    static constexpr int MATCH_SCENE_INDEX = 3;
    // The tool's own data folder (under the system's temporary folder) when no data folder is named.
    static constexpr const char* TOOL_DATA_FOLDER = "vortamatch-play-level";

    // Registers the game's components, loads the match scene and starts a session for the level file.
    // False (logged) when the scene cannot be loaded.
    static bool Launch(orbis::Engine& engine, const std::string& levelFilePath);
    // Starts a session in the loaded match scene (tests, and Launch).
    static PlayLevelSession* StartInLoadedScene(const std::string& levelFilePath);

    // True once a session started by Launch refused its level (the tool then exits with status 1).
    static bool RefusedALevel() { return m_RefusedALevel; }

    // The level file being played.
    std::string LevelFilePath;
    // Ends the run (after the current frame) when the level is refused; set by Launch.
    bool QuitWhenRefused = false;
    // The board is built and input is open.
    bool IsPlaying() const { return m_Playing; }
    // The file could not be read or parsed, or the board could not be built: the level is refused.
    bool HasFailed() const { return m_Failed; }

protected:
    void Start() override;

private:
    orbis::Routine Play_Co();
    // Marks the level refused, logs it and ends a tool run.
    void Refuse();

    static inline bool m_RefusedALevel = false;

    bool m_Playing = false;
    bool m_Failed = false;
};

} // namespace vorta
