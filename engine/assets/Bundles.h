// Where the built asset bundles lie: the StreamingAssets folder the game reads bundles from.
#pragma once

#include <string>
#include <string_view>

namespace orbis
{

// The bundle root is the StreamingAssets folder; the game joins its own sub-path ("Bundle/UI") and
// the bundle path to it. First match wins: SetRoot (main.cpp, a test), the environment variable
// VORTA_STREAMING_ASSETS_DIR, then the folder the build writes bundles into for a program run from its
// build tree, or the installed data's StreamingAssets for an installed copy (InstallLayout).
class Bundles final
{
public:
    static constexpr const char* ROOT_VARIABLE = "VORTA_STREAMING_ASSETS_DIR";

    // The StreamingAssets folder, without a trailing slash.
    static std::string Root();
    // Chooses the StreamingAssets folder; an empty path goes back to the environment or the build's folder.
    static void SetRoot(std::string_view path);
    // The folder the build writes bundles into (build tree's StreamingAssets).
    static std::string BuiltRoot();
};

} // namespace orbis
