// Building a board: dealing pictures, positions and drawing order, the holder, fitting, failures, the start.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/render/RectClip2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenManager.h"
#include "game/match/TileMainUI.h"
#include "game/match/TileTemplateCopier.h"
#include "game/services/Analysis.h"
#include "tests/game/match/MatchTestSupport.h"

using namespace vorta;
using namespace vorta::matchtest;

namespace
{
// A row of n tiles of one group on layer 0.
LevelSpec GroupRow(int configType, int n, int group)
{
    // Fills in only the cells and the config type; the picture entries (Eles) stay unset, so a
    // caller that wants pictures dealt to the group adds them afterwards.
    LevelSpec level;
    level.ConfigType = configType;
    for (int i = 0; i < n; ++i)
    {
        // A tile is about two columns wide, so steps of 2 keep neighbours apart: n = 3 uses
        // columns 0, 2 and 4. No tile covers another, and column / 2 gives back i.
        level.Group(i * 2, 0, 0, group);
    }
    return level;
}

// Tallies the picture index each tile ended up with. A missing key starts at 0, so the map's size
// is the number of different pictures on the board. The indices may be rotated, so callers compare
// counts rather than particular keys.
std::map<int, int> CountPictures(TileMap& map)
{
    std::map<int, int> counts;
    for (const Tile* tile : map.GetAllTiles())
    {
        ++counts[tile->SpriteIndex];
    }
    return counts;
}
} // namespace

TEST(BoardBuild, TheSceneBoardHasItsTemplateSizesAndTwoPictureSets)
{
    MatchHarness h;
    ASSERT_TRUE(h.Game().Booted());
    TileMap& map = h.Map();
    EXPECT_NEAR(map.GetTileSize().x, 1.24f, 1e-5f);
    EXPECT_NEAR(map.GetTileSize().y, 1.40f, 1e-5f);
    // A cell is half a tile less a small overlap: 0.62 - 0.02 = 0.60 across and 0.70 - 0.095 =
    // 0.605 up. Later tests build their expected positions from these two steps.
    EXPECT_NEAR(map.GetCellOffset().x, 1.24f * 0.5f - 0.02f, 1e-5f);
    EXPECT_NEAR(map.GetCellOffset().y, 1.40f * 0.5f - 0.095f, 1e-5f);
    EXPECT_GE(map.TileIconTheme1.size(), 30u);
    EXPECT_GE(map.TileIconTheme2.size(), 30u);
    EXPECT_EQ(map.GetTileSprites(), map.TileIconTheme1);
    // The two sets must share no picture. Otherwise finding a tile's sprite in the second set
    // would not prove that the second set was in use.
    for (const auto& sprite : map.TileIconTheme2)
    {
        EXPECT_EQ(std::count(map.TileIconTheme1.begin(), map.TileIconTheme1.end(), sprite), 0);
    }
    EXPECT_FALSE(h.Log().Contains("no sprite named"));
}

TEST(BoardBuild, TheResourceSettingsPickTheSecondPictureSet)
{
    MatchHarness h(12345, 2);
    EXPECT_EQ(h.Map().GetTileSprites(), h.Map().TileIconTheme2);
    LevelSpec level;
    level.Fixed(0, 0, 0, 1).Fixed(2, 0, 0, 2);
    h.Create(level);
    for (const Tile* tile : h.Map().GetAllTiles())
    {
        const auto& set = h.Map().TileIconTheme2;
        // Looks at the sprite really drawn, not just at the set the board reports, so a board that
        // selected one set but dealt from the other would fail here.
        EXPECT_NE(std::find(set.begin(), set.end(), tile->MainBoardIcon->GetSprite()), set.end());
    }
}

TEST(BoardBuild, OneGroupOfThreeRandomTriplesShowsOnePicture)
{
    MatchHarness h;
    LevelSpec level = GroupRow(2, 3, 1);
    // With config type 2 the second number of each pair is a weight, not a count. Three tiles make
    // one triple, and a triple has a single picture, so either 0 or 1 appears but never both. The
    // draw is random, hence the repeated plays.
    level.Eles = {{1, {{0, 1}, {1, 1}}}};
    for (int play = 0; play < 5; ++play)
    {
        h.Create(level);
        ASSERT_EQ(h.Map().GetAllTiles().size(), 3u);
        EXPECT_EQ(CountPictures(h.Map()).size(), 1u);
    }
}

TEST(BoardBuild, SixRandomTriplesOfTwoEqualWeightsGiveTwoPictures)
{
    MatchHarness h;
    LevelSpec level = GroupRow(2, 6, 1);
    // Six tiles make two triples, and equal weights share them one each. The split must be 3 and 3
    // in each play; two independent draws could also give 6 and 0.
    level.Eles = {{1, {{0, 1}, {1, 1}}}};
    for (int play = 0; play < 5; ++play)
    {
        h.Create(level);
        const auto counts = CountPictures(h.Map());
        ASSERT_EQ(counts.size(), 2u);
        for (const auto& [picture, count] : counts)
        {
            EXPECT_EQ(count, 3);
        }
    }
}

TEST(BoardBuild, ExactCountsDealThoseCountsAtRandomPlaces)
{
    MatchHarness h;
    LevelSpec level = GroupRow(1, 6, 1);
    // With config type 1 the second number is an exact tile count: three of picture 2 and three of
    // picture 5, which together fill the six cells.
    level.Eles = {{1, {{2, 3}, {5, 3}}}};
    const int n = static_cast<int>(h.Map().GetTileSprites().size());
    std::set<std::vector<int>> layouts;
    for (int play = 0; play < 8; ++play)
    {
        h.Create(level);
        std::map<int, int> byId;
        std::vector<int> layout;
        std::vector<const Tile*> tiles(h.Map().GetAllTiles().begin(), h.Map().GetAllTiles().end());
        // Puts the tiles in column order, left to right, so that the same position in two layouts
        // means the same cell. The sort works on a copy of the pointers and leaves the board's own
        // list alone.
        std::sort(tiles.begin(), tiles.end(),
                  [](const Tile* a, const Tile* b) { return a->CellX < b->CellX; });
        const int first = tiles.front()->SpriteIndex;
        for (const Tile* tile : tiles)
        {
            // Records only whether a tile matches the leftmost one, which hides the rotation.
            // Pictures 2 2 5 5 2 5 and the same row shifted by 10, 12 12 15 15 12 15, both become
            // 1 1 0 0 1 0, so differing layouts really mean differing places.
            layout.push_back(tile->SpriteIndex == first ? 1 : 0);
            ++byId[tile->SpriteIndex];
        }
        ASSERT_EQ(byId.size(), 2u);
        // Pictures 2 and 5 keep their distance of 3 under any rotation.
        std::vector<int> pictures;
        for (const auto& [p, c] : byId)
        {
            EXPECT_EQ(c, 3);
            pictures.push_back(p);
        }
        // The map yields the smaller index first, so a wrap past the end turns the distance round.
        // With 30 pictures and a shift of 26, picture 2 becomes 28 and 5 becomes 1; then d = 27,
        // which is n - 3.
        const int d = ((pictures[1] - pictures[0]) % n + n) % n;
        EXPECT_TRUE(d == 3 || d == n - 3);
        layouts.insert(layout);
    }
    EXPECT_GT(layouts.size(), 1u) << "the group's cells are shuffled before dealing";
}

TEST(BoardBuild, RatiosOfOnePictureListedTwiceInAGroupAddUp)
{
    MatchHarness h;
    // Two entries of group 1, picture 4 with 3 and 6: nine tiles of picture 4, none left over.
    LevelSpec level = GroupRow(1, 9, 1);
    // If the second entry replaced the first, or only the first were used, the count would be 6 or
    // 3 and not match the nine cells.
    level.Eles = {{1, {{4, 3}}}, {1, {{4, 6}}}};
    h.Create(level);
    EXPECT_EQ(h.Map().GetAllTiles().size(), 9u);
    const auto counts = CountPictures(h.Map());
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts.begin()->second, 9);
    EXPECT_FALSE(h.Log().Contains("spriteCount is not match"));
}

TEST(BoardBuild, EveryPlayKeepsThePatternOfEqualTilesUnderARandomRotation)
{
    MatchHarness h;
    LevelSpec level;
    // Ids in cell order: entry i goes to column 2i, so CellX / 2 finds the id a tile was given
    // before the rotation.
    const int ids[] = {1, 1, 1, 7, 7, 7, 12, 12, 12};
    for (int i = 0; i < 9; ++i)
    {
        level.Fixed(i * 2, 0, 0, ids[i]);
    }
    const int n = static_cast<int>(h.Map().GetTileSprites().size());
    std::set<int> rotations;
    for (int play = 0; play < 6; ++play)
    {
        h.Create(level);
        for (const Tile* tile : h.Map().GetAllTiles())
        {
            const int id = ids[tile->CellX / 2];
            // Recovers the shift of one tile. In C++ the remainder keeps the sign of the left
            // operand, so n is added before the second remainder: with n = 30, id 12 shown as
            // picture 5 gives -7, then 23.
            rotations.insert(((tile->SpriteIndex - id) % n + n) % n);
        }
    }
    EXPECT_GT(rotations.size(), 1u);
    // One rotation per play: every tile of a play shares the same shift.
    h.Create(level);
    // The set above could hold several shifts merely because tiles of one play disagreed. Looking
    // at a single play by itself rules that out.
    std::set<int> shifts;
    for (const Tile* tile : h.Map().GetAllTiles())
    {
        shifts.insert(((tile->SpriteIndex - ids[tile->CellX / 2]) % n + n) % n);
    }
    EXPECT_EQ(shifts.size(), 1u);
}

TEST(BoardBuild, TilesAreNamedByCellAndOrderedTopLayerLowRowRightColumnFirst)
{
    MatchHarness h;
    LevelSpec level;
    // The cells are listed out of order on purpose, so the expected order can come only from the
    // board's sorting and not from the order of the level data.
    level.Fixed(3, 5, 1, 1)
        .Fixed(0, 0, 0, 1)
        .Fixed(2, 0, 0, 1)
        .Fixed(0, 2, 0, 1)
        .Fixed(1, 1, 1, 1)
        .Fixed(4, 4, 2, 1);
    h.Create(level);
    std::vector<std::string> names;
    for (const Tile* tile : h.Map().GetAllTiles())
    {
        names.push_back(tile->GetSceneObject().GetName());
        EXPECT_EQ(tile->GetName(), tile->GetSceneObject().GetName());
    }
    // Names are column_row_layer. Layer 2 comes first, then layer 1 with row 1 before row 5, then
    // layer 0: row 0 with column 2 before column 0, and row 2 last.
    EXPECT_EQ(names, (std::vector<std::string>{"4_4_2", "1_1_1", "3_5_1", "2_0_0", "0_0_0", "0_2_0"}));
    for (std::size_t k = 0; k < h.Map().GetAllTiles().size(); ++k)
    {
        // OrderIndex must equal the place in the list, because the sorting orders of the tile's
        // renderers are derived from it.
        EXPECT_EQ(h.Map().GetAllTiles()[k]->OrderIndex, static_cast<int>(k));
    }
    Tile* a = h.At(3, 5, 1);
    Tile* b = h.At(1, 1, 1);
    EXPECT_TRUE(a->Equals(*a));
    EXPECT_FALSE(a->Equals(*b));
    EXPECT_NE(a->GetHashCode(), b->GetHashCode());
}

TEST(BoardBuild, OfTwoOverlappingTilesInALayerTheLowerRowDrawsOnTop)
{
    MatchHarness h;
    LevelSpec level;
    // The first two tiles overlap by one column and one row within layer 0. The third overlaps
    // neither and is there to compare layers. The list order is top, lower, upper, so their orders
    // are 30, 20 and 10.
    level.Fixed(2, 3, 0, 1).Fixed(3, 2, 0, 1).Fixed(0, 0, 1, 1);
    h.Create(level);
    Tile* upper = h.At(2, 3, 0);
    Tile* lower = h.At(3, 2, 0);
    Tile* top = h.At(0, 0, 1);
    EXPECT_GT(lower->MainBoard->GetSortingOrder(), upper->MainBoard->GetSortingOrder());
    EXPECT_GT(top->MainBoard->GetSortingOrder(), lower->MainBoard->GetSortingOrder());
    // Face, picture (and its group), cover: order, order + 1, order + 2, with order = (count - index) x 10.
    EXPECT_EQ(top->MainBoard->GetSortingOrder(), 30);
    EXPECT_EQ(top->MainBoardIcon->GetSortingOrder(), 31);
    EXPECT_EQ(top->MainBoardIconSortingGroup->GetSortingOrder(), 31);
    EXPECT_EQ(top->MainBoardMask->GetSortingOrder(), 32);
    // The last of three tiles has index 2: (3 - 2) x 10 = 10. The step of 10 leaves room for the
    // +1 and +2 of its picture and cover below the next tile's face.
    EXPECT_EQ(upper->MainBoard->GetSortingOrder(), 10);
    // Nearer the camera for higher layers.
    EXPECT_LT(top->LocalPosOnMatch.z, upper->LocalPosOnMatch.z);
}

TEST(BoardBuild, CellsSitOnOneRasterAndBackCardStacksStaggerByLayer)
{
    // ShiftX and ShiftY are the offsets for one layer; the checks multiply them by the three
    // layers between the two stacked tiles.
    struct Case
    {
        int BackCardType;
        int X;
        float ShiftX;
        float ShiftY;
    };
    // Width 8: type 2 splits at column 4; type 3 at columns 2 and 6.
    const Case cases[] = {
        {1, 0, 0.0f, -0.15f},  {1, 7, 0.0f, -0.15f},  {2, 0, 0.173f, 0.0f}, {2, 3, 0.173f, 0.0f},
        {2, 4, -0.173f, 0.0f}, {2, 7, -0.173f, 0.0f}, {3, 2, 0.173f, 0.0f}, {3, 3, 0.0f, -0.15f},
        {3, 5, 0.0f, -0.15f},  {3, 6, -0.173f, 0.0f},
    };
    MatchHarness h;
    for (const Case& c : cases)
    {
        LevelSpec level;
        level.Width = 8;
        level.Height = 10;
        level.BackCardType = c.BackCardType;
        level.BackCardPos = 8; // rows 0..2 are the back-card area
        // The first two tiles share a cell inside the back-card area, on layers 0 and 3. The third
        // has the same column and layer 3 but lies in row 6, outside the area, so it shows the
        // position without any stagger.
        level.Fixed(c.X, 0, 0, 1).Fixed(c.X, 0, 3, 1).Fixed(c.X, 6, 3, 1).Fixed(9, 9, 0, 1);
        h.Create(level);
        const Tile* base = h.At(c.X, 0, 0);
        const Tile* stacked = h.At(c.X, 0, 3);
        const Tile* plain = h.At(c.X, 6, 3);
        ASSERT_TRUE(base->IsPosBackTile);
        ASSERT_TRUE(stacked->IsPosBackTile);
        ASSERT_FALSE(plain->IsPosBackTile);
        // For type 2 at column 0 the tile on layer 3 sits 3 x 0.173 = 0.519 to the right. For type
        // 1 the same difference is 0 across and 3 x -0.15 = -0.45 down.
        EXPECT_NEAR(stacked->LocalPosOnMatch.x - base->LocalPosOnMatch.x, 3 * c.ShiftX, 1e-4f)
            << "type " << c.BackCardType << " column " << c.X;
        EXPECT_NEAR(stacked->LocalPosOnMatch.y - base->LocalPosOnMatch.y, 3 * c.ShiftY, 1e-4f)
            << "type " << c.BackCardType << " column " << c.X;
        // Outside the area every layer shares the raster.
        EXPECT_NEAR(plain->LocalPosOnMatch.x, base->LocalPosOnMatch.x, 1e-4f);
        const orbis::Vec2 cell = h.Map().GetCellOffset();
        // Compares with the unstaggered position of row 0 in the same column and layer. Six rows
        // at 0.605 put the plain tile 3.63 above it, whatever the back-card type.
        EXPECT_NEAR(plain->LocalPosOnMatch.y - h.Map().GetTileLocalPos(c.X, 0, 3, false).y, 6 * cell.y,
                    1e-4f);
    }
}

TEST(BoardBuild, ALevelWithoutBackCardMembersHasNoBackCardArea)
{
    MatchHarness h;
    // Goes through the parser instead of a LevelSpec, so that the back-card members are truly
    // absent from the data. The two cells lie on top of each other and would show a stagger if one
    // were applied.
    auto info = TileLevelInfo::Parse(
        R"({"ConfigType":1,"LevelID":4,"Width":8,"Height":8,"Cells":[{"X":0,"Y":0,"Z":0,"Ele":101},{"X":0,"Y":0,"Z":1,"Ele":101}]})",
        "no back cards");
    ASSERT_NE(info, nullptr);
    h.Create(info);
    // The rows run past both ends of the 8-row board, so a default that puts the area just outside
    // the level is noticed as well.
    for (int y = -2; y < 10; ++y)
    {
        EXPECT_FALSE(h.Map().IsPosBackTile(y));
    }
    EXPECT_NEAR(h.At(0, 0, 1)->LocalPosOnMatch.x, h.At(0, 0, 0)->LocalPosOnMatch.x, 1e-5f);
    EXPECT_NEAR(h.At(0, 0, 1)->LocalPosOnMatch.y, h.At(0, 0, 0)->LocalPosOnMatch.y, 1e-5f);
}

TEST(BoardBuild, TheBoardIsCentredAndTheHolderSizedForSevenSlots)
{
    MatchHarness h;
    LevelSpec level;
    // Four corners at columns 1 and 7 and rows 1 and 5. The middle is column 4, row 3, so the left
    // edge lies 3 cells left of the root (-1.8) and the lower edge 2 cells below it (-1.21).
    level.Fixed(1, 1, 0, 1).Fixed(7, 1, 0, 1).Fixed(1, 5, 0, 1).Fixed(7, 5, 0, 1);
    h.Create(level);
    TileMap& map = h.Map();
    const orbis::Vec2 cell = map.GetCellOffset();
    EXPECT_NEAR(h.At(1, 1, 0)->LocalPosOnMatch.x, -3 * cell.x, 1e-4f);
    EXPECT_NEAR(h.At(7, 5, 0)->LocalPosOnMatch.x, 3 * cell.x, 1e-4f);
    EXPECT_NEAR(h.At(1, 1, 0)->LocalPosOnMatch.y, -2 * cell.y, 1e-4f);
    EXPECT_NEAR(h.At(1, 5, 0)->LocalPosOnMatch.y, 2 * cell.y, 1e-4f);

    EXPECT_EQ(map.GetMaxTileAmountInHolder(), 7);
    const orbis::Vec2 bar = map.HolderBoard->GetSize();
    // A slot is two cells wide: 7 x 1.2 + 0.46 = 8.86. The total holder width adds 1.2 and becomes
    // 10.06, and the total height is 2.54.
    EXPECT_NEAR(bar.x, cell.x * 2 * 7 + 0.46f, 1e-4f);
    EXPECT_NEAR(bar.y, 2.2f, 1e-5f);
    EXPECT_NEAR(map.GetHolderWidth(), bar.x + 1.2f, 1e-4f);
    EXPECT_NEAR(map.GetHolderHeight(), 2.2f + 0.34f, 1e-4f);
    // The camera shows at least the holder's width.
    EXPECT_NEAR(map.MatchCamera->GetMapWidth(), map.GetHolderWidth(), 1e-4f);
    const orbis::Rect view = map.MatchCamera->GetCamera()->GetWorldViewRect();
    EXPECT_GE(view.width + 1e-3f, map.GetHolderWidth());

    // Asking again for the same slot count only recomputes the sizes.
    map.ResizeTileHolder(false, 7);
    EXPECT_TRUE(h.Log().Contains("Holder not resize"));
    // Zero slots is a case of its own: the bar's width becomes 0 rather than the fixed 0.46, and
    // the tile root is switched off. Going back to seven must switch it on again.
    map.ResizeTileHolder(false, 0);
    EXPECT_NEAR(map.HolderBoard->GetSize().x, 0.0f, 1e-6f);
    EXPECT_FALSE(map.TileRootOnHolder->GetSceneObject().IsActiveSelf());
    map.ResizeTileHolder(false, 7);
    EXPECT_TRUE(map.TileRootOnHolder->GetSceneObject().IsActiveSelf());
}

TEST(BoardBuild, ATallBoardIsScaledIntoTheRoomBetweenTheBarsAndASmallOneIsNot)
{
    MatchHarness h;
    LevelSpec small;
    small.Fixed(0, 0, 0, 1).Fixed(2, 0, 0, 1);
    h.Create(small);
    TileMap& map = h.Map();
    EXPECT_FLOAT_EQ(map.GetPixcelScale(), 1.0f);

    UIManager* ui = UIManager::Instance();
    const orbis::Camera* camera = map.MatchCamera->GetCamera();
    // The bars are known in screen coordinates, while the board is placed in world units, so both
    // edges are converted through the match camera before they are compared.
    const float top = camera->ScreenToWorldPoint({ui->GetUISideScreenPos(Constants::UI_SIDE_TOP), 0}).y;
    const float bottom = camera->ScreenToWorldPoint({ui->GetUISideScreenPos(Constants::UI_SIDE_BOTTOM), 0}).y;
    ASSERT_GT(top, bottom);
    // The holder stands on the bottom bar; the board is centred in the room above it.
    EXPECT_NEAR(map.TileHolder->GetPosition().y, bottom + 0.5f * map.GetHolderHeight(), 1e-3f);
    // The midpoint between the holder's upper edge and the top bar, with half a tile height added
    // to the sum. That addition raises the centre by a quarter of a tile, 0.35.
    EXPECT_NEAR(map.TileRootOnMatch->GetPosition().y,
                (top + bottom + map.GetHolderHeight() + 0.5f * map.GetTileSize().y) / 2.0f, 1e-3f);

    LevelSpec tall;
    for (int y = 0; y <= 40; y += 2)
    {
        tall.Fixed(0, y, 0, 1);
    }
    h.Create(tall);
    const float available = top - bottom;
    // Half a tile, 40 row steps, two spare tile heights and the holder: 0.7 + 24.2 + 2.8 + 2.54 =
    // 30.24 world units.
    const float needed = 0.5f * map.GetTileSize().y + 40 * map.GetCellOffset().y + 2 * map.GetTileSize().y +
                         map.GetHolderHeight();
    // The scale formula applies only to a board that does not fit. Without this check, a taller
    // view would make the next comparison fail for a misleading reason.
    ASSERT_GT(needed, available);
    const float s = map.GetPixcelScale();
    EXPECT_NEAR(s, available / needed, 1e-4f);
    EXPECT_NEAR(map.TileRootOnMatch->GetLocalScale().x, s, 1e-5f);
    EXPECT_NEAR(map.TileHolder->GetLocalScale().y, s, 1e-5f);
    // The holder shrinks with the board, so its centre moves down by the same factor and its lower
    // edge stays on the bottom bar.
    EXPECT_NEAR(map.TileHolder->GetPosition().y, bottom + 0.5f * map.GetHolderHeight() * s, 1e-3f);
}

TEST(BoardBuild, TheBackgroundCoversTheScreenBehindEveryLayer)
{
    MatchHarness h;
    LevelSpec level;
    level.Fixed(0, 0, 0, 1).Fixed(1, 1, 4, 1);
    h.Create(level);
    TileMap& map = h.Map();
    const orbis::Rect view = map.MatchCamera->GetCamera()->GetWorldViewRect();
    const orbis::Vec3 scale = map.Background->GetTransform().GetLocalScale();
    const orbis::Vec2 size = map.Background->GetSize();
    EXPECT_GE(size.x * scale.x + 1e-3f, view.width);
    EXPECT_GE(size.y * scale.y + 1e-3f, view.height);
    // Both axes share one factor, so the picture keeps its proportions and may extend past the
    // screen on one axis.
    EXPECT_FLOAT_EQ(scale.x, scale.y);
    // Smaller z is nearer the camera, and higher layers get smaller z, so the background needs a
    // large positive value to stay behind the tiles.
    EXPECT_FLOAT_EQ(map.Background->GetTransform().GetLocalPosition().z, 5.0f);
}

TEST(BoardBuild, TheRandomReelPicturesLeaveOutTheExcludedPictureAndRepeat)
{
    MatchHarness h;
    const auto pictures = h.Map().TileIconTheme1;
    orbis::SceneObject& object = orbis::SceneObject::Create("SmallSetBoard");
    // The pictures are assigned while the object is still inactive, so they are already in place
    // when activation starts the board. The size check below shows that it took all ten.
    object.SetActive(false);
    auto& board = object.AddComponent<TileMap>();
    board.TileIconTheme1.assign(pictures.begin(), pictures.begin() + 10);
    object.SetActive(true);
    ASSERT_EQ(board.GetTileSprites().size(), 10u);
    const auto excluded = board.GetTileSprites()[3];
    for (int round = 0; round < 20; ++round)
    {
        const auto reel = board.GetRandomTileIconSprite(15, {excluded});
        ASSERT_EQ(reel.size(), 15u);
        EXPECT_EQ(std::count(reel.begin(), reel.end(), excluded), 0);
        // One of ten pictures is excluded, so at most nine different ones can fill the fifteen
        // places. Repeats are therefore unavoidable, and the call must allow them instead of
        // running out.
        EXPECT_LT(std::set(reel.begin(), reel.end()).size(), 15u);
    }
    // A count of zero or less gives an empty list, not an error.
    EXPECT_TRUE(board.GetRandomTileIconSprite(0, {}).empty());
    EXPECT_TRUE(board.GetRandomTileIconSprite(-2, {}).empty());
}

TEST(BoardBuild, BrokenLevelsStopWithTheirLogLine)
{
    struct Case
    {
        const char* Name;
        LevelSpec Level;
        const char* Log;
        // Tiles left on the board when the build stops. It tells how far the build got: 0 for a
        // level refused at the start, all of its tiles when the failure comes while pictures are
        // dealt.
        std::size_t TilesMade;
    };
    LevelSpec wide0;
    wide0.Width = 0;
    wide0.Fixed(0, 0, 0, 1);
    LevelSpec type3;
    type3.ConfigType = 3;
    type3.Fixed(0, 0, 0, 1);
    LevelSpec twice;
    // The third cell repeats the second. The two tiles made before it stay, and the fourth cell is
    // never reached, so the expected count is 2.
    twice.Fixed(0, 0, 0, 1).Fixed(2, 0, 0, 1).Fixed(2, 0, 0, 1).Fixed(4, 0, 0, 1);
    LevelSpec ele100;
    ele100.LevelID = 42;
    ele100.Fixed(0, 0, 0, 1);
    // The bad cell is the second one and its tile still counts, hence 2 tiles. The log line begins
    // with the LevelID, which is why this level has its own number, 42.
    ele100.Cells.push_back({2, 0, 0, 100});
    LevelSpec nobody;
    nobody.Group(0, 0, 0, 1).Group(2, 0, 0, 1).Group(4, 0, 0, 1);
    // Group 2 is listed with a count but no cell belongs to it. Group 1 alone would fit its three
    // tiles, so the only mismatch is the extra group.
    nobody.Eles = {{1, {{0, 3}}}, {2, {{1, 3}}}};
    LevelSpec short1 = GroupRow(1, 4, 6);
    // The counts ask for 3 + 3 = 6 tiles while the group has 4.
    short1.Eles = {{6, {{0, 3}, {1, 3}}}};
    LevelSpec notTriples = GroupRow(2, 4, 6);
    notTriples.Eles = {{6, {{0, 1}}}};
    const Case cases[] = {
        {"zero width", wide0, " levelInfo is null or wrong !", 0},
        {"config type 3", type3, " cann't parse when levelInfo.ConfigType = 3", 0},
        {"same cell twice", twice, "already has same tileData.Serial !! --> 2_0_0", 2},
        {"ele 100", ele100, "42 ele == 100 !", 2},
        {"group named by no cell", nobody, "配置的 ele 与 eles 中的不对应 ！！！", 3},
        {"counts beyond the group", short1, "spriteCount is not match tempTileData cout ! for eleGroupId : 6",
         4},
        {"triples of four tiles", notTriples, "tempTileDatas.Count is not 3's times : 6", 4},
    };
    // All cases share one harness, so each build also has to cope with what the stopped build
    // before it left behind.
    MatchHarness h;
    for (const Case& c : cases)
    {
        // Without clearing, a message from an earlier case could satisfy the check of this one.
        h.Log().Clear();
        h.Create(c.Level);
        // A frame passes before the root's children are counted, giving the tiles of the previous
        // case time to be removed.
        h.Game().Tick();
        EXPECT_TRUE(h.Log().Contains(c.Log)) << c.Name;
        EXPECT_EQ(h.Map().GetAllTiles().size(), c.TilesMade) << c.Name;
        // Nothing made by a stopped build is left behind outside the board's own list.
        EXPECT_EQ(h.Map().TileRootOnMatch->GetChildCount(), static_cast<int>(c.TilesMade)) << c.Name;
    }
    h.Log().Clear();
    h.Create(std::shared_ptr<const TileLevelInfo>());
    EXPECT_TRUE(h.Log().Contains(" levelInfo is null or wrong !"));
    // An index outside the set gives a null sprite and a log line, so callers have to be ready for
    // null.
    EXPECT_EQ(h.Map().GetTileIconSprite(99), nullptr);
    EXPECT_TRUE(h.Log().Contains("not find tileSprite with index : 99"));
}

TEST(BoardBuild, AGroupThatNoEntryListsKeepsPictureZero)
{
    MatchHarness h;
    LevelSpec level = GroupRow(1, 3, 9);
    // The group has an entry, but its picture list is empty, so there is nothing to deal. The
    // tiles are expected at exactly 0, not at a rotated index.
    level.Eles = {{9, {}}};
    h.Create(level);
    ASSERT_EQ(h.Map().GetAllTiles().size(), 3u);
    for (const Tile* tile : h.Map().GetAllTiles())
    {
        EXPECT_EQ(tile->SpriteIndex, 0);
    }
}

TEST(BoardBuild, APictureIdBeyondTheSetIsReported)
{
    MatchHarness h;
    LevelSpec level;
    // Unlike the broken levels, this one is reported but not stopped: all three tiles are still
    // made.
    level.Fixed(0, 0, 0, 200).Fixed(2, 0, 0, 200).Fixed(4, 0, 0, 200);
    h.Create(level);
    EXPECT_TRUE(h.Log().Contains("picture ID 200 of level 1 is outside the picture set"));
    EXPECT_EQ(h.Map().GetAllTiles().size(), 3u);
}

TEST(BoardBuild, TheBoardFallsInFromAboveTheScreenWithReelsOnTheTopCardsOfStacks)
{
    MatchHarness h;
    LevelSpec level;
    level.Height = 10;
    level.BackCardType = 1;
    level.BackCardPos = 10; // row 0 only
    // Three cards stacked in the back-card row, and outside it a tile at (4,4) half covered by one
    // at (5,5) a layer higher. This gives an open back card, covered back cards and a covered
    // plain tile to compare.
    level.Fixed(0, 0, 0, 1).Fixed(0, 0, 1, 2).Fixed(0, 0, 2, 3).Fixed(4, 4, 0, 4).Fixed(5, 5, 1, 5);
    h.Create(level);
    TileMap& map = h.Map();
    const orbis::Camera* camera = map.MatchCamera->GetCamera();
    const float screenTop = camera->ScreenToWorldPoint({orbis::Screen::Size(), 0}).y;
    for (const Tile* tile : map.GetAllTiles())
    {
        EXPECT_GT(tile->GetTransform().GetPosition().y, screenTop)
            << tile->GetName() << " starts above the screen";
        // Colliders are off before the fall starts, so a falling tile cannot be hit.
        EXPECT_FALSE(tile->Collider->IsEnabled());
    }
    Tile* topCard = h.At(0, 0, 2);
    Tile* underCard = h.At(0, 0, 1);
    Tile* coveredPlain = h.At(4, 4, 0);
    ASSERT_FALSE(topCard->IsCovered());
    ASSERT_TRUE(underCard->IsCovered());
    ASSERT_TRUE(coveredPlain->IsCovered());

    bool done = false;
    // The map and flag are passed as parameters, not captured. The lambda object dies at the end
    // of this statement while the coroutine lives on, so captures would dangle; the parameters are
    // kept in the coroutine frame, and what they refer to outlives it.
    h.Manager().StartRoutine(
        [](TileMap& m, bool& flag) -> orbis::Routine
        {
            co_await m.PerfromLevelStartAnimation_Co();
            flag = true;
        }(map, done));
    h.Game().Tick();
    EXPECT_EQ(topCard->SlotIconCount(), static_cast<std::size_t>(TileMap::REEL_PICTURE_COUNT));
    EXPECT_EQ(underCard->SlotIconCount(), 0u);
    EXPECT_NEAR(topCard->MainBoardIconRoot->GetLocalScale().x, Tile::REEL_ICON_SCALE, 1e-5f);
    // Covered back cards start with a transparent picture; covers start transparent.
    EXPECT_LT(underCard->MainBoardIcon->GetAlpha(), 0.5f);
    EXPECT_LT(coveredPlain->MainBoardMask->GetAlpha(), 0.5f);
    // Outside the back-card area a covered tile shows its picture from the start, and only its
    // cover fades in.
    EXPECT_FLOAT_EQ(coveredPlain->MainBoardIcon->GetAlpha(), 1.0f);

    // This moment lies between two stages: the fades have finished, while the reel on the top card
    // still runs.
    h.Game().RunFor(1.5);
    EXPECT_FALSE(done) << "the reel runs for 3 s after landing";
    EXPECT_NEAR(coveredPlain->MainBoardMask->GetAlpha(), 1.0f, 1e-4f);
    EXPECT_NEAR(underCard->MainBoardIcon->GetAlpha(), 1.0f, 1e-4f);
    ASSERT_TRUE(h.Game().RunUntil([&] { return done; }, 5.0));
    for (const Tile* tile : map.GetAllTiles())
    {
        const orbis::Vec3 p = tile->GetTransform().GetLocalPosition();
        EXPECT_NEAR(p.x, tile->LocalPosOnMatch.x, 1e-4f);
        EXPECT_NEAR(p.y, tile->LocalPosOnMatch.y, 1e-4f);
    }
    // The reel must clean up after itself: its extra pictures are gone, the icon root is back at
    // full scale and zero height, and the tile's own picture shows again.
    EXPECT_EQ(topCard->SlotIconCount(), 0u);
    EXPECT_NEAR(topCard->MainBoardIconRoot->GetLocalScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(topCard->MainBoardIconRoot->GetLocalPosition().y, 0.0f, 1e-5f);
    EXPECT_EQ(topCard->MainBoardIcon->GetSprite(),
              map.GetTileSprites()[static_cast<std::size_t>(topCard->SpriteIndex)]);
    const auto& events = Analysis::Instance()->GetRecordedEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().EventType, "levelBegin2") << "sent once every tile has landed";
}

TEST(BoardBuild, TheSecondChallengeBoardSlidesInFromTheRight)
{
    MatchHarness h;
    // An active activity together with level 1 not being played selects the slide from the side
    // instead of the fall from above.
    h.Manager().SetActivity(true);
    h.Manager().IsPlayingLevel1 = false;
    LevelSpec level;
    level.Fixed(0, 0, 0, 1).Fixed(2, 0, 0, 1).Fixed(4, 0, 0, 1);
    h.Create(level);
    bool done = false;
    h.Manager().StartRoutine(
        [](TileMap& m, bool& flag) -> orbis::Routine
        {
            co_await m.PerfromLevelStartAnimation_Co();
            flag = true;
        }(h.Map(), done));
    // Checked before any frame has run. The offset must already be in place, or the board would
    // appear for a moment at its final position.
    EXPECT_FLOAT_EQ(h.Map().TileRootOnMatch->GetLocalPosition().x, TileMap::SLIDE_IN_START_X);
    ASSERT_TRUE(h.Game().RunUntil([&] { return done; }, 5.0));
    EXPECT_NEAR(h.Map().TileRootOnMatch->GetLocalPosition().x, 0.0f, 1e-4f);
}

TEST(BoardBuild, ABoardRebuildDestroysTheOldTilesAndStopsItsTweens)
{
    MatchHarness h;
    LevelSpec level;
    level.Fixed(0, 0, 0, 1).Fixed(2, 0, 0, 1).Fixed(4, 0, 0, 1);
    h.StartLevel(level);
    // Set by hand so that the rebuild has something to reset; the check below would otherwise pass
    // on a flag that was never true.
    h.Manager().IsMatchGameWin = true;
    // The Ref tests false once its tile is destroyed, which lets the test watch the old tile
    // without touching freed memory.
    orbis::Ref<Tile> old(h.Map().GetAllTiles().front());
    // A two-second tween is still running when the rebuild destroys its target, so the following
    // frame would reach a dead transform unless the rebuild stops it.
    orbis::Tween::Move(old->GetTransform(), {5, 5, 0}, 2.0f);
    h.Create(level);
    h.Game().Tick();
    EXPECT_FALSE(old);
    // Three children, not six: the new tiles replace the old ones under the same root.
    EXPECT_EQ(h.Map().TileRootOnMatch->GetChildCount(), 3);
    EXPECT_FALSE(h.Manager().IsMatchGameWin);
    EXPECT_EQ(h.Map().GetMoveOrder(), 1);
    EXPECT_TRUE(h.Map().GetTilesOnHolder().empty());
}

TEST(BoardBuild, TileCopiesMatchTheTemplateAndPointIntoThemselves)
{
    MatchHarness h;
    orbis::SceneObject& templ = *h.Map().TileTemplate;
    const Tile& source = *templ.GetComponent<Tile>();
    // A face on its own sorting layer and order keeps both in the copy.
    constexpr int FACE_ORDER = 7;
    orbis::SortingLayers::Add("TileCopyTest");
    // The values are changed before the copier is built, and differ from ordinary defaults, so a
    // copy that merely kept a new renderer's defaults would be noticed.
    source.MainBoard->SetSortingLayerName("TileCopyTest");
    source.MainBoard->SetSortingOrder(FACE_ORDER);
    TileTemplateCopier copier(templ);
    ASSERT_TRUE(copier.IsStructuralCopy());
    orbis::SceneObject* copy = copier.Copy(h.Map().TileRootOnMatch.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsActiveSelf()) << "handed out inactive, to be set up first";
    Tile* tile = copy->GetComponent<Tile>();
    ASSERT_NE(tile, nullptr);

    // Every reference names the copy's own part, at the same path as in the template.
    auto pathIn = [](const orbis::SceneObject& root, const orbis::Component& c)
    {
        std::string path;
        // Climbs from the part to the root, putting each name in front. A part on the root itself
        // gives an empty path. A part outside the root ends at null with a path from the top of
        // its own tree, which then fails the comparison.
        for (const orbis::SceneObject* o = &c.GetSceneObject(); o != &root && o != nullptr;
             o = o->GetParent())
        {
            path = "/" + o->GetName() + path;
        }
        return path;
    };
    const orbis::Component* pairs[][2] = {
        {source.Collider.Get(), tile->Collider.Get()},
        {source.MainBoard.Get(), tile->MainBoard.Get()},
        {source.MainBoardIconSortingGroup.Get(), tile->MainBoardIconSortingGroup.Get()},
        {source.MainBoardIconRoot.Get(), tile->MainBoardIconRoot.Get()},
        {source.MainBoardIcon.Get(), tile->MainBoardIcon.Get()},
        {source.MainBoardMask.Get(), tile->MainBoardMask.Get()}};
    for (const auto& pair : pairs)
    {
        ASSERT_NE(pair[0], nullptr);
        ASSERT_NE(pair[1], nullptr);
        // Equal pointers would mean that the copy still refers to the template's part, so that
        // changing one tile would change the template.
        EXPECT_NE(pair[0], pair[1]);
        EXPECT_EQ(pathIn(templ, *pair[0]), pathIn(*copy, *pair[1]));
    }
    EXPECT_EQ(tile->MainBoard->GetSprite(), source.MainBoard->GetSprite());
    EXPECT_EQ(tile->MainBoard->GetSortingLayerName(), "TileCopyTest");
    EXPECT_EQ(tile->MainBoard->GetSortingLayerId(), orbis::SortingLayers::IdOf("TileCopyTest"));
    EXPECT_EQ(tile->MainBoard->GetSortingOrder(), FACE_ORDER);
    EXPECT_EQ(tile->MainBoardIcon->GetSortingLayerName(), source.MainBoardIcon->GetSortingLayerName());
    EXPECT_EQ(tile->MainBoardMask->GetSprite(), source.MainBoardMask->GetSprite());
    EXPECT_FALSE(tile->MainBoardMask->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(tile->Collider->GetSize(), source.Collider->GetSize());
    EXPECT_EQ(tile->Collider->GetOffset(), source.Collider->GetOffset());
    EXPECT_EQ(tile->Collider->IsEnabled(), source.Collider->IsEnabled());
    EXPECT_EQ(tile->MainBoardIcon->GetTransform().GetLocalPosition(),
              source.MainBoardIcon->GetTransform().GetLocalPosition());
    EXPECT_EQ(tile->MainBoardIcon->GetTransform().GetLocalScale(),
              source.MainBoardIcon->GetTransform().GetLocalScale());
    const auto* clip = tile->MainBoardIconSortingGroup->GetComponent<orbis::RectClip2D>();
    const auto* sourceClip = source.MainBoardIconSortingGroup->GetComponent<orbis::RectClip2D>();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetSize(), sourceClip->GetSize());

    // A template with a part the copier does not know is copied in full by the engine.
    templ.Find("MainBoard")->AddComponent<orbis::SortingGroup>();
    templ.Find("MainBoard")->AddComponent<TileMainUI>();
    // A new copier is built after the template has changed, so its choice between the two ways of
    // copying is made with the added parts present.
    TileTemplateCopier general(templ);
    EXPECT_FALSE(general.IsStructuralCopy());
    orbis::SceneObject* full = general.Copy(h.Map().TileRootOnMatch.Get());
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(full->IsActiveSelf());
    ASSERT_NE(full->GetComponent<Tile>(), nullptr);
    // The engine's full copy must also redirect references: the face named by the copied Tile has
    // to be the one found under the copy itself.
    EXPECT_EQ(&full->GetComponent<Tile>()->MainBoard->GetSceneObject(), full->Find("MainBoard"));
}
