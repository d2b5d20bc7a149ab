// Where the game keeps its files: the persistent data folder and the shipped-data (Assets) folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orbis
{

// The two folders of the platform. Paths are returned without a trailing slash.
//
// Persistent data folder, first match wins: SetDataPath (the --data-dir option), the environment variable
// VORTA_DATA_DIR, then ~/.local/share/Orbis/vortaMatch. It is created when it is first asked for.
// Shipped-data folder, first match wins: SetShippedDataPath, VORTA_ASSETS_DIR, then the build's Assets
// folder for a program run from its build tree, or the data installed beside an installed copy
// (InstallLayout).
class Platform final
{
public:
    static constexpr const char* DATA_DIR_VARIABLE = "VORTA_DATA_DIR";
    static constexpr const char* ASSETS_DIR_VARIABLE = "VORTA_ASSETS_DIR";

    // The persistent data folder (created if missing; a failure to create it is logged).
    static std::string PersistentDataPath();
    // Why the persistent data folder cannot hold the game's files (it cannot be created, is not a folder, or
    // nothing can be written in it), or none when it can. Creates the folder if missing; writes nothing else.
    static std::optional<std::string> DataFolderProblem();
    // A file in the persistent data folder.
    static std::string DataFilePath(std::string_view name);
    // Chooses the persistent data folder (made absolute); an empty path goes back to the environment or
    // default.
    static void SetDataPath(std::string_view path);
    // ~/.local/share/Orbis/vortaMatch for the current user.
    static std::string DefaultDataPath();

    // The shipped-data folder (the Assets folder).
    static std::string ShippedDataPath();
    // Chooses the shipped-data folder (made absolute); an empty path goes back to the environment or default.
    static void SetShippedDataPath(std::string_view path);
    // Where the built asset bundles lie (see Bundles::Root: the build tree unless set otherwise).
    static std::string StreamingAssetsPath();

private:
    // Absolute, without trailing slashes.
    static std::string Normalise(std::string_view path);
};

} // namespace orbis
