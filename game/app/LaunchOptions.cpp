/*
 * Fills a LaunchOptions record in one left-to-right pass over the arguments and holds the usage
 * text. Each argument is compared with the known option names, and an option with a value pulls
 * the next argument through a small lambda that also moves the loop index. Bad input does not stop
 * the pass: it becomes a sentence in Errors and parsing goes on, so one run can report several
 * mistakes. A caller must look at Errors before using the other fields, because a refused number
 * may already have been written to its field.
 */
#include "game/app/LaunchOptions.h"

#include <charconv>
#include <string_view>

namespace vorta
{

namespace
{
// The smallest window side --window-size accepts, in points.
constexpr int MIN_WINDOW_SIDE = 64;

// Succeeds only when the whole text is one number, so "12x" fails although it starts with digits.
// On failure out may still have changed: "12x" leaves 12 in it.
template <class T>
bool ParseNumber(std::string_view text, T& out)
{
    // The branch is chosen at compile time, so each number type compiles only its own way of
    // parsing.
    if constexpr (std::is_floating_point_v<T>)
    {
        try
        {
            std::size_t used = 0;
            // stod wants a std::string and reports how many characters it consumed. "2.5s" gives
            // 2.5 with used at 3, and the size of 4 makes the next line refuse it.
            out = static_cast<T>(std::stod(std::string(text), &used));
            return used == text.size();
        }
        catch (const std::exception&)
        {
            // stod throws when there is no number at the start or the value does not fit a double;
            // both count as a failed parse.
            return false;
        }
    }
    else
    {
        // from_chars accepts neither leading spaces nor a plus sign, and no minus for an unsigned
        // type. Empty text and a value too large for T come back as an error code.
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    }
}
} // namespace

LaunchOptions LaunchOptions::Parse(int argc, const char* const* argv)
{
    // Every option starts at its default, so a field whose option is absent keeps it.
    LaunchOptions o;
    for (int i = 1; i < argc; ++i)
    {
        std::string_view arg = argv[i];
        // Options with a value take it from the next argument.
        auto value = [&](std::string& out) {
            // An option at the very end has no value: the error is recorded here and out stays
            // untouched, so callers need not report it again.
            if (i + 1 >= argc)
            {
                o.Errors.push_back(std::string(arg) + " needs a value");
                return false;
            }
            // The next argument is taken as it stands, even when it begins with dashes:
            // "--data-dir --fast" names a folder "--fast" and does not set Fast.
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h")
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
            // Parsed into a local first, so a refused value leaves Seed empty rather than half
            // set. 4294967296 is one too large for the type and is refused.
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
            // The value test comes first, so a missing value yields one error and not two. Zero
            // passes and equals the default, no frame limit.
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
            // The result can be ignored because the lambda has already recorded a missing value.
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
            // Asking for a page implies the gallery, so --gallery need not be given as well.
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
            // The suggesting mode is a variant of autoplay and needs both flags.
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
        else if (arg == "--screenshot")
        {
            value(o.Screenshot);
        }
        else if (arg == "--after")
        {
            // ScreenshotAfter is a double, so fractions such as 0.5 are accepted.
            if (value(v) && (!ParseNumber(v, o.ScreenshotAfter) || o.ScreenshotAfter < 0))
            {
                o.Errors.push_back("--after needs a number of seconds, not '" + v + "'");
            }
        }
        else if (arg == "--window-size")
        {
            if (value(v))
            {
                // The text is split at the first x: "800x600" gives x = 3, then "800" and "600".
                // "800x600x2" leaves "600x2" for the height, which is refused.
                const std::size_t x = v.find('x');
                int width = 0;
                int height = 0;
                const std::string_view text(v);
                // The test for a missing x must stay first, since npos + 1 wraps to 0 and the
                // later parts would then read the whole text.
                if (x == std::string::npos || !ParseNumber(text.substr(0, x), width) ||
                    !ParseNumber(text.substr(x + 1), height) || width < MIN_WINDOW_SIDE || height < MIN_WINDOW_SIDE)
                {
                    o.Errors.push_back("--window-size needs WIDTHxHEIGHT in points, each at least " +
                                       std::to_string(MIN_WINDOW_SIDE) + ", not '" + v + "'");
                }
                else
                {
                    // Both sides are stored together once both have passed, so the record never
                    // holds only one of them.
                    o.WindowWidth = width;
                    o.WindowHeight = height;
                }
            }
        }
        else
        {
            // Stray words without dashes end up here too, as no option is positional.
            o.Errors.push_back("unknown option '" + std::string(arg) + "' (see --help)");
        }
    }
    return o;
}

// The text is written by hand apart from Parse, so a new option needs its line here as well.
std::string LaunchOptions::Usage()
{
    return "usage: vortamatch [options]\n"
           "\n"
           "  --help              show this text\n"
           "  --data-dir DIR      keep the player's data in DIR (default ~/.local/share/Orbis/vortaMatch,\n"
           "                      or VORTA_DATA_DIR)\n"
           "  --seed N            seed the game's random source\n"
           "  --headless          no window; frames still run in real time\n"
           "  --window-size WxH   open the window (or the headless screen) W x H points large\n"
           "  --fast              virtual clock: fixed frame time, as fast as the machine allows\n"
           "  --no-draw           frames run without drawing or presenting (a screenshot still draws its frame)\n"
           "  --frames N          quit normally after N frames\n"
           "  --dev               developer tools\n"
           "  --autoplay          the game plays itself (the level button, the boards, the result panels)\n"
           "  --autoplay-levels N autoplay until N levels are won, then quit normally\n"
           "  --autoplay-suggest  the autoplay only logs where it would tap (for scripted real-window runs)\n"
           "  --gallery           show the engine's test card (every engine feature in one scene)\n"
           "  --gallery-page N    the gallery's page N: 1 the engine's test card, 2 the game's UI kit, 3 the skeletons\n"
           "  --check-levels      check every shipped level and challenge board, prove each solvable, and exit\n"
           "                      with status 1 when any has a problem\n"
           "  --check-story       check the story tables (chapters, quests, actions, talks, their texts and images)\n"
           "                      and exit with status 1 when any has a problem\n"
           "  --play-level FILE   play the level file FILE on the match scene with the mouse; the result is logged\n"
           "  --screenshot FILE   save a frame to FILE (PNG) and quit\n"
           "  --after SECONDS     when to take the screenshot, in seconds of game time (default 0)\n";
}

} // namespace vorta
