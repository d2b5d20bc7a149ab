// Built-in text resources (levels, config tables, localisation) loaded by path without extension.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orbis
{

// Text resources under "<shipped-data>/Resources". LoadText("LevelInfo/12") reads LevelInfo/12.txt, else
// LevelInfo/12.json, else a file named exactly LevelInfo/12. Search roots pushed by PushRoot are searched
// first (the most recently pushed first), and in-memory overrides before any file. Names that could leave
// the resource folders (absolute, with "..", a backslash or a NUL) are refused with an error in the log.
// Safe to call from any thread.
class Resources final
{
public:
    // The text of a resource; none when it does not exist (not logged) or the name is refused (logged).
    static std::optional<std::string> LoadText(std::string_view name);
    // True when LoadText would find the resource.
    static bool Exists(std::string_view name);
    // True when the name is acceptable as a resource name (does not log).
    static bool IsValidName(std::string_view name);

    // Searches the folder before the others until it is popped (tests, mods of the shipped data).
    static void PushRoot(std::string folder);
    // Drops the most recently pushed folder.
    static void PopRoot();
    // Drops all pushed folders.
    static void ClearRoots();

    // Serves the text for the name instead of any file, until cleared.
    static void SetOverride(std::string_view name, std::string text);
    static void RemoveOverride(std::string_view name);
    static void ClearOverrides();

    // The shipped folder of built-in resources: <shipped-data>/Resources.
    static std::string DefaultRoot();
};

} // namespace orbis
