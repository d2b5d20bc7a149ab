// The command line of vortamatch, parsed into one record.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorta
{

// One command-line option as --help and the manual page list it.
struct LaunchOptionInfo
{
    // "--data-dir"; Short is its one-letter form ("-h") or empty.
    std::string_view Name;
    std::string_view Short;
    // What the value is called ("DIR"); empty when the option takes none.
    std::string_view Value;
    // What it does, as one unwrapped text.
    std::string_view Help;
};

// What the player or a tool asked for on the command line.
struct LaunchOptions
{
    bool Help = false;
    // Folder of the player's data; empty: the platform's default (or VORTA_DATA_DIR).
    std::string DataDir;
    // Seed of the game's random source; none: a random seed.
    std::optional<std::uint32_t> Seed;
    // No window; frames still run in real time.
    bool Headless = false;
    // A virtual clock with a fixed frame time, as fast as the machine allows.
    bool Fast = false;
    // Frames run without drawing or presenting (a screenshot still draws the frame it saves).
    bool NoDraw = false;
    // Quit normally after this many frames (0: run until quit).
    long long Frames = 0;
    // Developer tools.
    bool Dev = false;
    // The game plays itself; with AutoplayLevels > 0 it quits normally once that many levels are won.
    bool Autoplay = false;
    int AutoplayLevels = 0;
    // With AutoplayChapters > 0 it quits normally once the story reaches that chapter + 1 (or its end).
    int AutoplayChapters = 0;
    // The autoplay logs its taps instead of making them.
    bool AutoplaySuggest = false;
    // Save the frame after ScreenshotAfter seconds of game time to this file, then quit.
    std::string Screenshot;
    double ScreenshotAfter = 0.0;
    // A level file to play on the match scene (the level author's tool); empty: the normal game.
    std::string PlayLevel;
    // Check every shipped level and challenge board, print the findings and exit (non-zero on a problem).
    bool CheckLevels = false;
    // Check the story tables, print the findings and exit (non-zero on a problem).
    bool CheckStory = false;
    // Show the engine's test card (the gallery scene) instead of the game.
    bool Gallery = false;
    // Which gallery page: 1 the engine's test card, 2 the game's UI building blocks.
    int GalleryPage = 1;
    // Size of the window (or the headless screen) in window points; 0 x 0: the default portrait window.
    int WindowWidth = 0;
    int WindowHeight = 0;
    // Problems met while parsing; the program prints them and exits with status 2.
    std::vector<std::string> Errors;

    // Parses argv (argv[0] is skipped). Only the options of Table are known.
    static LaunchOptions Parse(int argc, const char* const* argv);
    // Every option, in the order --help lists them: the one list --help and the manual page are made from.
    static std::span<const LaunchOptionInfo> Table();
    // The text --help prints.
    static std::string Usage();
};

} // namespace vorta
