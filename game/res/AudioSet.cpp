/*
 * Turns the JSON text of the audio table into lists of effect and music entries with their clips
 * loaded. LoadResource fetches the text and hands it to Parse, which runs the same list reader
 * once for "sounds" and once for "musics". Each item goes through type, numbers and clip in turn,
 * and only an unusable type drops it. Problems are logged with the context string and reading goes
 * on, so one bad entry does not cost the rest of the table.
 */
#include "game/res/AudioSet.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "game/res/DataName.h"

namespace vorta
{

namespace
{
using Json = nlohmann::ordered_json;

// Accepts a name or an integer below count: "CloseUI" and 2 give the same effect. 22, -1, 2.0 and
// the string "2" are all rejected, and out is then left unchanged.
template <class Enum>
bool ReadType(const Json& entry, Enum& out, std::optional<Enum> (*byName)(std::string_view), int count)
{
    auto it = entry.find("audioType");
    if (it == entry.end())
    {
        return false;
    }
    if (it->is_string())
    {
        if (auto value = byName(it->get<std::string>()))
        {
            out = *value;
            return true;
        }
        return false;
    }
    if (it->is_number_integer())
    {
        const int value = it->get<int>();
        if (value >= 0 && value < count)
        {
            out = static_cast<Enum>(value);
            return true;
        }
    }
    return false;
}

// A value of the wrong type counts as missing and is not logged: "volume": "0.8" in quotes gives
// the fallback. Numbers are passed on without limiting their range.
float ReadFloat(const Json& entry, const char* name, float fallback)
{
    auto it = entry.find(name);
    return it != entry.end() && it->is_number() ? it->get<float>() : fallback;
}

std::shared_ptr<orbis::AudioClip> LoadClip(const Json& entry, const std::vector<std::string>& folders,
                                           const std::string& context)
{
    auto it = entry.find("clip");
    if (it == entry.end() || !it->is_string())
    {
        orbis::Log::Error("Audio table " + context + ": an entry has no clip name; it plays nothing");
        return nullptr;
    }
    const std::string name = it->get<std::string>();
    // The check must come before the name is joined to a folder. It logs the refusal itself, so no
    // second message is needed here.
    if (!DataName::Check(name, "audio clip"))
    {
        return nullptr;
    }
    for (const std::string& folder : folders)
    {
        const std::string path = folder + "/" + name;
        if (orbis::FileSystem::Exists(path))
        {
            // The first folder holding the file decides. If loading it yields nothing, later
            // folders are not tried.
            return orbis::AudioClip::Load(path);
        }
    }
    orbis::Log::Error("Audio table " + context + ": the clip '" + name + "' is in none of the audio folders");
    return nullptr;
}

template <class Entry, class Enum>
void ReadList(const Json& root, const char* listName, std::vector<Entry>& out,
              std::optional<Enum> (*byName)(std::string_view), int count, const std::vector<std::string>& folders,
              const std::string& context)
{
    auto list = root.find(listName);
    // A missing list is allowed and passes silently; only a value of another kind is reported.
    if (list == root.end())
    {
        return;
    }
    if (!list->is_array())
    {
        orbis::Log::Error("Audio table " + context + ": '" + listName + "' is not a list; left out");
        return;
    }
    for (const Json& item : *list)
    {
        Entry entry;
        if (!item.is_object() || !ReadType<Enum>(item, entry.audioType, byName, count))
        {
            // The ordered JSON type keeps keys in file order, so the dumped item reads as it does
            // in the table.
            orbis::Log::Error("Audio table " + context + ": an entry of '" + listName + "' (" + item.dump() +
                              ") names no known audioType; left out");
            continue;
        }
        entry.volume = ReadFloat(item, "volume", 1.0f);
        entry.pitch = ReadFloat(item, "pitch", 1.0f);
        // The clip may be null and the entry is still added, so FindSound returns it and players
        // must test the clip where they need one.
        entry.clip = LoadClip(item, folders, context);
        out.push_back(std::move(entry));
    }
}
} // namespace

AudioSet AudioSet::Parse(const std::string& text, const std::vector<std::string>& clipFolders,
                         const std::string& context)
{
    AudioSet set;
    // The false argument turns off parse exceptions; malformed text comes back as a discarded
    // value, which the next test catches along with arrays and plain values.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
    {
        orbis::Log::Error("Audio table " + context + " is not a JSON object; the game plays no sound");
        return set;
    }
    ReadList<CustomAudio, AudioDefine>(root, "sounds", set.sounds, &NameToAudioDefine, AUDIO_DEFINE_COUNT,
                                       clipFolders, context);
    ReadList<CustomMusic, MusicDefine>(root, "musics", set.musics, &NameToMusicDefine, MUSIC_DEFINE_COUNT,
                                       clipFolders, context);
    return set;
}

AudioSet AudioSet::LoadResource(const std::string& resourceName, const std::vector<std::string>& clipFolders)
{
    auto text = orbis::Resources::LoadText(resourceName);
    if (!text)
    {
        orbis::Log::Error("Audio table '" + resourceName + "' not found; the game plays no sound");
        return {};
    }
    return Parse(*text, clipFolders, "'" + resourceName + "'");
}

} // namespace vorta
