// Chapters and quests as the player moves through them: which quests are offered, what finishing one costs
// and records, how a chapter ends, what a restart keeps, and what bad tables do.
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/config/CurrencyConfig.h"
#include "game/match/MatchAutoplay.h"
#include "tests/game/story/StoryTestSupport.h"

namespace vorta::storytest
{
namespace
{

// Collects the quest IDs in list order, so a comparison with an Ids literal checks the order and
// any repeats as well as the members. Every pointer in the list must be set, since each is
// dereferenced without a check.
std::vector<std::string> IDs(const std::vector<QuestPtr>& quests)
{
    std::vector<std::string> ids;
    for (const auto& quest : quests)
    {
        ids.push_back(quest->QuestID);
    }
    return ids;
}

using Ids = std::vector<std::string>;

// Adds nothing to StoryTest; it gives these tests a suite name of their own.
class ChapterProgress : public StoryTest
{
};

// Two chapters; chapter 1's quests: free A, B after A, C after A and B, X after a quest of chapter 2.
StoryTables PrerequisiteTables()
{
    // All costs are 0 and all start actions empty, so each quest can finish inside the call that
    // starts it and the test has no need to run frames.
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "") + "," + Chapter(2, "", "") + "]";
    t.Quests = R"([
        {"QuestID": "A", "ChapterID": 1, "PreviewQuests": "", "Cost": 0, "StartAction": ""},
        {"QuestID": "B", "ChapterID": 1, "PreviewQuests": "A", "Cost": 0, "StartAction": ""},
        {"QuestID": "C", "ChapterID": 1, "PreviewQuests": "A|B", "Cost": 0, "StartAction": ""},
        {"QuestID": "X", "ChapterID": 1, "PreviewQuests": "Y", "Cost": 0, "StartAction": ""},
        {"QuestID": "Y", "ChapterID": 2, "PreviewQuests": "", "Cost": 0, "StartAction": ""}])";
    return t;
}

// Walks the chain one quest at a time. C lists "A|B", so finishing A alone opens only B, and C is
// offered once both are done.
TEST_F(ChapterProgress, QuestsOpenAsTheirPrerequisitesOfTheSameChapterFinish)
{
    Boot(PrerequisiteTables());
    // No prerequisites: offered as soon as the chapter is indexed; the other chapter's quest never counts.
    EXPECT_EQ(IDs(Current().ExecuteableQuests), (Ids{"A"}));
    EXPECT_TRUE(Story().HasQuestToExecute());

    ASSERT_TRUE(Start("A"));
    EXPECT_EQ(Current().FinishedQuestIDs, (Ids{"A"}));
    EXPECT_EQ(IDs(Current().ExecuteableQuests), (Ids{"B"}));
    EXPECT_EQ(IDs(Current().NewAddInQuestList), (Ids{"B"})) << "the quest list fades the new quest in once";
    EXPECT_EQ(Current().LastFinishInQuestList->QuestID, "A");
    // A was the only quest on offer when it finished, so its place in that list was 0. The same
    // holds for C further down.
    EXPECT_EQ(Current().LastFinishIndexInQuestList, 0);

    ASSERT_TRUE(Start("B"));
    EXPECT_EQ(IDs(Current().ExecuteableQuests), (Ids{"C"}));
    ASSERT_TRUE(Start("C"));
    EXPECT_EQ(Current().LastFinishIndexInQuestList, 0);
    // X waits on a quest of chapter 2 for ever; the chapter never ends.
    EXPECT_TRUE(Current().ExecuteableQuests.empty());
    // X stays unfinished without being offered. That keeps chapter 1 current, and
    // HasQuestToExecute answers false although the chapter is not done.
    EXPECT_EQ(IDs(Current().NotFinishedQuests), (Ids{"X"}));
    EXPECT_EQ(Story().CurrentChapter->ChapterID(), 1);
    EXPECT_FALSE(Story().HasQuestToExecute());
}

TEST_F(ChapterProgress, AQuestWithoutActionsIsFinishedChargedAndSavedAtOnce)
{
    // No action table is set here, and the start action names a record that this test never
    // defines. The quest is expected to behave like one with no actions at all and finish within
    // Start.
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "") + "]";
    t.Quests = R"([{"QuestID": "Q", "ChapterID": 1, "Cost": 150, "StartAction": "NoSuchAction"},
                   {"QuestID": "Later", "ChapterID": 1, "PreviewQuests": "Q", "Cost": 0, "StartAction": ""}])";
    Boot(t);
    // The amount is added to the balance, which is 0 after this boot: 200 in, 150 for the quest,
    // 50 left.
    Player().UpdateCurrency(CurrencyType::Coin, 200, "test");
    ASSERT_TRUE(Start("Q"));
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 50);
    EXPECT_EQ(Current().FinishedQuestIDs, (Ids{"Q"}));
    // An empty Config means that no quest is running.
    EXPECT_FALSE(Current().ExecutingQuest.Config);
    // Read straight after Start with no frame in between, so the save has to be written during the
    // call and not on some later tick.
    EXPECT_NE(SaveText().find(R"("CurrentFinishedQuest":["Q"])"), std::string::npos) << SaveText();
    EXPECT_TRUE(WaitForMainScreen());
}

TEST_F(ChapterProgress, TooFewCoinsStartsNothing)
{
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "") + "]";
    t.Quests = R"([{"QuestID": "Q", "ChapterID": 1, "Cost": 150, "StartAction": ""}])";
    Boot(t);
    // One coin under the price of 150, the closest balance that must still be refused.
    Player().UpdateCurrency(CurrencyType::Coin, 149, "test");
    // A refused start returns false and has to leave no trace: the balance, the finished list and
    // the executing quest are checked in turn.
    EXPECT_FALSE(Start("Q"));
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 149);
    EXPECT_TRUE(Current().FinishedQuestIDs.empty());
    EXPECT_FALSE(Current().ExecutingQuest.Config);
}

// Follows the end of a chapter in two stages: what must already be true when Start returns, and
// what the player is then shown step by step.
TEST_F(ChapterProgress, TheLastQuestEndsTheChapterPaysTheRewardFirstAndPlaysTheEndAction)
{
    StoryTables t;
    // Currency_002 is paid out as coins and Currency_003 as gems. The end action is named here
    // because a chapter without one pays no reward, as the next test shows.
    t.Chapters = "[" + Chapter(1, "", "End", R"({"Currency_002": 300, "Currency_003": 20})") + "," + Chapter(2, "", "") + "]";
    t.Quests = R"([{"QuestID": "Q", "ChapterID": 1, "Cost": 100, "StartAction": ""},
                   {"QuestID": "Next", "ChapterID": 2, "Cost": 0, "StartAction": ""}])";
    t.Actions = R"([{"ActionID": "End", "ActionType": "Talk_RoleSay", "Params": "Bye", "NextAction": ""}])";
    t.Talks = R"([{"TalkID": "Bye", "Content": "Story_C1Q1_Arrive_11", "NextTalkID": ""}])";
    Boot(t);
    Player().UpdateCurrency(CurrencyType::Coin, 100, "test");
    // The gem balance is read first so that the check rests on the gain of 20 and not on what a
    // new player owns.
    const int gems = Player().GetCurrency(CurrencyType::Gem);

    // The price is taken before the reward arrives: 100 - 100 + 300 = 300 coins, the balance
    // checked next.
    ASSERT_TRUE(Start("Q"));
    // In the same call: the quest is charged and recorded, the chapter ends and its reward is paid and saved,
    // before any panel shows.
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 300);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), gems + 20);
    // LastChapter keeps the chapter that just ended while CurrentChapter has already moved on, so
    // both can be looked at after the same call.
    ASSERT_NE(Story().LastChapter, nullptr);
    EXPECT_EQ(Story().LastChapter->ChapterID(), 1);
    EXPECT_EQ(Story().CurrentChapter->ChapterID(), 2);
    EXPECT_EQ(IDs(Current().ExecuteableQuests), (Ids{"Next"}));
    EXPECT_NE(SaveText().find(R"("CurrentChapterID":2)"), std::string::npos) << SaveText();
    // The end action's line must not be up yet, because the reward panel comes before it.
    EXPECT_EQ(ShownPanel(ROLE_SAY), nullptr);

    // The reward panel shows what was paid; once it is tapped away the end action plays under a transition,
    // and after it the main screen.
    ASSERT_TRUE(Game().RunUntil(
        [] {
            auto* reward = UIManager::Instance()->FindRegisteredUI("ChapterRewardPanel");
            // Being active is not enough. The wait also needs the UI to accept clicks, or the tap
            // below could come while input is still closed.
            return reward != nullptr && reward->GetSceneObject().IsActiveInHierarchy() && UIManager::IsUIClickable;
        },
        10.0));
    // Still no line while the reward panel is open: the end action waits for the player to dismiss
    // it.
    EXPECT_EQ(ShownPanel(ROLE_SAY), nullptr);
    // The gift's backdrop clears over the panel's first half second.
    Game().RunFor(0.5);
    ASSERT_TRUE(Game().Tap("UIRoot/Canvas/ChapterRewardPanel/Dim"));
    ASSERT_TRUE(WaitForLine(ROLE_SAY, 10.0));
    EXPECT_EQ(LineOn(ROLE_SAY), "Bye");
    TapToGoOn(ROLE_SAY);
    EXPECT_TRUE(WaitForMainScreen());
    // Checked again at the very end, since a second payment at the panel or after the end action
    // would show up as 600.
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 300) << "the reward is paid once";
}

TEST_F(ChapterProgress, AChapterWithoutAnEndActionMovesOnSilently)
{
    StoryTables t;
    // The chapter has a reward but an empty end action. The reward is there on purpose, so that an
    // unchanged balance proves it was skipped and not merely missing.
    t.Chapters = "[" + Chapter(1, "", "", R"({"Currency_002": 300})") + "," + Chapter(2, "", "") + "]";
    t.Quests = R"([{"QuestID": "Q", "ChapterID": 1, "Cost": 0, "StartAction": ""},
                   {"QuestID": "Next", "ChapterID": 2, "Cost": 0, "StartAction": ""}])";
    Boot(t);
    const int coins = Player().GetCurrency(CurrencyType::Coin);
    // The quest is free, so a change in the coin balance could only come from the reward.
    ASSERT_TRUE(Start("Q"));
    EXPECT_EQ(Story().CurrentChapter->ChapterID(), 2);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), coins) << "no reward without an end action";
    EXPECT_TRUE(WaitForMainScreen());
}

TEST_F(ChapterProgress, TheFirstPaidQuestAfterASilentChapterEndIsChargedOnceWhenItFinishes)
{
    // Chapter 2 has not started yet when its first quest is chosen: the start check saves the position while
    // that quest is already the executing one, and must not take its price then.
    StoryTables t;
    // Chapter 1 has no end action, so the move to chapter 2 happens inside Start("Q") with no
    // panel or line in between.
    t.Chapters = "[" + Chapter(1, "", "") + "," + Chapter(2, "", "") + "]";
    t.Quests = R"([{"QuestID": "Q", "ChapterID": 1, "Cost": 0, "StartAction": ""},
                   {"QuestID": "Paid", "ChapterID": 2, "Cost": 100, "StartAction": "Say1"}])";
    t.Actions = R"([{"ActionID": "Say1", "ActionType": "Talk_RoleSay", "Params": "Line1", "NextAction": ""}])";
    t.Talks = R"([{"TalkID": "Line1", "Content": "Story_C1Q1_Arrive_02", "NextTalkID": ""}])";
    Boot(t);
    ASSERT_TRUE(Start("Q"));
    ASSERT_EQ(Story().CurrentChapter->ChapterID(), 2);
    ASSERT_TRUE(WaitForMainScreen());
    // Adds only the difference to reach exactly 150, whatever the balance was. With a price of
    // 100, one charge leaves 50, so a charge taken at the wrong moment shows up in one of the two
    // balance checks below.
    Player().UpdateCurrency(CurrencyType::Coin, 150 - Player().GetCurrency(CurrencyType::Coin), "test");
    ASSERT_TRUE(Start("Paid"));
    ASSERT_TRUE(WaitForLine(ROLE_SAY));
    // Read while the line is still up, which is when the quest is executing and the position has
    // already been saved.
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 150) << "nothing is taken while the quest runs";
    TapToGoOn(ROLE_SAY);
    ASSERT_TRUE(WaitForMainScreen());
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 50) << "the price is taken once";
    EXPECT_EQ(Current().FinishedQuestIDs, (Ids{"Paid"}));
}

TEST_F(ChapterProgress, AChapterBeginsWithItsNumberAndTitleOverItsFirstScene)
{
    StoryTables t;
    // The second argument is the chapter's start action and the third its end action, which is
    // empty here.
    t.Chapters = "[" + Chapter(1, "Welcome", "") + "]";
    t.Quests = R"([{"QuestID": "Q", "ChapterID": 1, "Cost": 100, "StartAction": "Welcome2"}])";
    // Welcome belongs to the chapter and Welcome2 to the quest, but both play the same talk. The
    // only difference left between the two openings is whether the title shows.
    t.Actions = R"([{"ActionID": "Welcome", "ActionType": "Talk_RoleSay", "Params": "Hello", "NextAction": ""},
                    {"ActionID": "Welcome2", "ActionType": "Talk_RoleSay", "Params": "Hello", "NextAction": ""}])";
    t.Talks = R"([{"TalkID": "Hello", "Content": "Story_C1Q1_Arrive_02", "NextTalkID": ""}])";
    Boot(t);
    UIManager* ui = UIManager::Instance();
    // Latched, because the bubble may be on screen for just part of the wait: one frame with the
    // right text is enough, even if it is gone by the next.
    bool titled = false;
    ASSERT_TRUE(Game().RunUntil(
        [&] {
            // The null check comes first so that the object and the text are read only when there
            // is a bubble.
            const orbis::UIImage* bubble = ui->PopMessageBubble.Get();
            titled = titled || (bubble != nullptr && bubble->GetSceneObject().IsActiveInHierarchy() &&
                                ui->PopMessageText->GetText() == "Chapter 1\nThe Key Under the Mat");
            return titled;
        },
        5.0))
        << "the chapter's number and title show as it begins";
    ASSERT_TRUE(WaitForLine(ROLE_SAY));
    EXPECT_EQ(LineOn(ROLE_SAY), "Hello");
    TapToGoOn(ROLE_SAY);
    ASSERT_TRUE(WaitForMainScreen());
    // Only the chapter's beginning names it: a quest of the chapter does not.
    Player().UpdateCurrency(CurrencyType::Coin, 100, "test");
    // Clears the title left over from the chapter's beginning. Without this the last check would
    // find the old text and fail even though the quest showed nothing.
    ui->PopMessageText->SetText({});
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(WaitForLine(ROLE_SAY));
    EXPECT_NE(ui->PopMessageText->GetText(), "Chapter 1\nThe Key Under the Mat");
}

// Boots twice over one data folder: the first run plays the start action and stops inside the
// quest, the second must find the former remembered and the latter forgotten.
TEST_F(ChapterProgress, ARestartKeepsTheStartActionPlayedAndDropsAnUnfinishedQuest)
{
    // The process id keeps checkouts that run their suites side by side out of each other's folder.
    const std::string data = ::testing::TempDir() + "/story_restart_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                             std::to_string(::getpid());
    // Starts from an empty folder. An old save here would make the first boot a later visit, and
    // the start action would not play.
    std::filesystem::remove_all(data);
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "Welcome", "") + "]";
    t.Quests = R"([{"QuestID": "Q", "ChapterID": 1, "Cost": 100, "StartAction": "Say1"}])";
    t.Actions = R"([{"ActionID": "Welcome", "ActionType": "Talk_RoleSay", "Params": "Hello", "NextAction": ""},
                    {"ActionID": "Say1", "ActionType": "Talk_RoleSay", "Params": "Line1", "NextAction": "Say2"},
                    {"ActionID": "Say2", "ActionType": "Talk_RoleSay", "Params": "Line2", "NextAction": ""}])";
    t.Talks = R"([{"TalkID": "Hello", "Content": "Story_C1Q1_Arrive_02", "NextTalkID": ""},
                  {"TalkID": "Line1", "Content": "Story_C1Q1_Arrive_10", "NextTalkID": ""},
                  {"TalkID": "Line2", "Content": "Story_C1Q1_Arrive_09", "NextTalkID": ""}])";
    Boot(t, data);
    ASSERT_TRUE(WaitForLine(ROLE_SAY)) << "the chapter's start action plays on the first visit";
    EXPECT_EQ(LineOn(ROLE_SAY), "Hello");
    TapToGoOn(ROLE_SAY);
    ASSERT_TRUE(WaitForMainScreen());
    Player().UpdateCurrency(CurrencyType::Coin, 100, "test");
    // The quest has two lines, and the run is left on the first, so nothing has finished and its
    // price is still unpaid.
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(WaitForLine(ROLE_SAY));
    EXPECT_EQ(LineOn(ROLE_SAY), "Line1");

    // The player leaves in the middle of the quest.
    Boot(t, data);
    EXPECT_TRUE(WaitForMainScreen()) << "neither the start action nor the quest plays again by itself";
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 100) << "an unfinished quest is not charged";
    EXPECT_TRUE(Current().FinishedQuestIDs.empty());
    // The dropped quest is on offer again, not lost and not half done.
    EXPECT_EQ(IDs(Current().ExecuteableQuests), (Ids{"Q"}));

    // Played again, the chain starts from its first action.
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(WaitForLine(ROLE_SAY));
    EXPECT_EQ(LineOn(ROLE_SAY), "Line1");
    TapToGoOn(ROLE_SAY);
    // Both lines use the same panel, so the wait is for the ID Line2 and not just for a panel on
    // screen. Input must also be open again before the next tap.
    ASSERT_TRUE(Game().RunUntil([&] { return LineOn(ROLE_SAY) == "Line2" && UIManager::IsUIClickable; }, 8.0));
    TapToGoOn(ROLE_SAY);
    EXPECT_TRUE(WaitForMainScreen());
    // The price of 100 is taken this time, when the last line of the chain is over.
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 0);
    EXPECT_EQ(Current().FinishedQuestIDs, (Ids{"Q"}));
    // The game goes first, so that nothing still uses the folder when it is deleted.
    m_Game.reset();
    std::filesystem::remove_all(data);
}

TEST_F(ChapterProgress, DuplicateIDsKeepTheFirstRecordOfEachTable)
{
    StoryTables t;
    // The two records of each pair differ in one field, and the checks below read that field to
    // tell which of them was kept.
    t.Chapters = "[" + Chapter(1, "", "") + "," + Chapter(1, "Never", "") + "]";
    t.Quests = R"([{"QuestID": "Q", "ChapterID": 1, "Cost": 10, "StartAction": "A"},
                   {"QuestID": "Q", "ChapterID": 1, "Cost": 99, "StartAction": ""}])";
    t.Actions = R"([{"ActionID": "A", "ActionType": "Talk_RoleSay", "Params": "T1", "NextAction": ""},
                    {"ActionID": "A", "ActionType": "Talk_RoleSay", "Params": "T2", "NextAction": ""}])";
    t.Talks = R"([{"TalkID": "T1", "Content": "Story_C1Q1_Arrive_10"}, {"TalkID": "T1", "Content": "Story_C1Q1_Arrive_09"}])";
    Boot(t);
    // The messages are matched letter for letter, so rewording one in the game means changing it
    // here too.
    EXPECT_TRUE(Game().Log().Contains("dupulicate config.ChapterID : 1"));
    EXPECT_TRUE(Game().Log().Contains("dupulicate QuestID ---- > Q"));
    EXPECT_TRUE(Game().Log().Contains("DramaActionConfig DressID ---- > A"));
    EXPECT_TRUE(Game().Log().Contains("dupulicate TalkID ---- > T1"));
    EXPECT_TRUE(Current().Config->ActionOnStart.empty());
    EXPECT_EQ(Story().GetQuestConfig("Q")->Cost, 10);
    EXPECT_EQ(Story().GetActionConfig("A")->Params, "T1");
    EXPECT_EQ(Story().GetTalkConfig("T1")->Content, "Story_C1Q1_Arrive_10");
    // The repeated quest must not be listed twice in its chapter either.
    EXPECT_EQ(Current().NotFinishedQuests.size(), 1u);
}

// Prices the game cannot charge as they stand: the quest is refused at load, never offered for free.
struct ImpossiblePrice
{
    // Becomes part of the test's name, so it has to be unique in the list and made of letters and
    // digits.
    const char* Name;
    // Raw JSON put into the table as it stands. That is how a case can hold a fraction or, with
    // its own quotes, a string.
    const char* Cost;
};

// ctest lists the case by its name.
inline void PrintTo(const ImpossiblePrice& c, std::ostream* os)
{
    *os << c.Name;
}

class AQuestPrice : public StoryTest, public ::testing::WithParamInterface<ImpossiblePrice>
{
};

// Puts a bad quest beside a good one, so each case also shows that one refused record does not
// take the rest of the table with it.
TEST_P(AQuestPrice, ThatCannotBeChargedMakesTheQuestUnavailable)
{
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "") + "]";
    t.Quests = std::string(R"([{"QuestID": "Bad", "ChapterID": 1, "Cost": )") + GetParam().Cost +
               R"(, "StartAction": ""}, {"QuestID": "Good", "ChapterID": 1, "Cost": 5, "StartAction": ""}])";
    Boot(t);
    EXPECT_TRUE(Game().Log().Contains("Quest Bad: its price")) << GetParam().Cost;
    EXPECT_TRUE(Game().Log().Contains("the quest is not available"));
    // A refused quest is unknown to the lookup as well, which answers null for it.
    EXPECT_EQ(Story().GetQuestConfig("Bad"), nullptr);
    EXPECT_EQ(IDs(Current().NotFinishedQuests), Ids{"Good"});
}

// The cases sit around the edges of the number types: 2147483648 is one more than a 32-bit int
// holds, 9223372036854775808 one more than a signed 64-bit one. IntMax does fit an int and must be
// refused all the same, so fitting the type is not enough.
INSTANTIATE_TEST_SUITE_P(Prices, AQuestPrice,
                         ::testing::Values(ImpossiblePrice{"TwoToThe31", "2147483648"},
                                           ImpossiblePrice{"TwoToThe63", "9223372036854775808"},
                                           ImpossiblePrice{"AFraction", "1.5"}, ImpossiblePrice{"Huge", "1e300"},
                                           ImpossiblePrice{"IntMax", "2147483647"}, ImpossiblePrice{"Negative", "-1"},
                                           ImpossiblePrice{"AText", "\"10\""}),
                         [](const ::testing::TestParamInfo<ImpossiblePrice>& info) { return std::string(info.param.Name); });

// Chapter rewards the game cannot pay as they stand: that entry is refused at load, the rest is paid.
struct ImpossibleReward
{
    const char* Name;
    // The whole reward object as JSON. Each case pairs one bad entry with a good Currency_003 of
    // 50, the entry the test expects to survive.
    const char* Reward;
    // Part of the message that must be logged, specific enough to tell the three reasons apart.
    const char* Logged;
};

// ctest lists the case by its name.
inline void PrintTo(const ImpossibleReward& c, std::ostream* os)
{
    *os << c.Name;
}

class AChapterReward : public StoryTest, public ::testing::WithParamInterface<ImpossibleReward>
{
};

TEST_P(AChapterReward, ThatCannotBePaidIsLeftOutAtLoad)
{
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "", GetParam().Reward) + "]";
    Boot(t);
    EXPECT_TRUE(Game().Log().Contains(GetParam().Logged)) << GetParam().Reward;
    // A reference into the loaded chapter, so it must not be used after the game is booted again
    // or destroyed.
    const orbis::OrderedMap<int>& reward = Current().Config->CompleteReward;
    // One entry left means the bad one was dropped, not kept with a zero or a clamped amount.
    EXPECT_EQ(reward.Size(), 1u);
    ASSERT_NE(reward.Find("Currency_003"), nullptr);
    EXPECT_EQ(*reward.Find("Currency_003"), 50);
}

// The negative case uses the lowest 32-bit int, whose positive counterpart does not fit the type,
// so flipping its sign would overflow.
INSTANTIATE_TEST_SUITE_P(
    Rewards, AChapterReward,
    ::testing::Values(
        ImpossibleReward{"IntMaxCoins", R"({"Currency_002": 2147483647, "Currency_003": 50})",
                         "the reward of Currency_002 is 2147483647, more than the limit"},
        ImpossibleReward{"NegativeCoins", R"({"Currency_002": -2147483648, "Currency_003": 50})",
                         "the reward of Currency_002 is negative"},
        ImpossibleReward{"UnknownCurrency", R"({"Currency_009": 10, "Currency_003": 50})",
                         "the reward names the unknown currency \"Currency_009\""}),
    [](const ::testing::TestParamInfo<ImpossibleReward>& info) { return std::string(info.param.Name); });

// Tables the story cannot go on with: the game says why, and the story autoplay stops and fails instead of
// playing levels for ever.
struct BrokenStory
{
    const char* Name;
    // The table replaced, and its text.
    const char* Table;
    // Takes the place of the whole table, so a case has to supply every record it needs.
    const char* Text;
    // Only the start of the reason. It is searched for in two messages, the one at load and the
    // one from the autoplay, so both must word it alike.
    const char* Reason;
};

// ctest lists the case by its name.
inline void PrintTo(const BrokenStory& c, std::ostream* os)
{
    *os << c.Name;
}

class ABrokenStory : public StoryTest, public ::testing::WithParamInterface<BrokenStory>
{
};

// Checks both halves of the behaviour: the reason is logged at load, and an autoplay started
// afterwards gives up for that same reason.
TEST_P(ABrokenStory, IsLoggedAndStopsTheStoryAutoplayWithAFailure)
{
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "") + "]";
    t.Quests = R"([{"QuestID": "A", "ChapterID": 1, "Cost": 0, "StartAction": ""}])";
    // Boot is handed its chapter and quest tables through t, so a broken one has to replace the
    // working text there too. The ornament cases match neither branch and rely on the override
    // alone.
    if (std::string(GetParam().Table) == "Config/ChapterConfig")
    {
        t.Chapters = GetParam().Text;
    }
    if (std::string(GetParam().Table) == "Config/QuestConfig")
    {
        t.Quests = GetParam().Text;
    }
    // Set before Boot, because the message checked right after it comes from loading the tables.
    orbis::Resources::SetOverride(GetParam().Table, GetParam().Text);
    Boot(t);
    EXPECT_TRUE(Game().Log().Contains(std::string("The story cannot go on: ") + GetParam().Reason));
    MatchAutoplay::Start(0, false, 1);
    // The autoplay has to request the quit by itself within the 30 seconds; running out of time
    // means it kept playing.
    ASSERT_TRUE(Game().RunUntil([] { return orbis::Engine::Get().IsQuitRequested(); }, 30.0))
        << "the autoplay went on";
    EXPECT_TRUE(MatchAutoplay::StoppedOnABrokenStory());
    EXPECT_TRUE(Game().Log().Contains(std::string("Autoplay: the story cannot go on (") + GetParam().Reason));
}

// An empty array and text that does not parse are told apart: the first is reported as a table
// that holds nothing, the second as a missing one. The quest case leaves chapter 1 in place and
// points Far at chapter 7, which no record defines.
INSTANTIATE_TEST_SUITE_P(
    Tables, ABrokenStory,
    ::testing::Values(
        BrokenStory{"EmptyChapterTable", "Config/ChapterConfig", "[]", "the chapter table holds no chapters"},
        BrokenStory{"ChapterTableNotJson", "Config/ChapterConfig", "[{", "the chapter table is missing"},
        BrokenStory{"QuestOfAnUnknownChapter", "Config/QuestConfig",
                    R"([{"QuestID": "A", "ChapterID": 1}, {"QuestID": "Far", "ChapterID": 7}])",
                    "the quest Far belongs to the chapter 7"},
        BrokenStory{"EmptyOrnamentTable", "Config/OrnamentConfig", "[]", "the ornament table holds no options"},
        BrokenStory{"OrnamentTableNotJson", "Config/OrnamentConfig", "{\"Hair\":", "the ornament table is missing"}),
    [](const ::testing::TestParamInfo<BrokenStory>& info) { return std::string(info.param.Name); });

TEST_F(ChapterProgress, AnUnknownChapterInTheSaveLeavesTheMainScreenUsable)
{
    StoryTables t;
    // The table has only chapter 5 while a new save stands at chapter 1, so the lookup fails
    // without a save file having to be prepared.
    t.Chapters = "[" + Chapter(5, "", "") + "]";
    Boot(t);
    EXPECT_TRUE(Game().Log().Contains("Can not find record CurrentChapter : 1"));
    // Null is the expected state here, so code that runs on the main screen has to cope with
    // having no current chapter.
    EXPECT_EQ(Story().CurrentChapter, nullptr);
    EXPECT_TRUE(UIManager::IsUIClickable) << "the player is not left on an empty screen";
}

} // namespace
} // namespace vorta::storytest
