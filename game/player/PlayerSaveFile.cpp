#include "game/player/PlayerSaveFile.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/time/DateTime.h"

namespace vorta
{

PlayerSaveFile::PlayerSaveFile(std::string path) : m_Path(std::move(path)) {}

bool PlayerSaveFile::TryRead(std::string_view text, PlayerData& record, std::string& reason)
{
    orbis::JsonTree tree;
    try
    {
        tree = orbis::Json::Parse(text);
    }
    catch (const orbis::JsonError& error)
    {
        reason = std::string(error.what()) + ": " + error.Detail();
        return false;
    }
    if (!tree.is_object())
    {
        reason = "the file holds JSON but not a save record object";
        return false;
    }
    orbis::Json::FromTreeInto(tree, record);
    return true;
}

std::string PlayerSaveFile::MoveAside(const std::string& path) const
{
    const orbis::DateTime now = orbis::DateTime::UtcNow();
    char stamp[32];
    std::snprintf(stamp, sizeof(stamp), "%04d%02d%02dT%02d%02d%02dZ", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    std::string target = path + CORRUPT_SUFFIX + stamp;
    for (int n = 1; orbis::FileSystem::Exists(target); ++n)
    {
        target = path + CORRUPT_SUFFIX + stamp + "-" + std::to_string(n);
    }
    if (!orbis::FileSystem::Rename(path, target))
    {
        return {};
    }
    return target;
}

bool PlayerSaveFile::LoadFrom(const std::string& path, PlayerData& record, bool& existed)
{
    std::optional<std::string> text = orbis::FileSystem::ReadFile(path);
    existed = text.has_value() || orbis::FileSystem::Exists(path);
    if (!text)
    {
        // A file that exists but cannot be read at all is left where it is (the reason is already logged).
        return false;
    }
    std::string reason;
    if (TryRead(*text, record, reason))
    {
        return true;
    }
    m_KeptAside = true;
    const std::string aside = MoveAside(path);
    if (aside.empty())
    {
        orbis::Log::Error("Save file '" + path + "' could not be read (" + reason +
                          ") and could not be moved aside; it is left in place");
    }
    else
    {
        orbis::Log::Error("Save file '" + path + "' could not be read (" + reason + "); kept aside as '" + aside +
                          "'");
    }
    return false;
}

PlayerSaveFile::LoadSource PlayerSaveFile::Load(PlayerData& record)
{
    m_KeptAside = false;
    bool fileExisted = false;
    if (LoadFrom(m_Path, record, fileExisted))
    {
        m_FileIsGood = true;
        return LoadSource::File;
    }
    // Whatever is left at the path now is unreadable; it must never become the backup.
    m_FileIsGood = !orbis::FileSystem::Exists(m_Path);

    const std::string backup = GetBackupPath();
    bool backupExisted = false;
    if (LoadFrom(backup, record, backupExisted))
    {
        orbis::Log::Warning(std::string(fileExisted ? "Save file '" + m_Path + "' is unreadable"
                                                    : "Save file '" + m_Path + "' is missing") +
                            "; loaded the backup '" + backup + "'");
        return LoadSource::Backup;
    }
    if (fileExisted || backupExisted)
    {
        orbis::Log::Error("No readable save file at '" + m_Path + "' nor backup; the game starts a new record");
    }
    return LoadSource::None;
}

bool PlayerSaveFile::Write(const PlayerData& record) { return WriteText(orbis::Json::ToJson(record)); }

bool PlayerSaveFile::WriteText(std::string_view text)
{
    // The new save is complete on disk before anything is replaced; then the current good file becomes the
    // backup and the new one takes its place. Only between the two renames is there no file, and then the
    // backup holds the last complete save.
    const std::string next = GetNextPath();
    if (!orbis::FileSystem::WriteFileAtomic(next, text))
    {
        orbis::Log::Error("Save file '" + m_Path + "' was not written; the last complete save stays on disk");
        return false;
    }
    if (m_FileIsGood && orbis::FileSystem::Exists(m_Path))
    {
        // Dropping the old backup first keeps the moment without a file short: a rename over an existing file
        // also frees the replaced one.
        const std::string backup = GetBackupPath();
        orbis::FileSystem::Remove(backup);
        orbis::FileSystem::Rename(m_Path, backup);
    }
    if (!orbis::FileSystem::Rename(next, m_Path))
    {
        orbis::Log::Error("Save file '" + m_Path + "' was not replaced; the next start loads the backup");
        return false;
    }
    m_FileIsGood = true;
    return true;
}

} // namespace vorta
