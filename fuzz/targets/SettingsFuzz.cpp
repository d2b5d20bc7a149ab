// The stored settings: the bytes as "settings.json", read, asked for the game's keys, changed and saved.
#include "engine/platform/StoredSettings.h"
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzTargets.h"

namespace vorta::fuzz
{

int FuzzSettings(const uint8_t* data, size_t size)
{
    FuzzEnvironment& environment = FuzzEnvironment::Get();
    // Settings are held in memory between calls, so what an earlier input loaded is dropped before
    // the new file is written and read.
    orbis::StoredSettings::Unload();
    environment.ClearDataFolder();
    environment.WriteInput(orbis::StoredSettings::FILE_NAME, data, size);
    for (const char* key : {"language", "music", "sound", "vibrate", "a", ""})
    {
        orbis::StoredSettings::HasKey(key);
        orbis::StoredSettings::GetInt(key, 1);
        orbis::StoredSettings::GetFloat(key, 1.0f);
        orbis::StoredSettings::GetString(key, "x");
    }
    orbis::StoredSettings::SetInt("music", 0);
    orbis::StoredSettings::Save();
    // Unloading after the save makes the next GetInt read back the file just written, not the
    // values in memory; the last Unload leaves nothing for the next input.
    orbis::StoredSettings::Unload();
    orbis::StoredSettings::GetInt("music");
    orbis::StoredSettings::Unload();
    return 0;
}

} // namespace vorta::fuzz
