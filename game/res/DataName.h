// The guard for names that come from data (bundle, asset, clip names): they must stay inside their folder.
#pragma once

#include <string_view>

namespace vorta
{

// A name from a table or a scene file is used to form a file path; one that holds a path separator or
// ".." could reach outside the data folders and is refused.
class DataName final
{
public:
    // True for a non-empty name without "/", "\" or "..".
    static bool IsSafe(std::string_view name);
    // IsSafe, logging the error "Refused <what> name '<name>': ..." when it is not.
    static bool Check(std::string_view name, std::string_view what);
};

} // namespace vorta
