// Pictures of the quest list, the chapter gift and the reward panel for a person to look at, at several screen
// sizes and in both languages. Not part of the test run; run it with
//   VORTA_STORY_SHOTS=/tmp/shots build/dev/tests/test_game_story --gtest_also_run_disabled_tests --gtest_filter='*QuestListShots*'
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/StoredSettings.h"
#include "game/story/ChapterRewardPanel.h"
#include "game/story/DramaTaskItem.h"
#include "game/story/DramaTaskPanel.h"
#include "engine/ui/UIImage.h"
#include "tests/game/story/StoryTestSupport.h"

namespace vorta::storytest
{
namespace
{

// Plays one small chapter to its end and saves screenshots at set moments, once for a given screen
// size and language. The tables are put in place as resource overrides before the harness is
// built, because the game is booted on them. Pictures of a screen at rest are taken after waiting
// for the main screen or the click gate. Pictures of a movement are taken after a fixed stretch of
// time, so a change in an animation's length shifts what they show.
struct ShotScreen
{
    // Used both as the test's name and as the folder of its pictures, so it must be unique or one
    // case would overwrite another's files.
    const char* Name;
    int Width;
    int Height;
    const char* Language;
};

void PrintTo(const ShotScreen& s, std::ostream* os) { *os << s.Name; }

class QuestListShots : public StoryTest, public ::testing::WithParamInterface<ShotScreen>
{
};

StoryTables ShotTables()
{
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "End", R"({"Currency_002": 300, "Currency_003": 50})") + "," + Chapter(2, "", "") + "]";
    // A opens B and C, and B opens D, so D has to wait for B. Chapter 2 with quest N gives the
    // story somewhere to go when chapter 1 ends.
    t.Quests = R"([
        {"QuestID": "A", "ChapterID": 1, "PreviewQuests": "", "QuestName": "Story_Quest_C1Q1", "QuestIcon": "Quest_Key", "Cost": 0, "StartAction": ""},
        {"QuestID": "B", "ChapterID": 1, "PreviewQuests": "A", "QuestName": "Story_Quest_C1Q2", "QuestIcon": "Quest_Broom", "Cost": 150, "StartAction": ""},
        {"QuestID": "C", "ChapterID": 1, "PreviewQuests": "A", "QuestName": "Story_Quest_C1Q3", "QuestIcon": "Quest_Teapot", "Cost": 150, "StartAction": ""},
        {"QuestID": "D", "ChapterID": 1, "PreviewQuests": "B", "QuestName": "Story_Quest_C1Q4", "QuestIcon": "Quest_Shirt", "Cost": 180, "StartAction": ""},
        {"QuestID": "N", "ChapterID": 2, "PreviewQuests": "", "QuestName": "Story_Quest_C1Q1", "QuestIcon": "Quest_Key", "Cost": 0, "StartAction": ""}])";
    t.Actions = R"([{"ActionID": "End", "ActionType": "Talk_RoleSay", "Params": "Bye", "NextAction": ""}])";
    t.Talks = R"([{"TalkID": "Bye", "Content": "Story_C1Q1_Arrive_05", "NextTalkID": ""}])";
    return t;
}

// The DISABLED_ prefix makes GoogleTest skip this test unless disabled tests are asked for.
TEST_P(QuestListShots, DISABLED_TheQuestListTheGiftAndTheReward)
{
    const ShotScreen& screen = GetParam();
    // Null when the variable is not set; the pictures then go under /tmp/story_shots.
    const char* folder = std::getenv("VORTA_STORY_SHOTS");
    const std::string out = std::string(folder != nullptr ? folder : "/tmp/story_shots") + "/" + screen.Name;
    std::filesystem::create_directories(out);
    orbis::Resources::SetOverride("Config/ChapterConfig", ShotTables().Chapters);
    orbis::Resources::SetOverride("Config/QuestConfig", ShotTables().Quests);
    orbis::Resources::SetOverride("Config/DramaActionConfig", ShotTables().Actions);
    orbis::Resources::SetOverride("Config/TalkConfig", ShotTables().Talks);
    orbis::testing::HarnessOptions options = e2e::GameOptions();
    options.Render = true;
    options.WindowWidth = screen.Width;
    options.WindowHeight = screen.Height;
    const std::string language = screen.Language;
    // Stores the language first, then runs the usual boot, so the game starts up in it. The usual
    // boot comes from a fresh GameOptions(), because options.Boot is by then this very function
    // and would call itself.
    options.Boot = [language](orbis::Engine& engine) {
        orbis::StoredSettings::SetString("language", language);
        return e2e::GameOptions().Boot(engine);
    };
    m_Game = std::make_unique<orbis::testing::Harness>(options);
    ASSERT_TRUE(Game().RunUntil([] { return Loaded() && UIManager::IsUIClickable; }, 15.0));
    // Today's daily reward has offered itself already: the pictures are of the quest list.
    Player().SetDailyWindowJumped(false);
    // Enough for the priced quests of chapter 1: 150 + 150 + 180 = 480 of 720.
    Player().UpdateCurrency(CurrencyType::Coin, 720, "shots");
    ASSERT_TRUE(Start("A"));
    ASSERT_TRUE(WaitForMainScreen());
    EXPECT_TRUE(Game().Screenshot(out + "/story_screen.png"));
    // The list with A's finish mark filling and B, C waiting to fade in.
    ASSERT_TRUE(Game().Tap("UIRoot/Canvas/CheerMainUI/BottomSide/TaskButton"));
    // Short enough to catch the animations half-way; the next picture waits for the gate instead
    // and shows the list at rest.
    Game().RunFor(0.75);
    EXPECT_TRUE(Game().Screenshot(out + "/quest_list_finishing.png"));
    ASSERT_TRUE(Game().RunUntil([] { return UIManager::IsUIClickable; }, 5.0));
    EXPECT_TRUE(Game().Screenshot(out + "/quest_list.png"));
    ASSERT_TRUE(Game().Tap("UIRoot/Canvas/DramaTaskPanel/ScaleRoot/CloseButton"));
    // Both are needed: B opens D, and without C the chapter would not be complete after D.
    for (const char* id : {"B", "C"})
    {
        ASSERT_TRUE(WaitForMainScreen());
        ASSERT_TRUE(Start(id));
    }
    ASSERT_TRUE(WaitForMainScreen());
    ASSERT_TRUE(Start("D"));
    // The chapter ends: the list fills its bar, the gift bursts, the reward shows.
    Game().RunFor(1.4);
    EXPECT_TRUE(Game().Screenshot(out + "/chapter_complete_list.png"));
    ASSERT_TRUE(Game().RunUntil(
        [&] {
            auto* panel = Game().Find<DramaTaskPanel>("UIRoot/Canvas/DramaTaskPanel");
            return panel != nullptr && !panel->GetSceneObject().IsActiveInHierarchy();
        },
        8.0));
    Game().RunFor(0.75);
    EXPECT_TRUE(Game().Screenshot(out + "/gift_burst.png"));
    ASSERT_TRUE(Game().RunUntil(
        [&] {
            auto* reward = Game().Find<ChapterRewardPanel>("UIRoot/Canvas/ChapterRewardPanel");
            return reward != nullptr && reward->GetSceneObject().IsActiveInHierarchy() && UIManager::IsUIClickable;
        },
        10.0));
    EXPECT_TRUE(Game().Screenshot(out + "/reward_panel.png"));
    ASSERT_TRUE(Game().Tap("UIRoot/Canvas/ChapterRewardPanel/Dim"));
    Game().RunFor(0.3);
    EXPECT_TRUE(Game().Screenshot(out + "/reward_flying.png"));
}

// Width and height in the name are there for the reader; the window takes its size from the
// numbers that follow, so the two must be kept alike.
INSTANTIATE_TEST_SUITE_P(Screens, QuestListShots,
                         ::testing::Values(ShotScreen{"phone_720x1280", 720, 1280, "English"},
                                           ShotScreen{"tall_500x1280", 500, 1280, "English"},
                                           ShotScreen{"tall_576x1280", 576, 1280, "English"},
                                           ShotScreen{"tablet_960x1280", 960, 1280, "English"},
                                           ShotScreen{"landscape_1280x720", 1280, 720, "English"},
                                           ShotScreen{"chinese_720x1280", 720, 1280, "Chinese"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace vorta::storytest
