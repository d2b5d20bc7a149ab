/*
 * Turns two environment variables into a rename hook that numbers the save file's renames, prints
 * them when tracing, and ends the process at the chosen number. Renames made before the hook is
 * installed are not counted.
 */
#include "game/app/SaveKillSwitch.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "game/player/PlayerSaveFile.h"

namespace vorta
{

void SaveKillSwitch::InstallFromEnvironment(const std::string& savePath)
{
    const char* killText = std::getenv(KILL_VARIABLE);
    const char* traceText = std::getenv(TRACE_VARIABLE);
    const bool trace = traceText != nullptr && std::strcmp(traceText, "1") == 0;
    long long killAt = 0;
    if (killText != nullptr)
    {
        const char* end = killText + std::strlen(killText);
        const auto [last, error] = std::from_chars(killText, end, killAt);
        // The whole text must be a number: "3x" stops before the end, and "", "0", "-2" and
        // overflowing values fail too. Zero then means no stop, while tracing still works.
        if (error != std::errc() || last != end || killAt <= 0)
        {
            orbis::Log::Error(std::string(KILL_VARIABLE) + " is \"" + killText +
                              "\", not a positive count; the game is not stopped");
            killAt = 0;
        }
    }
    if (killAt == 0 && !trace)
    {
        return;
    }
    const std::string next = savePath + PlayerSaveFile::NEXT_SUFFIX;
    const std::string backup = savePath + PlayerSaveFile::BACKUP_SUFFIX;
    long long count = 0;
    // The hook outlives this call, so it captures copies; mutable lets its own count advance
    // between renames.
    orbis::FileSystem::SetRenameHook(
        [savePath, next, backup, killAt, trace, count](const std::string& from, const std::string& to) mutable
        {
            if (to != savePath && to != next && to != backup)
            {
                return;
            }
            ++count;
            if (trace)
            {
                std::fprintf(stderr, "Save rename %lld: %s -> %s\n", count, from.c_str(), to.c_str());
            }
            if (count == killAt)
            {
                // With N = 3, two renames complete and the third never happens. _exit skips exit
                // handlers and buffer flushing.
                std::fprintf(stderr, "Save rename %lld: the game is stopped here\n", count);
                ::_exit(KILL_STATUS);
            }
        });
}

} // namespace vorta
