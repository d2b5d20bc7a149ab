/*
 * Checks level files in two stages: first the record itself, then whether its deals can be won.
 * CheckText does both for one file, and the solver stage starts only when the record shows no
 * problem. RunAll sends the main levels and then the boards named in the challenge table through
 * it, prints a line for each result and returns the number of failures.
 */
#include "game/match/solver/LevelCheck.h"

#include <random>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "game/app/Constants.h"
#include "game/match/TileLevelInfo.h"
#include "game/match/solver/BoardModel.h"
#include "game/match/solver/LevelDealer.h"
#include "game/match/solver/SolverLevel.h"

namespace vorta::solver
{

namespace
{
constexpr const char* CHALLENGE_TABLE = "Config/DailyLevelConfig";
}

LevelCheckReport LevelCheck::CheckText(const std::string& name, int expectedId, bool checkLevelId)
{
    LevelCheckReport report;
    report.Name = name;
    auto problem = [&report](std::string text) { report.Problems.push_back(std::move(text)); };

    auto text = orbis::Resources::LoadText(name);
    if (!text)
    {
        problem("the file is missing");
        return report;
    }
    // The game's own reader first: what it rejects, the player never gets to play.
    auto record = TileLevelInfo::Parse(*text, name);
    if (!record)
    {
        problem("not a level the game can read (not JSON, or null)");
        return report;
    }
    if (checkLevelId && record->LevelID != expectedId)
    {
        problem("LevelID is " + std::to_string(record->LevelID) + ", the file name says " + std::to_string(expectedId));
    }
    // From here to the end of the group check nothing returns early, so one run lists all the
    // problems of the record together.
    if (record->Width == 0 || record->Height == 0)
    {
        problem("Width or Height is 0");
    }
    if (record->ConfigType != TileLevelInfo::CONFIG_TYPE_EXACT_COUNTS &&
        record->ConfigType != TileLevelInfo::CONFIG_TYPE_RANDOM_TRIPLES)
    {
        problem("ConfigType " + std::to_string(record->ConfigType) + " is neither 1 nor 2");
    }
    std::set<std::tuple<int, int, int>> cells;
    for (const auto& cell : record->Cells)
    {
        // insert reports false for a cell already in the set, so a position used three times gives
        // two problems.
        if (!cells.insert({cell.X, cell.Y, cell.Z}).second)
        {
            problem("two cells at " + std::to_string(cell.X) + "_" + std::to_string(cell.Y) + "_" + std::to_string(cell.Z));
        }
        // A value above the base is a fixed picture, counted from the base: 107 means picture 7.
        // The base itself has its own message, and values below it are not checked here.
        if (cell.Ele == TileLevelInfo::ELE_FIXED_BASE)
        {
            problem("a cell at " + std::to_string(cell.X) + "_" + std::to_string(cell.Y) + "_" + std::to_string(cell.Z) +
                    " has Ele 100");
        }
        else if (cell.Ele > TileLevelInfo::ELE_FIXED_BASE && cell.Ele - TileLevelInfo::ELE_FIXED_BASE >= SMALLEST_PICTURE_SET)
        {
            problem("fixed picture " + std::to_string(cell.Ele - TileLevelInfo::ELE_FIXED_BASE) + " is outside the picture set");
        }
    }
    for (const auto& ele : record->Eles)
    {
        for (const auto& item : ele.Items)
        {
            if (item.ID < 0 || item.ID >= SMALLEST_PICTURE_SET)
            {
                problem("group " + std::to_string(ele.GroupID) + " names picture " + std::to_string(item.ID) +
                        ", outside the picture set");
            }
        }
    }
    // Dealing and solving need a sound record, so any problem found so far ends the check before
    // the solver runs.
    if (!report.Problems.empty())
    {
        return report;
    }

    // Deal and prove: the reproducible proof deal, and random deals when groups are dealt at play time.
    auto level = SolverLevel::Parse(*text);
    if (!level)
    {
        problem("the solver cannot read the file");
        return report;
    }
    const int deals = 1 + (level->HasGroups() ? EXTRA_GROUP_DEALS : 0);
    // The seed is derived from the level's id and not from the time, so the extra deals do not
    // depend on when the check is run.
    std::mt19937 rng(LevelDealer::ProofSeed(level->LevelID) ^ 0x9e3779b9u);
    Solver solver(SolverOptions{SolverOptions::PROOF_NODE_BUDGET});
    // Assumed until a deal fails; each failing exit in the loop below overwrites it.
    report.Verdict = SolveStatus::Solved;
    for (int d = 0; d < deals; ++d)
    {
        // Deal 0 is the proof deal and draws nothing from rng; only the deals after it advance the
        // generator.
        DealResult deal = d == 0 ? LevelDealer::ProofDeal(*level) : LevelDealer::Deal(*level, rng);
        if (!deal.Ok)
        {
            problem("the pictures cannot be dealt: " + deal.Error);
            report.Verdict = SolveStatus::Unsolvable;
            return report;
        }
        std::string error;
        auto model = BoardModel::FromLevel(*level, deal.Pictures, &error);
        if (!model)
        {
            problem("no board can be built: " + error);
            report.Verdict = SolveStatus::Unsolvable;
            return report;
        }
        SolveResult result = solver.Solve(*model);
        // Counted before the result is looked at, so the failing deal is included: if the second
        // deal fails, DealsChecked is 2 and the message names deal 2. A deal that could not be
        // dealt or built is not counted.
        ++report.DealsChecked;
        // Anything but Solved is a problem, so a search that ends undecided fails the level just
        // as an unsolvable deal does. The first failure ends the loop.
        if (result.Status != SolveStatus::Solved)
        {
            report.Verdict = result.Status;
            problem(std::string("deal ") + std::to_string(d + 1) + " is " + SolveStatusName(result.Status));
            return report;
        }
    }
    return report;
}

LevelCheckReport LevelCheck::CheckMainLevel(int number)
{
    return CheckText(TileLevelInfo::CONFIG_FILE_PATH_PREFIX + std::to_string(number), number, true);
}

LevelCheckReport LevelCheck::CheckChallengeBoard(int number)
{
    // Challenge boards are read without the LevelID check, as the game reads them.
    return CheckText(TileLevelInfo::CONFIG_FILE_PATH2_PREFIX + std::to_string(number), number, false);
}

// Returns the board numbers in the order the table first names them, and appends to problems
// without clearing it. A bad entry is reported and skipped, while the rest of the table is still
// read.
std::vector<int> LevelCheck::ChallengeBoardsInTable(std::vector<std::string>& problems)
{
    std::vector<int> boards;
    auto text = orbis::Resources::LoadText(CHALLENGE_TABLE);
    if (!text)
    {
        problems.push_back(std::string(CHALLENGE_TABLE) + ": the table is missing");
        return boards;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    auto table = nlohmann::json::parse(*text, nullptr, false);
    if (table.is_discarded() || !table.is_array())
    {
        problems.push_back(std::string(CHALLENGE_TABLE) + ": not a JSON list of records");
        return boards;
    }
    std::set<int> seen;
    for (std::size_t i = 0; i < table.size(); ++i)
    {
        const auto& row = table[i];
        for (const char* member : {"Level1", "Level2"})
        {
            // The order of these tests matters: row is const, and operator[] on a const object
            // requires the key to exist. A record that is not an object yields two problems, one
            // for each member.
            if (!row.is_object() || !row.contains(member) || !row[member].is_number_integer())
            {
                problems.push_back(std::string(CHALLENGE_TABLE) + ": record " + std::to_string(i + 1) + " has no whole-number " +
                                   member);
                continue;
            }
            int board = row[member].get<int>();
            // A board named more than once is listed once: records (5, 7) and (7, 9) give 5, 7, 9.
            if (seen.insert(board).second)
            {
                boards.push_back(board);
            }
        }
    }
    return boards;
}

// Returns 0 when nothing is wrong. A level file adds one however many problems it has, while each
// table problem adds one of its own.
int LevelCheck::RunAll(std::ostream& out)
{
    int bad = 0;
    int checked = 0;
    int fine = 0;
    auto print = [&](const LevelCheckReport& r) {
        ++checked;
        if (r.Ok())
        {
            ++fine;
            out << r.Name << ": ok, solvable (" << r.DealsChecked << (r.DealsChecked == 1 ? " deal)" : " deals)") << "\n";
            return;
        }
        ++bad;
        for (const auto& p : r.Problems)
        {
            out << r.Name << ": PROBLEM: " << p << "\n";
        }
    };
    for (int level = 1; level <= Constants::MAX_LEVEL; ++level)
    {
        print(CheckMainLevel(level));
    }
    std::vector<std::string> tableProblems;
    // This call also fills tableProblems, which are printed after the boards. An unreadable table
    // gives an empty list, so no challenge board is checked, but its problem still makes the
    // return value non-zero.
    for (int board : ChallengeBoardsInTable(tableProblems))
    {
        print(CheckChallengeBoard(board));
    }
    for (const auto& p : tableProblems)
    {
        out << "PROBLEM: " << p << "\n";
        ++bad;
    }
    // Table problems are left out of these figures: two bad files and three table problems print
    // "2 with problems", while the function returns 5.
    out << "Checked " << checked << " level files: " << fine << " fine, " << (checked - fine) << " with problems";
    if (!tableProblems.empty())
    {
        out << "; the challenge table has " << tableProblems.size() << " problems";
    }
    out << "\n";
    return bad;
}

} // namespace vorta::solver
