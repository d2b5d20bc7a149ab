/*
 * Checks how device facts are derived: language and region from locale strings, the model text, a
 * persistent installation identifier and network reachability. The locale parsers are tested with
 * plain strings first, then through the process environment and the override that sits in front of
 * it. Overrides, environment variables and the data path are process-wide state, so a test that
 * changes them puts them back through a scope object or by setting std::nullopt. The identifier
 * tests pair the returned value with the device_id file in the current data folder.
 */
#include "engine/platform/DeviceInfo.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/engine/platform/TempFolder.h"

namespace orbis::platformtest
{
namespace
{

// The language is chosen from the part before the first separator, in upper or lower case, and
// both '_' and '-' separate. Chinese needs more than that: a script tag beats the region, so
// zh_Hans_HK is simplified although plain zh_HK is traditional, and zh alone is simplified. C,
// POSIX and an empty locale count as English, while a well-formed but unlisted code such as tlh
// gives "Unknown".
TEST(DeviceInfoLocale, LanguageNames)
{
    struct Case
    {
        const char* Locale;
        const char* Name;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "English"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh-Hant-TW", "ChineseTraditional"},
        {"zh_Hans_HK", "ChineseSimplified"},
        {"ja_JP.UTF-8", "Japanese"},
        {"ko_KR.EUC-KR", "Korean"},
        {"pt_BR", "Portuguese"},
        {"de_DE@euro", "German"},
        {"FR_fr", "French"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},
        {"he_IL", "Hebrew"},
        {"C", "English"},
        {"C.UTF-8", "English"},
        {"POSIX", "English"},
        {"", "English"},
        {"xx_YY", "Unknown"},
        {"tlh", "Unknown"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(DeviceInfo::LanguageNameFromLocale(c.Locale), c.Name) << c.Locale;
    }
}

// The region comes back in upper case (en_gb gives GB), may be numeric (419) and is found behind a
// script tag (zh-Hant-TW gives TW). An encoding or modifier is no region: C.UTF-8 has none.
TEST(DeviceInfoLocale, Regions)
{
    struct Case
    {
        const char* Locale;
        const char* Region; // null: none
    };
    const Case cases[] = {
        {"en_US.UTF-8", "US"}, {"pt_BR", "BR"}, {"en_gb", "GB"},      {"zh-Hant-TW", "TW"}, {"es_419", "419"},
        {"de_DE@euro", "DE"},  {"de", nullptr}, {"C.UTF-8", nullptr}, {"", nullptr},
    };
    for (const auto& c : cases)
    {
        auto region = DeviceInfo::RegionFromLocale(c.Locale);
        if (c.Region == nullptr)
        {
            EXPECT_FALSE(region.has_value()) << c.Locale;
        }
        else
        {
            // The value_or text matches no expected region, so a missing region fails here with a
            // readable message and no empty optional is dereferenced.
            EXPECT_EQ(region.value_or("none"), c.Region) << c.Locale;
        }
    }
}

TEST(DeviceInfoLocale, ReadsTheEnvironmentInPosixOrderUnlessOverridden)
{
    // An override left active would hide the environment variables set below.
    DeviceInfo::SetLocaleOverride(std::nullopt);
    // A null value unsets the variable. LC_ALL and LC_MESSAGES must be absent for LANG to decide,
    // whatever the machine running the test has set.
    EnvScope all("LC_ALL", nullptr);
    EnvScope messages("LC_MESSAGES", nullptr);
    EnvScope lang("LANG", "ja_JP.UTF-8");
    EXPECT_EQ(DeviceInfo::SystemLanguageName(), "Japanese");
    EXPECT_EQ(DeviceInfo::RegionCode(), "JP");
    // Set directly, but still undone at the end, because the scope object for LC_ALL restores the
    // value it saw first. LANG stays Japanese, so a French answer proves that LC_ALL goes first
    // and that the environment is read again on this call.
    setenv("LC_ALL", "fr_CA.UTF-8", 1);
    EXPECT_EQ(DeviceInfo::SystemLanguageName(), "French");
    EXPECT_EQ(DeviceInfo::RegionCode(), "CA");

    DeviceInfo::SetLocaleOverride("zh_TW.UTF-8");
    EXPECT_EQ(DeviceInfo::SystemLanguageName(), "ChineseTraditional");
    EXPECT_EQ(DeviceInfo::RegionCode(), "TW");
    // "C" carries no region, so RegionCode answers with the fallback and does not go on to the CA
    // still present in LC_ALL.
    DeviceInfo::SetLocaleOverride("C");
    EXPECT_EQ(DeviceInfo::RegionCode(), DeviceInfo::FALLBACK_REGION);
    DeviceInfo::SetLocaleOverride(std::nullopt);
}

TEST(DeviceInfoModel, NamesSystemAndMachineButNotTheHost)
{
    std::string model = DeviceInfo::Model();
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(model.rfind("Linux ", 0), 0u) << model;
    // The zeroed buffer and the length reduced by one keep the last byte zero, so the name is
    // terminated even if gethostname cuts it short.
    char host[256] = {};
    gethostname(host, sizeof(host) - 1);
    // An empty host name would be found at position 0 of any string and fail the check for no
    // reason.
    if (host[0] != '\0')
    {
        EXPECT_EQ(model.find(host), std::string::npos);
    }
}

// The identifier is 32 lowercase hexadecimal digits and is stored without a line break, since the
// file must equal the returned string exactly. It belongs to the data folder, so the answer has to
// follow each change of the data path.
TEST(DeviceInfoIdentifier, MadeOnceAndKeptInTheDataFolder)
{
    DataFolderScope data;
    std::string id = DeviceInfo::UniqueIdentifier();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DeviceInfo::UniqueIdentifier(), id);
    EXPECT_EQ(data.Folder().Read("device_id"), id);

    // Another data folder is another installation.
    TempFolder other;
    Platform::SetDataPath(other.Path());
    std::string otherId = DeviceInfo::UniqueIdentifier();
    EXPECT_NE(otherId, id);
    // Back in the first folder the stored identifier is read again.
    Platform::SetDataPath(data.Folder().Path());
    EXPECT_EQ(DeviceInfo::UniqueIdentifier(), id);
}

TEST(DeviceInfoIdentifier, ADamagedFileIsReplaced)
{
    // One example for each kind of damage: empty, too short and not hexadecimal, the right length
    // but in upper case, and lowercase digits that are one short (31).
    const char* damaged[] = {"", "xyz", "0123456789ABCDEF0123456789ABCDEF",
                             "0123456789abcdef0123456789abcde"};
    for (const char* text : damaged)
    {
        // A new folder per pass, with the damaged file in place before the first request, makes
        // the identifier come from that file and not from the previous pass.
        DataFolderScope data;
        data.Folder().Write("device_id", text);
        LogCapture log;
        std::string id = DeviceInfo::UniqueIdentifier();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_NE(id, text);
        EXPECT_TRUE(log.Contains("is damaged")) << text;
        // The replacement must reach the disk too, otherwise the next start would find the damage
        // again and make yet another identifier.
        EXPECT_EQ(data.Folder().Read("device_id"), id);
    }
    // A trailing line break (a file edited by hand) is not damage.
    DataFolderScope data;
    data.Folder().Write("device_id", "0123456789abcdef0123456789abcdef\n");
    EXPECT_EQ(DeviceInfo::UniqueIdentifier(), "0123456789abcdef0123456789abcdef");
}

TEST(DeviceInfoNetwork, OverrideAnswersInsteadOfTheSystem)
{
    DeviceInfo::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_FALSE(DeviceInfo::IsNetReachable());
    DeviceInfo::SetReachabilityOverride(NetworkReachability::ReachableViaCarrier);
    EXPECT_TRUE(DeviceInfo::IsNetReachable());
    EXPECT_EQ(DeviceInfo::InternetReachability(), NetworkReachability::ReachableViaCarrier);
    // Without an override the next call asks the system. Its answer depends on the machine, so any
    // of the three values is accepted.
    DeviceInfo::SetReachabilityOverride(std::nullopt);
    // The real check answers something without failing, whatever the machine's network.
    NetworkReachability real = DeviceInfo::InternetReachability();
    EXPECT_TRUE(real == NetworkReachability::NotReachable ||
                real == NetworkReachability::ReachableViaCarrier ||
                real == NetworkReachability::ReachableViaLocalAreaNetwork);
}

} // namespace
} // namespace orbis::platformtest
