/*
 * Checks where the program looks for its writable data and its shipped data: a folder set in code
 * wins over an environment variable, which wins over the default. Setting an empty path withdraws
 * the explicit folder, so the tests use it to reach the lower levels and to clean up. Temporary
 * folders stand in for each level, and scope objects restore the environment.
 */
#include "engine/platform/Platform.h"
#include "engine/assets/Bundles.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/engine/platform/TempFolder.h"

namespace orbis::platformtest
{
namespace
{

TEST(PlatformDataPath, ExplicitFolderBeatsEnvironmentBeatsDefault)
{
    TempFolder home;
    TempFolder fromEnvironment;
    TempFolder explicitFolder;
    // The default data folder lies below HOME, so HOME is redirected to keep the test from
    // creating folders in the real one.
    EnvScope homeScope("HOME", home.Path().c_str());
    EnvScope dataScope(Platform::DATA_DIR_VARIABLE, nullptr);
    Platform::SetDataPath("");

    EXPECT_EQ(Platform::PersistentDataPath(), home.Path() + "/.local/share/Orbis/vortaMatch");
    // Asking for the path also creates the folder with its missing parents; nothing else here made
    // it.
    EXPECT_TRUE(std::filesystem::is_directory(home.Path() + "/.local/share/Orbis/vortaMatch"));

    // The variable is read again on each request, so it takes effect although the default was
    // already returned once.
    setenv(Platform::DATA_DIR_VARIABLE, fromEnvironment.Path().c_str(), 1);
    EXPECT_EQ(Platform::PersistentDataPath(), fromEnvironment.Path());

    // The trailing slash is dropped, so joining a file name gives "/sub/ps" with a single slash.
    Platform::SetDataPath(explicitFolder.Path() + "/sub/");
    EXPECT_EQ(Platform::PersistentDataPath(), explicitFolder.Path() + "/sub");
    EXPECT_EQ(Platform::DataFilePath("ps"), explicitFolder.Path() + "/sub/ps");

    Platform::SetDataPath("");
    EXPECT_EQ(Platform::PersistentDataPath(), fromEnvironment.Path());
}

TEST(PlatformDataPath, FolderIsCreatedAgainAfterItWasRemoved)
{
    TempFolder root;
    std::string folder = root.Path() + "/a/b";
    Platform::SetDataPath(folder);
    // The folder is checked on each request and not just once when it is set, so one deleted while
    // the program runs comes back at the next request.
    EXPECT_TRUE(std::filesystem::is_directory(Platform::PersistentDataPath()));
    std::filesystem::remove_all(root.Path() + "/a");
    EXPECT_TRUE(std::filesystem::is_directory(Platform::PersistentDataPath()));
    Platform::SetDataPath("");
}

TEST(PlatformDataPath, RelativeFoldersAreMadeAbsolute)
{
    TempFolder root;
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(root.Path());
    // The relative path is resolved against the working folder at this moment, and "./" is
    // normalized away. Resolving it later would give another folder, because the working folder is
    // switched back on the next line, before the path is read.
    Platform::SetDataPath("saves/./here");
    std::filesystem::current_path(previous);
    // The folder stays where it was named, whatever the working folder is later.
    EXPECT_EQ(Platform::PersistentDataPath(), root.Path() + "/saves/here");
    Platform::SetDataPath("");
}

TEST(PlatformShippedData, ExplicitFolderBeatsEnvironmentBeatsBuildDefault)
{
    TempFolder fromEnvironment;
    TempFolder explicitFolder;
    EnvScope assetsScope(Platform::ASSETS_DIR_VARIABLE, nullptr);
    Platform::SetShippedDataPath("");
    // The build default is normalized in the expectation because ShippedDataPath returns a
    // normalized path; a raw macro value containing ".." would not compare equal.
    EXPECT_EQ(Platform::ShippedDataPath(),
              std::filesystem::path(ORBIS_DEFAULT_ASSETS).lexically_normal().string());

    setenv(Platform::ASSETS_DIR_VARIABLE, fromEnvironment.Path().c_str(), 1);
    EXPECT_EQ(Platform::ShippedDataPath(), fromEnvironment.Path());
    // Bundles are built into the build tree: moving the shipped data does not move them.
    EXPECT_EQ(Platform::StreamingAssetsPath(), Bundles::Root());

    Platform::SetShippedDataPath(explicitFolder.Path());
    EXPECT_EQ(Platform::ShippedDataPath(), explicitFolder.Path());
    Platform::SetShippedDataPath("");
}

} // namespace
} // namespace orbis::platformtest
