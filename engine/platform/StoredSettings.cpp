/*
 * Keeps one process-wide map of int, float and string values in memory and mirrors it to a JSON
 * file. Getters, setters, deletes and Save lock the shared state and pass through Loaded(), which
 * compares the current data folder with the one the map came from and reads the file on first use
 * or after a change. Setters and deletes only alter the map and raise Dirty; the file is written
 * by Save, or by Loaded() just before it leaves a folder with pending changes. The helpers that
 * take the state rely on their caller holding the lock.
 */
#include "engine/platform/StoredSettings.h"

#include <cstdio>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <variant>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/time/DateTime.h"

namespace orbis
{

namespace
{
using Value = std::variant<int, float, std::string>;

// Values belongs to Folder, the folder it was last read for, and not necessarily to the platform's
// current one. Dirty means that Values holds changes not yet written there.
struct SettingsState
{
    // Recursive, so code that runs under the lock may use the settings again on the same thread
    // without deadlock.
    std::recursive_mutex Mutex;
    bool Loaded = false;
    bool Dirty = false;
    std::string Folder;
    OrderedMap<Value> Values;
    // Keys already reported as holding a value of another type than asked for (one log line each per load).
    std::set<std::string, std::less<>> ReportedKeys;
};

SettingsState& State()
{
    // Built on first use, so settings also work when called during the start-up of other static
    // objects.
    static SettingsState state;
    return state;
}

std::string FileIn(const std::string& folder)
{
    return folder + "/" + StoredSettings::FILE_NAME;
}

// "settings.json.bad-20250101T120000Z", with a counter if that name is taken.
std::string AsideName(const std::string& path)
{
    DateTime now = DateTime::UtcNow();
    // A four-digit year gives 16 characters plus the terminator, well within the buffer.
    char stamp[32];
    std::snprintf(stamp, sizeof(stamp), "%04d%02d%02dT%02d%02d%02dZ", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    std::string aside = path + ".bad-" + stamp;
    // The first name has no counter; a second file set aside within the same second ends in "-1",
    // the next in "-2".
    for (int n = 1; FileSystem::Exists(aside); ++n)
    {
        aside = path + ".bad-" + stamp + "-" + std::to_string(n);
    }
    return aside;
}

std::string Serialise(const OrderedMap<Value>& values)
{
    JsonTree tree = JsonTree::object();
    auto& object = tree.get_ref<JsonTree::object_t&>();
    for (const auto& [key, value] : values)
    {
        // Appends straight to the object's sequence, without a search for the key, because the
        // map's keys are already distinct. The reference taken next is used up before another
        // append can move the elements.
        object.emplace_back(key, JsonTree());
        JsonTree& out = object.back().second;
        if (const int* number = std::get_if<int>(&value))
        {
            out = *number;
        }
        else if (const float* real = std::get_if<float>(&value))
        {
            // ReadFrom takes the type from the number's form: 2.0 comes back as a float, 2 as an
            // int. A float therefore has to be written so that it still reads as one.
            JsonCodec<float>::Write(*real, out);
        }
        else
        {
            out = std::get<std::string>(value);
        }
    }
    return Json::Dump(tree);
}

bool WriteTo(SettingsState& state, const std::string& folder)
{
    if (!FileSystem::WriteFileAtomic(FileIn(folder), Serialise(state.Values)))
    {
        return false;
    }
    state.Dirty = false;
    return true;
}

// Sets the whole state to "loaded and empty" before it touches the file, so each early return
// below leaves usable settings for the new folder and the file is not tried again at every access.
void ReadFrom(SettingsState& state, const std::string& folder)
{
    state.Values.Clear();
    state.ReportedKeys.clear();
    state.Dirty = false;
    state.Folder = folder;
    state.Loaded = true;
    std::string path = FileIn(folder);
    auto text = FileSystem::ReadFile(path);
    // No readable file is the normal first run: the settings stay empty, with no log line and
    // nothing moved aside.
    if (!text)
    {
        return;
    }
    // Moving the file away keeps its content from being overwritten by the next Save.
    auto keepAside = [&path](const std::string& fault)
    {
        std::string aside = AsideName(path);
        bool moved = FileSystem::Rename(path, aside);
        Log::Error("Stored settings file '" + path + "' " + fault + "; " +
                   (moved ? "kept aside as '" + aside + "'" : std::string("it could not be moved aside")) +
                   "; starting with empty settings");
    };
    // Checked before parsing, so an oversized file costs no parse. The limit itself is allowed:
    // 65536 bytes pass, 65537 do not.
    if (text->size() > StoredSettings::MAX_FILE_BYTES)
    {
        keepAside("holds " + std::to_string(text->size()) + " bytes, more than the " +
                  std::to_string(StoredSettings::MAX_FILE_BYTES) + " settings ever need");
        return;
    }
    auto tree = Json::TryParse(*text);
    if (!tree || !tree->is_object())
    {
        keepAside("is not a JSON object");
        return;
    }
    if (tree->size() > StoredSettings::MAX_KEYS)
    {
        keepAside("holds " + std::to_string(tree->size()) + " keys, more than the " +
                  std::to_string(StoredSettings::MAX_KEYS) + " settings ever need");
        return;
    }
    // Entries are judged one by one, so an unusable one does not cost the others. It never enters
    // Values, so the next write of the file leaves it out.
    for (const auto& [key, item] : tree->get_ref<const JsonTree::object_t&>())
    {
        // Unsigned numbers are checked as such: 18446744073709551615 read as a signed number would be -1.
        const bool fitsInt = item.is_number_unsigned()  ? std::in_range<int>(item.get<std::uint64_t>())
                             : item.is_number_integer() ? std::in_range<int>(item.get<std::int64_t>())
                                                        : false;
        // is_number_integer() is true for unsigned numbers too, so this branch serves both kinds.
        // 3000000000 fails fitsInt and is reported below rather than wrapped to a negative int.
        if (item.is_number_integer() && fitsInt)
        {
            state.Values.Set(key, static_cast<int>(item.get<std::int64_t>()));
        }
        else if (item.is_number_integer())
        {
            Log::Warning("Stored settings key '" + key + "' in '" + path + "' holds the number " + item.dump() +
                         ", which does not fit an int; it is ignored");
        }
        else if (item.is_number_float())
        {
            state.Values.Set(key, static_cast<float>(item.get<double>()));
        }
        else if (item.is_string())
        {
            state.Values.Set(key, item.get<std::string>());
        }
        else
        {
            Log::Warning("Stored settings key '" + key + "' in '" + path + "' holds " +
                         JsonPath::KindOf(item) + ", not an int, float or string; it is ignored");
        }
    }
}

// Makes sure the settings of the current data folder are in memory. Call with the lock held.
SettingsState& Loaded()
{
    auto& state = State();
    // Asked for at every access; this is how a changed data folder is noticed without a
    // notification.
    std::string folder = Platform::PersistentDataPath();
    if (state.Loaded && folder == state.Folder)
    {
        return state;
    }
    // Must come before ReadFrom, which clears Values and Dirty. If the old folder is gone, its
    // pending changes are dropped.
    if (state.Loaded && state.Dirty && FileSystem::IsDirectory(state.Folder))
    {
        WriteTo(state, state.Folder);
    }
    ReadFrom(state, folder);
    return state;
}

// "an int", "a float" or "a string", for log lines.
const char* KindName(const Value& value)
{
    if (std::holds_alternative<int>(value))
    {
        return "an int";
    }
    return std::holds_alternative<float>(value) ? "a float" : "a string";
}

// The pointer from Find points into the map, so the value is copied out while the lock is still
// held. A value of another type is left in place and only the default is returned.
template <class T> T GetAs(std::string_view key, T defaultValue)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    const Value* value = Loaded().Values.Find(key);
    if (value == nullptr)
    {
        return defaultValue;
    }
    const T* typed = std::get_if<T>(value);
    if (typed != nullptr)
    {
        return *typed;
    }
    // insert() reports true only for a key not yet in the set, which limits the warning to the
    // first mismatch.
    if (state.ReportedKeys.insert(std::string(key)).second)
    {
        Log::Warning("Stored settings key '" + std::string(key) + "' holds " + KindName(*value) + ", not " +
                     KindName(Value(std::in_place_type<T>)) + "; its default is used");
    }
    return defaultValue;
}

void SetValue(std::string_view key, Value value)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    Value* existing = Loaded().Values.Find(key);
    // Variants are equal only if type and value both match, so replacing int 1 by float 1.0 counts
    // as a change. Storing an equal value leaves Dirty alone and spares a write.
    if (existing != nullptr && *existing == value)
    {
        return;
    }
    state.Values.Set(key, std::move(value));
    state.Dirty = true;
}
} // namespace

int StoredSettings::GetInt(std::string_view key, int defaultValue)
{
    return GetAs<int>(key, defaultValue);
}

void StoredSettings::SetInt(std::string_view key, int value)
{
    SetValue(key, value);
}

float StoredSettings::GetFloat(std::string_view key, float defaultValue)
{
    return GetAs<float>(key, defaultValue);
}

void StoredSettings::SetFloat(std::string_view key, float value)
{
    SetValue(key, value);
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue)
{
    return GetAs<std::string>(key, std::string(defaultValue));
}

void StoredSettings::SetString(std::string_view key, std::string_view value)
{
    SetValue(key, std::string(value));
}

bool StoredSettings::HasKey(std::string_view key)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return Loaded().Values.Contains(key);
}

void StoredSettings::DeleteKey(std::string_view key)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    // Deleting a key that is not there changes nothing, so it does not cause a write.
    if (Loaded().Values.Erase(key))
    {
        state.Dirty = true;
    }
}

void StoredSettings::DeleteAll()
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    if (!Loaded().Values.Empty())
    {
        state.Values.Clear();
        state.Dirty = true;
    }
}

bool StoredSettings::Save()
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    // Brings the state to the current folder first. If the folder has just changed, pending
    // changes go to the old one here, and the check below then finds nothing left to write.
    Loaded();
    if (!state.Dirty)
    {
        return true;
    }
    return WriteTo(state, state.Folder);
}

void StoredSettings::Unload()
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Values.Clear();
    state.ReportedKeys.clear();
    state.Dirty = false;
    // With Loaded false, the next access skips the write to the old folder and goes straight to
    // reading.
    state.Loaded = false;
    state.Folder.clear();
}

// Works from the current folder alone, without the lock or the state, so it can name a file that
// has not been read yet.
std::string StoredSettings::FilePath()
{
    return FileIn(Platform::PersistentDataPath());
}

} // namespace orbis
