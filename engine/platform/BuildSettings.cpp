/*
 * Looks up string settings by key: first in the environment, then in a JSON file cached in memory,
 * then in the caller's default. Get and Has share two steps, FromEnvironment, which takes no lock,
 * and FromFile, which runs under the mutex of the one BuildState. The file is read by the first
 * lookup the environment does not answer, and again after Reload or once FilePath gives another
 * path. A missing or malformed file still counts as loaded, so it is reported once and not at each
 * lookup.
 */
#include "engine/platform/BuildSettings.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"

namespace orbis
{

namespace
{
// The settings file as last read. Mutex guards the other fields.
struct BuildState
{
    std::mutex Mutex;
    bool Loaded = false;
    std::string LoadedFrom;
    // The transparent std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> Values;
};

BuildState& State()
{
    static BuildState state;
    return state;
}

// Call with the lock held. Loaded and LoadedFrom are set before the read, so a failed read is
// remembered too and leaves Values empty.
void ReadFile(BuildState& state, const std::string& path)
{
    state.Values.clear();
    state.Loaded = true;
    state.LoadedFrom = path;
    auto text = FileSystem::ReadFile(path);
    if (!text)
    {
        Log::Warning("Build settings file '" + path + "' not found; only the environment and defaults apply");
        return;
    }
    auto tree = Json::TryParse(*text);
    if (!tree || !tree->is_object())
    {
        Log::Error("Build settings file '" + path +
                   "' is not a JSON object; only the environment and defaults apply");
        return;
    }
    for (const auto& [key, item] : tree->get_ref<const JsonTree::object_t&>())
    {
        if (!item.is_string())
        {
            Log::Warning("Build settings key '" + key + "' holds " + JsonPath::KindOf(item) +
                         ", not a string; it is ignored");
            continue;
        }
        state.Values[key] = item.get<std::string>();
    }
}

// A key outside the override table is not looked up in the environment at all. A variable set to
// empty text is returned as an empty string, not as none, so it hides the file's value.
std::optional<std::string> FromEnvironment(std::string_view key)
{
    for (const auto& [name, variable] : BuildSettings::EnvironmentOverrides())
    {
        if (name == key)
        {
            const char* value = std::getenv(variable.c_str());
            if (value != nullptr)
            {
                return std::string(value);
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The file's value of a key. Call with the lock held.
std::optional<std::string> FromFile(BuildState& state, std::string_view key)
{
    std::string path = BuildSettings::FilePath();
    // Comparing the paths makes a changed shipped-data folder take effect without Reload; Reload
    // is needed when the file changed in place.
    if (!state.Loaded || state.LoadedFrom != path)
    {
        ReadFile(state, path);
    }
    auto it = state.Values.find(key);
    if (it == state.Values.end())
    {
        return std::nullopt;
    }
    return it->second;
}
} // namespace

const std::vector<std::pair<std::string, std::string>>& BuildSettings::EnvironmentOverrides()
{
    static const std::vector<std::pair<std::string, std::string>> overrides{
        {LOG_SERVER_URL, "VORTA_LOG_SERVER"},
        {AD_UNIT_REWARDED, "VORTA_AD_UNIT_REWARDED"},
        {AD_UNIT_INTERSTITIAL, "VORTA_AD_UNIT_INTERSTITIAL"},
        {AD_UNIT_APP_OPEN, "VORTA_AD_UNIT_APP_OPEN"},
        {AD_SDK_KEY, "VORTA_AD_SDK_KEY"},
        {ATTRIBUTION_APP_TOKEN, "VORTA_ATTRIBUTION_APP_TOKEN"},
    };
    return overrides;
}

std::string BuildSettings::Get(std::string_view key, std::string_view defaultValue)
{
    if (auto value = FromEnvironment(key))
    {
        return *value;
    }
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    if (auto value = FromFile(state, key))
    {
        return *value;
    }
    return std::string(defaultValue);
}

bool BuildSettings::Has(std::string_view key)
{
    if (FromEnvironment(key))
    {
        return true;
    }
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return FromFile(state, key).has_value();
}

// LoadedFrom may keep its old path, because Loaded being false is enough to make FromFile read
// again.
void BuildSettings::Reload()
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Loaded = false;
    state.Values.clear();
}

std::string BuildSettings::FilePath()
{
    return Platform::ShippedDataPath() + "/" + FILE_NAME;
}

} // namespace orbis
