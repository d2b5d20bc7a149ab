// Makes one level: lays it out, plans its pictures, proves it, measures it and picks the candidate
// whose difficulty is nearest the level's target.
#pragma once

#include "game/match/solver/DifficultyMeter.h"
#include "game/match/solver/SolverLevel.h"
#include "tools/levelgen/PicturePlanner.h"
#include "tools/levelgen/ShapeLibrary.h"

#include <cstdint>
#include <string>

namespace vorta::levelgen
{

// How a level's pictures are given.
enum class Dealing
{
    // Every tile has its picture in the file.
    Fixed,
    // A group dealt by exact counts after a shuffle (ConfigType 1).
    ExactCounts,
    // A group dealt as weighted random triples (ConfigType 2).
    RandomTriples,
};

// Text name of a dealing kind for the report.
const char* DealingName(Dealing dealing);

// What a level should be like.
struct LevelSpec
{
    int Number = 1;
    bool Challenge = false;
    std::string Shape = "pyramid";
    int Tiles = 18;
    int Layers = 2;
    LayerOffsets Offsets = LayerOffsets::Brick;
    int Pictures = 3;
    int BackCardType = 0;
    int Stacks = 0;
    int StackDepth = 0;
    Dealing Deal = Dealing::Fixed;
    // Share of the tiles dealt at play time when Deal is not Fixed.
    double GroupShare = 0.0;
    // Wanted win rate of the greedy player.
    double TargetWinRate = 1.0;
    // Hardest plan knob the level may use, 0 .. 1.
    double MaxHardness = 1.0;
    uint32_t Seed = 1;
};

// What came out.
struct LevelOutcome
{
    bool Ok = false;
    std::string Note;
    LevelSpec Brief;
    solver::SolverLevel Level;
    Layout Board;
    PlanOptions Options;
    double Hardness = 0.0;
    solver::DifficultyReport Difficulty;
    // Deals sampled and solved (levels with a group only).
    int DealsSampled = 0;
    int DealsSolved = 0;
    // Solver nodes of the proof deal.
    uint64_t ProofNodes = 0;
};

class LevelGenerator final
{
public:
    // Node budget of every proof; the shipped-level test and the benchmark use the same.
    static constexpr uint64_t PROOF_NODE_BUDGET = solver::SolverOptions::PROOF_NODE_BUDGET;
    // Deals a level with a group must be solvable on, and the share of them.
    static constexpr int DEALS_TO_SAMPLE = 2000;
    static constexpr double MIN_SOLVED_SHARE = 0.995;

    // The plan of main level n (1 .. 120) and of challenge board b (1 .. 2 * pairs).
    static LevelSpec MainSpec(int n);
    static LevelSpec ChallengeSpec(int board);

    // Generates the level; Ok is false (with a note) when no candidate could be proven.
    static LevelOutcome Generate(const LevelSpec& brief);
};

} // namespace vorta::levelgen
