// The level author's tool: a level file played on the match scene, its result in the log.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/FileSystem.h"
#include "game/match/PlayLevelSession.h"
#include "game/services/Analysis.h"
#include "tests/game/match/MatchTestSupport.h"

using namespace vorta;
using namespace vorta::matchtest;

namespace
{
// Puts the text in the system's temporary directory and hands back the path. The caller removes
// the file when its test is done.
std::string WriteLevel(const std::string& name, const std::string& text)
{
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    EXPECT_TRUE(orbis::FileSystem::WriteFileAtomic(path, text));
    return path;
}
} // namespace

TEST(PlayLevelSession, AFilePlayedToTheEndLogsItsResultAndSendsNoAnalytics)
{
    MatchHarness h;
    // Three tiles of fixed picture 3 (code 103 is the base 100 plus the ID), so one triple wins
    // the level. The tile at 1, 1 on layer 1 overlaps both tiles below it.
    const std::string path =
        WriteLevel("vorta_play_level_win.txt",
                   "{\n\t\"ConfigType\": 1, \"LevelID\": 77, \"Width\": 8, \"Height\": 4,\n\t\"Cells\": [\n"
                   "\t\t{\"X\": 0, \"Y\": 0, \"Z\": 0, \"Ele\": 103},\n\t\t{\"X\": 2, \"Y\": 0, \"Z\": 0, "
                   "\"Ele\": 103},\n"
                   "\t\t{\"X\": 1, \"Y\": 1, \"Z\": 1, \"Ele\": 103}\n\t]\n}\n");
    PlayLevelSession* session = PlayLevelSession::StartInLoadedScene(path);
    // The session reports playing only some frames after the start, so the test waits for it
    // before it looks for tiles or taps.
    ASSERT_TRUE(h.Game().RunUntil([&] { return session->IsPlaying(); }, 10.0));
    EXPECT_TRUE(h.Log().Contains("--play-level: level 77 from"));
    EXPECT_TRUE(UIManager::IsUIClickable);
    Tile* top = h.At(1, 1, 1);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->Collider->IsEnabled());
    // The covering tile has to go first, since it lies over the other two. These taps pass through
    // the input module at screen points, which is why the gate and the collider are checked
    // beforehand.
    h.Tap(*top);
    h.Tap(*h.At(0, 0, 0));
    h.Tap(*h.At(2, 0, 0));
    ASSERT_TRUE(h.Game().RunUntil([&] { return !session->IsPlaying(); }, 5.0));
    EXPECT_TRUE(h.Log().Contains("--play-level: level 77 is won"));
    // The events are searched after the level has ended, so a begin event sent at any moment of
    // the session would be found.
    for (const AnalysisEvent& event : Analysis::Instance()->GetRecordedEvents())
    {
        EXPECT_NE(event.EventType, "levelBegin2");
        EXPECT_NE(event.EventType, "levelBegin3");
    }
    std::filesystem::remove(path);
}

TEST(PlayLevelSession, AMissingOrBrokenFileIsReportedAndNothingIsBuilt)
{
    MatchHarness h;
    PlayLevelSession* missing = PlayLevelSession::StartInLoadedScene("/nonexistent/level.txt");
    h.Game().Tick(2);
    EXPECT_TRUE(missing->HasFailed());
    EXPECT_TRUE(h.Log().Contains("--play-level: the level file '/nonexistent/level.txt' cannot be read"));

    // This file can be read and is well-formed JSON, but it has a width of 0 and no cells, so it
    // fails at a later step than the missing file above.
    const std::string path =
        WriteLevel("vorta_play_level_bad.txt", "{\"ConfigType\": 1, \"LevelID\": 5, \"Width\": 0}");
    PlayLevelSession* broken = PlayLevelSession::StartInLoadedScene(path);
    h.Game().Tick(2);
    EXPECT_TRUE(broken->HasFailed());
    EXPECT_TRUE(h.Log().Contains(" levelInfo is null or wrong !"));
    // Both sessions ran in the same scene, so an empty list here shows that neither of them left a
    // tile behind.
    EXPECT_TRUE(h.Map().GetAllTiles().empty());
    std::filesystem::remove(path);
}
