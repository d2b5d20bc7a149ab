// The story tables' content check: each kind of mistake an author makes is found and named.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ostream>

#include "engine/assets/Resources.h"
#include "engine/json/Json.h"
#include "game/story/StoryCheck.h"

namespace vorta
{
namespace
{

// Holds no state of its own: the replaced tables live in the static Resources. Check swaps out the
// four story tables only, so the ornaments and texts that its rows refer to still come from the
// shipped data. A test that calls StoryCheck::FindProblems without Check or an override of its own
// judges the shipped tables.
class StoryCheckTest : public ::testing::Test
{
protected:
    // Overrides outlive the fixture object, so they are dropped here, which gtest also does after
    // a fatal assertion. Without this, a later test in the same process would take leftover rows
    // for the shipped tables.
    void TearDown() override { orbis::Resources::ClearOverrides(); }

    // Replaces all four tables together, so a row can lean only on the chapters, quests, actions
    // and talks passed in the same call. The four parameters have the same type, so swapped
    // arguments would still compile.
    std::vector<std::string> Check(const std::string& chapters, const std::string& quests, const std::string& actions,
                                   const std::string& talks)
    {
        orbis::Resources::SetOverride("Config/ChapterConfig", chapters);
        orbis::Resources::SetOverride("Config/QuestConfig", quests);
        orbis::Resources::SetOverride("Config/DramaActionConfig", actions);
        orbis::Resources::SetOverride("Config/TalkConfig", talks);
        // FindProblems takes no arguments and gets its tables through Resources, so the overrides
        // have to be in place before this call.
        return StoryCheck::FindProblems();
    }
    // Matches a case-sensitive part of a single problem and ignores the other entries. A case
    // therefore still passes when its rows cause further problems, and the expected text has to be
    // specific enough not to match one of those.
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
    // Puts each problem on a line of its own for the failure messages; an empty list gives an
    // empty string.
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

// Chapter 1 is the only chapter in the tests that use this row, which is why a quest with
// ChapterID 7 is reported as unknown. Both chapter actions are empty, so a test's actions are
// reached through a quest's StartAction.
constexpr const char* ONE_CHAPTER = R"([{"ChapterID": 1, "ActionOnStart": "", "ActionOnEnd": ""}])";

// Sets no override, so an edit to the shipped data alone can make this fail.
TEST_F(StoryCheckTest, TheShippedTablesHaveNoProblem)
{
    const std::vector<std::string> problems = StoryCheck::FindProblems();
    EXPECT_TRUE(problems.empty()) << All(problems);
}

// The counterpart of the StoryMistake cases: the list has to be empty here, so one false report is
// enough to fail it.
TEST_F(StoryCheckTest, AWellFormedChapterPasses)
{
    // Quest Q starts action A, which opens talk T1. Its two options pair with the two next IDs, T2
    // and T3. T2 has no role, and T3 has the RoleImage "avatar_dynamic"; neither may be reported.
    // The Content and Options keys have to exist in the shipped localization.
    const auto problems = Check(ONE_CHAPTER, R"([{"QuestID": "Q", "ChapterID": 1, "StartAction": "A"}])",
                                R"([{"ActionID": "A", "ActionType": "Talk_RoleChat", "Params": "T1"}])",
                                R"([{"TalkID": "T1", "RoleID": "actor_Medo", "Content": "Story_C1Q1_Arrive_03", "NextTalkID": "T2|T3",
                                     "Options": "Story_C1Q7_Open_03_Opt1|Story_C1Q7_Open_03_Opt2"},
                                    {"TalkID": "T2", "BoardForm": 1, "Content": "Story_C1Q1_Arrive_01"},
                                    {"TalkID": "T3", "RoleImage": "avatar_dynamic", "Content": "Story_C1Q1_Arrive_02"}])");
    EXPECT_TRUE(problems.empty()) << All(problems);
}

// The chapter table is not part of a case, since IsReported passes ONE_CHAPTER for each. The
// members are plain pointers that own nothing, which works because the cases are built from string
// literals.
struct Mistake
{
    // Becomes the last part of the gtest name, so it must be unique in the suite and use only
    // letters, digits and underscores.
    const char* Name;
    const char* Quests;
    const char* Actions;
    const char* Talks;
    // A part of the expected message, compared through Has, so it need not be the whole line.
    const char* Found;
};

// ctest lists the case by its name.
inline void PrintTo(const Mistake& c, std::ostream* os)
{
    *os << c.Name;
}

// TEST_P needs a fixture with a parameter; deriving a separate class keeps the plain
// StoryCheckTest tests free of one.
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
// Pairs with QUEST: quest Q starts A, and A opens T1. A case that uses both has to supply only the
// talk table, beginning at T1.
constexpr const char* SAY = R"([{"ActionID": "A", "ActionType": "Talk_RoleSay", "Params": "T1"}])";
constexpr const char* LINE = R"([{"TalkID": "T1", "Content": "Story_C1Q1_Arrive_10"}])";
// Starts action A, so a case that uses it names its first action "A" to have the chain begin
// there.
constexpr const char* QUEST = R"([{"QuestID": "Q", "ChapterID": 1, "StartAction": "A"}])";

// Each case appears as, for example, Tables/StoryMistake.IsReported/DuplicateQuest. Some depend on
// small details. In OptionsNotMatchingTheirNextIDs the empty NextTalkID counts as one ID, hence "2
// options but 1 next IDs". In "Hair|1$2$99" the expected message names only 99. In the
// notification case T1 shows Arrive_10 while T2 and T3 both show Arrive_09, so T1's text does not
// recur in the chat.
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
                R"([{"TalkID": "T1", "Content": "Story_C1Q1_Arrive_10", "NextTalkID": "T2"}, {"TalkID": "T2", "Content": "Story_C1Q1_Arrive_10", "NextTalkID": "T1"}])",
                "comes back to \"T1\""},
        Mistake{"NextTalkThatDoesNotExist", QUEST, SAY, R"([{"TalkID": "T1", "Content": "Story_C1Q1_Arrive_10", "NextTalkID": "T9"}])",
                "the next talk \"T9\" does not exist"},
        Mistake{"TextMissingFromTheTables", QUEST, SAY, R"([{"TalkID": "T1", "Content": "No_Such_Key"}])",
                "\"No_Such_Key\" is missing from LocalizationConfig_CN"},
        Mistake{"OptionsNotMatchingTheirNextIDs", QUEST,
                R"([{"ActionID": "A", "ActionType": "Talk_RoleChat", "Params": "T1"}])",
                R"([{"TalkID": "T1", "Content": "Story_C1Q1_Arrive_10", "Options": "Story_C1Q7_Open_03_Opt1|Story_C1Q7_Open_03_Opt2", "NextTalkID": ""}])",
                "2 options but 1 next IDs"},
        Mistake{"UnknownRole", QUEST, R"([{"ActionID": "A", "ActionType": "Talk_RoleChat", "Params": "T1"}])",
                R"([{"TalkID": "T1", "RoleID": "actor_Nobody", "Content": "Story_C1Q1_Arrive_10"}])", "unknown role \"actor_Nobody\""},
        Mistake{"PortraitNotShipped", QUEST, R"([{"ActionID": "A", "ActionType": "Talk_RoleChat", "Params": "T1"}])",
                R"([{"TalkID": "T1", "RoleImage": "Nobody_Smile", "Content": "Story_C1Q1_Arrive_10"}])", "portrait \"Nobody_Smile\""},
        Mistake{"BackgroundNotShipped", QUEST, SAY, R"([{"TalkID": "T1", "SceneBackground": "NoRoom", "Content": "Story_C1Q1_Arrive_10"}])",
                "background image \"NoRoom\" is not shipped"},
        Mistake{"OrnamentSlotThatDoesNotExist", QUEST, R"([{"ActionID": "A", "ActionType": "OrnamentReplace", "Params": "Wings|1"}])",
                "[]", "has no slot \"Wings\""},
        Mistake{"OrnamentOrderThatDoesNotExist", QUEST, R"([{"ActionID": "A", "ActionType": "OrnamentChoose", "Params": "Hair|1$2$99"}])",
                "[]", "has no option 99"},
        Mistake{"SetChapterOfNoChapter", QUEST, R"([{"ActionID": "A", "ActionType": "SetChapter", "Params": "two"}])", "[]",
                "\"two\" names no chapter"},
        Mistake{"NotificationMissingFromTheChatThatFollows", QUEST,
                R"([{"ActionID": "A", "ActionType": "Talk_PhoneChat", "Params": "T1"}])",
                R"([{"TalkID": "T1", "BoardForm": 11, "RoleID": "Story_Name_Corala", "Content": "Story_C1Q1_Arrive_10", "NextTalkID": "T2"},
                    {"TalkID": "T2", "BoardForm": 12, "RoleID": "Story_Name_Corala", "Content": "Story_C1Q1_Arrive_09", "NextTalkID": "T3"},
                    {"TalkID": "T3", "BoardForm": 13, "RoleID": "Story_Name_Corala", "Content": "Story_C1Q1_Arrive_09"}])",
                "talk T1: the notification is not among the chat's messages"}),
    [](const ::testing::TestParamInfo<Mistake>& info) { return std::string(info.param.Name); });


// One value of a shipped table replaced: the check names it, so the check exits with a failure.
struct BadValue
{
    const char* Name;
    // The table, the record (by index in the table) and the member replaced.
    const char* Table;
    // Counts from zero, and the expected messages rely on the shipped row order: record 0 of
    // QuestConfig has to be C1Q1 and record 0 of ChapterConfig chapter 1. Reordering those tables
    // means updating the cases.
    int Record;
    const char* Member;
    // The member's new JSON value.
    const char* Value;
    const char* Found;
};

// ctest lists the case by its name.
inline void PrintTo(const BadValue& c, std::ostream* os)
{
    *os << c.Name;
}

// Unlike StoryMistake, this starts from a complete shipped table and changes one member, so the
// other rows and tables keep their real content.
class ABadTableValue : public StoryCheckTest, public ::testing::WithParamInterface<BadValue>
{
};

TEST_P(ABadTableValue, IsNamed)
{
    const BadValue& c = GetParam();
    const std::string path = std::string("Config/") + c.Table;
    // Read before the override is set, so the text is the shipped one.
    const std::optional<std::string> shipped = orbis::Resources::LoadText(path);
    // Has to be fatal, because the optional is dereferenced on the next line.
    ASSERT_TRUE(shipped.has_value()) << path;
    orbis::JsonTree table = orbis::JsonTree::parse(*shipped);
    // Stops the test before an index past the end is used, as when rows were removed from the
    // shipped table.
    ASSERT_GT(table.size(), static_cast<std::size_t>(c.Record));
    // The value is parsed as JSON rather than stored as a C++ number, so a case can hold what an
    // int cannot, such as 2147483648 or 1.5. A text value needs its own quotes: "300" in quotes is
    // a string, while a bare 300 would be a number.
    table[static_cast<std::size_t>(c.Record)][c.Member] = orbis::JsonTree::parse(c.Value);
    // An override stands for the whole table, so all rows are written back, not just the changed
    // one.
    orbis::Resources::SetOverride(path, table.dump());
    const std::vector<std::string> problems = StoryCheck::FindProblems();
    EXPECT_TRUE(Has(problems, c.Found)) << "expected \"" << c.Found << "\" in:\n" << All(problems);
}

// The price cases sit on both sides of the int limit: 2147483647 still fits and is expected to be
// reported with its value, while 2147483648 is one too large and only "its price" is matched.
// Other cases break a link between rows: renumbering chapter 1 to 99 leaves it without quests, and
// giving record 1 the ID "Hair_1_1" or record 2 the order 1 relies on another shipped row already
// having that value.
INSTANTIATE_TEST_SUITE_P(
    Values, ABadTableValue,
    ::testing::Values(
        BadValue{"QuestPriceTwoToThe31", "QuestConfig", 0, "Cost", "2147483648", "quest C1Q1: its price"},
        BadValue{"QuestPriceTwoToThe63", "QuestConfig", 0, "Cost", "9223372036854775808", "quest C1Q1: its price"},
        BadValue{"QuestPriceFraction", "QuestConfig", 0, "Cost", "1.5", "quest C1Q1: its price"},
        BadValue{"QuestPriceHuge", "QuestConfig", 0, "Cost", "1e300", "quest C1Q1: its price"},
        BadValue{"QuestPriceIntMax", "QuestConfig", 0, "Cost", "2147483647", "quest C1Q1: its price is 2147483647"},
        BadValue{"QuestPriceNegative", "QuestConfig", 0, "Cost", "-1", "quest C1Q1: its price is negative"},
        BadValue{"UnlockPriceNegative", "OrnamentConfig", 0, "UnlockCost", "-1000", "its unlock price is negative"},
        BadValue{"UnlockPriceIntMin", "OrnamentConfig", 0, "UnlockCost", "-2147483648", "its unlock price is negative"},
        BadValue{"UnlockPriceIntMax", "OrnamentConfig", 0, "UnlockCost", "2147483647",
                 "its unlock price is 2147483647"},
        BadValue{"RewardIntMaxCoins", "ChapterConfig", 0, "CompleteReward", R"({"Currency_002": 2147483647})",
                 "chapter 1: the reward of Currency_002 is 2147483647"},
        BadValue{"RewardIntMinGems", "ChapterConfig", 0, "CompleteReward", R"({"Currency_003": -2147483648})",
                 "chapter 1: the reward of Currency_003 is negative"},
        BadValue{"RewardUnknownCurrency", "ChapterConfig", 0, "CompleteReward", R"({"Currency_009": 5})",
                 "the reward names the unknown currency \"Currency_009\""},
        BadValue{"RewardAsText", "ChapterConfig", 0, "CompleteReward", R"("300")",
                 "chapter 1: the reward is not a map"},
        BadValue{"InitSlotsAsList", "ChapterConfig", 0, "InitSlots", R"(["Hair"])",
                 "chapter 1: the value at ChapterConfig.InitSlots cannot be read"},
        BadValue{"InitSlotsUnknownSlot", "ChapterConfig", 0, "InitSlots", R"({"Wings": 1})",
                 "InitSlots names the slot \"Wings\""},
        BadValue{"InitSlotsUnknownOrder", "ChapterConfig", 0, "InitSlots", R"({"Hair": 99})",
                 "InitSlots names option 99 of the slot \"Hair\""},
        BadValue{"FramingThatDoesNotExist", "ChapterConfig", 0, "ClothingWatchView", R"("Nowhere_1")",
                 "the framing \"Nowhere_1\" is not in WatchViewConfig"},
        BadValue{"BodyThatDoesNotExist", "ChapterConfig", 0, "InitBody", R"("Doll_Nobody")",
                 "the body \"Doll_Nobody\" is not in the character bundle"},
        BadValue{"ChapterWithoutQuests", "ChapterConfig", 0, "ChapterID", "99", "chapter 99: has no quests"},
        BadValue{"DuplicateOrnamentID", "OrnamentConfig", 1, "OrnamentID", R"("Hair_1_1")",
                 "the OrnamentID is used twice"},
        BadValue{"MissingOrnamentID", "OrnamentConfig", 0, "OrnamentID", R"("")", "has no OrnamentID"},
        BadValue{"OptionWithoutArt", "OrnamentConfig", 0, "ArtResource", R"("")", "has no art"},
        BadValue{"OptionWithoutIcon", "OrnamentConfig", 0, "Icon", R"("")", "has no icon"},
        BadValue{"UnknownSlotChild", "OrnamentConfig", 1, "SlotChild", R"("Tail")",
                 "the SlotChild \"Tail\" is not one of the slot's SlotChilds"},
        BadValue{"TwoOptionsWithOneOrder", "OrnamentConfig", 2, "Order", "1", "two options of the slot share the order"},
        BadValue{"PriceAsText", "QuestConfig", 0, "Cost", R"("ten")", "quest C1Q1: its price is not a whole number"}),
    [](const ::testing::TestParamInfo<BadValue>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace vorta
