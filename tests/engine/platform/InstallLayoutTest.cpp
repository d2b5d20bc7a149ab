/*
 * Checks how InstallLayout chooses between a build tree and an installed data folder. A table of
 * plain paths covers the rule itself, a temporary folder with real symbolic links covers paths
 * that reach the same place by another name, and the last test asks about the running test
 * program. Throughout, std::nullopt means that no installed data folder applies.
 */
#include "engine/platform/InstallLayout.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/platform/TempFolder.h"

namespace orbis::platformtest
{
namespace
{

// Resolved against the executable's folder, not the working directory: "/usr/games" steps up to
// "/usr" and gives "/usr/share/games/vortamatch".
constexpr const char* RELATIVE_DATA = "../share/games/vortamatch";

struct LayoutCase
{
    const char* Label;
    const char* ExecutableFolder;
    const char* BuildTree;
    // Empty when the executable lies in the build tree; otherwise the exact normalised path, with
    // no ".." left in it.
    std::optional<std::string> Expected;
};

TEST(InstallLayout, DataFolderBesideTheExecutableOnlyOutsideTheBuildTree)
{
    const LayoutCase cases[] = {
        {"the build tree's own program", "/src/game/build/dev", "/src/game/build/dev", std::nullopt},
        {"a test program deeper in the build tree", "/src/game/build/dev/tests/engine", "/src/game/build/dev",
         std::nullopt},
        {"a build tree named with a trailing slash", "/src/game/build/dev", "/src/game/build/dev/", std::nullopt},
        {"a package unpacked into a folder", "/tmp/unpacked/usr/games", "/src/game/build/dev",
         "/tmp/unpacked/usr/share/games/vortamatch"},
        {"the installed program", "/usr/games", "/src/game/build/dev", "/usr/share/games/vortamatch"},
        // A sibling whose name starts like the build tree is not inside it.
        {"a sibling folder of the build tree", "/src/game/build/dev2", "/src/game/build/dev",
         "/src/game/build/share/games/vortamatch"},
        {"no build tree known", "/opt/vm/games", "", "/opt/vm/share/games/vortamatch"},
        {"an executable folder named with a trailing slash", "/opt/vm/games/", "/src/game/build/dev",
         "/opt/vm/share/games/vortamatch"},
    };
    for (const LayoutCase& c : cases)
    {
        EXPECT_EQ(InstallLayout::DataFolderFor(c.ExecutableFolder, c.BuildTree, RELATIVE_DATA), c.Expected)
            << c.Label;
    }
}

TEST(InstallLayout, BuildTreeReachedThroughALinkIsStillTheBuildTree)
{
    TempFolder root;
    std::filesystem::create_directories(root.File("build/dev/tests"));
    std::filesystem::create_directory_symlink(root.File("build"), root.File("checkout-link"));
    // As text, "checkout-link/dev/tests" does not start with "build/dev", so this holds only if
    // links are resolved before comparing.
    EXPECT_TRUE(InstallLayout::IsInside(root.File("checkout-link/dev/tests"), root.File("build/dev")));
    EXPECT_EQ(InstallLayout::DataFolderFor(root.File("checkout-link/dev"), root.File("build/dev"), RELATIVE_DATA),
              std::nullopt);
    // An installed copy reached through a link finds the data of the folder the link leads to.
    std::filesystem::create_directories(root.File("image/usr/games"));
    std::filesystem::create_directory_symlink(root.File("image/usr"), root.File("usr-link"));
    // The canonical root is needed because the temporary directory may itself be reached through a
    // link. The result must name "image/usr", not "usr-link".
    EXPECT_EQ(InstallLayout::DataFolderFor(root.File("usr-link/games"), root.File("build/dev"), RELATIVE_DATA),
              std::filesystem::canonical(root.Path()).string() + "/image/usr/share/games/vortamatch");
}

TEST(InstallLayout, TestProgramRunsFromItsBuildTreeAndReadsNoInstalledData)
{
    const auto folder = InstallLayout::ExecutableFolder();
    // Stops the test here when there is no folder, since the next line dereferences it.
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(InstallLayout::IsInside(*folder, VORTA_BINARY_DIR)) << *folder;
    EXPECT_EQ(InstallLayout::InstalledDataFolder(), std::nullopt);
}

} // namespace
} // namespace orbis::platformtest
