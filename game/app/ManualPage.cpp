/*
 * Assembles the page as one roff string, section by section, with the options section generated by
 * walking the launch option table. Table texts and descriptions go in raw and are escaped on the
 * way by Bold, Italic and Entry, while the literal request lines are already roff. Nothing is kept
 * between calls.
 */
#include "game/app/ManualPage.h"

#include "engine/assets/Bundles.h"
#include "engine/platform/Platform.h"
#include "game/app/LaunchOptions.h"

namespace vorta
{

namespace
{
// Where the Debian package puts the game's data.
constexpr const char* PACKAGE_DATA_FOLDER = "/usr/share/games/vortamatch/";

// The closing \fR returns to the roman font, so the style ends with the text: "--data-dir" becomes
// \fB\-\-data\-dir\fR.
std::string Bold(std::string_view text) { return "\\fB" + ManualPage::Escape(text) + "\\fR"; }
std::string Italic(std::string_view text) { return "\\fI" + ManualPage::Escape(text) + "\\fR"; }

// A tagged paragraph: the tag on its own line, then the text.
std::string Entry(const std::string& tag, std::string_view text)
{
    // The tag must arrive as finished roff, because escaping it here would turn its \fB into
    // printed text. The final newline lets the next request start a line.
    return ".TP\n" + tag + "\n" + ManualPage::Escape(text) + "\n";
}
} // namespace

std::string ManualPage::Escape(std::string_view text)
{
    std::string out;
    bool lineStart = true;
    for (char c : text)
    {
        // Roff reads a dot or apostrophe that opens a line as a request. The zero-width \& in
        // front makes it ordinary text, so "a\n.b" keeps its second line.
        if (lineStart && (c == '.' || c == '\''))
        {
            out += "\\&";
        }
        if (c == '\\')
        {
            out += "\\e";
        }
        else if (c == '-')
        {
            // A plain hyphen may be typeset as a typographic one; \- keeps option names copyable
            // as typed.
            out += "\\-";
        }
        else
        {
            out += c;
        }
        lineStart = c == '\n';
    }
    return out;
}

std::string ManualPage::Text(std::string_view version)
{
    // Section 6 is the games section. The empty third argument is the date, so the page's text
    // does not change from day to day.
    std::string page = ".TH VORTAMATCH 6 \"\" \"vortaMatch " + Escape(version) + "\" \"Games\"\n";
    page += ".SH NAME\nvortamatch \\- a tile-matching puzzle with a story around it\n";
    page += ".SH SYNOPSIS\n.B vortamatch\n[\\fIoptions\\fR]\n";
    page += ".SH DESCRIPTION\n" +
            Escape("vortaMatch lays picture tiles out on a board in stacked layers. Tap a tile that no higher "
                   "tile covers and it flies into a holder of seven slots; three equal pictures clear. Empty the "
                   "board to win; seven tiles that cannot clear lose. Hint, undo and shuffle boosters, a revive, "
                   "120 main levels and a daily challenge; between the levels, chapters of a story with quests, "
                   "dialogue scenes and a character to dress.") +
            "\n";
    page += ".SH OPTIONS\n";
    for (const LaunchOptionInfo& option : LaunchOptions::Table())
    {
        // With Short "-h" and Name "--help" the tag reads "-h, --help", both bold; without a short
        // form the comma goes too.
        std::string tag = option.Short.empty() ? "" : Bold(option.Short) + ", ";
        tag += Bold(option.Name);
        if (!option.Value.empty())
        {
            tag += " " + Italic(option.Value);
        }
        page += Entry(tag, option.Help);
    }
    page += ".SH ENVIRONMENT\n";
    page += Entry(Bold(orbis::Platform::DATA_DIR_VARIABLE),
                  "the folder of the player's data, when --data-dir names none");
    page += Entry(Bold(orbis::Platform::ASSETS_DIR_VARIABLE),
                  "the shipped-data folder (levels, tables, texts, scenes) to read instead of the one installed "
                  "with the game");
    page += Entry(Bold(orbis::Bundles::ROOT_VARIABLE),
                  "the folder of the built asset bundles and sound clips to read instead of the installed one");
    page += ".SH FILES\n";
    page += Entry(Italic("~/.local/share/Orbis/vortaMatch/"),
                  "the player's data: the save file ps and its backup, the stored settings, the unsent analytics "
                  "events (cacheLog) and the log folder OrbisLogs");
    page += Entry(Italic(PACKAGE_DATA_FOLDER),
                  "the game's data as the Debian package installs it; an install under another prefix keeps it "
                  "in share/games/vortamatch there");
    return page;
}

} // namespace vorta
