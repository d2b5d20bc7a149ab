/*
 * Turns finished level outcomes into text and puts text on disk. ReportText builds the markdown
 * report in one string stream: fixed prose, two summary lines, a table of main levels, a table of
 * challenge boards and any notes. Table writes one row per outcome and gets its cells from small
 * helpers that each return a short string or count. DailyLevelConfigText builds the board pairs
 * separately. Both only return strings, so nothing reaches the disk until a caller hands the text
 * to WriteFile, which reports failure by logging and returning false.
 */
#include "tools/levelgen/LevelWriter.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorta::levelgen
{
namespace
{

// Rounds to the given number of decimals, so 0.456 with 2 digits gives "0.46". Text longer than
// the buffer is cut, not written past its end.
std::string Fixed(double value, int digits)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.*f", digits, value);
    return buffer;
}

// Type 0 means no back cards and shows as a dash. Otherwise type 2 with 3 stacks of 4 gives "2 (3
// x 4)"; the type comes from the level, the stack sizes from the laid-out board.
std::string BackCardText(const LevelOutcome& o)
{
    if (o.Level.BackCardType == 0)
        return "-";
    return std::to_string(o.Level.BackCardType) + " (" + std::to_string(o.Board.Stacks) + " x " +
           std::to_string(o.Board.StackDepth) + ")";
}

std::string DealingText(const LevelOutcome& o)
{
    if (!o.Level.HasGroups())
        return "fixed";
    // A cell value below FIXED_PICTURE_BASE refers to a group dealt at play time, so counting
    // those cells gives the size of the dealt part.
    const int groupTiles = static_cast<int>(std::count_if(o.Level.Cells.begin(), o.Level.Cells.end(), [](const auto& c) {
        return c.Ele < solver::SolverLevel::FIXED_PICTURE_BASE;
    }));
    const std::string kind = o.Level.ConfigType == solver::SolverLevel::CONFIG_RANDOM_TRIPLES ? "triples (2)" : "counts (1)";
    return kind + ", " + std::to_string(groupTiles) + " tiles";
}

// Counts distinct pictures over fixed cells and group items together. Fixed cells store their
// picture shifted by FIXED_PICTURE_BASE, so the base is taken off first; otherwise a picture used
// in both places would count twice.
int Pictures(const LevelOutcome& o)
{
    std::vector<int> ids;
    for (const auto& c : o.Level.Cells)
        if (c.Ele > solver::SolverLevel::FIXED_PICTURE_BASE)
            ids.push_back(c.Ele - solver::SolverLevel::FIXED_PICTURE_BASE);
    for (const auto& e : o.Level.Eles)
        for (const auto& i : e.Items)
            ids.push_back(i.ID);
    // unique only drops equal neighbours, hence the sort: 5, 2, 5 becomes 2, 5, 5 and counts as 2.
    std::sort(ids.begin(), ids.end());
    return static_cast<int>(std::unique(ids.begin(), ids.end()) - ids.begin());
}

// Mean greedy win rate of the main levels within NEIGHBOURHOOD of a challenge pair's anchor level.
std::string AroundText(const LevelOutcome& o, const std::vector<LevelOutcome>* mainLevels)
{
    constexpr int NEIGHBOURHOOD = 5;
    // Integer division sends both boards of a pair to the same even level: boards 7 and 8 both
    // give 8, so their window is levels 3 to 13.
    const int anchor = 2 * ((o.Brief.Number + 1) / 2);
    double sum = 0;
    int count = 0;
    for (const LevelOutcome& m : *mainLevels)
    {
        if (std::abs(m.Brief.Number - anchor) <= NEIGHBOURHOOD)
        {
            sum += m.Difficulty.WinRate;
            ++count;
        }
    }
    // No main level in the window means nothing to average, and this also avoids dividing by zero.
    if (count == 0)
        return "-";
    // The lower bound is held at 1 for the label only: anchor 2 prints "1-7", not "-3-7".
    return std::to_string(std::max(1, anchor - NEIGHBOURHOOD)) + "-" + std::to_string(anchor + NEIGHBOURHOOD) + ": " +
           Fixed(sum / count, 2);
}

void Table(std::ostringstream& out, const std::vector<LevelOutcome>& levels, const char* title,
           const std::vector<LevelOutcome>* mainLevels = nullptr)
{
    // The header, the alignment row and each data row must keep the same number of cells, 11 plus
    // one when mainLevels is given. A new column has to be added in all three places.
    out << "| " << title
        << " | Shape | Tiles | Layers | Pictures | Back cards | Dealing | Solver | Nodes | Deals won | Greedy win rate |"
        << (mainLevels != nullptr ? " Main levels around |" : "") << "\n";
    out << "|---:|---|---:|---:|---:|---|---|---|---:|---:|---:|" << (mainLevels != nullptr ? "---|" : "") << "\n";
    for (const LevelOutcome& o : levels)
    {
        // A failed level still gets its row, with FAILED in place of the solver status. Deals won
        // shows a dash when no deals were sampled, as for levels without a group.
        out << "| " << o.Brief.Number << " | " << o.Board.Shape << " | " << o.Level.Cells.size() << " | " << o.Board.Layers
            << " | " << Pictures(o) << " | " << BackCardText(o) << " | " << DealingText(o) << " | "
            << (o.Ok ? solver::SolveStatusName(o.Difficulty.Status) : "FAILED") << " | " << o.ProofNodes << " | "
            << (o.DealsSampled > 0 ? std::to_string(o.DealsSolved) + "/" + std::to_string(o.DealsSampled) : "-")
            << " | " << Fixed(o.Difficulty.WinRate, 2) << " (target " << Fixed(o.Brief.TargetWinRate, 2) << ") |";
        if (mainLevels != nullptr)
            out << " " << AroundText(o, mainLevels) << " |";
        out << "\n";
    }
}

} // namespace

bool LevelWriter::WriteFile(const std::string& path, const std::string& text)
{
    std::error_code ec;
    // The error code is not checked here, since a folder that could not be made shows up when the
    // temporary file fails to open.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string temp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename, which Windows may refuse for an
        // open file. Binary mode keeps line ends as written on every platform.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
        {
            orbis::Log::Error("cannot write " + temp);
            return false;
        }
        out << text;
        if (!out.good())
        {
            orbis::Log::Error("cannot write " + temp);
            return false;
        }
    }
    // Readers of the path see the old text until this step, so a failed write above leaves the
    // previous file in place.
    std::filesystem::rename(temp, path, ec);
    if (ec)
    {
        orbis::Log::Error("cannot replace " + path + ": " + ec.message());
        return false;
    }
    return true;
}

std::string LevelWriter::DailyLevelConfigText(int pairs)
{
    std::ostringstream out;
    out << "[\n";
    for (int k = 1; k <= pairs; ++k)
        out << "\t{\"Level1\": " << (2 * k - 1) << ", \"Level2\": " << (2 * k) << "}" << (k < pairs ? ",\n" : "\n");
    out << "]\n";
    return out.str();
}

std::string LevelWriter::ReportText(const std::vector<LevelOutcome>& mainLevels,
                                    const std::vector<LevelOutcome>& challengeBoards)
{
    std::ostringstream out;
    out << "# Generated levels\n\n";
    // The limits in this prose come from the LevelGenerator constants, so changing a constant
    // changes the report too; a share of 0.995 prints as 99.5.
    out << "Written by `levelgen` (tools/levelgen). Every level is planned along a removal order that respects\n"
           "covering and never holds more than the plan's peak in the holder, so it is solvable by construction;\n"
           "the solver then proves it on the proof deal (`LevelDealer::ProofDeal`) within "
        << LevelGenerator::PROOF_NODE_BUDGET
        << " nodes.\n"
           "A level with a picture group is dealt anew at every play: its group tiles are all free at one moment of\n"
           "the planned order while the holder is empty, and the solver won at least "
        << Fixed(LevelGenerator::MIN_SOLVED_SHARE * 100, 1) << " % of " << LevelGenerator::DEALS_TO_SAMPLE
        << " sampled deals (column *Deals won*).\n\n"
           "*Greedy win rate* is the difficulty: the share of games a randomised greedy player wins (it prefers\n"
           "pictures already in the holder, pictures showing three times among the free tiles, and tiles that\n"
           "uncover others; it plays without boosters). Lower is harder. *Nodes* is the solver's search effort\n"
           "on the proof deal. *Back cards* gives the back-card type with stacks x depth.\n\n";

    const auto summary = [&](const std::vector<LevelOutcome>& levels, const char* name) {
        int ok = 0;
        size_t largest = 0;
        for (const LevelOutcome& o : levels)
        {
            // The board count and the largest size include failed levels; only the proven count
            // leaves them out.
            ok += o.Ok ? 1 : 0;
            largest = std::max(largest, o.Level.Cells.size());
        }
        out << "- " << name << ": " << levels.size() << " boards, " << ok << " proven solvable, largest " << largest
            << " tiles.\n";
    };
    summary(mainLevels, "Main levels");
    summary(challengeBoards, "Challenge boards");
    out << "\n";

    out << "## Main levels\n\n";
    Table(out, mainLevels, "Level");
    out << "\n## Challenge boards\n\n";
    out << "Pair k of `Config/DailyLevelConfig` plays boards 2k - 1 and 2k. Each pair is planned against main level\n"
           "2k and is harder than the main levels around it (bigger, more layers and pictures, a lower win-rate\n"
           "target); *Main levels around* is the mean greedy win rate of main levels 2k - 5 to 2k + 5.\n\n";
    Table(out, challengeBoards, "Board", &mainLevels);

    std::vector<std::string> notes;
    // Notes are listed by their text alone, whether or not the level succeeded, main levels first.
    for (const auto* list : {&mainLevels, &challengeBoards})
        for (const LevelOutcome& o : *list)
            if (!o.Note.empty())
                notes.push_back((o.Brief.Challenge ? "Challenge board " : "Level ") + std::to_string(o.Brief.Number) +
                                ": " + o.Note);
    if (!notes.empty())
    {
        out << "\n## Notes\n\n";
        for (const std::string& n : notes)
            out << "- " << n << "\n";
    }
    return out.str();
}

} // namespace vorta::levelgen
