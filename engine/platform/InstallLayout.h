// Where an installed game finds its shipped data: a folder named relative to its own executable.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orbis
{

// A program run from its build tree reads the sources' Assets folder and the build's bundles. A copy
// installed elsewhere (a package, `cmake --install`) reads the data installed beside it instead: the
// executable's folder joined with the install's relative data path ("../share/games/vortamatch" for
// games/vortamatch), so it needs neither the checkout nor an environment variable. The environment
// variables of Platform and Bundles still come first.
class InstallLayout final
{
public:
    // Sub-folder of the installed data folder that holds the built bundles and clips.
    static constexpr const char* STREAMING_ASSETS_FOLDER = "StreamingAssets";

    // The folder of the running executable (symbolic links resolved), or none when it cannot be read.
    static std::optional<std::string> ExecutableFolder();
    // The shipped-data folder of an installed program, or none when the program runs from its build
    // tree (or its own location is unknown), in which case the build's folders apply. Logs an error once
    // when the folder it names does not exist.
    static std::optional<std::string> InstalledDataFolder();
    // The installed data folder for an executable in executableFolder: none when that folder lies inside
    // buildTree, else executableFolder joined with relativeData (absolute, normalised).
    static std::optional<std::string> DataFolderFor(std::string_view executableFolder, std::string_view buildTree,
                                                    std::string_view relativeData);
    // Whether path is folder or lies below it, compared by whole path components.
    static bool IsInside(std::string_view path, std::string_view folder);
};

} // namespace orbis
