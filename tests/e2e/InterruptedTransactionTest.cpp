// The game closed at awkward moments, as a phone closes an app: the next start goes on where the player was,
// and nothing is paid twice or lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/json/Json.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "game/app/SceneFSMManager.h"
#include "game/dress/OrnamentManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/story/ChapterRewardPanel.h"
#include "game/story/DramaDataManager.h"
#include "game/story/PhoneChatPanel.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/GameHarness.h"

using namespace vorta;

namespace
{
// Both amounts start above zero and differ, so a reward paid twice, left out or written over the
// old balance changes the sums checked below: 1000 + 300 = 1300 coins and 10 + 50 = 60 gems.
constexpr int START_COINS = 1000;
constexpr int START_GEMS = 10;
// Chapter 1's completion reward.
constexpr int CHAPTER1_COINS = 300;
constexpr int CHAPTER1_GEMS = 50;

// A panel that exists but is hidden, itself or through a parent, counts as not shown; a null from
// a failed search does too.
bool Shown(const orbis::Component* component)
{
    return component != nullptr && component->GetSceneObject().IsActiveInHierarchy();
}

// Reads the save from disk, not from the game's memory, so a check sees what a restart would find.
// With no readable file it gives nullopt, which lets a caller poll it.
std::optional<orbis::JsonTree> ReadSave(const std::string& dataDir)
{
    const auto text = orbis::FileSystem::ReadFile(dataDir + "/ps");
    return text ? orbis::Json::TryParse(*text) : std::nullopt;
}

class InterruptedTransaction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_DataDir = (std::filesystem::temp_directory_path() /
                     ("vorta-interrupted-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                        .string();
        // Clears what an earlier run may have left when it ended before TearDown; for a missing
        // directory this does nothing.
        std::filesystem::remove_all(m_DataDir);
        std::filesystem::create_directories(m_DataDir);
    }
    // The harnesses are locals of the test bodies, so both are gone before the directory is
    // removed.
    void TearDown() override { std::filesystem::remove_all(m_DataDir); }

    // Each call names the same directory, which is how the second harness of a test boots from the
    // save of the first.
    orbis::testing::HarnessOptions Options() const
    {
        auto options = e2e::GameOptions();
        options.DataDir = m_DataDir;
        options.KeepDataDir = true;
        return options;
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before a harness built afterwards reads it.
    void WriteSave(const std::string& text) const { std::ofstream(m_DataDir + "/ps") << text; }

    std::string m_DataDir;
};

// Chapter 1 with every quest finished: the first step of the story ends it.
std::string LastQuestOfChapter1Saved()
{
    // The currency array is life, coins, gems, here [5,1000,10]; the checks below read coins at
    // index 1 and gems at index 2.
    return R"({"UserID":"closer","CurrencyData":[5,)" + std::to_string(START_COINS) + "," + std::to_string(START_GEMS) +
           R"(],"DramaSave":{"CurrentChapterID":1,"IsActionOnStartTriggered":true,)"
           R"("CurrentFinishedQuest":["C1Q1","C1Q2","C1Q3","C1Q4","C1Q5","C1Q6","C1Q7"]}})";
}

} // namespace

TEST_F(InterruptedTransaction, AChapterEndScenePlaysAgainAfterAQuitAndItsRewardIsPaidOnceWithTheSwitch)
{
    WriteSave(LastQuestOfChapter1Saved());
    {
        // The harness lives in this inner block: the closing brace is the quit, and it comes
        // before the second boot.
        orbis::testing::Harness game(Options());
        // The chapter's end, its reward and the next chapter (with its wardrobe) reach the disk together.
        ASSERT_TRUE(game.RunUntil(
            [this] {
                const auto save = ReadSave(m_DataDir);
                return save && (*save)["DramaSave"]["CurrentChapterID"] == 2;
            },
            20.0));
        // One snapshot serves all the checks below, so a reward or wardrobe written later than the
        // chapter switch would fail them.
        const orbis::JsonTree save = *ReadSave(m_DataDir);
        EXPECT_EQ(save["CurrencyData"][1], START_COINS + CHAPTER1_COINS);
        EXPECT_EQ(save["CurrencyData"][2], START_GEMS + CHAPTER1_GEMS);
        EXPECT_EQ(save["OrnamentSave"]["CurrentChapter"], 2) << "the wardrobe follows the story";
        EXPECT_EQ(save["DramaSave"]["IsActionOnStartTriggered"], false);
        // The reward panel, then the end chat; the player quits in the chat.
        ASSERT_TRUE(game.RunUntil([&game] { return Shown(game.Find<ChapterRewardPanel>()) && UIManager::IsUIClickable; },
                                  30.0));
        game.RunFor(0.5);
        ASSERT_TRUE(game.Tap("UIRoot/Canvas/ChapterRewardPanel/Dim"));
        ASSERT_TRUE(game.RunUntil([&game] { return Shown(game.Find<PhoneChatPanel>()); }, 30.0));
    }

    orbis::testing::Harness again(Options());
    ASSERT_TRUE(again.RunUntil([&again] { return Shown(again.Find<PhoneChatPanel>()); }, 30.0))
        << "the end chat plays again";
    // The log line ties the chat to the recovery of an interrupted ending, not to some other chat.
    EXPECT_TRUE(again.Log().Contains("The end scene of chapter 1 was interrupted; it plays again"));
    // Leaves time for a second payment to show up before the balances are read.
    again.RunFor(1.0);
    // Taken after the second boot, since booting resets the singletons.
    auto* player = PlayerDataManager::Instance();
    EXPECT_EQ(player->GetCurrency(CurrencyType::Coin), START_COINS + CHAPTER1_COINS) << "paid once";
    EXPECT_EQ(player->GetCurrency(CurrencyType::Gem), START_GEMS + CHAPTER1_GEMS);
    EXPECT_EQ(DramaDataManager::Instance()->GetCurrentChapterData()->ChapterID(), 2);
    // The room and wardrobe are chapter 2's, as they were before the quit.
    EXPECT_EQ(player->GetOrnamentSavaData().CurrentChapter, 2);
    EXPECT_NE(OrnamentManager::Instance()->GetSlotDatas().Find("Dress"), nullptr);
}

// The counterpart of the test above: chapter 2 is current here too, but its opening is marked as
// seen, so there is no ending left to replay.
TEST_F(InterruptedTransaction, AStartWithTheNextChapterAlreadyBegunPlaysNoOldEndScene)
{
    WriteSave(R"({"UserID":"closer","DramaSave":{"CurrentChapterID":2,"IsActionOnStartTriggered":true},)"
              R"("OrnamentSave":{"CurrentChapter":2}})");
    orbis::testing::Harness game(Options());
    ASSERT_TRUE(game.RunUntil(
        [] {
            const auto* fsm = SceneFSMManager::Instance();
            return fsm != nullptr && fsm->GetCurrentFSMName() == "FSM_Dress" && !fsm->IsChangingFSM() &&
                   UIManager::IsUIClickable;
        },
        20.0));
    // Waits on past the ready screen, so a chat that opened late would be caught.
    game.RunFor(2.0);
    EXPECT_FALSE(Shown(game.Find<PhoneChatPanel>()));
    EXPECT_FALSE(game.Log().Contains("was interrupted"));
}
