// The settled board of a 102-tile, 5-layer level with back-card stacks, drawn: free tiles read at a glance.
#include <gtest/gtest.h>

#include "engine/input/ColliderRaycaster.h"
#include "engine/platform/FileSystem.h"
#include "engine/testing/Screenshot.h"
#include "tests/game/match/MatchTestSupport.h"

using namespace vorta;
using namespace vorta::matchtest;

TEST(MatchBoard, FreeTilesDrawBrightAndCoveredTilesDark)
{
    MatchHarness h(3, 1, true);
    ASSERT_TRUE(h.Game().Booted());
    auto text =
        orbis::FileSystem::ReadFile(std::string(VORTA_TEST_FIXTURES) + "/game/match/BackCardStacks.txt");
    ASSERT_TRUE(text.has_value());
    auto level = TileLevelInfo::Parse(*text, "BackCardStacks");
    ASSERT_NE(level, nullptr);
    h.StartLevel(level);
    h.Game().Tick(2);
    auto frame = orbis::testing::Screenshot::Capture();
    ASSERT_TRUE(frame.has_value());
    frame->SavePng(std::string(VORTA_BINARY_DIR) + "/match_board.png");

    // Sample the faces above their pictures wherever no other tile's collider lies over them: on average
    // the free faces are light and the covered ones clearly darkened by their cover.
    const orbis::Camera* camera = orbis::Camera::GetMain();
    double freeSum = 0.0, coveredSum = 0.0;
    int freeSeen = 0, coveredSeen = 0;
    for (const Tile* tile : h.Map().GetAllTiles())
    {
        for (float x : {-0.3f, 0.0f, 0.3f})
        {
            const orbis::Vec3 world =
                tile->GetTransform().TransformPoint({x, h.Map().GetTileSize().y * 0.5f - 0.12f, 0.0f});
            if (orbis::ColliderRaycaster::HitAt(world.XY(), camera) != tile->Collider.Get())
            {
                continue;
            }
            const orbis::Vec2 p = camera->WorldToScreenPoint(world).XY();
            const orbis::Rgba8 c =
                frame->At(static_cast<int>(p.x), frame->Height() - 1 - static_cast<int>(p.y));
            const double lightness = (c.r + c.g + c.b) / 3.0;
            if (tile->IsCovered())
            {
                coveredSum += lightness;
                ++coveredSeen;
            }
            else
            {
                freeSum += lightness;
                ++freeSeen;
            }
        }
    }
    ASSERT_GT(freeSeen, 10);
    ASSERT_GT(coveredSeen, 10);
    const double freeMean = freeSum / freeSeen;
    const double coveredMean = coveredSum / coveredSeen;
    EXPECT_GT(freeMean, 220.0);
    EXPECT_LT(coveredMean, 160.0);
    EXPECT_GT(freeMean - coveredMean, 80.0);
}
