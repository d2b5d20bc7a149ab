// The save file on disk: whole-file atomic writes, the previous good version kept as a backup, and unreadable
// files moved aside instead of overwritten.
#pragma once

#include <string>
#include <string_view>

#include "game/player/PlayerData.h"

namespace vorta
{

// One save file and its backup "<file>.bak". Every write puts the whole new save on disk first (atomically, as
// "<file>.next"), then turns the current good file into the backup and renames the new one into place, so
// after a crash at any moment the folder holds a complete save: the new one, or the previous one as the file
// or as the backup. A file that cannot be read is renamed to "<file>.corrupt-<yyyyMMddTHHmmssZ>" and never
// rotated into the backup.
class PlayerSaveFile final
{
public:
    static constexpr const char* BACKUP_SUFFIX = ".bak";
    static constexpr const char* CORRUPT_SUFFIX = ".corrupt-";
    // The new save is written whole under this name before it replaces the file.
    static constexpr const char* NEXT_SUFFIX = ".next";

    // Where a load found the record.
    enum class LoadSource
    {
        // Neither the file nor a backup could be read; the record is untouched.
        None,
        File,
        Backup,
    };

    explicit PlayerSaveFile(std::string path);

    // The file, its backup, and the name the next save is written under before it takes the file's place.
    const std::string& GetPath() const { return m_Path; }
    std::string GetBackupPath() const { return m_Path + BACKUP_SUFFIX; }
    std::string GetNextPath() const { return m_Path + NEXT_SUFFIX; }

    // Overlays the saved record onto record (a new record: members missing from the file keep its values).
    // Tries the file, then the backup; unreadable ones are kept aside and logged.
    LoadSource Load(PlayerData& record);
    // True when the last Load had to keep a file aside.
    bool KeptFileAside() const { return m_KeptAside; }

    // Writes the whole record. False when the write failed (logged); a complete save is still on disk.
    bool Write(const PlayerData& record);
    // Writes already serialised record text.
    bool WriteText(std::string_view text);

    // Reads a record from JSON text; false (with the reason) for text that is not a JSON object.
    static bool TryRead(std::string_view text, PlayerData& record, std::string& reason);

private:
    // Renames an unreadable file aside; the new name, or empty when it could not be moved.
    std::string MoveAside(const std::string& path) const;
    // Reads the file at path into record; false when it is missing or unreadable (then kept aside).
    bool LoadFrom(const std::string& path, PlayerData& record, bool& existed);

    std::string m_Path;
    // The file on disk is one this game wrote or read successfully (or there is none), so it may become the
    // backup. False while an unreadable file could not be moved aside.
    bool m_FileIsGood = true;
    bool m_KeptAside = false;
};

} // namespace vorta
