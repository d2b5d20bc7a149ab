/*
 * Plans match levels from their number alone and turns each plan into a board that the solver can
 * win. MainSpec and ChallengeSpec derive the size, shape, picture count and target win rate, and
 * Generate lays the tiles out once, then tries picture plans of rising hardness on that layout and
 * keeps the one closest to the target. Random numbers come from generators seeded by the plan or
 * the level, so the order of random draws is part of the result and moving one changes generated
 * levels. Levels with dealt groups are sampled over many deals and planned again with fixed
 * pictures if too few can be won.
 */
#include "tools/levelgen/LevelGenerator.h"

#include "game/match/solver/BoardModel.h"
#include "game/match/solver/LevelDealer.h"
#include "game/match/solver/Solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace vorta::levelgen
{
namespace
{

using solver::BoardModel;
using solver::DealResult;
using solver::DifficultyMeter;
using solver::DifficultyOptions;
using solver::LevelDealer;
using solver::SolverLevel;
using solver::SolverLevelCell;
using solver::SolverLevelEle;
using solver::SolverLevelEleItem;

// Also the scale of the progression: level n has progress t = (n - 1) / 119, so changing this
// reshapes existing levels too.
constexpr int MAIN_LEVELS = 120;
constexpr int MAX_LAYERS = 12;
// Highest picture ID: the smaller picture set has at least 30 pictures.
constexpr int MAX_PICTURE_ID = 29;
// Written into cells whose picture is left to the deal and into the group's own entry, and the two
// must match for the cells to find their group.
constexpr int GROUP_ID = 1;
// Greedy games per candidate while searching, and for the final measure.
constexpr int SEARCH_PLAYOUTS = 120;
constexpr int FINAL_PLAYOUTS = 500;
// Hardness values tried per level.
constexpr int CANDIDATES = 10;
constexpr int SEEDS_PER_HARDNESS = 2;
// How many pictures fewer than planned a level may use to reach its target, and what each costs.
constexpr int MAX_FEWER_PICTURES = 8;
// Charged per picture removed, so using all eight adds 0.08 to a candidate's score.
constexpr double FEWER_PICTURES_COST = 0.01;
// Used twice in Generate: it ends the second round of plans, and it decides whether removing
// pictures is needed at all.
constexpr double CLOSE_ENOUGH = 0.05;
// The main-level progression: tiles, pictures and target win rate grow or fall along the level number
// on power curves; every tenth level is harder and the one after it easier.
constexpr uint32_t MAIN_SEED_BASE = 1000;
constexpr uint32_t MAIN_SEED_STEP = 7;
constexpr int HARD_EVERY = 10;
constexpr double FIRST_TILES = 18;
// Level 1 has 18 tiles and level 120 has 18 + 255 = 273 before the hard-level factor raises it to
// 300.
constexpr double TILE_GROWTH = 255;
constexpr double TILE_CURVE = 0.9;
constexpr double HARD_TILE_FACTOR = 1.1;
constexpr double EASY_TILE_FACTOR = 0.8;
constexpr int FIRST_PICTURES = 3;
constexpr double PICTURE_GROWTH = 21;
constexpr double PICTURE_CURVE = 0.7;
// Caps the pictures on small boards: 24 tiles allow at most 4 pictures.
constexpr int MIN_TILES_PER_PICTURE = 6;
constexpr int HARD_EXTRA_PICTURES = 2;
constexpr int EASY_FEWER_PICTURES = 3;
constexpr int SHIFT_X_EVERY = 5;
constexpr int SHIFT_X_AT = 2;
constexpr int FIRST_BACK_CARD_LEVEL = 6;
constexpr int MIN_STACK_DEPTH = 3;
constexpr int MAX_STACK_DEPTH = 10;
constexpr double STACK_DEPTH_GROWTH = 7;
// The stacks' share of all tiles. MainSpec and ChallengeSpec lower the stack depth until it is
// met, though not below 2.
constexpr int MAX_BACK_CARD_PERCENT = 35;
constexpr int FIRST_GROUP_LEVEL = 12;
constexpr int GROUP_EVERY = 4;
constexpr double MIN_GROUP_SHARE = 0.15;
constexpr double GROUP_SHARE_STEP = 0.1;
constexpr double FIRST_TARGET = 0.97;
constexpr double TARGET_DROP = 0.5;
constexpr double TARGET_CURVE = 0.8;
constexpr double HARD_TARGET_DROP = 0.22;
constexpr double EASY_TARGET_RISE = 0.15;
// Three pictures cannot fill the holder with seven tiles: the first levels cannot be lost.
constexpr int UNLOSABLE_LEVELS = 3;
constexpr double MIN_HARDNESS = 0.2;
// The limit reaches 1 at two thirds of the progression, so from level 81 on the whole hardness
// range is searched.
constexpr double HARDNESS_GROWTH = 1.2;
constexpr double HARD_EXTRA_HARDNESS = 0.25;
// The challenge boards, planned against main level 2k for pair k.
constexpr uint32_t CHALLENGE_SEED_BASE = 90000;
constexpr uint32_t CHALLENGE_SEED_STEP = 13;
constexpr double FIRST_BOARD_TILE_FACTOR = 1.05;
constexpr double SECOND_BOARD_TILE_FACTOR = 1.15;
constexpr int CHALLENGE_EXTRA_PICTURES = 3;
constexpr int MIN_CHALLENGE_STACK_DEPTH = 4;
constexpr double CHALLENGE_GROUP_SHARE = 0.2;
constexpr double FIRST_BOARD_TARGET_DROP = 0.2;
constexpr double SECOND_BOARD_TARGET_DROP = 0.28;
constexpr double MIN_CHALLENGE_TARGET = 0.1;
constexpr double MAX_CHALLENGE_TARGET = 0.7;
// Size of the challenge boards.
constexpr double MIN_CHALLENGE_TILES = 90;
constexpr double MAX_CHALLENGE_TILES = 300;
constexpr int MIN_CHALLENGE_LAYERS = 4;
constexpr int MIN_CHALLENGE_PICTURES = 12;
constexpr int MAX_CHALLENGE_TOWER_TILES = 200;
// Most tiles of a main level laid out as towers.
constexpr int MAX_TOWER_TILES = 160;
// Layers a level with towers gets on top of its plan.
constexpr int TOWER_EXTRA_LAYERS = 4;

// Tiles are removed in threes, so a count must be divisible by three to be cleared. Rounds to the
// nearest triple and never below one: 19 becomes 18, 20 becomes 21 and 0 becomes 3.
int RoundToTriple(double tiles)
{
    return std::max(3, static_cast<int>(std::lround(tiles / 3.0)) * 3);
}

// Shapes in a fixed mixed order so neighbouring levels look different.
const std::vector<std::string>& ShapeCycle()
{
    // MainSpec steps through this list by level number and ChallengeSpec by sevens, so inserting
    // or reordering a name changes the shapes of many levels.
    static const std::vector<std::string> cycle = {
        "pyramid", "heart",  "staircase", "cat",   "ring",      "fish",  "diamond", "towers", "wave",
        "owl",     "flower", "slope",     "cross", "turtle",    "dome",  "blob",    "rabbit", "hourglass",
        "duck",    "frame",  "zigzag",    "tree",  "butterfly", "arch",  "house",
    };
    return cycle;
}

// Layers of main level n before the hard-level and shape adjustments.
int BaseLayers(int n)
{
    // Runs from 2 layers at level 1 to 7 at level 120. Level 60 has t = 0.496, giving 5 * 0.57 =
    // 2.85, rounded to 3, so 5 layers.
    const double t = static_cast<double>(n - 1) / (MAIN_LEVELS - 1);
    return std::clamp(2 + static_cast<int>(std::lround(5 * std::pow(t, 0.8))), 1, MAX_LAYERS);
}

// Maps one hardness value onto the planner's settings, which move together. Hardness 0 gives a
// holder peak of 2, an open bias of 0.1, no dig and a top-first value of 1; hardness 1 gives 6,
// 0.8, 1 and 0.1. Hardness must not be negative, as the fractional power would then be NaN.
PlanOptions KnobsFor(double hardness, const LevelSpec& brief)
{
    PlanOptions o;
    o.Pictures = brief.Pictures;
    o.HolderPeak = 2 + static_cast<int>(std::lround(hardness * 4));
    o.OpenBias = 0.1 + 0.7 * hardness;
    o.Dig = std::pow(hardness, 1.3);
    o.TopFirst = 1.0 - 0.9 * hardness;
    return o;
}

SolverLevel ToLevel(const LevelSpec& brief, const Layout& layout, const Plan& plan, std::mt19937& rng)
{
    SolverLevel level;
    level.ConfigType = brief.Deal == Dealing::RandomTriples ? SolverLevel::CONFIG_RANDOM_TRIPLES
                                                           : SolverLevel::CONFIG_EXACT_COUNTS;
    level.LevelID = brief.Number;
    level.Width = layout.Width;
    level.Height = layout.Height;
    level.Depth = layout.Depth;
    level.BackCardType = layout.BackCardType;
    level.BackCardPos = layout.BackCardPos;

    std::vector<std::tuple<int, int, int, int>> cells;
    for (size_t k = 0; k < layout.Cells.size(); ++k)
    {
        const LayoutCell& c = layout.Cells[k];
        const int picture = plan.Pictures[k];
        // A negative picture marks a cell of the dealt group. Planned pictures count from 0 and
        // IDs from 1, hence the extra 1: picture 4 becomes FIXED_PICTURE_BASE + 5.
        const int ele = picture < 0 ? GROUP_ID : SolverLevel::FIXED_PICTURE_BASE + 1 + picture;
        cells.emplace_back(c.Z, c.Y, c.X, ele);
    }
    // Sorting by layer, row and column makes the stored cell order independent of the order in
    // which the layout produced them.
    std::sort(cells.begin(), cells.end());
    for (const auto& [z, y, x, ele] : cells)
        level.Cells.push_back(SolverLevelCell{x, y, z, ele});

    const int groupTiles = static_cast<int>(plan.GroupCells.size());
    if (groupTiles > 0)
    {
        // IDs run from 1 to the picture count, like the fixed ones. After the shuffle, taking
        // entries from the front is a random choice without duplicates.
        std::vector<int> palette;
        for (int p = 1; p <= brief.Pictures; ++p)
            palette.push_back(p);
        LevelDealer::ShuffleList(palette, rng);
        SolverLevelEle ele;
        ele.GroupID = GROUP_ID;
        if (brief.Deal == Dealing::ExactCounts)
        {
            std::vector<int> counts(palette.size(), 0);
            // Hands out whole triples round the palette, so every count is divisible by three.
            // With 12 group tiles and 3 pictures, the four triples give counts of 6, 3 and 3.
            for (int t = 0; t < groupTiles / 3; ++t)
                counts[static_cast<size_t>(t) % palette.size()] += 3;
            for (size_t k = 0; k < palette.size(); ++k)
                if (counts[k] > 0)
                    ele.Items.push_back(SolverLevelEleItem{palette[k], counts[k]});
        }
        else
        {
            // Takes one kind per triple, but at least two and no more than the palette holds: 12
            // group tiles give up to 4 kinds. The palette needs at least two entries for this
            // clamp to be valid, and Generate plans with three or more pictures.
            const size_t kinds = std::clamp<size_t>(static_cast<size_t>(groupTiles / 3), 2, palette.size());
            // Here the second value is a random number from 1 to 4 and not a tile count, so the
            // values need not add up to the group's tiles.
            for (size_t k = 0; k < kinds; ++k)
                ele.Items.push_back(SolverLevelEleItem{palette[k], 1 + static_cast<int>(rng() % 4)});
        }
        level.Eles.push_back(ele);
    }
    return level;
}

// Deals the level many times and counts the deals the solver wins.
int SolvedDeals(const SolverLevel& level, int deals, int& sampled)
{
    // The proof deal only supplies a valid board to start from. Cells and layers stay the same for
    // every deal, so the loop exchanges just the pictures.
    const DealResult proof = LevelDealer::ProofDeal(level);
    auto board = BoardModel::FromLevel(level, proof.Pictures);
    if (!proof.Ok || !board)
        return 0;
    solver::Solver solver(solver::SolverOptions{LevelGenerator::PROOF_NODE_BUDGET});
    int solved = 0;
    sampled = 0;
    for (int d = 0; d < deals; ++d)
    {
        // Each deal has its own seed derived from the level ID, so the samples are repeatable and
        // none of them reuses the proof seed itself.
        std::mt19937 rng(LevelDealer::ProofSeed(level.LevelID) + 7919u * static_cast<uint32_t>(d + 1));
        const DealResult deal = LevelDealer::Deal(level, rng, 0);
        ++sampled;
        // A deal that fails has already been counted as sampled, so it lowers the solved share.
        if (!deal.Ok)
            continue;
        if (solver.Solve(board->WithPictures(deal.Pictures)).Status == solver::SolveStatus::Solved)
            ++solved;
        // Stop early once the share can no longer be reached.
        if (sampled - solved > deals - static_cast<int>(std::ceil(deals * LevelGenerator::MIN_SOLVED_SHARE)))
            break;
    }
    return solved;
}

// Lays the level out in its own shape with at most one extra layer; when that shape cannot hold the
// tiles, the next shapes of the cycle are tried, and only then more layers.
std::optional<Layout> LayOut(const LevelSpec& brief, std::mt19937& rng)
{
    // Shape, layers and offsets are left open here, because attempt fills them in anew for each
    // try.
    LayoutRequest request;
    request.Tiles = brief.Tiles;
    request.BackCardType = brief.BackCardType;
    request.Stacks = brief.Stacks;
    request.StackDepth = brief.StackDepth;
    const std::vector<std::string>& cycle = ShapeCycle();
    // The other shapes follow in cycle order from the level's own one. "block" is not in the
    // cycle, so start is then the end of the list, and the modulo below keeps the index valid.
    const auto start = std::find(cycle.begin(), cycle.end(), brief.Shape);
    std::vector<std::string> shapes = {brief.Shape};
    for (size_t k = 1; k < cycle.size(); ++k)
        shapes.push_back(cycle[(static_cast<size_t>(start - cycle.begin()) + k) % cycle.size()]);
    const auto attempt = [&](const std::string& shape, int layers) -> std::optional<Layout> {
        request.Shape = shape;
        request.Layers = std::min(layers, MAX_LAYERS);
        // The planned offsets belong to the planned shape; a substitute gets bricks, or aligned
        // layers if it is "towers".
        request.Offsets = shape == brief.Shape ? brief.Offsets : LayerOffsets::Brick;
        if (shape == "towers")
            request.Offsets = LayerOffsets::Aligned;
        return ShapeLibrary::Build(request, rng);
    };
    // The first pass tries every shape at the planned layer count and with one more. Passes 2 to
    // 11 add layers to the level's own shape alone, and the last pass opens all shapes again at
    // the maximum layer count. Each attempt may draw from rng, so this order also affects the
    // layout that comes out.
    for (int extra = 0; extra <= MAX_LAYERS; ++extra)
    {
        for (const std::string& shape : shapes)
        {
            // Towers stand on their own layer count; other shapes borrow layers only after every shape
            // was tried with at most one more.
            const int layers = brief.Layers + extra;
            if (extra >= 2 && shape != brief.Shape && extra < MAX_LAYERS)
                continue;
            if (auto layout = attempt(shape, layers))
                return layout;
            if (extra == 0)
            {
                if (auto layout = attempt(shape, layers + 1))
                    return layout;
            }
        }
        // Together with the loop's own increment this goes on at 2, since one extra layer was
        // already tried inside the first pass.
        if (extra == 0)
            extra = 1;
    }
    return std::nullopt;
}

} // namespace

// The return after the switch covers values outside the enum, so the result is never null.
const char* DealingName(Dealing dealing)
{
    switch (dealing)
    {
    case Dealing::Fixed:
        return "fixed";
    case Dealing::ExactCounts:
        return "group, exact counts";
    case Dealing::RandomTriples:
        return "group, random triples";
    }
    return "fixed";
}

// Derives everything from n, without random draws, so the same number gives the same plan. The
// steps build on each other: tiles limit the pictures and the back cards, and the final shape
// decides offsets and extra layers. Level 120, for example, is hard: 300 tiles, 8 layers, 26
// pictures and a target of 0.97 - 0.5 - 0.22 = 0.25.
LevelSpec LevelGenerator::MainSpec(int n)
{
    LevelSpec brief;
    brief.Number = n;
    brief.Seed = MAIN_SEED_BASE + static_cast<uint32_t>(n) * MAIN_SEED_STEP;
    const double t = static_cast<double>(n - 1) / (MAIN_LEVELS - 1);
    const bool hard = n % HARD_EVERY == 0;
    // Level 1 is left out, because it follows no hard level and is already the smallest.
    const bool easy = n % HARD_EVERY == 1 && n > 1;
    const std::vector<std::string>& shapes = ShapeCycle();
    brief.Shape = n == 1 ? "block" : shapes[static_cast<size_t>(n - 1) % shapes.size()];

    double tiles = FIRST_TILES + TILE_GROWTH * std::pow(t, TILE_CURVE);
    if (hard)
        tiles *= HARD_TILE_FACTOR;
    if (easy)
        tiles *= EASY_TILE_FACTOR;
    brief.Tiles = RoundToTriple(tiles);
    brief.Layers = BaseLayers(n);
    if (hard)
        brief.Layers = std::min(MAX_LAYERS, brief.Layers + 1);
    brief.Pictures = std::clamp(FIRST_PICTURES + static_cast<int>(std::lround(PICTURE_GROWTH * std::pow(t, PICTURE_CURVE))),
                               FIRST_PICTURES, MAX_PICTURE_ID);
    // Applied before the hard and easy adjustments, so a hard level may end up slightly below six
    // tiles per picture.
    brief.Pictures = std::min(brief.Pictures, std::max(FIRST_PICTURES, brief.Tiles / MIN_TILES_PER_PICTURE));
    if (hard)
        brief.Pictures = std::min(MAX_PICTURE_ID, brief.Pictures + HARD_EXTRA_PICTURES);
    if (easy)
        brief.Pictures = std::max(FIRST_PICTURES, brief.Pictures - EASY_FEWER_PICTURES);

    brief.Offsets = LayerOffsets::Brick;
    // Deep piles hide nearly everything: big boards in the towers slot get a staircase instead.
    if (brief.Shape == "towers" && brief.Tiles > MAX_TOWER_TILES)
        brief.Shape = "staircase";
    if (brief.Shape == "towers")
    {
        brief.Offsets = LayerOffsets::Aligned;
        brief.Layers = std::min(MAX_LAYERS, brief.Layers + TOWER_EXTRA_LAYERS);
    }
    else if (n % SHIFT_X_EVERY == SHIFT_X_AT)
        brief.Offsets = LayerOffsets::ShiftX;

    // Back cards from level 6 on, on two levels of every three, cycling through the three layouts.
    if (n >= FIRST_BACK_CARD_LEVEL && n % 3 != 1)
    {
        // Levels 6 and 8 get type 3, level 9 type 1 and level 12 type 2. Type 3 has three stacks;
        // the others have two or four, depending on n.
        brief.BackCardType = 1 + (n / 3) % 3;
        brief.Stacks = brief.BackCardType == 3 ? 3 : (brief.BackCardType == 2 ? (n % 2 == 0 ? 2 : 4) : 2 + n % 3);
        brief.StackDepth = std::clamp(MIN_STACK_DEPTH + static_cast<int>(std::lround(STACK_DEPTH_GROWTH * t)),
                                     MIN_STACK_DEPTH, MAX_STACK_DEPTH);
        // Integer arithmetic rounds the limit down: 33 tiles allow 11 stack tiles, so three stacks
        // of 4 shrink to a depth of 3.
        while (brief.Stacks * brief.StackDepth > brief.Tiles * MAX_BACK_CARD_PERCENT / 100 && brief.StackDepth > 2)
            --brief.StackDepth;
    }

    // A dealt group on every fourth level from level 12, exact counts and random triples in turn.
    if (n >= FIRST_GROUP_LEVEL && n % GROUP_EVERY == 0)
    {
        // Level 12 gets random triples with a share of 0.15, level 16 exact counts with 0.25,
        // level 20 random triples with 0.35, and then the shares repeat.
        brief.Deal = (n / GROUP_EVERY) % 2 == 0 ? Dealing::ExactCounts : Dealing::RandomTriples;
        brief.GroupShare = MIN_GROUP_SHARE + GROUP_SHARE_STEP * ((n / GROUP_EVERY) % 3);
    }

    double target = FIRST_TARGET - TARGET_DROP * std::pow(t, TARGET_CURVE);
    if (hard)
        target -= HARD_TARGET_DROP;
    if (easy)
        target = std::min(FIRST_TARGET, target + EASY_TARGET_RISE);
    brief.TargetWinRate = n <= UNLOSABLE_LEVELS ? 1.0 : target;
    // This is an upper limit and not the hardness used: Generate searches from 0 up to it.
    brief.MaxHardness = std::clamp(MIN_HARDNESS + HARDNESS_GROWTH * t + (hard ? HARD_EXTRA_HARDNESS : 0.0), MIN_HARDNESS, 1.0);
    return brief;
}

// Boards 2k - 1 and 2k form pair k and start from the plan of main level 2k, up to the last main
// level. The second board of a pair is larger, deeper and aimed at a lower win rate. Shape, back
// cards and dealing are overwritten, so those choices of the main level do not carry over.
LevelSpec LevelGenerator::ChallengeSpec(int board)
{
    const int pair = (board + 1) / 2;
    const bool second = board % 2 == 0;
    const int anchor = std::clamp(2 * pair, 1, MAIN_LEVELS);
    LevelSpec brief = MainSpec(anchor);
    brief.Number = board;
    brief.Challenge = true;
    brief.Seed = CHALLENGE_SEED_BASE + static_cast<uint32_t>(board) * CHALLENGE_SEED_STEP;
    const std::vector<std::string>& shapes = ShapeCycle();
    // Steps of 7 through 25 shapes meet every shape once before repeating: board 1 gets "flower"
    // and board 2 "hourglass".
    brief.Shape = shapes[static_cast<size_t>(board * 7 + 3) % shapes.size()];
    brief.Tiles = RoundToTriple(std::clamp(brief.Tiles * (second ? SECOND_BOARD_TILE_FACTOR : FIRST_BOARD_TILE_FACTOR),
                                          MIN_CHALLENGE_TILES, MAX_CHALLENGE_TILES));
    // Starts again from BaseLayers, so hard-level and towers extras of the main level are not
    // inherited. Pair 1 has a base of 2, which gives 4 layers on board 1 and 5 on board 2.
    brief.Layers = std::min(MAX_LAYERS, std::max(BaseLayers(anchor) + 1, MIN_CHALLENGE_LAYERS) + (second ? 1 : 0));
    brief.Pictures = std::min(MAX_PICTURE_ID, std::max(brief.Pictures + CHALLENGE_EXTRA_PICTURES, MIN_CHALLENGE_PICTURES));
    if (brief.Shape == "towers" && brief.Tiles > MAX_CHALLENGE_TOWER_TILES)
        brief.Shape = "staircase";
    brief.Offsets = brief.Shape == "towers" ? LayerOffsets::Aligned : LayerOffsets::Brick;
    if (brief.Shape == "towers")
        brief.Layers = MAX_LAYERS;
    brief.BackCardType = 1 + board % 3;
    brief.Stacks = brief.BackCardType == 3 ? 3 : (brief.BackCardType == 2 ? 2 : 3);
    brief.StackDepth = std::clamp(MIN_CHALLENGE_STACK_DEPTH + pair / 10, MIN_CHALLENGE_STACK_DEPTH, MAX_STACK_DEPTH);
    while (brief.Stacks * brief.StackDepth > brief.Tiles * MAX_BACK_CARD_PERCENT / 100 && brief.StackDepth > 2)
        --brief.StackDepth;
    // Groups appear on the first boards of the pairs, in alternating modes. Second boards have
    // even numbers and therefore fixed pictures, and Generate then ignores the group share.
    brief.Deal = board % 4 == 1 ? Dealing::ExactCounts : (board % 4 == 3 ? Dealing::RandomTriples : Dealing::Fixed);
    brief.GroupShare = CHALLENGE_GROUP_SHARE;
    const double mainTarget = MainSpec(anchor).TargetWinRate;
    brief.TargetWinRate = std::clamp(mainTarget - (second ? SECOND_BOARD_TARGET_DROP : FIRST_BOARD_TARGET_DROP),
                                    MIN_CHALLENGE_TARGET, MAX_CHALLENGE_TARGET);
    brief.MaxHardness = 1.0;
    return brief;
}

// Returns the best proven level or an outcome whose Note says why there is none. Callers have to
// check Ok, because a failed outcome may already hold a layout.
LevelOutcome LevelGenerator::Generate(const LevelSpec& brief)
{
    LevelOutcome outcome;
    outcome.Brief = brief;
    std::mt19937 rng(brief.Seed);
    // The layout is built once and shared by all candidates, so they differ in pictures and not in
    // tile positions.
    auto layout = LayOut(brief, rng);
    if (!layout)
    {
        outcome.Note = "no layout holds " + std::to_string(brief.Tiles) + " tiles";
        return outcome;
    }
    outcome.Board = *layout;
    const int tiles = static_cast<int>(layout->Cells.size());

    struct Candidate
    {
        double Hardness = 0;
        PlanOptions Options;
        SolverLevel Level;
        solver::DifficultyReport Report;
        double Score = 1e9;
    };
    Candidate best;
    bool found = false;
    const bool verbose = std::getenv("LEVELGEN_VERBOSE") != nullptr;
    // First the planned picture count over the whole hardness range; fewer pictures only when even the
    // easiest plan stays well below the target.
    for (int fewer = 0; fewer <= MAX_FEWER_PICTURES; fewer += 2)
    {
        LevelSpec trial = brief;
        trial.Pictures = std::max(3, brief.Pictures - fewer);
        // Ends the search when the picture count can no longer usefully be lowered towards the
        // minimum of three.
        if (fewer > 0 && (trial.Pictures == brief.Pictures - fewer + 2 || trial.Pictures < 3))
            break;
        for (int attempt = 0; attempt < CANDIDATES * SEEDS_PER_HARDNESS; ++attempt)
        {
            // A second plan per hardness only while no candidate is close yet: plans of one hardness
            // differ a lot on big boards.
            if (attempt >= CANDIDATES && found && best.Score <= CLOSE_ENOUGH)
                break;
            // Ten evenly spaced steps from 0 to MaxHardness: with a limit of 0.9, attempt 3 uses
            // 0.3. Attempts 10 to 19 repeat the same values with other seeds.
            const double hardness = brief.MaxHardness * (attempt % CANDIDATES) / (CANDIDATES - 1);
            PlanOptions options = KnobsFor(hardness, trial);
            if (brief.Deal != Dealing::Fixed)
            {
                // The share is rounded to whole triples, at least one, so that the group can be
                // cleared on its own.
                options.GroupTiles = RoundToTriple(tiles * brief.GroupShare);
                options.GroupAt = static_cast<double>(rng() % 100) / 100.0 * 0.6;
            }
            // Attempts stay below 100 and fewer moves these seeds on in steps of 200, so no two
            // candidates of a level share a plan seed.
            std::mt19937 planRng(brief.Seed * 31u + static_cast<uint32_t>(attempt + 100 * fewer));
            const Plan plan = PicturePlanner::Make(*layout, options, planRng);
            if (!plan.Ok)
                continue;
            Candidate c;
            c.Hardness = hardness;
            c.Options = options;
            c.Level = ToLevel(trial, *layout, plan, planRng);
            c.Report = DifficultyMeter::Measure(c.Level, DifficultyOptions{SEARCH_PLAYOUTS, brief.Seed, PROOF_NODE_BUDGET, {}});
            // A candidate counts only if the solver has won it. Running out of the node budget is
            // not a proof, so such a plan is dropped as well.
            if (!c.Report.Ok || c.Report.Status != solver::SolveStatus::Solved)
                continue;
            // A challenge board must stay harder than the main levels around it: overshooting its target
            // counts double.
            const double miss = c.Report.WinRate - brief.TargetWinRate;
            // With a target of 0.3 and a win rate of 0.4, a main level scores 0.1 and a challenge
            // board 0.2. Lower is better, and on a tie the earlier candidate stays.
            c.Score = (miss > 0 && brief.Challenge ? 2 * miss : std::abs(miss)) + FEWER_PICTURES_COST * fewer;
            if (verbose)
                std::fprintf(stderr, "  %s %d pictures %d hardness %.2f peak %d win %.2f nodes %llu\n",
                             brief.Challenge ? "board" : "level", brief.Number, trial.Pictures, hardness,
                             options.HolderPeak, c.Report.WinRate, static_cast<unsigned long long>(c.Report.Nodes));
            if (!found || c.Score < best.Score)
            {
                best = std::move(c);
                found = true;
            }
        }
        // Looks at the win rate and not at the score: a level that is still too easy would only
        // get easier with fewer pictures.
        if (found && best.Report.WinRate >= brief.TargetWinRate - CLOSE_ENOUGH)
            break;
    }
    if (!found)
    {
        outcome.Note = "no candidate was proven solvable";
        return outcome;
    }

    outcome.Options = best.Options;
    outcome.Hardness = best.Hardness;
    outcome.Level = best.Level;
    // The final measure plays more games and uses another seed than the search, so its win rate
    // can differ from the one that won the selection.
    outcome.Difficulty =
        DifficultyMeter::Measure(best.Level, DifficultyOptions{FINAL_PLAYOUTS, brief.Seed + 1, PROOF_NODE_BUDGET, {}});
    outcome.ProofNodes = outcome.Difficulty.Nodes;
    if (outcome.Level.HasGroups())
    {
        outcome.DealsSolved = SolvedDeals(outcome.Level, DEALS_TO_SAMPLE, outcome.DealsSampled);
        if (outcome.DealsSolved < static_cast<int>(std::ceil(DEALS_TO_SAMPLE * MIN_SOLVED_SHARE)))
        {
            // Keep groups only where nearly every deal can be won: otherwise fix the pictures.
            LevelSpec fixed = brief;
            fixed.Deal = Dealing::Fixed;
            // The retry has no group, so it does not come back to this branch and the recursion
            // ends after one step. The original brief is put back so that the outcome still shows
            // what was planned.
            LevelOutcome retry = Generate(fixed);
            retry.Brief = brief;
            retry.Note = "group dropped: " + std::to_string(outcome.DealsSolved) + " of " +
                         std::to_string(outcome.DealsSampled) + " deals solved";
            return retry;
        }
    }
    outcome.Ok = outcome.Difficulty.Ok && outcome.Difficulty.Status == solver::SolveStatus::Solved;
    if (!outcome.Ok)
        outcome.Note = "final proof failed";
    return outcome;
}

} // namespace vorta::levelgen
