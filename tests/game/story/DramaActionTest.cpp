// Drama actions that cannot run as written: the story goes on with the chain's next action instead of
// leaving the player on an empty screen; a chain that links back to itself stops at the repeat. Actions that
// follow one another at once: a narration after the reveal, a reveal after a choice.
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/config/LocalizationManager.h"
#include "game/dress/ChangeOrnamentPanel.h"
#include "game/dress/OrnamentManager.h"
#include "game/ui/AsideUI.h"
#include "tests/game/story/StoryTestSupport.h"

namespace vorta::storytest
{
namespace
{

// Runs short quest chains through the booted game and watches what a player would meet: the line
// on screen, the panels, the narration's dark screen and the save text. A test writes its chapter,
// quest, action and talk tables as JSON, boots the game on them and starts quest Q, so the tables
// must be complete before Boot. From there it moves on by waiting and tapping, and a wait comes
// before the tap that depends on it. Table-driven cases hand their action type and parameters to
// one shared test body.
struct BadAction
{
    const char* Name;
    const char* Type;
    // Pasted as it stands between the quotes of a JSON string, so it must hold no quote or
    // backslash.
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
    // The row is raw text cut open around the two values. For UnknownType it reads "ActionType":
    // "Dance", "Params": "", "NextAction": "After".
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

// The tables hold chapter 1 only, so "9" is a number that finds nothing, while "two" fails as a
// number. "Hair|1$2" names two orders where the working choices in these tests name three, as in
// "Top|1$2$3". The names become test names, so they must be unique and hold no spaces.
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
    // Looked for before the quest starts: the repeat is noticed by the time the game has booted,
    // not while the player is in the chain.
    EXPECT_TRUE(Game().Log().Contains("The action chain of quest Q comes back to action One"));
    const ActionChain* chain = Current().FindQuestActions(*Story().GetQuestConfig("Q"));
    ASSERT_NE(chain, nullptr);
    // One leads to Two and Two back to One; the second One is not added, which leaves two entries.
    ASSERT_EQ(chain->size(), 2u);
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(WaitForLine(ROLE_SAY));
    TapToGoOn(ROLE_SAY);
    // Both lines use the same panel, so the wait names the talk it expects. It also waits for the
    // click gate, so that the tap is accepted.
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
    // While the quest runs, the change from "Hair|2" is held in the executing quest: one slot,
    // Hair.
    EXPECT_EQ(Current().ExecutingQuest.EquippedSlots.Size(), 1u);
    EXPECT_EQ(SaveText().find(R"("SlotEquippedInTask":["Hair"])"), std::string::npos) << "not kept before the end";
    TapToGoOn(ROLE_SAY);
    ASSERT_TRUE(WaitForMainScreen());
    // Once the quest has ended the save holds both parts of "Hair|2": the slot in the list and the
    // 2 as its value.
    EXPECT_NE(SaveText().find(R"("SlotEquippedInTask":["Hair"])"), std::string::npos) << SaveText();
    EXPECT_NE(SaveText().find(R"("Hair":2)"), std::string::npos) << SaveText();
}

// The reveal followed by a scene whose first line is a narration, or by a choice first.
StoryTables RevealTables(bool choiceFirst)
{
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "") + "]";
    // Only the start differs. With choiceFirst the chain is Choose, Reveal, Talk; without it the
    // Choose row stays in the table but nothing leads to it.
    t.Quests = std::string(R"([{"QuestID": "Q", "ChapterID": 1, "Cost": 0, "StartAction": ")") +
               (choiceFirst ? "Choose" : "Reveal") + R"("}])";
    t.Actions = R"([{"ActionID": "Choose", "ActionType": "OrnamentChoose", "Params": "Top|1$2$3", "NextAction": "Reveal"},
                    {"ActionID": "Reveal", "ActionType": "Reveal", "Params": "", "NextAction": "Talk"},
                    {"ActionID": "Talk", "ActionType": "Talk_RoleChat", "Params": "T1", "NextAction": ""}])";
    // T1 names no role and comes up as the narration; T2 has a role and comes up in the chat
    // panel, so the two can be told apart on screen.
    t.Talks = R"([{"TalkID": "T1", "BoardForm": 1, "Content": "Story_C1Q1_Arrive_01", "NextTalkID": "T2"},
                  {"TalkID": "T2", "RoleID": "actor_Medo", "IsLeft": false, "Content": "Story_C1Q1_Arrive_03", "NextTalkID": ""}])";
    return t;
}

// The queries behind the frame checks. They reach through the UI manager without a null check, so
// they are for use after Boot.
class ActionsBackToBack : public StoryTest
{
protected:
    AsideUI& Aside() { return *UIManager::Instance()->Aside.Get(); }
    bool AsideUp() { return Aside().GetSceneObject().IsActiveInHierarchy(); }
    // AsideUp comes first because the background's colour says nothing while the screen is hidden;
    // a half-faded background does not count as dark.
    bool Black() { return AsideUp() && Aside().Background->GetColor().a >= 1.0f; }
    std::string Narration() { return LocalizationManager::Instance()->GetText("Story_C1Q1_Arrive_01"); }
    // The narration's text stands fully faded in.
    bool NarrationRead()
    {
        return AsideUp() && Aside().Content->GetText() == Narration() && Aside().Content->GetColor().a >= 1.0f;
    }
};

TEST_F(ActionsBackToBack, ANarrationRightAfterTheRevealIsReadOnItsDarkScreenUntilATap)
{
    Boot(RevealTables(false));
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(Game().RunUntil([&] { return NarrationRead(); }, 20.0));
    EXPECT_TRUE(Black()) << "the narration's screen is dark, not the room";
    Game().RunFor(1.5);
    EXPECT_TRUE(NarrationRead()) << "it waits for the player";
    EXPECT_TRUE(Black());
    EXPECT_NE(LineOn(ROLE_CHAT), "T2");
    ASSERT_TRUE(Game().Tap(Aside().Background->GetSceneObject().GetPath()));
    ASSERT_TRUE(WaitForLine(ROLE_CHAT, 10.0));
    EXPECT_EQ(LineOn(ROLE_CHAT), "T2");
    EXPECT_FALSE(AsideUp());
}

TEST_F(ActionsBackToBack, ARevealRightAfterAChoiceStartsOnceThePanelHasGoneWithTheGateShut)
{
    constexpr const char* PANEL = "UIRoot/Canvas/ChangeOrnamentPanel";
    Boot(RevealTables(true));
    ASSERT_TRUE(Start("Q"));
    // A tap needs both: the gate open and no ornament change still under way. The same wait is
    // repeated after the item is chosen, before the confirming button is tapped.
    ASSERT_TRUE(Game().RunUntil([] { return UIManager::IsUIClickable && !OrnamentManager::Instance()->IsOrnamentChanging(); }, 10.0));
    Game().RunFor(1.0);
    ASSERT_TRUE(Game().Tap(std::string(PANEL) + "/ItemSelectRoot/ItemScrollRect/Viewport/ItemContentRoot/OrnamentItem0"));
    ASSERT_TRUE(Game().RunUntil([] { return UIManager::IsUIClickable && !OrnamentManager::Instance()->IsOrnamentChanging(); }, 10.0));
    Game().RunFor(1.0);
    ASSERT_TRUE(Game().Tap(std::string(PANEL) + "/ItemSelectRoot/ItemScrollRect/Buttons/GetButton"));
    // Frame by frame until the narration after the reveal: the reveal's dark screen comes only after the
    // panel has gone, and from then on the gate stays shut.
    bool revealStarted = false;
    int openFrames = 0;
    // At most 1200 frames, so a story that hangs ends the loop and fails the checks below. The
    // frame in which the narration becomes readable still runs through the body, so the gate is
    // checked on it too.
    for (int frame = 0; frame < 1200 && !NarrationRead(); ++frame)
    {
        Game().Tick();
        // Taken once, on the first frame with the dark screen up. A panel that no longer exists
        // counts as gone, like an inactive one.
        if (!revealStarted && AsideUp())
        {
            revealStarted = true;
            auto* panel = Game().FindObject(PANEL);
            EXPECT_FALSE(panel != nullptr && panel->IsActiveInHierarchy()) << "the panel is still hiding";
        }
        // The gate may open while the choice is being closed, so frames count only from the start
        // of the reveal, that first frame included.
        if (revealStarted && UIManager::IsUIClickable)
        {
            ++openFrames;
        }
    }
    EXPECT_TRUE(revealStarted);
    EXPECT_TRUE(NarrationRead()) << "the story reached the narration after the reveal";
    EXPECT_EQ(openFrames, 0) << "the click gate opened during the reveal";
}

// What follows a scene in the tea room, in the same quest.
struct AfterTheScene
{
    const char* Name;
    const char* Type;
    const char* Params;
};

inline void PrintTo(const AfterTheScene& c, std::ostream* os) { *os << c.Name; }

class AfterASceneElsewhere : public StoryTest, public ::testing::WithParamInterface<AfterTheScene>
{
protected:
    // Empty when there is no background or no sprite. The test requires the room's name to be
    // non-empty first, so two empty results cannot pass for the room coming back.
    std::string Behind()
    {
        const orbis::SpriteRenderer* background = OrnamentManager::Instance()->SceneBackground.Get();
        return background != nullptr && background->GetSprite() ? background->GetSprite()->GetName() : std::string();
    }
};

TEST_P(AfterASceneElsewhere, KeepsTheScenesPlaceBehindTheCharacterUntilTheQuestEnds)
{
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "") + "]";
    t.Quests = R"([{"QuestID": "Q", "ChapterID": 1, "Cost": 0, "StartAction": "Chat"}])";
    t.Actions = R"([{"ActionID": "Chat", "ActionType": "Talk_RoleChat", "Params": "T1", "NextAction": "Next"},
                    {"ActionID": "Next", "ActionType": ")" + std::string(GetParam().Type) + R"(", "Params": ")" +
                GetParam().Params + R"(", "NextAction": ""}])";
    t.Talks = R"([{"TalkID": "T1", "RoleID": "actor_Corala", "IsLeft": true, "BoardForm": 20, "SceneBackground": "Bg_CupDusty",
                   "Content": "Story_C1Q1_Arrive_09", "NextTalkID": ""},
                  {"TalkID": "L1", "Content": "Story_C1Q1_Arrive_10"}])";
    Boot(t);
    const std::string room = Behind();
    ASSERT_FALSE(room.empty());
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(WaitForLine(ROLE_CHAT));
    Game().RunFor(0.5);
    TapToGoOn(ROLE_CHAT);
    // The thought or the choice is on screen and waits for the player.
    ASSERT_TRUE(Game().RunUntil(
        [&] {
            auto* change = Game().FindObject("UIRoot/Canvas/ChangeOrnamentPanel");
            return UIManager::IsUIClickable && !OrnamentManager::Instance()->IsOrnamentChanging() &&
                   (ShownPanel(ROLE_SAY) != nullptr || (change != nullptr && change->IsActiveInHierarchy()));
        },
        10.0));
    EXPECT_EQ(Behind(), "Bg_CupDusty") << "the scene's place, not the room";
    // Which way to finish is read off the screen. A thought needs one tap; a choice needs an item
    // and then the confirming button, with pauses between.
    if (ShownPanel(ROLE_SAY) != nullptr)
    {
        TapToGoOn(ROLE_SAY);
    }
    else
    {
        Game().RunFor(1.0);
        ASSERT_TRUE(Game().Tap("UIRoot/Canvas/ChangeOrnamentPanel/ItemSelectRoot/ItemScrollRect/Viewport/ItemContentRoot/OrnamentItem0"));
        Game().RunFor(2.0);
        ASSERT_TRUE(Game().Tap("UIRoot/Canvas/ChangeOrnamentPanel/ItemSelectRoot/ItemScrollRect/Buttons/GetButton"));
    }
    ASSERT_TRUE(WaitForMainScreen(15.0));
    EXPECT_EQ(Behind(), room) << "the main screen shows the room again";
}

INSTANTIATE_TEST_SUITE_P(Story, AfterASceneElsewhere,
                         ::testing::Values(AfterTheScene{"AThought", "Talk_RoleSay", "L1"},
                                           AfterTheScene{"AChoice", "OrnamentChoose", "Top|1$2$3"}),
                         [](const ::testing::TestParamInfo<AfterTheScene>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace vorta::storytest
