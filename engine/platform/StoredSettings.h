// The persistent key-value store (like a phone's preferences): int, float and string values by key.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orbis
{

// Process-wide settings kept in the file "settings.json" of the persistent data folder. The file is read
// when the settings are first used; changes stay in memory until Save (called by the game where it
// matters, and when the application quits). When the data folder changes, the settings follow it: unsaved
// changes are first written to the old folder (if it still exists), then the new folder's file is read.
//
// A value is read back only by the getter of its own type; the getter of another type gives its default.
// A settings file that is not valid JSON, or is over the size limits below, is moved aside as
// "settings.json.bad-<time>" (logged) and the settings start empty. Safe to call from any thread.
class StoredSettings final
{
public:
    static constexpr const char* FILE_NAME = "settings.json";
    // A settings file larger than this, or with more keys, is kept aside like a broken one (the game
    // stores a handful of short values).
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr std::size_t MAX_KEYS = 1000;

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the settings file atomically if anything changed since it was read or last saved.
    // False when the write failed (logged); the changes then stay pending for the next Save.
    static bool Save();
    // Forgets the settings in memory without saving; the next use reads the file again.
    static void Unload();
    // The settings file of the current data folder.
    static std::string FilePath();
};

} // namespace orbis
