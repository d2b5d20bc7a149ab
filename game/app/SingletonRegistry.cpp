/*
 * Builds the names and the closing warning used by the singleton bases, and keeps one
 * mutex-guarded list of reset callbacks. Singleton types append to the list, and the test reset
 * runs through it.
 */
#include "game/app/SingletonRegistry.h"

#include <vector>

#include "engine/platform/Application.h"
#include "game/app/BaseUtilities.h"

namespace vorta
{

namespace
{
std::mutex& RegistryMutex()
{
    // Built on first call, so registering also works while other source files still initialise
    // their statics.
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& Resets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

std::string SingletonRegistry::ReadableTypeName(const std::type_info& type)
{
    const std::string cpp = BaseUtilities::DemangledTypeName(type);
    std::string name;
    name.reserve(cpp.size());
    for (std::size_t i = 0; i < cpp.size(); ++i)
    {
        // Both colons are consumed for one dot: "a::b" gives "a.b", while a lone colon is copied.
        if (cpp[i] == ':' && i + 1 < cpp.size() && cpp[i + 1] == ':')
        {
            name.push_back('.');
            ++i;
        }
        else
        {
            name.push_back(cpp[i]);
        }
    }
    return name;
}

std::string SingletonRegistry::ClosedWarning(const std::string& typeName)
{
    return "[Singleton] Instance '" + typeName + "' already destroyed. Returning null.";
}

void SingletonRegistry::RegisterReset(std::function<void()> reset)
{
    std::lock_guard lock(RegistryMutex());
    Resets().push_back(std::move(reset));
}

bool SingletonRegistry::IsApplicationQuitting() { return orbis::Application::IsQuitting(); }

void SingletonRegistry::ResetAllForTests()
{
    std::vector<std::function<void()>> resets;
    {
        std::lock_guard lock(RegistryMutex());
        // The resets run on a copy outside the lock; one that registered a type would otherwise
        // block on this non-recursive mutex.
        resets = Resets();
    }
    for (auto& reset : resets)
    {
        reset();
    }
}

} // namespace vorta
