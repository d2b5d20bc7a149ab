// The save file on disk: whole-file atomic writes, the previous good version kept as a backup, and unreadable
// files moved aside instead of overwritten.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/json/JsonReadReport.h"
#include "game/player/PlayerData.h"

namespace vorta
{

// One save file and its backup "<file>.bak". Every write puts the whole new save on disk first (atomically, as
// "<file>.next"), then turns the current good file into the backup and renames the new one into place, so
// after a crash at any moment the folder holds a complete save: the new one, or the previous one as the file
// or as the backup. A file that cannot be read (not JSON, not an object, or without the player's identity
// UserID) is renamed to "<file>.corrupt-<yyyyMMddTHHmmssZ>" and never rotated into the backup. A file that
// reads but holds values of the wrong kind or out of their range is repaired as it is loaded: the original is
// first copied to "<file>.repaired-<yyyyMMddTHHmmssZ>", and it never becomes the backup either.
class PlayerSaveFile final
{
public:
    static constexpr const char* BACKUP_SUFFIX = ".bak";
    static constexpr const char* CORRUPT_SUFFIX = ".corrupt-";
    static constexpr const char* REPAIRED_SUFFIX = ".repaired-";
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
    // Takes a complete next version first (the newest save), then tries the file, then the backup;
    // unreadable ones are kept aside and logged.
    LoadSource Load(PlayerData& record);
    // True when the last Load had to keep a file aside as unreadable.
    bool KeptFileAside() const { return m_KeptAside; }
    // True when the last Load repaired the record it loaded (the original is kept as a ".repaired-" copy).
    bool RepairedOnLoad() const { return m_Repaired; }

    // A repair of the story and dress-up content run on every record read (after the range repair), with the
    // file's path for its log lines; it returns the number of values it changed, and any change keeps the
    // original aside like the range repair. None by default.
    using ContentRepair = std::function<int(PlayerData& record, const std::string& path)>;
    void SetContentRepair(ContentRepair repair) { m_ContentRepair = std::move(repair); }

    // Writes the whole record. False when the write failed (logged); a complete save is still on disk.
    bool Write(const PlayerData& record);
    // Writes already serialised record text.
    bool WriteText(std::string_view text);

    // Reads a record from JSON text; false (with the reason) for text that is not a JSON object holding the
    // player's identity. Values that did not fit are listed in the report.
    static bool TryRead(std::string_view text, PlayerData& record, std::string& reason,
                        orbis::JsonReadReport& report);
    // The same, for callers that only need the record.
    static bool TryRead(std::string_view text, PlayerData& record, std::string& reason);

    // Brings the values no player can have into their range (lives 0..5, coins and gems 0..the most a player
    // can hold, exactly three currency amounts, the level index 0..the number of levels, item counts not
    // below 0), with a log line naming the file, the member and the value for each. The number changed.
    static int BringIntoRange(PlayerData& record, const std::string& path);

private:
    // Renames an unreadable file aside; the new name, or empty when it could not be moved.
    std::string MoveAside(const std::string& path) const;
    // Copies the original text of a file that is being repaired aside (once: not again while an identical
    // copy exists); the copy's name, or empty when it could not be written.
    static std::string KeepRepairedCopy(const std::string& path, std::string_view text);
    // A complete next version left by a write that was stopped before its last rename becomes the file (the
    // file it replaces becomes the backup); an unreadable one is kept aside.
    void TakeFinishedNext();
    // Reads the file at path into record; false when it is missing or unreadable (then kept aside).
    bool LoadFrom(const std::string& path, PlayerData& record, bool& existed);

    std::string m_Path;
    // The file on disk is one this game wrote or read successfully (or there is none), so it may become the
    // backup. False while an unreadable file could not be moved aside.
    bool m_FileIsGood = true;
    bool m_KeptAside = false;
    bool m_Repaired = false;
    ContentRepair m_ContentRepair;
};

} // namespace vorta
