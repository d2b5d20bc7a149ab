// The story tables' content check: each kind of mistake an author makes is found and named.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ostream>

#include "engine/assets/Resources.h"
#include "game/story/StoryCheck.h"

namespace vorta
{
namespace
{

class StoryCheckTest : public ::testing::Test
{
protected:
    void TearDown() override { orbis::Resources::ClearOverrides(); }

    std::vector<std::string> Check(const std::string& chapters, const std::string& quests, const std::string& actions,
                                   const std::string& talks)
    {
        orbis::Resources::SetOverride("Config/ChapterConfig", chapters);
        orbis::Resources::SetOverride("Config/QuestConfig", quests);
        orbis::Resources::SetOverride("Config/DramaActionConfig", actions);
        orbis::Resources::SetOverride("Config/TalkConfig", talks);
        return StoryCheck::FindProblems();
    }
    static bool Has(const std::vector<std::string>& problems, const std::string& text)
    {
        for (const auto& p : problems)
        {
            if (p.find(text) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }
    static std::string All(const std::vector<std::string>& problems)
    {
        std::string all;
        for (const auto& p : problems)
        {
            all += p + "\n";
        }
        return all;
    }
};

constexpr const char* ONE_CHAPTER = R"([{"ChapterID": 1, "ActionOnStart": "", "ActionOnEnd": ""}])";

TEST_F(StoryCheckTest, TheShippedTablesHaveNoProblem)
{
    const std::vector<std::string> problems = StoryCheck::FindProblems();
    EXPECT_TRUE(problems.empty()) << All(problems);
}

TEST_F(StoryCheckTest, AWellFormedChapterPasses)
{
    const auto problems = Check(ONE_CHAPTER, R"([{"QuestID": "Q", "ChapterID": 1, "StartAction": "A"}])",
                                R"([{"ActionID": "A", "ActionType": "Talk_RoleChat", "Params": "T1"}])",
                                R"([{"TalkID": "T1", "RoleID": "actor_Medo", "Content": "Story1_Start_03", "NextTalkID": "T2|T3",
                                     "Options": "Story1_Option_A|Story1_Option_B"},
                                    {"TalkID": "T2", "BoardForm": 1, "Content": "Story1_Start_01"},
                                    {"TalkID": "T3", "RoleImage": "avatar_dynamic", "Content": "Story1_Start_02"}])");
    EXPECT_TRUE(problems.empty()) << All(problems);
}

struct Mistake
{
    const char* Name;
    const char* Quests;
    const char* Actions;
    const char* Talks;
    const char* Found;
};

// ctest lists the case by its name.
inline void PrintTo(const Mistake& c, std::ostream* os)
{
    *os << c.Name;
}

class StoryMistake : public StoryCheckTest, public ::testing::WithParamInterface<Mistake>
{
};

TEST_P(StoryMistake, IsReported)
{
    const Mistake& m = GetParam();
    const auto problems = Check(ONE_CHAPTER, m.Quests, m.Actions, m.Talks);
    EXPECT_TRUE(Has(problems, m.Found)) << "expected \"" << m.Found << "\" in:\n" << All(problems);
}

constexpr const char* NO_QUESTS = "[]";
constexpr const char* SAY = R"([{"ActionID": "A", "ActionType": "Talk_RoleSay", "Params": "T1"}])";
constexpr const char* LINE = R"([{"TalkID": "T1", "Content": "Story1_Say_01"}])";
constexpr const char* QUEST = R"([{"QuestID": "Q", "ChapterID": 1, "StartAction": "A"}])";

INSTANTIATE_TEST_SUITE_P(
    Tables, StoryMistake,
    ::testing::Values(
        Mistake{"DuplicateQuest", R"([{"QuestID": "Q", "ChapterID": 1}, {"QuestID": "Q", "ChapterID": 1}])", "[]", "[]",
                "QuestConfig Q: the ID is used twice"},
        Mistake{"QuestOfUnknownChapter", R"([{"QuestID": "Q", "ChapterID": 7}])", "[]", "[]", "unknown chapter 7"},
        Mistake{"PrerequisitesWaitingOnEachOther",
                R"([{"QuestID": "A", "ChapterID": 1, "PreviewQuests": "B"}, {"QuestID": "B", "ChapterID": 1, "PreviewQuests": "A"}])",
                "[]", "[]", "quest A: its prerequisites can never be met"},
        Mistake{"PrerequisiteThatIsNoQuest", R"([{"QuestID": "A", "ChapterID": 1, "PreviewQuests": "Nope"}])", "[]", "[]",
                "\"Nope\" is no quest"},
        Mistake{"ChainThatRepeats", QUEST,
                R"([{"ActionID": "A", "ActionType": "Reveal", "NextAction": "B"}, {"ActionID": "B", "ActionType": "Reveal", "NextAction": "A"}])",
                "[]", "comes back to the action \"A\""},
        Mistake{"ChainNamingAnUnknownAction", QUEST, R"([{"ActionID": "A", "ActionType": "Reveal", "NextAction": "Gone"}])", "[]",
                "unknown action \"Gone\""},
        Mistake{"UnknownActionType", QUEST, R"([{"ActionID": "A", "ActionType": "Dance"}])", "[]", "unknown type \"Dance\""},
        Mistake{"TalkActionOfNoTalk", QUEST, SAY, "[]", "opens the unknown talk \"T1\""},
        Mistake{"TalkChainThatLoops", QUEST, SAY,
                R"([{"TalkID": "T1", "Content": "Story1_Say_01", "NextTalkID": "T2"}, {"TalkID": "T2", "Content": "Story1_Say_01", "NextTalkID": "T1"}])",
                "comes back to \"T1\""},
        Mistake{"NextTalkThatDoesNotExist", QUEST, SAY, R"([{"TalkID": "T1", "Content": "Story1_Say_01", "NextTalkID": "T9"}])",
                "the next talk \"T9\" does not exist"},
        Mistake{"TextMissingFromTheTables", QUEST, SAY, R"([{"TalkID": "T1", "Content": "No_Such_Key"}])",
                "\"No_Such_Key\" is missing from LocalizationConfig_CN"},
        Mistake{"OptionsNotMatchingTheirNextIDs", QUEST,
                R"([{"ActionID": "A", "ActionType": "Talk_RoleChat", "Params": "T1"}])",
                R"([{"TalkID": "T1", "Content": "Story1_Say_01", "Options": "Story1_Option_A|Story1_Option_B", "NextTalkID": ""}])",
                "2 options but 1 next IDs"},
        Mistake{"UnknownRole", QUEST, R"([{"ActionID": "A", "ActionType": "Talk_RoleChat", "Params": "T1"}])",
                R"([{"TalkID": "T1", "RoleID": "actor_Nobody", "Content": "Story1_Say_01"}])", "unknown role \"actor_Nobody\""},
        Mistake{"PortraitNotShipped", QUEST, R"([{"ActionID": "A", "ActionType": "Talk_RoleChat", "Params": "T1"}])",
                R"([{"TalkID": "T1", "RoleImage": "Nobody_Smile", "Content": "Story1_Say_01"}])", "portrait \"Nobody_Smile\""},
        Mistake{"BackgroundNotShipped", QUEST, SAY, R"([{"TalkID": "T1", "SceneBackground": "NoRoom", "Content": "Story1_Say_01"}])",
                "background image \"NoRoom\" is not shipped"},
        Mistake{"OrnamentSlotThatDoesNotExist", QUEST, R"([{"ActionID": "A", "ActionType": "OrnamentReplace", "Params": "Wings|1"}])",
                "[]", "has no slot \"Wings\""},
        Mistake{"OrnamentOrderThatDoesNotExist", QUEST, R"([{"ActionID": "A", "ActionType": "OrnamentChoose", "Params": "Hair|1$2$99"}])",
                "[]", "has no option 99"},
        Mistake{"SetChapterOfNoChapter", QUEST, R"([{"ActionID": "A", "ActionType": "SetChapter", "Params": "two"}])", "[]",
                "\"two\" names no chapter"},
        Mistake{"NotificationMissingFromTheChatThatFollows", QUEST,
                R"([{"ActionID": "A", "ActionType": "Talk_PhoneChat", "Params": "T1"}])",
                R"([{"TalkID": "T1", "BoardForm": 11, "RoleID": "Story_Name_Corala", "Content": "Story1_Say_01", "NextTalkID": "T2"},
                    {"TalkID": "T2", "BoardForm": 12, "RoleID": "Story_Name_Corala", "Content": "Story1_Chat_01", "NextTalkID": "T3"},
                    {"TalkID": "T3", "BoardForm": 13, "RoleID": "Story_Name_Corala", "Content": "Story1_Chat_01"}])",
                "talk T1: the notification is not among the chat's messages"}),
    [](const ::testing::TestParamInfo<Mistake>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace vorta
