// The manual page vortamatch(6), written from the same option table as --help.
#pragma once

#include <string>
#include <string_view>

namespace vorta
{

// Builds the roff text of the game's manual page. The options come from LaunchOptions::Table, so the
// page and --help cannot disagree.
class ManualPage final
{
public:
    // The page for this version of the game.
    static std::string Text(std::string_view version);
    // text escaped for roff: backslashes and hyphens, and a line that would start with a control character.
    static std::string Escape(std::string_view text);
};

} // namespace vorta
