/*
 * Decides whether a name taken from data may become part of a file path, and logs each refusal
 * made through Check.
 */
#include "game/res/DataName.h"

#include <string>

#include "engine/log/Log.h"

namespace vorta
{

bool DataName::IsSafe(std::string_view name)
{
    // ".." is refused anywhere, so "a..b" fails while "ui.close.wav" passes. A null character is
    // refused because C-style path calls would stop reading there.
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool DataName::Check(std::string_view name, std::string_view what)
{
    if (IsSafe(name))
    {
        return true;
    }
    orbis::Log::Error("Refused " + std::string(what) + " name '" + std::string(name) +
                      "': a name from data must be non-empty and hold no path separator or \"..\"");
    return false;
}

} // namespace vorta
