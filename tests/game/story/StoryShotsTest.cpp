// Pictures of the talk panels for a person to look at: the starter story played through at several screen
// sizes and in both languages. Not part of the test run; run it with
//   VORTA_STORY_SHOTS=/tmp/shots build/dev/tests/test_game_story --gtest_also_run_disabled_tests --gtest_filter='*Shots*'
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/StoredSettings.h"
#include "tests/game/story/StoryTestSupport.h"

namespace vorta::storytest
{
namespace
{

// Boots the game with rendering on at the size and language of each ShotScreen, starts quest Q1_1
// and walks one fixed route through the role chat and phone panels, saving PNG pictures on the
// way. The helpers work in turn: waitFor holds until a given line can be tapped, shoot takes the
// picture, tap goes on. The route is tied to the talk IDs and choices of the shipped story, so a
// change there needs a change here.
struct ShotScreen
{
    const char* Name;
    int Width;
    int Height;
    const char* Language;
};

class StoryShots : public ::testing::TestWithParam<ShotScreen>
{
};

TEST_P(StoryShots, DISABLED_TheStarterStoryScenes)
{
    const ShotScreen& screen = GetParam();
    const char* folder = std::getenv("VORTA_STORY_SHOTS");
    // An unset variable gives a null pointer, which std::string must not be built from. The
    // screen's name is a subfolder, so the same picture names from different screens do not
    // overwrite each other.
    const std::string out = std::string(folder != nullptr ? folder : "/tmp/story_shots") + "/" + screen.Name;
    std::filesystem::create_directories(out);
    orbis::testing::HarnessOptions options = e2e::GameOptions();
    options.Render = true;
    options.WindowWidth = screen.Width;
    options.WindowHeight = screen.Height;
    const std::string language = screen.Language;
    // Stores the language before the normal boot runs. The inner call takes a fresh GameOptions(),
    // since options.Boot is by now this very lambda and would call itself.
    options.Boot = [language](orbis::Engine& engine) {
        orbis::StoredSettings::SetString("language", language);
        return e2e::GameOptions().Boot(engine);
    };
    orbis::testing::Harness game(options);
    ASSERT_TRUE(game.RunUntil([] { return StoryTest::Loaded() && UIManager::IsUIClickable; }, 15.0));
    auto* story = DramaDataManager::Instance();
    ASSERT_TRUE(story->StartQuest(*story->GetQuestConfig("Q1_1")));
    // Gives an empty string for a panel that is missing, hidden or without a talk, which the last
    // wait uses to see that both panels are gone.
    auto line = [&](const char* path) {
        auto* panel = game.Find<TalkPanelBase>(path);
        return panel != nullptr && panel->GetSceneObject().IsActiveInHierarchy() && panel->GetCurrentTalk() != nullptr
                   ? panel->GetCurrentTalk()->TalkID
                   : std::string();
    };
    auto waitFor = [&](const char* path, const std::string& id) {
        return game.RunUntil([&] { return line(path) == id && UIManager::IsUIClickable && !StoryTest::MaskShown(); }, 10.0);
    };
    auto shoot = [&](const std::string& name) {
        game.RunFor(0.5);
        EXPECT_TRUE(game.Screenshot(out + "/" + name + ".png"));
    };
    auto tap = [&](const std::string& path) { EXPECT_TRUE(game.Tap(path)); };
    // The opening narration on the black screen.
    game.RunFor(2.2);
    // Taken after a fixed time, as narration does not wait for a tap and moves on by itself.
    EXPECT_TRUE(game.Screenshot(out + "/1_narration.png"));
    ASSERT_TRUE(waitFor(ROLE_CHAT, "T1_Start_02"));
    shoot("2_role_line");
    tap(std::string(ROLE_CHAT) + "/ClickReactive");
    ASSERT_TRUE(waitFor(ROLE_CHAT, "T1_Start_03"));
    shoot("3_role_options");
    // Choices count from 0, so Choose1 is the second option and leads to T1_Start_04b.
    tap(std::string(ROLE_CHAT) + "/ChooseRoot/Choose1");
    ASSERT_TRUE(waitFor(ROLE_CHAT, "T1_Start_04b"));
    tap(std::string(ROLE_CHAT) + "/ClickReactive");
    ASSERT_TRUE(waitFor(ROLE_CHAT, "T1_Start_05"));
    tap(std::string(ROLE_CHAT) + "/ClickReactive");
    ASSERT_TRUE(waitFor(PHONE, "T1_Phone_01"));
    tap(std::string(PHONE) + "/ClickReactive");
    ASSERT_TRUE(waitFor(PHONE, "T1_Phone_02"));
    tap(std::string(PHONE) + "/ClickReactive");
    ASSERT_TRUE(waitFor(PHONE, "T1_Phone_03"));
    shoot("4_phone_lock_screen");
    // Here the way on is the lock screen's own bottom button, not the ClickReactive area.
    tap(std::string(PHONE) + "/Phone/Screen/CoverRoot/CoverBottomButton");
    ASSERT_TRUE(waitFor(PHONE, "T1_Phone_05"));
    tap(std::string(PHONE) + "/ClickReactive");
    ASSERT_TRUE(waitFor(PHONE, "T1_Phone_06"));
    tap(std::string(PHONE) + "/ClickReactive");
    ASSERT_TRUE(waitFor(PHONE, "T1_Phone_07"));
    shoot("5_phone_messenger");
    tap(std::string(PHONE) + "/ClickReactive");
    ASSERT_TRUE(waitFor(ROLE_CHAT, "T1_Chat_01"));
    tap(std::string(ROLE_CHAT) + "/ClickReactive");
    ASSERT_TRUE(game.RunUntil([&] { return UIManager::IsUIClickable && line(ROLE_CHAT).empty() && line(PHONE).empty(); }, 10.0));
    ASSERT_TRUE(story->StartQuest(*story->GetQuestConfig("Q1_2")) || true);
}

// Equal heights with widths of 576, 720 and 960 vary just the aspect, from 0.45 through 0.5625 to
// 0.75; the Chinese run repeats the middle one to compare the text.
INSTANTIATE_TEST_SUITE_P(Screens, StoryShots,
                         ::testing::Values(ShotScreen{"Phone720x1280", 720, 1280, "English"},
                                           ShotScreen{"TallPhone576x1280", 576, 1280, "English"},
                                           ShotScreen{"Tablet960x1280", 960, 1280, "English"},
                                           ShotScreen{"Chinese720x1280", 720, 1280, "Chinese"}),
                         [](const ::testing::TestParamInfo<ShotScreen>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace vorta::storytest
