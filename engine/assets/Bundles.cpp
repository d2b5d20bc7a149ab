/*
 * Picks the StreamingAssets folder from a path set at run time, the environment or the build, in
 * that order, with a mutex guarding the stored path.
 */
#include "engine/assets/Bundles.h"

#include <cstdlib>
#include <mutex>

#ifndef ORBIS_BUILT_STREAMING_ASSETS
// Used when the build defines no path; being relative, it depends on the working directory.
#define ORBIS_BUILT_STREAMING_ASSETS "StreamingAssets"
#endif

namespace orbis
{

namespace
{
struct RootState
{
    std::mutex Mutex;
    std::string Root;
};

RootState& State()
{
    static RootState state;
    return state;
}

std::string WithoutTrailingSlash(std::string path)
{
    // Stops at one character so that "/" survives; "/data//" becomes "/data".
    while (path.size() > 1 && path.back() == '/')
    {
        path.pop_back();
    }
    return path;
}
} // namespace

std::string Bundles::Root()
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    if (!state.Root.empty())
    {
        return state.Root;
    }
    const char* fromEnvironment = std::getenv(ROOT_VARIABLE);
    if (fromEnvironment != nullptr && fromEnvironment[0] != '\0')
    {
        return WithoutTrailingSlash(fromEnvironment);
    }
    return BuiltRoot();
}

void Bundles::SetRoot(std::string_view path)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    // An empty path stays empty, which Root reads as no choice made.
    state.Root = WithoutTrailingSlash(std::string(path));
}

std::string Bundles::BuiltRoot() { return WithoutTrailingSlash(ORBIS_BUILT_STREAMING_ASSETS); }

} // namespace orbis
