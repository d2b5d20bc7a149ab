/*
 * Tests where a build setting comes from: an environment override first, then BuildSettings.json
 * in the shipped-data folder, then the caller's default. Both the folder path and the loaded
 * settings are process-wide, so most tests work inside a ShippedFolderScope, which switches to a
 * temporary folder and back. The tests write their file after that switch and rely on it being
 * read no earlier than the first lookup. Log output is checked as well, since messages about a bad
 * file must not reveal its values.
 */
#include "engine/platform/BuildSettings.h"

#include <algorithm>
#include <cctype>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/engine/platform/TempFolder.h"

namespace orbis::platformtest
{
namespace
{

// "ca-app-pub-" + 16 digits + "/" + 10 digits.
bool HasAdUnitShape(const std::string& id)
{
    const std::string prefix = "ca-app-pub-";
    // Requires from + count to lie within the id, because the range is not checked here. The
    // unsigned char parameter matters, as isdigit is undefined for negative values.
    auto digits = [&](std::size_t from, std::size_t count)
    {
        return std::all_of(id.begin() + static_cast<std::ptrdiff_t>(from),
                           id.begin() + static_cast<std::ptrdiff_t>(from + count),
                           [](unsigned char c) { return std::isdigit(c) != 0; });
    };
    // The length test must come first, since it makes the later positions valid. The prefix fills
    // 0 to 10, the first digits 11 to 26, the slash 27 and the last digits 28 to 37, which makes
    // 38 characters.
    return id.size() == 38 && id.rfind(prefix, 0) == 0 && digits(11, 16) && id[27] == '/' && digits(28, 10);
}

// Points the shipped-data folder at a fresh folder for one test.
class ShippedFolderScope final
{
public:
    ShippedFolderScope()
    {
        // The folder member already exists when this body runs. Reload then drops whatever an
        // earlier test had loaded.
        Platform::SetShippedDataPath(m_Folder.Path());
        BuildSettings::Reload();
    }
    // Runs before m_Folder is destroyed, so the settings are turned away from the folder while it
    // still exists.
    ~ShippedFolderScope()
    {
        Platform::SetShippedDataPath("");
        BuildSettings::Reload();
    }
    // A copy would reset the shared path a second time when it is destroyed.
    ShippedFolderScope(const ShippedFolderScope&) = delete;
    ShippedFolderScope& operator=(const ShippedFolderScope&) = delete;
    const TempFolder& Folder() const { return m_Folder; }

private:
    TempFolder m_Folder;
};

TEST(BuildSettings, ShippedFileHasPlaceholdersOfTheRightShape)
{
    EnvScope assets(Platform::ASSETS_DIR_VARIABLE, nullptr);
    for (const auto& [key, variable] : BuildSettings::EnvironmentOverrides())
    {
        static_cast<void>(key);
        // An override outranks the file, so each variable has to go before the shipped values can
        // show.
        unsetenv(variable.c_str());
    }
    Platform::SetShippedDataPath("");
    BuildSettings::Reload();
    for (const char* key : {BuildSettings::AD_UNIT_REWARDED, BuildSettings::AD_UNIT_INTERSTITIAL,
                            BuildSettings::AD_UNIT_APP_OPEN})
    {
        ASSERT_TRUE(BuildSettings::Has(key)) << key;
        EXPECT_TRUE(HasAdUnitShape(BuildSettings::Get(key))) << key;
    }
    // For these two only the length is checked, so the values can be swapped for others of the
    // same size.
    EXPECT_EQ(BuildSettings::Get(BuildSettings::AD_SDK_KEY).size(), 86u);
    EXPECT_EQ(BuildSettings::Get(BuildSettings::ATTRIBUTION_APP_TOKEN).size(), 12u);
    EXPECT_TRUE(BuildSettings::Has(BuildSettings::LOG_SERVER_URL));
    // The key is present with an empty value, so the default must not be used.
    EXPECT_EQ(BuildSettings::Get(BuildSettings::LOG_SERVER_URL, "default"), "");
}

TEST(BuildSettings, AdUnitShapeCheck)
{
    EXPECT_TRUE(HasAdUnitShape("ca-app-pub-1234567890123456/1234567890"));
    // All the bad ids are 38 characters long, so the length test alone cannot reject them. Here 15
    // digits put the slash at position 26, where a digit is due.
    EXPECT_FALSE(HasAdUnitShape("ca-app-pub-123456789012345/12345678901"));
    EXPECT_FALSE(HasAdUnitShape("ca-app-pub-1234567890123456-1234567890"));
    EXPECT_FALSE(HasAdUnitShape("ca-app-pub-123456789012345x/1234567890"));
}

TEST(BuildSettings, EnvironmentOverridesTheFileEvenWithEmptyText)
{
    ShippedFolderScope shipped;
    shipped.Folder().Write("BuildSettings.json",
                           R"({"LogServerUrl":"http://file.example/log","AdSdkKey":"k"})");
    {
        EnvScope server("VORTA_LOG_SERVER", "http://127.0.0.1:8080/log");
        EXPECT_EQ(BuildSettings::Get(BuildSettings::LOG_SERVER_URL), "http://127.0.0.1:8080/log");
    }
    {
        // An empty variable still counts as set and hides the file's address. No Reload is called
        // between these blocks, so lookups must notice a changed environment by themselves.
        EnvScope server("VORTA_LOG_SERVER", "");
        EXPECT_EQ(BuildSettings::Get(BuildSettings::LOG_SERVER_URL, "default"), "");
    }
    // Without a value in the environment, the file's address shows through.
    EnvScope server("VORTA_LOG_SERVER", nullptr);
    EXPECT_EQ(BuildSettings::Get(BuildSettings::LOG_SERVER_URL), "http://file.example/log");
    EXPECT_EQ(BuildSettings::Get("Unknown", "fallback"), "fallback");
    EXPECT_FALSE(BuildSettings::Has("Unknown"));
}

TEST(BuildSettings, EveryBuildKeyHasAnOverride)
{
    std::vector<std::string> keys;
    for (const auto& [key, variable] : BuildSettings::EnvironmentOverrides())
    {
        keys.push_back(key);
        EXPECT_EQ(variable.rfind("VORTA_", 0), 0u) << variable;
    }
    // The comparison includes the order, so a new key must be added here at the same place as in
    // the override list.
    EXPECT_EQ(keys, (std::vector<std::string>{"LogServerUrl", "AdUnitRewarded", "AdUnitInterstitial",
                                              "AdUnitAppOpen", "AdSdkKey", "AttributionAppToken"}));
}

TEST(BuildSettings, BadFilesFallBackAndNeverLogValues)
{
    // A null Content means that no file is written. The other rows are a cut-off object, an array
    // at the top level and a key whose value has the wrong type.
    struct Case
    {
        const char* Content;
        const char* Logged;
    };
    const Case cases[] = {
        {nullptr, "not found"},
        {"{\"AdSdkKey\": \"secret-value", "is not a JSON object"},
        {"[\"secret-value\"]", "is not a JSON object"},
        {R"({"AdSdkKey":["secret-value"],"AdUnitRewarded":"ok"})",
         "Build settings key 'AdSdkKey' holds an array"},
    };
    for (const auto& c : cases)
    {
        ShippedFolderScope shipped;
        if (c.Content != nullptr)
        {
            shipped.Folder().Write("BuildSettings.json", c.Content);
        }
        // Must exist before the first Get, because the file is read and its problems are logged
        // during that lookup.
        LogCapture log;
        EnvScope key("VORTA_AD_SDK_KEY", nullptr);
        EXPECT_EQ(BuildSettings::Get(BuildSettings::AD_SDK_KEY, "default"), "default");
        EXPECT_TRUE(log.Contains(c.Logged)) << c.Logged;
        // The message may name the key, as in the last row, but not what the file holds for it.
        EXPECT_FALSE(log.Contains("secret-value"));
    }
}

TEST(BuildSettings, FollowsTheShippedDataFolder)
{
    ShippedFolderScope first;
    first.Folder().Write("BuildSettings.json", R"({"AdSdkKey":"one"})");
    EnvScope key("VORTA_AD_SDK_KEY", nullptr);
    EXPECT_EQ(BuildSettings::Get(BuildSettings::AD_SDK_KEY), "one");
    TempFolder second;
    second.Write("BuildSettings.json", R"({"AdSdkKey":"two"})");
    // No Reload follows, so changing the path must be enough to discard the value "one" that was
    // already loaded.
    Platform::SetShippedDataPath(second.Path());
    EXPECT_EQ(BuildSettings::Get(BuildSettings::AD_SDK_KEY), "two");
}

} // namespace
} // namespace orbis::platformtest
