// Plain file access for the game's own files, with whole-file atomic replacement for everything it writes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbis
{

// Static helpers over POSIX files. Failures are logged with the path and the system's reason.
class FileSystem final
{
public:
    // The whole content of a file; none when it does not exist (not logged) or cannot be read (logged).
    static std::optional<std::string> ReadFile(const std::string& path);

    // Replaces the file's whole content: writes a temporary file in the same folder, flushes it to disk,
    // renames it over the old file and flushes the folder. Readers see the old or the new content, never
    // a part. False when anything failed (logged; the old file is then untouched and no temporary is left).
    static bool WriteFileAtomic(const std::string& path, std::string_view bytes);

    // True for an existing file or folder.
    static bool Exists(const std::string& path);
    static bool IsDirectory(const std::string& path);
    // Removes a file. False when there was none (not logged) or it could not be removed (logged).
    static bool Remove(const std::string& path);
    // Renames or moves a file, replacing the target. False on failure (logged).
    static bool Rename(const std::string& from, const std::string& to);
    // Creates the folder and its parents. True when the folder exists afterwards (failures logged).
    static bool CreateDirectories(const std::string& path);
    // Names (not paths) of the regular files directly in a folder, sorted; empty for a missing folder.
    static std::vector<std::string> ListFiles(const std::string& folder);
    // Removes the temporary files that writes interrupted by a crash or a kill left in a folder (those of a
    // process that no longer runs); each is logged. The number removed.
    static int RemoveStaleTemporaryFiles(const std::string& folder);
    // A name for keeping a file aside: path + label + the UTC time as yyyyMMddTHHmmssZ ("ps.corrupt-
    // 20261223T100000Z"), with "-1", "-2" ... appended while that name is taken.
    static std::string FreeStampedName(const std::string& path, std::string_view label);
    // The folder part of a path ("." for a bare name).
    static std::string ParentFolder(const std::string& path);

    // Called with the old and the new name just before every rename this class makes (Rename and the last
    // step of WriteFileAtomic): crash tests stop the process at a chosen one. None by default.
    using RenameHook = std::function<void(const std::string& from, const std::string& to)>;
    static void SetRenameHook(RenameHook hook);
};

} // namespace orbis
