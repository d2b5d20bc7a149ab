// Level values the board cannot use: refused where the text is read (the game's reader and the solver's)
// and again when a record made in code reaches the board, each with a line naming the member and value.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/log/Log.h"
#include "game/match/LevelLimits.h"
#include "game/match/TileLevelInfo.h"
#include "game/match/TileMap.h"
#include "game/match/solver/BoardModel.h"
#include "game/match/solver/LevelDealer.h"
#include "game/match/solver/SolverLevel.h"
#include "tests/game/match/MatchTestSupport.h"

using namespace vorta;
using namespace vorta::matchtest;

namespace
{

// A small level every limit accepts; each case changes one value.
LevelSpec GoodLevel()
{
    LevelSpec level;
    level.LevelID = 9;
    level.Width = 8;
    level.Height = 8;
    level.Group(0, 0, 0, 1).Group(2, 0, 0, 1).Group(4, 0, 0, 1);
    level.Eles = {{1, {{0, 3}}}};
    return level;
}

std::string TextOf(const TileLevelInfo& info)
{
    solver::SolverLevel level;
    level.ConfigType = info.ConfigType;
    level.LevelID = info.LevelID;
    level.Width = info.Width;
    level.Height = info.Height;
    level.BackCardType = info.BackCardType;
    level.BackCardPos = info.BackCardPos;
    for (const TileLevelCell& c : info.Cells)
        level.Cells.push_back({c.X, c.Y, c.Z, c.Ele});
    for (const TileLevelEle& e : info.Eles)
    {
        solver::SolverLevelEle ele{e.GroupID, {}};
        for (const TileLevelEleItem& i : e.Items)
            ele.Items.push_back({i.ID, i.Ratio});
        level.Eles.push_back(ele);
    }
    return level.ToJsonText();
}

struct ExtremeCase
{
    std::string Name;
    std::function<void(LevelSpec&)> Change;
    // The part of the log line that names the member and the value.
    std::string Fault;
};

void PrintTo(const ExtremeCase& c, std::ostream* os) { *os << c.Name; }

class LevelLimitsTest : public ::testing::TestWithParam<ExtremeCase>
{
};

const ExtremeCase EXTREME_CASES[] = {
    {"CellXAtTheTop", [](LevelSpec& l) { l.Cells[0].X = INT_MAX; }, "Cells[0].X = 2147483647"},
    {"CellXAtTheBottom", [](LevelSpec& l) { l.Cells[1].X = INT_MIN; }, "Cells[1].X = -2147483648"},
    {"CellYAtTheTop", [](LevelSpec& l) { l.Cells[2].Y = INT_MAX; }, "Cells[2].Y = 2147483647"},
    {"CellZAtTheBottom", [](LevelSpec& l) { l.Cells[0].Z = INT_MIN; }, "Cells[0].Z = -2147483648"},
    {"WidthAtTheTop", [](LevelSpec& l) { l.Width = INT_MAX; }, "Width = 2147483647"},
    {"NegativeHeight", [](LevelSpec& l) { l.Height = INT_MIN; }, "Height = -2147483648"},
    {"BackCardTypeUnknown", [](LevelSpec& l) { l.BackCardType = INT_MAX; }, "BackCardType = 2147483647"},
    {"BackCardPosAtTheBottom",
     [](LevelSpec& l)
     {
         l.BackCardType = 1;
         l.BackCardPos = INT_MIN;
     },
     "BackCardPos = -2147483648"},
    {"FixedPictureAtTheTop", [](LevelSpec& l) { l.Cells[0].Ele = INT_MAX; }, "Cells[0].Ele = 2147483647"},
    {"ItemPictureIdAtTheTop", [](LevelSpec& l) { l.Eles[0].Items[0].ID = INT_MAX; },
     "Eles[0].Items[0].ID = 2147483647"},
    {"NegativeItemPictureId", [](LevelSpec& l) { l.Eles[0].Items[0].ID = INT_MIN; },
     "Eles[0].Items[0].ID = -2147483648"},
    {"RatioAtTheTop", [](LevelSpec& l) { l.Eles[0].Items[0].Ratio = INT_MAX; },
     "Eles[0].Items[0].Ratio = 2147483647"},
    {"RatiosAddingPastTheLimit",
     [](LevelSpec& l)
     {
         l.ConfigType = 2;
         l.Eles = {{1, {{0, LevelLimits::MAX_RATIO}}}, {1, {{1, LevelLimits::MAX_RATIO}}}};
     },
     "the ratios of group 1 add up to 2000000"},
    {"MoreCellsThanAnyLevelNeeds",
     [](LevelSpec& l)
     {
         l.Cells.clear();
         for (int k = 0; k <= static_cast<int>(LevelLimits::MAX_CELLS); ++k)
             l.Fixed((k % 100) * 2, (k / 100) * 2, 0, 1);
     },
     "Cells holds 601 cells"},
};

// The game's reader refuses the file with the file's name, the member and the value, and stores nothing.
TEST_P(LevelLimitsTest, TheGamesReaderRefusesTheFileNamingMemberAndValue)
{
    LevelSpec level = GoodLevel();
    GetParam().Change(level);
    orbis::LogCapture log;
    EXPECT_EQ(TileLevelInfo::Parse(TextOf(*level.Build()), "LevelInfo/9"), nullptr);
    EXPECT_TRUE(log.Contains("Level file LevelInfo/9 refused: " + GetParam().Fault)) << log.Contains("refused");
}

// The solver's reader (level checks, generator, autoplay bot) refuses the same values.
TEST_P(LevelLimitsTest, TheSolversReaderRefusesTheSameValues)
{
    LevelSpec level = GoodLevel();
    GetParam().Change(level);
    std::string error;
    orbis::LogCapture log;
    EXPECT_FALSE(solver::SolverLevel::Parse(TextOf(*level.Build()), &error).has_value());
    EXPECT_NE(error.find(GetParam().Fault), std::string::npos) << error;
}

// A record made in code with the value builds no board: no tile is made from it.
TEST_P(LevelLimitsTest, TheBoardBuildsNothingFromARecordMadeInCode)
{
    LevelSpec level = GoodLevel();
    GetParam().Change(level);
    MatchHarness h;
    h.Create(level);
    EXPECT_TRUE(h.Map().GetAllTiles().empty());
    EXPECT_TRUE(h.Log().Contains("Level file of level 9 refused: " + GetParam().Fault));
}

INSTANTIATE_TEST_SUITE_P(Extremes, LevelLimitsTest, ::testing::ValuesIn(EXTREME_CASES),
                         [](const auto& info) { return info.param.Name; });

TEST(LevelLimits, TheGoodLevelAndTheLimitsThemselvesAreAccepted)
{
    LevelSpec level = GoodLevel();
    EXPECT_NE(TileLevelInfo::Parse(TextOf(*level.Build()), "good"), nullptr);
    level.Width = LevelLimits::MAX_COORDINATE;
    level.Cells[0].X = -LevelLimits::MAX_COORDINATE;
    level.Cells[1].Y = LevelLimits::MAX_COORDINATE;
    level.Eles[0].Items[0].ID = LevelLimits::MAX_PICTURE_ID;
    EXPECT_NE(TileLevelInfo::Parse(TextOf(*level.Build()), "limits"), nullptr);
}

TEST(LevelLimits, AFileLargerThanAnyLevelIsRefusedBeforeItIsParsed)
{
    const std::string huge(LevelLimits::MAX_FILE_BYTES + 1, ' ');
    orbis::LogCapture log;
    EXPECT_EQ(TileLevelInfo::Parse(huge, "LevelInfo/huge"), nullptr);
    EXPECT_TRUE(log.Contains("Level file LevelInfo/huge refused: the file holds 1048577 bytes"));
    EXPECT_FALSE(solver::SolverLevel::Parse(huge).has_value());
}

// Degenerate boards the limits accept, read from their file text as the game reads them: each builds (or stops
// at its own fault) with its extent set from its cells.
TEST(LevelLimits, DegenerateBoardsBuildOrStopWithoutLeavingTheirExtentUnset)
{
    struct Case
    {
        const char* Name;
        LevelSpec Level;
        std::size_t TilesMade;
        int MinZ;
        int MaxZ;
    };
    constexpr int FAR = LevelLimits::MAX_COORDINATE;
    LevelSpec none;
    LevelSpec one;
    one.Fixed(0, 0, 0, 1);
    LevelSpec stacked;
    stacked.Fixed(3, 3, 3, 1).Fixed(3, 3, 3, 1).Fixed(3, 3, 3, 1);
    LevelSpec corners;
    corners.Fixed(-FAR, -FAR, -FAR, 1).Fixed(FAR, FAR, FAR, 1).Fixed(-FAR, FAR, 0, 1);
    LevelSpec farBack = corners;
    farBack.BackCardType = 3;
    farBack.BackCardPos = -FAR;
    const Case cases[] = {
        {"no cells", none, 0, 0, 0},
        {"one cell", one, 1, 0, 0},
        // The second tile on the same cell stops the build.
        {"every cell at one coordinate", stacked, 1, 3, 3},
        {"the most extreme coordinates", corners, 3, -FAR, FAR},
        {"extreme coordinates with back cards", farBack, 3, -FAR, FAR},
    };
    MatchHarness h;
    for (const Case& c : cases)
    {
        std::shared_ptr<TileLevelInfo> read = TileLevelInfo::Parse(TextOf(*c.Level.Build()), c.Name);
        ASSERT_NE(read, nullptr) << c.Name;
        h.Create(read);
        h.Game().Tick();
        EXPECT_EQ(h.Map().GetAllTiles().size(), c.TilesMade) << c.Name;
        EXPECT_EQ(h.Map().GetMinCellZ(), c.MinZ) << c.Name;
        EXPECT_EQ(h.Map().GetMaxCellZ(), c.MaxZ) << c.Name;
        for (const Tile* tile : h.Map().GetAllTiles())
        {
            EXPECT_TRUE(std::isfinite(tile->LocalPosOnMatch.x) && std::isfinite(tile->LocalPosOnMatch.y))
                << c.Name << " " << tile->GetName();
        }
    }
}

// The largest allowed level: the game builds every tile with its covers, and the solver's model agrees
// with the board about which tiles are covered.
TEST(LevelLimits, TheLargestAllowedLevelBuildsAndItsCoversMatchTheModel)
{
    LevelSpec level;
    level.LevelID = 9;
    const int cells = static_cast<int>(LevelLimits::MAX_CELLS);
    // Two layers of MAX_CELLS / 2 tiles, the upper one shifted by one column and row so every tile overlaps
    // others.
    for (int k = 0; k < cells; ++k)
    {
        const int layer = k % 2;
        const int place = k / 2;
        level.Fixed((place % 50) * 2 + layer, (place / 50) * 2 + layer, layer, 1 + place % 20);
    }
    MatchHarness h;
    h.Create(level);
    ASSERT_EQ(h.Map().GetAllTiles().size(), static_cast<size_t>(cells));

    std::vector<solver::BoardTile> tiles;
    for (const TileLevelCell& c : level.Cells)
        tiles.push_back({c.X, c.Y, c.Z, c.Ele});
    auto model = solver::BoardModel::FromTiles(tiles);
    ASSERT_TRUE(model.has_value());
    int covered = 0;
    for (const Tile* tile : h.Map().GetAllTiles())
    {
        const int index = model->FindTile(tile->CellX, tile->CellY, tile->CellZ);
        ASSERT_GE(index, 0);
        EXPECT_EQ(h.Map().IsTileBlocked(*tile), model->IsCovered(index)) << tile->CellX << "_" << tile->CellY;
        covered += model->IsCovered(index) ? 1 : 0;
    }
    // Every lower tile but those of the first row and column lies under an upper one.
    EXPECT_GT(covered, cells / 2 - 100);
}

} // namespace
