// Drama actions that cannot run as written: the story goes on with the chain's next action instead of
// leaving the player on an empty screen; a chain that links back to itself stops at the repeat.
#include <string>

#include "tests/game/story/StoryTestSupport.h"

namespace vorta::storytest
{
namespace
{

struct BadAction
{
    const char* Name;
    const char* Type;
    const char* Params;
    const char* Logged;
};

// ctest lists the case by its name.
inline void PrintTo(const BadAction& c, std::ostream* os)
{
    *os << c.Name;
}

class ActionThatCannotRun : public StoryTest, public ::testing::WithParamInterface<BadAction>
{
};

TEST_P(ActionThatCannotRun, IsLoggedAndTheChainGoesOn)
{
    const BadAction& bad = GetParam();
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "") + "]";
    t.Quests = R"([{"QuestID": "Q", "ChapterID": 1, "Cost": 0, "StartAction": "Bad"}])";
    t.Actions = std::string(R"([{"ActionID": "Bad", "ActionType": ")") + bad.Type + R"(", "Params": ")" + bad.Params +
                R"(", "NextAction": "After"},
                    {"ActionID": "After", "ActionType": "Talk_RoleSay", "Params": "Line", "NextAction": ""}])";
    t.Talks = R"([{"TalkID": "Line", "Content": "Story_C1Q1_Arrive_10"}])";
    Boot(t);
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(WaitForLine(ROLE_SAY)) << "the action after the bad one plays";
    EXPECT_TRUE(Game().Log().Contains(bad.Logged));
    TapToGoOn(ROLE_SAY);
    EXPECT_TRUE(WaitForMainScreen());
    EXPECT_EQ(Current().FinishedQuestIDs, (std::vector<std::string>{"Q"}));
}

INSTANTIATE_TEST_SUITE_P(
    Story, ActionThatCannotRun,
    ::testing::Values(BadAction{"SetChapterNotANumber", "SetChapter", "two", "are not a chapter number"},
                      BadAction{"SetChapterOfNoChapter", "SetChapter", "9", "not find chapterID : 9"},
                      BadAction{"OrnamentChooseWithTwoOrders", "OrnamentChoose", "Hair|1$2", "it is skipped"},
                      BadAction{"OrnamentChooseOfNoSlot", "OrnamentChoose", "NoSlot|1$2$3", "it is skipped"},
                      BadAction{"OrnamentReplaceOfNoSlot", "OrnamentReplace", "NoSlot|1", "slot"},
                      BadAction{"UnknownType", "Dance", "", " ------> Dance"}),
    [](const ::testing::TestParamInfo<BadAction>& info) { return std::string(info.param.Name); });

TEST_F(StoryTest, AChainThatLinksBackStopsAtTheRepeat)
{
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "") + "]";
    t.Quests = R"([{"QuestID": "Q", "ChapterID": 1, "Cost": 0, "StartAction": "One"}])";
    t.Actions = R"([{"ActionID": "One", "ActionType": "Talk_RoleSay", "Params": "L1", "NextAction": "Two"},
                    {"ActionID": "Two", "ActionType": "Talk_RoleSay", "Params": "L2", "NextAction": "One"}])";
    t.Talks = R"([{"TalkID": "L1", "Content": "Story_C1Q1_Arrive_10"}, {"TalkID": "L2", "Content": "Story_C1Q1_Arrive_09"}])";
    Boot(t);
    EXPECT_TRUE(Game().Log().Contains("The action chain of quest Q comes back to action One"));
    const ActionChain* chain = Current().FindQuestActions(*Story().GetQuestConfig("Q"));
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->size(), 2u);
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(WaitForLine(ROLE_SAY));
    TapToGoOn(ROLE_SAY);
    ASSERT_TRUE(Game().RunUntil([&] { return LineOn(ROLE_SAY) == "L2" && UIManager::IsUIClickable; }, 8.0));
    TapToGoOn(ROLE_SAY);
    EXPECT_TRUE(WaitForMainScreen()) << "the quest ends after its two actions";
}

TEST_F(StoryTest, AnOrnamentChangeOfTheQuestIsKeptOnlyWhenTheQuestFinishes)
{
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "") + "]";
    t.Quests = R"([{"QuestID": "Q", "ChapterID": 1, "Cost": 0, "StartAction": "Wear"}])";
    t.Actions = R"([{"ActionID": "Wear", "ActionType": "OrnamentReplace", "Params": "Hair|2", "NextAction": "Say"},
                    {"ActionID": "Say", "ActionType": "Talk_RoleSay", "Params": "L1", "NextAction": ""}])";
    t.Talks = R"([{"TalkID": "L1", "Content": "Story_C1Q1_Arrive_10"}])";
    Boot(t);
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(WaitForLine(ROLE_SAY));
    EXPECT_EQ(Current().ExecutingQuest.EquippedSlots.Size(), 1u);
    EXPECT_EQ(SaveText().find(R"("SlotEquippedInTask":["Hair"])"), std::string::npos) << "not kept before the end";
    TapToGoOn(ROLE_SAY);
    ASSERT_TRUE(WaitForMainScreen());
    EXPECT_NE(SaveText().find(R"("SlotEquippedInTask":["Hair"])"), std::string::npos) << SaveText();
    EXPECT_NE(SaveText().find(R"("Hair":2)"), std::string::npos) << SaveText();
}

} // namespace
} // namespace vorta::storytest
