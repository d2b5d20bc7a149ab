/*
 * Checks how a resource name is turned into text. A lookup refuses ill-formed names, then prefers
 * an in-memory override, then the pushed roots from the latest to the earliest, and last the
 * shipped folder; within one root the extensions are tried in a fixed order. The tests read small
 * fixture files with differing contents, so the returned text shows which candidate won. Roots,
 * overrides and the shipped path are static state, so the fixture resets them before and after
 * each test.
 */
#include "engine/assets/Resources.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

namespace orbis
{
namespace
{

const std::string FIXTURES = std::string(VORTA_TEST_FIXTURES) + "/engine/resources";

class ResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Resources::ClearRoots();
        Resources::ClearOverrides();
        Platform::SetShippedDataPath(FIXTURES + "/shipped");
    }
    void TearDown() override
    {
        Resources::ClearRoots();
        Resources::ClearOverrides();
        Platform::SetShippedDataPath("");
    }
};

TEST_F(ResourcesTest, ShippedResourcesAreFoundWithoutExtension)
{
    EXPECT_EQ(Resources::DefaultRoot(), FIXTURES + "/shipped/Resources");
    EXPECT_EQ(Resources::LoadText("LevelInfo/1"), R"({"LevelID":1})");
    EXPECT_TRUE(Resources::Exists("LevelInfo/1"));
}

TEST_F(ResourcesTest, ExtensionsAreTriedTxtThenJsonThenBare)
{
    Resources::PushRoot(FIXTURES + "/base");
    EXPECT_EQ(Resources::LoadText("LevelInfo/12"), "base txt");
    EXPECT_EQ(Resources::LoadText("Config/OnlyJson"), "json only");
    EXPECT_EQ(Resources::LoadText("Config/Bare"), "bare name");
    // A folder is not a resource.
    EXPECT_FALSE(Resources::LoadText("Folder/Dir").has_value());
    EXPECT_FALSE(Resources::Exists("Folder/Dir"));
}

TEST_F(ResourcesTest, PushedRootsComeFirstLatestFirst)
{
    Resources::PushRoot(FIXTURES + "/base");
    // A root may be given with a trailing slash.
    Resources::PushRoot(FIXTURES + "/mod/");
    // The later root wins even though the earlier one has the preferred extension.
    EXPECT_EQ(Resources::LoadText("LevelInfo/12"), "mod json");
    // What the pushed roots lack still comes from the shipped folder.
    EXPECT_EQ(Resources::LoadText("LevelInfo/1"), R"({"LevelID":1})");
    Resources::PopRoot();
    EXPECT_EQ(Resources::LoadText("LevelInfo/12"), "base txt");
    Resources::PopRoot();
    Resources::PopRoot(); // popping an empty stack is harmless
    // With both roots gone only the shipped folder is left, and it has no LevelInfo/12.
    EXPECT_FALSE(Resources::LoadText("LevelInfo/12").has_value());
}

TEST_F(ResourcesTest, OverridesBeatFilesUntilCleared)
{
    Resources::PushRoot(FIXTURES + "/base");
    // An override is handed out as it is, without parsing, so even broken JSON comes back
    // unchanged. It also needs no file behind it, as LevelInfo/999 shows.
    Resources::SetOverride("LevelInfo/12", "{broken");
    Resources::SetOverride("LevelInfo/999", "in memory");
    EXPECT_EQ(Resources::LoadText("LevelInfo/12"), "{broken");
    EXPECT_EQ(Resources::LoadText("LevelInfo/999"), "in memory");
    EXPECT_TRUE(Resources::Exists("LevelInfo/999"));
    Resources::RemoveOverride("LevelInfo/999");
    EXPECT_FALSE(Resources::LoadText("LevelInfo/999").has_value());
    Resources::ClearOverrides();
    EXPECT_EQ(Resources::LoadText("LevelInfo/12"), "base txt");
}

TEST_F(ResourcesTest, MissingResourcesAreQuiet)
{
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("LevelInfo/121").has_value());
    EXPECT_FALSE(Resources::Exists("LevelInfo/121"));
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheResourceFoldersAreRefused)
{
    // A .. segment is refused even in LevelInfo/../LevelInfo/1, which would lead back into the
    // folder. The last name is built with an explicit length of 11 + 1 + 4 = 16 characters,
    // because a plain literal would end at the zero byte.
    const std::string cases[] = {
        "",
        "/etc/passwd",
        "../shipped/Resources/LevelInfo/1",
        "LevelInfo/../LevelInfo/1",
        "LevelInfo/..",
        "LevelInfo\\1",
        std::string("LevelInfo/1\0.txt", 16),
    };
    Resources::PushRoot(FIXTURES + "/base");
    for (const auto& name : cases)
    {
        // Even an override under such a name is not served.
        Resources::SetOverride(name, "should not be served");
        // The capture starts after SetOverride, so the single line counted below comes from the
        // three calls together and must not be repeated by each of them.
        LogCapture log;
        EXPECT_FALSE(Resources::IsValidName(name));
        EXPECT_FALSE(Resources::LoadText(name).has_value());
        EXPECT_FALSE(Resources::Exists(name));
        ASSERT_EQ(log.Messages().size(), 1u) << name;
        EXPECT_EQ(log.Messages()[0].Level, LogLevel::Error);
        EXPECT_TRUE(log.Contains("Resources: refused the resource name")) << log.Messages()[0].Text;
        // The log line never carries a raw control character.
        EXPECT_EQ(log.Messages()[0].Text.find('\0'), std::string::npos);
    }
    EXPECT_TRUE(Resources::IsValidName("LevelInfo/1"));
    EXPECT_TRUE(Resources::IsValidName("Localization/LocalizationConfig_EN"));
}

} // namespace
} // namespace orbis
