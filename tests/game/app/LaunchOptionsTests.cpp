/*
 * Checks that the option table, the parser, the help text and the manual page agree with each
 * other. The table tests walk LaunchOptions::Table() and push each entry through ParseArgs or look
 * for its name and help in the generated text, so a new entry is covered without a new test. An
 * entry that takes a value also needs a row in SAMPLE_VALUES, or the first test stops there. Both
 * text tests remember where the previous entry was found, which ties the output to the table's
 * order.
 */
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/app/LaunchOptions.h"
#include "game/app/ManualPage.h"

namespace vorta::apptest
{
namespace
{

// A value each option that takes one accepts.
const std::map<std::string_view, const char*, std::less<>> SAMPLE_VALUES = {
    {"--data-dir", "/tmp/player"}, {"--seed", "7"},           {"--window-size", "576x1280"},
    {"--frames", "300"},           {"--autoplay-levels", "3"}, {"--autoplay-chapters", "2"},
    {"--gallery-page", "2"},       {"--play-level", "40.txt"}, {"--screenshot", "shot.png"},
    {"--after", "1.5"},
};

// Parses args as a command line behind a program name. argv only borrows the characters of args,
// so args has to stay alive and unchanged until Parse returns.
LaunchOptions ParseArgs(const std::vector<std::string>& args)
{
    std::vector<const char*> argv = {"vortamatch"};
    for (const std::string& arg : args)
    {
        argv.push_back(arg.c_str());
    }
    return LaunchOptions::Parse(static_cast<int>(argv.size()), argv.data());
}

// Runs of white space (line breaks and indents of a wrapped text) as single spaces.
std::string Collapsed(std::string_view text)
{
    std::string out;
    for (char c : text)
    {
        const bool space = c == ' ' || c == '\n';
        // A blank is dropped at the start and after another blank: "a\n    b" becomes "a b". A run
        // at the end still leaves one space.
        if (!space || (!out.empty() && out.back() != ' '))
        {
            out += space ? ' ' : c;
        }
    }
    return out;
}

TEST(LaunchOptionsTable, EveryListedOptionIsHandled)
{
    for (const LaunchOptionInfo& option : LaunchOptions::Table())
    {
        std::vector<std::string> args = {std::string(option.Name)};
        if (!option.Value.empty())
        {
            const auto sample = SAMPLE_VALUES.find(option.Name);
            // Ends the test here, because the next line reads through the iterator.
            ASSERT_NE(sample, SAMPLE_VALUES.end()) << option.Name << " takes a value this test has no sample of";
            args.emplace_back(sample->second);
        }
        const LaunchOptions parsed = ParseArgs(args);
        EXPECT_TRUE(parsed.Errors.empty()) << option.Name << ": " << (parsed.Errors.empty() ? "" : parsed.Errors[0]);
        if (!option.Short.empty())
        {
            // Only the name is swapped, so a sample value stays behind it for the short form too.
            args[0] = std::string(option.Short);
            EXPECT_TRUE(ParseArgs(args).Errors.empty()) << option.Short;
        }
    }
    EXPECT_TRUE(ParseArgs({"-h"}).Help);
}

TEST(LaunchOptionsTable, AnOptionOutsideTheTableIsRefused)
{
    // "--data-dir=x" is refused although --data-dir is known: a value has to be an argument of its
    // own.
    for (const char* arg : {"--fullscreen", "--data-dir=x", "-x", "help"})
    {
        const LaunchOptions parsed = ParseArgs({arg});
        ASSERT_EQ(parsed.Errors.size(), 1u) << arg;
        EXPECT_EQ(parsed.Errors[0], "unknown option '" + std::string(arg) + "' (see --help)");
    }
}

TEST(LaunchOptionsTable, HelpListsEveryOptionWithItsWholeTextInLinesThatFit)
{
    const std::string usage = LaunchOptions::Usage();
    const std::string flat = Collapsed(usage);
    std::size_t previous = 0;
    for (const LaunchOptionInfo& option : LaunchOptions::Table())
    {
        std::string head = std::string(option.Name) + (option.Value.empty() ? "" : " " + std::string(option.Value));
        // The spaces on both sides keep a name from being found inside a longer one that begins or
        // ends with it.
        const std::size_t at = flat.find(" " + head + " ");
        ASSERT_NE(at, std::string::npos) << head;
        EXPECT_GE(at, previous) << head << " is out of the table's order";
        previous = at;
        EXPECT_NE(flat.find(head + " " + std::string(option.Help)), std::string::npos)
            << "the help of " << option.Name << " is not whole under it";
    }
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);)
    {
        EXPECT_LE(line.size(), 100u) << line;
    }
}

TEST(ManualPage, ListsEveryOptionOfTheTableAsATaggedParagraph)
{
    const std::string page = ManualPage::Text("1.2");
    // rfind from position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(page.rfind(".TH VORTAMATCH 6 \"\" \"vortaMatch 1.2\" \"Games\"\n", 0), 0u);
    std::size_t previous = page.find(".SH OPTIONS\n");
    ASSERT_NE(previous, std::string::npos);
    for (const LaunchOptionInfo& option : LaunchOptions::Table())
    {
        std::string tag = "\\fB" + ManualPage::Escape(option.Name) + "\\fR";
        if (!option.Value.empty())
        {
            tag += " \\fI" + ManualPage::Escape(option.Value) + "\\fR";
        }
        // The search begins at the long name, not at the line start, so an entry with a short form
        // before it, as in "-h, --help", matches as well.
        const std::string entry = tag + "\n" + ManualPage::Escape(option.Help) + "\n";
        const std::size_t at = page.find(entry);
        ASSERT_NE(at, std::string::npos) << option.Name;
        EXPECT_GT(at, previous) << option.Name << " is out of the table's order";
        previous = at;
    }
    EXPECT_NE(page.find(".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\n"), std::string::npos);
    EXPECT_NE(page.find(".SH ENVIRONMENT\n"), std::string::npos);
    EXPECT_NE(page.find("\\fBVORTA_DATA_DIR\\fR"), std::string::npos);
}

TEST(ManualPage, EscapesWhatRoffWouldReadAsCommands)
{
    // A dot or quote gets the \& prefix only at the start of a line, including one after a line
    // break; in mid-line it stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"--data-dir", "\\-\\-data\\-dir"},
        {"a\\b", "a\\eb"},
        {".local at the start", "\\&.local at the start"},
        {"'quoted at the start", "\\&'quoted at the start"},
        {"mid-line . and ' stay", "mid\\-line . and ' stay"},
        {"two\n.lines", "two\n\\&.lines"},
    };
    for (const auto& [text, expected] : cases)
    {
        EXPECT_EQ(ManualPage::Escape(text), expected) << text;
    }
}

} // namespace
} // namespace vorta::apptest
