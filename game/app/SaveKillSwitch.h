// Crash testing: stops the game at a chosen rename of its save file, the way a phone kills an app.
#pragma once

#include <string>

namespace vorta
{

// Read from the environment at start. VORTA_KILL_AT_SAVE_RENAME=N ends the process (status KILL_STATUS, no
// clean-up, like a kill) just before the Nth rename that writes the save file, its backup or its next
// version; VORTA_TRACE_SAVE_RENAMES=1 prints every such rename with its number to the error stream.
class SaveKillSwitch final
{
public:
    static constexpr const char* KILL_VARIABLE = "VORTA_KILL_AT_SAVE_RENAME";
    static constexpr const char* TRACE_VARIABLE = "VORTA_TRACE_SAVE_RENAMES";
    // The exit status of a process stopped by the switch.
    static constexpr int KILL_STATUS = 86;

    // Installs the file system's rename hook when either variable is set; savePath is the save file.
    static void InstallFromEnvironment(const std::string& savePath);
};

} // namespace vorta
