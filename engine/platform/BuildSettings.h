// The build's settings (ad-unit identifiers, SDK keys, the log server URL): a file in Assets, overridable
// from the environment.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbis
{

// Reads "BuildSettings.json" of the shipped-data folder, a flat JSON object of string values, when first
// asked. Keys with an environment override take the variable's value whenever it is set (even to empty
// text). Values are never written to the log: they are keys and identifiers of the build.
class BuildSettings final
{
public:
    static constexpr const char* FILE_NAME = "BuildSettings.json";
    static constexpr const char* LOG_SERVER_URL = "LogServerUrl";
    static constexpr const char* AD_UNIT_REWARDED = "AdUnitRewarded";
    static constexpr const char* AD_UNIT_INTERSTITIAL = "AdUnitInterstitial";
    static constexpr const char* AD_UNIT_APP_OPEN = "AdUnitAppOpen";
    static constexpr const char* AD_SDK_KEY = "AdSdkKey";
    static constexpr const char* ATTRIBUTION_APP_TOKEN = "AttributionAppToken";

    // The value of a key: its environment override if set, else the file's value, else the default.
    static std::string Get(std::string_view key, std::string_view defaultValue = {});
    // True when the key has a value (in the environment or the file).
    static bool Has(std::string_view key);

    // Each overridable key with the environment variable that overrides it.
    static const std::vector<std::pair<std::string, std::string>>& EnvironmentOverrides();

    // Forgets the file read so far; the next Get reads it again (after the shipped-data folder changed).
    static void Reload();
    // The settings file of the current shipped-data folder.
    static std::string FilePath();
};

} // namespace orbis
