/*
 * Turns the command line into a LaunchOptions value and prints the help text, both driven by one
 * constant table of options. Parse looks each argument up in the table, then lets a chain of
 * branches set the matching field, taking values from the next argument where needed. Bad input
 * never stops the loop: each problem adds a message to Errors, so one run can report several, and
 * the caller has to look there before it uses the result. Usage walks the same table and wraps
 * each help text into a column.
 */
#include "game/app/LaunchOptions.h"

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace vorta
{

namespace
{
// The smallest window side --window-size accepts, in points.
constexpr int MIN_WINDOW_SIDE = 64;
// --help's layout: the option column's indent and width, and the width its help text is wrapped to.
constexpr std::size_t USAGE_INDENT = 2;
// Counted after the indent, so help text starts at column 22 and has 100 - 22 = 78 characters per
// line. USAGE_LINE_WIDTH must stay above that sum, because the subtraction in Usage is unsigned
// and would wrap round to a huge width.
constexpr std::size_t USAGE_OPTION_WIDTH = 20;
constexpr std::size_t USAGE_LINE_WIDTH = 100;

// Each row holds the long name, the short name, the value's placeholder and the help, and the row
// order is the order of --help. A new option needs both a row here and a branch in Parse: without
// the row it is rejected as unknown, without the branch it is reported as listed but not handled.
constexpr LaunchOptionInfo OPTIONS[] = {
    {"--help", "-h", "", "list the options and quit"},
    {"--data-dir", "", "DIR",
     "keep the player's data in DIR (default ~/.local/share/Orbis/vortaMatch, or VORTA_DATA_DIR); an empty name "
     "or a folder that cannot be written stops the game at start"},
    {"--seed", "", "N", "seed the game's random source (repeatable runs)"},
    {"--headless", "", "", "no window; frames still run in real time at the normal rate"},
    {"--window-size", "", "WxH",
     "open the window (or the headless screen) W x H points large; a square or landscape window shows the "
     "portrait game centred"},
    {"--fast", "", "", "virtual clock: fixed frame time, as fast as the machine allows"},
    {"--no-draw", "", "", "frames run without drawing or presenting (a screenshot still draws its frame)"},
    {"--frames", "", "N", "quit normally after N frames"},
    {"--dev", "", "", "developer tools: the cheat panel (three fingers on the screen, or the back-quote key)"},
    {"--autoplay", "", "",
     "the game plays itself as a player would: levels, and the story's quests once the coins pay for them"},
    {"--autoplay-levels", "", "N", "autoplay until N levels are won, then quit normally"},
    {"--autoplay-chapters", "", "N",
     "autoplay the story (levels for coins, quests, talks, ornaments) until it reaches chapter N + 1 or its end, "
     "then quit normally"},
    {"--autoplay-suggest", "", "", "the autoplay only logs where it would tap (for scripted real-window runs)"},
    {"--gallery", "", "", "show the engine's test card (every engine feature in one scene)"},
    {"--gallery-page", "", "N", "the gallery's page N: 1 the engine's test card, 2 the game's UI kit, 3 the skeletons"},
    {"--check-levels", "", "",
     "check every shipped level and challenge board, prove each solvable, and exit with status 1 when any has a "
     "problem"},
    {"--check-story", "", "",
     "check the story tables (chapters, quests, actions, talks, their texts and images) and exit with status 1 "
     "when any has a problem"},
    {"--play-level", "", "FILE",
     "play the level file FILE on the match scene with the mouse; the result is logged; a file the game refuses "
     "ends the run with status 1"},
    {"--screenshot", "", "FILE", "save a frame to FILE (PNG) and quit"},
    {"--after", "", "SECONDS", "when to take the screenshot, in seconds of game time (default 0)"},
};

const LaunchOptionInfo* FindOption(std::string_view arg)
{
    for (const LaunchOptionInfo& option : OPTIONS)
    {
        // The check for an empty Short matters: without it an empty argument would match the first
        // row that has no short name.
        if (arg == option.Name || (!option.Short.empty() && arg == option.Short))
        {
            return &option;
        }
    }
    return nullptr;
}

// text broken at spaces into lines of at most width characters (a longer word keeps a line of its own).
std::vector<std::string> Wrap(std::string_view text, std::size_t width)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        const std::string_view word = text.substr(start, end - start);
        // The 1 is the space that would join the word to the line. With width 10, "save a" (6)
        // plus "frame" (5) makes 12, so "frame" starts a new line.
        if (!line.empty() && line.size() + 1 + word.size() > width)
        {
            lines.push_back(line);
            line.clear();
        }
        // Two spaces in a row give an empty word, which is skipped, so runs of spaces shrink to
        // one.
        if (!word.empty())
        {
            line += line.empty() ? std::string(word) : " " + std::string(word);
        }
        // Steps over the space; after the last word this lands past the end of the text and stops
        // the loop.
        start = end + 1;
    }
    // The last line is still pending here. Empty text gives no lines at all.
    if (!line.empty())
    {
        lines.push_back(line);
    }
    return lines;
}

// Succeeds only if the whole text is a number, so "12a" fails. The number is stored before the
// check for leftover characters, so out may have changed even when the result is false.
template <class T>
bool ParseNumber(std::string_view text, T& out)
{
    if constexpr (std::is_floating_point_v<T>)
    {
        // std::stod throws on text that is no number or is out of range; both count as a plain
        // failure here.
        try
        {
            std::size_t used = 0;
            out = static_cast<T>(std::stod(std::string(text), &used));
            return used == text.size();
        }
        catch (const std::exception&)
        {
            return false;
        }
    }
    else
    {
        // std::from_chars takes no leading space or plus sign, and no minus for an unsigned type,
        // so "-1" is refused as a seed. A number too large for T comes back as an error.
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    }
}
} // namespace

LaunchOptions LaunchOptions::Parse(int argc, const char* const* argv)
{
    LaunchOptions o;
    for (int i = 1; i < argc; ++i)
    {
        std::string_view arg = argv[i];
        // Options with a value take it from the next argument.
        auto value = [&](std::string& out) {
            // Advancing i here keeps the main loop from reading the value as an option. The next
            // argument is taken whatever it looks like: "--data-dir --fast" names a folder
            // "--fast".
            if (i + 1 >= argc)
            {
                o.Errors.push_back(std::string(arg) + " needs a value");
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        // An unknown option does not consume a value, so in "--foo 3" the "3" is reported as
        // unknown too.
        if (FindOption(arg) == nullptr)
        {
            o.Errors.push_back("unknown option '" + std::string(arg) + "' (see --help)");
        }
        else if (arg == "--help" || arg == "-h")
        {
            o.Help = true;
        }
        else if (arg == "--data-dir")
        {
            // An empty name would quietly mean the default folder, and with it the real player's save.
            if (value(o.DataDir) && o.DataDir.empty())
            {
                o.Errors.push_back("--data-dir needs a folder, not an empty name");
            }
        }
        else if (arg == "--seed")
        {
            // Parsed into a local so that Seed stays unset after a bad number.
            std::uint32_t seed = 0;
            if (value(v))
            {
                if (ParseNumber(v, seed))
                    o.Seed = seed;
                else
                    o.Errors.push_back("--seed needs a whole number from 0 to 4294967295, not '" + v + "'");
            }
        }
        else if (arg == "--headless")
        {
            o.Headless = true;
        }
        else if (arg == "--fast")
        {
            o.Fast = true;
        }
        else if (arg == "--no-draw")
        {
            o.NoDraw = true;
        }
        else if (arg == "--frames")
        {
            // A missing value has already been reported by the helper, and the short circuit
            // avoids a second message.
            if (value(v) && (!ParseNumber(v, o.Frames) || o.Frames < 0))
            {
                o.Errors.push_back("--frames needs a whole number of frames, not '" + v + "'");
            }
        }
        else if (arg == "--check-levels")
        {
            o.CheckLevels = true;
        }
        else if (arg == "--check-story")
        {
            o.CheckStory = true;
        }
        else if (arg == "--play-level")
        {
            value(o.PlayLevel);
        }
        else if (arg == "--gallery")
        {
            o.Gallery = true;
        }
        else if (arg == "--gallery-page")
        {
            if (value(v) && (!ParseNumber(v, o.GalleryPage) || o.GalleryPage < 1 || o.GalleryPage > 3))
            {
                o.Errors.push_back("--gallery-page needs 1 (the engine's test card), 2 (the game's UI kit) or 3 (the skeletons), not '" + v + "'");
            }
            o.Gallery = true;
        }
        else if (arg == "--dev")
        {
            o.Dev = true;
        }
        else if (arg == "--autoplay")
        {
            o.Autoplay = true;
        }
        else if (arg == "--autoplay-suggest")
        {
            // Autoplay is set as well because GameBoot starts the autoplay on that flag alone.
            o.Autoplay = true;
            o.AutoplaySuggest = true;
        }
        else if (arg == "--autoplay-levels")
        {
            if (value(v) && (!ParseNumber(v, o.AutoplayLevels) || o.AutoplayLevels < 1))
            {
                o.Errors.push_back("--autoplay-levels needs a whole number of levels from 1, not '" + v + "'");
            }
            o.Autoplay = true;
        }
        else if (arg == "--autoplay-chapters")
        {
            if (value(v) && (!ParseNumber(v, o.AutoplayChapters) || o.AutoplayChapters < 1))
            {
                o.Errors.push_back("--autoplay-chapters needs a whole number of chapters from 1, not '" + v + "'");
            }
            o.Autoplay = true;
        }
        else if (arg == "--screenshot")
        {
            value(o.Screenshot);
        }
        else if (arg == "--after")
        {
            if (value(v) && (!ParseNumber(v, o.ScreenshotAfter) || o.ScreenshotAfter < 0))
            {
                o.Errors.push_back("--after needs a number of seconds, not '" + v + "'");
            }
        }
        else if (arg == "--window-size")
        {
            if (value(v))
            {
                const std::size_t x = v.find('x');
                int width = 0;
                int height = 0;
                const std::string_view text(v);
                // "800x600" splits into 800 and 600, while "800x600x2" fails on "600x2". The npos
                // test must come first: without an 'x', x + 1 wraps to 0 and "800" would pass as
                // 800 by 800.
                if (x == std::string::npos || !ParseNumber(text.substr(0, x), width) ||
                    !ParseNumber(text.substr(x + 1), height) || width < MIN_WINDOW_SIDE || height < MIN_WINDOW_SIDE)
                {
                    o.Errors.push_back("--window-size needs WIDTHxHEIGHT in points, each at least " +
                                       std::to_string(MIN_WINDOW_SIDE) + ", not '" + v + "'");
                }
                else
                {
                    // Both sides are stored together, only after both have passed.
                    o.WindowWidth = width;
                    o.WindowHeight = height;
                }
            }
        }
        else
        {
            o.Errors.push_back("the option '" + std::string(arg) + "' is listed but not handled");
        }
    }
    return o;
}

// The span points at a constant with static lifetime, so callers may keep it.
std::span<const LaunchOptionInfo> LaunchOptions::Table() { return OPTIONS; }

std::string LaunchOptions::Usage()
{
    std::string text = "usage: vortamatch [options]\n\n";
    const std::string helpIndent(USAGE_INDENT + USAGE_OPTION_WIDTH, ' ');
    for (const LaunchOptionInfo& option : OPTIONS)
    {
        std::string head = std::string(USAGE_INDENT, ' ');
        if (!option.Short.empty())
        {
            head += std::string(option.Short) + ", ";
        }
        head += std::string(option.Name);
        if (!option.Value.empty())
        {
            head += " " + std::string(option.Value);
        }
        // Every row needs help text: the line break is added per wrapped line, so an empty help
        // would run into the next option.
        const std::vector<std::string> lines = Wrap(option.Help, USAGE_LINE_WIDTH - helpIndent.size());
        // An option too long for its column puts its help on the lines below.
        const bool fits = head.size() < helpIndent.size();
        // "  --autoplay-levels N" is 21 characters and gets one space of padding; "
        // --autoplay-chapters N" is 23, so its help starts on the next line.
        text += fits ? head + std::string(helpIndent.size() - head.size(), ' ') : head + "\n" + helpIndent;
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            text += (i == 0 ? "" : helpIndent) + lines[i] + "\n";
        }
    }
    return text;
}

} // namespace vorta
