#include <gtest/gtest.h>

#include "game/app/Constants.h"
#include "game/match/TileLevelInfo.h"
#include "game/match/solver/BoardBot.h"
#include "tests/game/match/MatchTestSupport.h"

using namespace vorta;
using namespace vorta::matchtest;

namespace
{
// Frames one level may take at most (the largest board needs far fewer).
constexpr int MAX_FRAMES_PER_LEVEL = 60 * 60 * 3;

// Plays the started level with the bot, tapping each chosen tile through input; true when it was won.
bool PlayWithBot(MatchHarness& match, std::string& why)
{
    solver::BoardBot bot;
    for (int frame = 0; frame < MAX_FRAMES_PER_LEVEL; ++frame)
    {
        TileManager& manager = match.Manager();
        if (manager.IsMatchGameWin)
        {
            return true;
        }
        if (manager.IsMatchGameLose)
        {
            why = "lost";
            return false;
        }
        Tile* next = match.Map().GetTilesOnMatch().empty() ? nullptr : bot.ChooseTap(match.Map());
        if (next == nullptr)
        {
            // Board empty: wait for the holder to clear and the result.
            match.Game().Tick();
            continue;
        }
        match.Tap(*next);
    }
    why = "no result in time";
    return false;
}
} // namespace

TEST(BotOnRealBoard, WinsEveryMainLevelByTaps)
{
    MatchHarness match;
    for (int level = 1; level <= Constants::MAX_LEVEL; ++level)
    {
        auto info = TileLevelInfo::GetTileLevelInfo(level);
        ASSERT_NE(info, nullptr) << "level " << level;
        match.StartLevel(info);
        std::string why;
        EXPECT_TRUE(PlayWithBot(match, why)) << "level " << level << ": " << why;
    }
}
