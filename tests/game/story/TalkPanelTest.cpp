// The talk panels as the player sees them: lines advanced by taps, narration that moves on by itself, choices,
// the phone's lock screen, notifications and messenger.
#include <string>

#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIImage.h"
#include "game/config/LocalizationManager.h"
#include "game/story/PhoneChatItem.h"
#include "game/story/PhoneChatPanel.h"
#include "game/story/PhoneCoverInfoItem.h"
#include "game/story/RoleChatPanel.h"
#include "game/ui/AsideUI.h"
#include "game/ui/ReactiveButton.h"
#include "tests/game/story/StoryTestSupport.h"

namespace vorta::storytest
{
namespace
{

// Chapter 1 with one free quest "Q" playing one talk action of the type, first line "T1", then a role line.
StoryTables TalkTables(const std::string& type, const std::string& talks)
{
    // The talk rows are spliced into a JSON array in front of the closing AfterLine row, so the
    // caller passes at least one object, commas between objects and none at the end. The ID T1
    // must be among them, because the Talk action starts there.
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "") + "]";
    t.Quests = R"([{"QuestID": "Q", "ChapterID": 1, "Cost": 0, "StartAction": "Talk"}])";
    // The second action is a marker: its role line can appear just when the first action has
    // ended, which is how the tests see that a talk has closed.
    t.Actions = R"([{"ActionID": "Talk", "ActionType": ")" + type + R"(", "Params": "T1", "NextAction": "After"},
                    {"ActionID": "After", "ActionType": "Talk_RoleSay", "Params": "AfterLine", "NextAction": ""}])";
    t.Talks = "[" + talks + R"(, {"TalkID": "AfterLine", "Content": "Story_C1Q1_Arrive_10"}])";
    return t;
}

// Shared helpers for the talk tests. A test boots the game with its own tables, starts quest Q,
// steers the panel by taps and finally waits for the marker role line.
class TalkPanels : public StoryTest
{
protected:
    // Expected texts go through the same localization lookup as the game, so the comparisons hold
    // in whichever language is chosen.
    std::string Text(const char* key) { return LocalizationManager::Instance()->GetText(key); }
    std::string TextAt(const std::string& path)
    {
        // A missing widget gives a text that names its path, so a failed comparison tells which
        // path was not found and no null pointer is followed.
        auto* text = Game().Find<orbis::Text>(path);
        return text != nullptr ? text->GetText() : "<no text at " + path + ">";
    }
    // Dereferences the manager and its Aside without a check, so call it after Boot.
    AsideUI& Aside() { return *UIManager::Instance()->Aside.Get(); }
    // Both conditions matter: an active screen that is still fading has an alpha below 1 and does
    // not count as black.
    bool AsideBlack() { return Aside().GetSceneObject().IsActiveSelf() && Aside().Background->GetColor().a >= 1.0f; }
    // The story has gone on to the role line after the talk.
    bool WaitForAfterLine() { return Game().RunUntil([&] { return LineOn(ROLE_SAY) == "AfterLine"; }, 10.0); }
};

TEST_F(TalkPanels, AOneLineChainClosesAfterOneTapAndTheStoryGoesOn)
{
    // The empty NextTalkID ends the chain at T1, so one tap has to lead straight to the next
    // action.
    Boot(TalkTables("Talk_RoleChat",
                    R"({"TalkID": "T1", "RoleID": "actor_Corala", "IsLeft": true, "BoardForm": 20, "Content": "Story_C1Q1_Arrive_09", "NextTalkID": ""})"));
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(WaitForLine(ROLE_CHAT));
    EXPECT_EQ(TextAt(std::string(ROLE_CHAT) + "/ChatRoot/ContentBoard/ContentText"), Text("Story_C1Q1_Arrive_09"));
    auto* panel = Game().Find<RoleChatPanel>(ROLE_CHAT);
    // The plate carries the name as text in the chosen language, and no picture of a name.
    EXPECT_FALSE(panel->LeftName_Image->IsEnabled());
    EXPECT_EQ(TextAt(std::string(ROLE_CHAT) + "/ChatRoot/LeftNameBoard/LeftName_Text"), Text("actor_Corala"));
    // The name boards are shown and hidden by their horizontal scale, 1 or 0, so the scale is what
    // has to be read here and not the active flag.
    EXPECT_EQ(panel->LeftNameBoard->GetLocalScale().x, 1.0f);
    EXPECT_EQ(panel->RightNameBoard->GetLocalScale().x, 0.0f) << "only the speaker's side shows a name";
    // A second of game time without input would expose a line that moves on by itself.
    Game().RunFor(1.0);
    EXPECT_EQ(LineOn(ROLE_CHAT), "T1") << "a line waits for the tap";
    TapToGoOn(ROLE_CHAT);
    ASSERT_TRUE(WaitForAfterLine());
    // Looked at after the marker line is up, when the chat panel has had its time to close.
    EXPECT_EQ(ShownPanel(ROLE_CHAT), nullptr);
}

// T1 and T2 have BoardForm 1 and play on the aside screen, while T3 has no BoardForm and needs the
// chat panel. The chain therefore crosses from one display to the other in the middle of a talk.
TEST_F(TalkPanels, NarrationMovesOnByItselfAndANarrationAfterANarrationShowsItsOwnText)
{
    Boot(TalkTables("Talk_RoleChat", R"(
        {"TalkID": "T1", "BoardForm": 1, "Content": "Story_C1Q1_Arrive_01", "NextTalkID": "T2"},
        {"TalkID": "T2", "BoardForm": 1, "Content": "Story_C1Q1_Arrive_11", "NextTalkID": "T3"},
        {"TalkID": "T3", "RoleID": "actor_Medo", "IsLeft": false, "Content": "Story_C1Q1_Arrive_03", "NextTalkID": ""})"));
    ASSERT_TRUE(Start("Q"));
    // Text and blackness are awaited together, since either of them can be reached some frames
    // before the other.
    ASSERT_TRUE(Game().RunUntil([&] { return AsideBlack() && Aside().Content->GetText() == Text("Story_C1Q1_Arrive_01"); }, 5.0));
    // No tap: the second narration follows on the black screen, with its own text.
    ASSERT_TRUE(Game().RunUntil([&] { return Aside().Content->GetText() == Text("Story_C1Q1_Arrive_11"); }, 6.0));
    // Read in the same frame in which the second text was found, so a screen that faded out
    // between the two narrations would fail here.
    EXPECT_TRUE(AsideBlack());
    // The line after it fades the black screen out and waits for the player.
    ASSERT_TRUE(WaitForLine(ROLE_CHAT, 10.0));
    EXPECT_EQ(LineOn(ROLE_CHAT), "T3");
    // The aside object must be inactive by the time T3 accepts input, or it would still lie over
    // the chat line.
    EXPECT_FALSE(Aside().GetSceneObject().IsActiveSelf());
    TapToGoOn(ROLE_CHAT);
    EXPECT_TRUE(WaitForAfterLine());
}

// Here the last line is a narration, so no tap ever closes the talk. The test sends none: a panel
// that waited for one would run into the ten second limit of WaitForAfterLine.
TEST_F(TalkPanels, AChainOfNarrationOnlyNeverLeavesThePanelUp)
{
    Boot(TalkTables("Talk_RoleChat", R"({"TalkID": "T1", "BoardForm": 1, "Content": "Story_C1Q1_Arrive_01", "NextTalkID": ""})"));
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(WaitForAfterLine());
    EXPECT_EQ(ShownPanel(ROLE_CHAT), nullptr);
}

TEST_F(TalkPanels, ThreeOptionsHideTheTapAreaAndTheSecondLeadsToTheSecondLine)
{
    // Options and next IDs are two lists split at the bar and paired by position. The buttons
    // count from zero, so Choose1 carries Opt2 and leads to B. A, B and C have no next ID and each
    // would end the chain.
    Boot(TalkTables("Talk_RoleChat", R"(
        {"TalkID": "T1", "RoleID": "actor_Medo", "Content": "Story_C1Q1_Arrive_03", "NextTalkID": "A|B|C",
         "Options": "Story_C1Q7_Open_03_Opt1|Story_C1Q7_Open_03_Opt2|Story_C1Q7_Open_03_Opt3"},
        {"TalkID": "A", "Content": "Story_C1Q1_Arrive_05"}, {"TalkID": "B", "Content": "Story_C1Q1_Arrive_06"},
        {"TalkID": "C", "Content": "Story_C1Q1_Arrive_07"})"));
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(WaitForLine(ROLE_CHAT));
    auto* panel = Game().Find<RoleChatPanel>(ROLE_CHAT);
    ASSERT_EQ(panel->GetChooseButtons().size(), 3u);
    // With the full tap area active, a tap beside the buttons could pass the line without a choice
    // being made.
    EXPECT_FALSE(panel->ClickReactive->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(TextAt(std::string(ROLE_CHAT) + "/ChooseRoot/Choose1/Label"), Text("Story_C1Q7_Open_03_Opt2"));
    ASSERT_TRUE(Game().Tap(std::string(ROLE_CHAT) + "/ChooseRoot/Choose1"));
    // The ID can change before input is let in again, so the wait also asks for the open gate. The
    // tap further down depends on it.
    ASSERT_TRUE(Game().RunUntil([&] { return LineOn(ROLE_CHAT) == "B" && UIManager::IsUIClickable; }, 5.0));
    // The buttons belong to T1 alone. B has no options, so they must be gone and the tap area
    // back.
    EXPECT_TRUE(panel->GetChooseButtons().empty());
    EXPECT_TRUE(panel->ClickReactive->GetSceneObject().IsActiveSelf());
    TapToGoOn(ROLE_CHAT);
    EXPECT_TRUE(WaitForAfterLine());
}

TEST_F(TalkPanels, OptionsThatDoNotMatchTheirNextIDsFallBackToATap)
{
    // One option stands against two next IDs, so no pairing is possible. The panel logs this,
    // makes no buttons and keeps the tap. NextTalkID is then looked up as the whole string, which
    // matches no row.
    Boot(TalkTables("Talk_RoleChat", R"(
        {"TalkID": "T1", "Content": "Story_C1Q1_Arrive_03", "NextTalkID": "A|B", "Options": "Story_C1Q7_Open_03_Opt1"})"));
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(WaitForLine(ROLE_CHAT));
    EXPECT_TRUE(Game().Log().Contains("option is not match !"));
    EXPECT_TRUE(Game().Find<RoleChatPanel>(ROLE_CHAT)->GetChooseButtons().empty());
    TapToGoOn(ROLE_CHAT);
    EXPECT_TRUE(WaitForAfterLine()) << "\"A|B\" names no line: the chain ends";
}

TEST_F(TalkPanels, ThePhoneShowsItsLockScreenThenItsMessenger)
{
    // The five rows walk through the phone's forms in one chain: 10 and 11 build up the lock
    // screen, 0 waits for the button, 12 opens the messenger and 13 adds a bubble.
    Boot(TalkTables("Talk_PhoneChat", R"(
        {"TalkID": "T1", "BoardForm": 10, "Content": "Story_C1_Start_01", "NextTalkID": "T2"},
        {"TalkID": "T2", "BoardForm": 11, "RoleID": "actor_Lunet", "Content": "Story_C4_Start_05", "NextTalkID": "T3"},
        {"TalkID": "T3", "BoardForm": 0, "Options": "Story_C1_Start_05_Btn", "NextTalkID": "T4"},
        {"TalkID": "T4", "BoardForm": 12, "RoleID": "actor_Lunet", "Content": "Story_C4Q7_Reply_01", "NextTalkID": "T5"},
        {"TalkID": "T5", "BoardForm": 13, "IsLeft": true, "Content": "Story_C1_Start_10", "NextTalkID": ""})"));
    // The lock screen widgets share this prefix, and a changed scene hierarchy has to be followed
    // here.
    const std::string cover = std::string(PHONE) + "/Phone/Screen/CoverRoot";
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(WaitForLine(PHONE));
    EXPECT_EQ(TextAt(cover + "/CoverBoard/CoverTime"), "8:47");
    // One localized text feeds both widgets. "8:47" takes four bytes and the second widget starts
    // at byte 5, so the single byte between them appears in neither.
    EXPECT_EQ(TextAt(cover + "/CoverBoard/CoverData"), Text("Story_C1_Start_01").substr(5));
    TapToGoOn(PHONE);
    ASSERT_TRUE(Game().RunUntil([&] { return LineOn(PHONE) == "T2" && UIManager::IsUIClickable; }, 5.0));
    auto* phone = Game().Find<PhoneChatPanel>(PHONE);
    // T1 set the clock and made no notification, so T2's is the first and sole item. The assertion
    // also guards the index below.
    ASSERT_EQ(phone->GetInfoItems().size(), 1u);
    const PhoneCoverInfoItem& note = *phone->GetInfoItems()[0].Get();
    EXPECT_EQ(note.TargetName->GetText(), Text("actor_Lunet"));
    // The long message is cut to its box and ends with "...".
    const std::string shown = note.Content->GetText();
    // A comparison of byte lengths, enough to show that something was cut off even though three
    // dots were added.
    EXPECT_LT(shown.size(), Text("Story_C4_Start_05").size());
    // Needs at least three bytes of text: with fewer, the unsigned subtraction would wrap round
    // and substr would throw.
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    TapToGoOn(PHONE);
    // Form 0: only the bottom button goes on.
    ASSERT_TRUE(Game().RunUntil([&] { return LineOn(PHONE) == "T3" && UIManager::IsUIClickable; }, 5.0));
    // With the tap area inactive the usual TapToGoOn has nothing to hit, so the test taps the
    // button by its path.
    EXPECT_FALSE(phone->ClickReactive->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(TextAt(cover + "/CoverBottomButton/CoverBottomButtonText"), Text("Story_C1_Start_05_Btn"));
    ASSERT_TRUE(Game().Tap(cover + "/CoverBottomButton"));
    // Form 12 shows the contact and moves on by itself to the first bubble.
    ASSERT_TRUE(Game().RunUntil([&] { return LineOn(PHONE) == "T5" && UIManager::IsUIClickable; }, 5.0));
    // The cover and the chat are separate roots of the same panel, and the switch has to turn one
    // off as well as the other on.
    EXPECT_FALSE(phone->CoverRoot->IsActiveSelf());
    EXPECT_TRUE(phone->ChatRoot->IsActiveSelf());
    EXPECT_EQ(phone->ChatTargetName->GetText(), Text("actor_Lunet"));
    EXPECT_EQ(phone->ChatTargetState->GetText(), Text("Story_C4Q7_Reply_01"));
    // Just T5 becomes a bubble. The notification on the cover and the contact row T4 add nothing
    // to the chat list.
    ASSERT_EQ(phone->GetChatItems().size(), 1u);
    EXPECT_EQ(phone->GetChatItems()[0]->LeftBubbleText->GetText(), Text("Story_C1_Start_10"));
    TapToGoOn(PHONE);
    EXPECT_TRUE(WaitForAfterLine());
}

// T1 makes Story_Name_Post the contact of this chat. A left message shows its sender when its
// RoleID differs from that contact, as Corala's does in T2. Post's own message in T3 and the
// right-hand one in T4 show no name.
TEST_F(TalkPanels, InAGroupChatALeftMessageFromAnotherThanTheGroupNamesItsSender)
{
    Boot(TalkTables("Talk_PhoneChat", R"(
        {"TalkID": "T1", "BoardForm": 12, "RoleID": "Story_Name_Post", "Content": "Story_C4Q7_Reply_01", "NextTalkID": "T2"},
        {"TalkID": "T2", "BoardForm": 13, "IsLeft": true, "RoleID": "Story_Name_Corala", "Content": "Story_C1_Start_10", "NextTalkID": "T3"},
        {"TalkID": "T3", "BoardForm": 13, "IsLeft": true, "RoleID": "Story_Name_Post", "Content": "Story_C1Q1_Arrive_02", "NextTalkID": "T4"},
        {"TalkID": "T4", "BoardForm": 13, "IsLeft": false, "RoleID": "Story_Name_Mina", "Content": "Story_C1Q1_Arrive_03", "NextTalkID": ""})"));
    ASSERT_TRUE(Start("Q"));
    // T1 passes without a tap, so the first line to wait for is T2.
    ASSERT_TRUE(Game().RunUntil([&] { return LineOn(PHONE) == "T2" && UIManager::IsUIClickable; }, 5.0));
    TapToGoOn(PHONE);
    ASSERT_TRUE(Game().RunUntil([&] { return LineOn(PHONE) == "T3" && UIManager::IsUIClickable; }, 5.0));
    TapToGoOn(PHONE);
    ASSERT_TRUE(Game().RunUntil([&] { return LineOn(PHONE) == "T4" && UIManager::IsUIClickable; }, 5.0));
    auto* phone = Game().Find<PhoneChatPanel>(PHONE);
    // Three bubbles from four rows, because the contact row makes none. The items keep the order
    // of the talk, which the indices below rely on.
    ASSERT_EQ(phone->GetChatItems().size(), 3u);
    const PhoneChatItem& corala = *phone->GetChatItems()[0].Get();
    const PhoneChatItem& post = *phone->GetChatItems()[1].Get();
    const PhoneChatItem& mina = *phone->GetChatItems()[2].Get();
    EXPECT_TRUE(corala.LeftSenderName->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(corala.LeftSenderName->GetText(), Text("Story_Name_Corala"));
    // Y grows upwards, so the smaller value means that Corala's bubble was moved down to leave
    // room for the name over it.
    EXPECT_LT(corala.LeftBubbleBoard->GetAnchoredPosition().y, post.LeftBubbleBoard->GetAnchoredPosition().y)
        << "the name sits above the bubble";
    EXPECT_FALSE(post.LeftSenderName->GetSceneObject().IsActiveSelf()) << "the group's own message";
    EXPECT_FALSE(mina.LeftSenderName->GetSceneObject().IsActiveSelf()) << "the player's own message";
    TapToGoOn(PHONE);
    EXPECT_TRUE(WaitForAfterLine());
}

TEST_F(TalkPanels, ALockScreenLeftWaitingSaysToTapAndTheHintGoesWithTheTap)
{
    Boot(TalkTables("Talk_PhoneChat", R"(
        {"TalkID": "T1", "BoardForm": 10, "Content": "Story_C1_Start_01", "NextTalkID": "T2"},
        {"TalkID": "T2", "BoardForm": 11, "RoleID": "actor_Lunet", "Content": "Story_C1_Start_07", "NextTalkID": ""})"));
    const std::string hint = std::string(PHONE) + "/Phone/Screen/CoverRoot/TapHint";
    // The hint may not exist yet while this is polled, hence the null check. Activity in the
    // hierarchy is asked for because a hidden parent hides the hint too.
    auto hintShown = [&] {
        orbis::SceneObject* object = Game().FindObject(hint);
        return object != nullptr && object->IsActiveInHierarchy();
    };
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(WaitForLine(PHONE));
    EXPECT_FALSE(hintShown()) << "not at once";
    // The extra second leaves room for the frames between the line accepting input and the hint
    // coming up.
    ASSERT_TRUE(Game().RunUntil(hintShown, PhoneChatPanel::TAP_HINT_SECONDS + 1.0)) << "a few seconds without a tap";
    EXPECT_EQ(TextAt(hint), Text("Phone_TapHint"));
    TapToGoOn(PHONE);
    ASSERT_TRUE(Game().RunUntil([&] { return LineOn(PHONE) == "T2" && UIManager::IsUIClickable; }, 5.0));
    EXPECT_FALSE(hintShown()) << "the tap takes the hint away";
    // Half the delay must pass without a hint. If the first line's waiting time were carried over,
    // the hint would be back by now.
    Game().RunFor(PhoneChatPanel::TAP_HINT_SECONDS / 2.0);
    EXPECT_FALSE(hintShown()) << "the next line waits its own while again";
    // Half the delay is already spent, so a full one as the limit is ample for a timer that
    // restarted with T2.
    EXPECT_TRUE(Game().RunUntil(hintShown, PhoneChatPanel::TAP_HINT_SECONDS));
}

// Message by message, this compares the scroll offset with the height by which the list exceeds
// its view, so it holds wherever the first overflow happens to come.
TEST_F(TalkPanels, ALongMessageWrapsAndTheListScrollsOnlyOnceItOutgrowsTheView)
{
    std::string talks;
    constexpr int MESSAGES = 9;
    for (int i = 1; i <= MESSAGES; ++i)
    {
        // Odd messages are long and on the left, even ones short and on the right, and each names
        // its follower. For i = 1 the row is T1, left, next T2; for i = 9 the next ID is empty and
        // the chain ends.
        talks += std::string(i > 1 ? "," : "") + R"({"TalkID": "T)" + std::to_string(i) + R"(", "BoardForm": 13, "IsLeft": )" +
                 (i % 2 == 0 ? "false" : "true") + R"(, "Content": ")" + (i % 2 == 0 ? "Story_C4Q7_Reply_01" : "Story_C4_Start_05") +
                 R"(", "NextTalkID": ")" + (i < MESSAGES ? "T" + std::to_string(i + 1) : std::string()) + R"("})";
    }
    Boot(TalkTables("Talk_PhoneChat", talks));
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(WaitForLine(PHONE));
    auto* phone = Game().Find<PhoneChatPanel>(PHONE);
    const PhoneChatItem& first = *phone->GetChatItems()[0].Get();
    // The long message wraps at the bubble's widest and grows downwards.
    const orbis::Vec2 textSize = static_cast<orbis::RectTransform&>(first.LeftBubbleText->GetTransform()).GetSizeDelta();
    // The width stops exactly at the preferred width, so any more text can only add height.
    EXPECT_EQ(textSize.x, PhoneChatItem::BubbleText_PreferredWidth);
    // More than twice the font size in height cannot come from a single line of text.
    EXPECT_GT(textSize.y, 2.0f * first.LeftBubbleText->GetFontSize());
    const orbis::RectTransform& content = *phone->ChatItemRoot.Get();
    const orbis::RectTransform& view = *phone->ChatViewport.Get();
    bool scrolled = false;
    for (int i = 2; i <= MESSAGES; ++i)
    {
        TapToGoOn(PHONE);
        ASSERT_TRUE(Game().RunUntil([&] { return LineOn(PHONE) == "T" + std::to_string(i) && UIManager::IsUIClickable; }, 5.0));
        // The usable height is the view less its bottom margin. For instance, a view of 600 with a
        // margin of 20 leaves 580, so a list 650 high has an excess of 70 and must be scrolled by
        // 70.
        const float excess = content.GetSize().y - (view.GetSize().y - PhoneChatPanel::CHAT_VIEW_BOTTOM_MARGIN);
        if (excess <= 0.0f)
        {
            // Exact equality is meant: while the list fits, its position must not have been
            // touched at all.
            EXPECT_EQ(content.GetAnchoredPosition().y, 0.0f) << "message " << i << " fits: no scroll";
        }
        else
        {
            scrolled = true;
            EXPECT_FLOAT_EQ(content.GetAnchoredPosition().y, excess) << "message " << i << " sits at the bottom";
        }
    }
    // Makes sure that the overflow branch ran. With taller views or shorter texts the loop would
    // otherwise pass without having seen a scroll.
    EXPECT_TRUE(scrolled) << "nine messages outgrow the view";
    // A short message hugs its one line.
    const PhoneChatItem& second = *phone->GetChatItems()[1].Get();
    // The cast is unchecked and relies on UI texts having a RectTransform. Message 2 is on the
    // right, so its right bubble is the one measured.
    EXPECT_LT(static_cast<orbis::RectTransform&>(second.RightBubbleText->GetTransform()).GetSizeDelta().x,
              PhoneChatItem::BubbleText_PreferredWidth);
}

// One row of the cutting table: a message, the room for it and the text expected on the
// notification.
struct Cut
{
    const char* Name;
    const char* Text;
    // How many characters the box can show, counted in characters and not in bytes.
    int Visible;
    const char* Shown;
};

// ctest lists the case by its name.
inline void PrintTo(const Cut& c, std::ostream* os)
{
    *os << c.Name;
}

class NotificationCut : public ::testing::TestWithParam<Cut>
{
};

TEST_P(NotificationCut, DropsThreeMoreCharactersThanTheOverflowForTheDots)
{
    const Cut& cut = GetParam();
    const std::string text = cut.Text;
    // Counts decoded characters. The Chinese message has 8 of them but 24 bytes, so a byte count
    // would make the overflow far too large.
    const int count = static_cast<int>(orbis::Utf8::Decode(text).size());
    EXPECT_EQ(PhoneCoverInfoItem::CutToFit(text, count, cut.Visible), cut.Shown);
}

// Overflows: 16 characters with 10 visible is 6 too many, so 9 are dropped and the 7 of "See you"
// stay before the dots. Chinese: 8 against 6 drops 5 and keeps 3. TinyBox: 5 against 2 would drop
// 6, more than there are, so just the dots remain. Text that fits is returned unchanged.
INSTANTIATE_TEST_SUITE_P(Story, NotificationCut,
                         ::testing::Values(Cut{"Fits", "See you at eight", 16, "See you at eight"},
                                           Cut{"Overflows", "See you at eight", 10, "See you..."},
                                           Cut{"ChineseCountsCharacters", "今晚八点灯笼街见", 6, "今晚八..."},
                                           Cut{"TinyBox", "Hello", 2, "..."}),
                         [](const ::testing::TestParamInfo<Cut>& info) { return std::string(info.param.Name); });

// A chat scene's picture fills the view on every screen shape: nothing of the room shows at its sides.
struct Cover
{
    const char* Name;
    // The picture's own size. Zero is allowed and stands for an empty picture.
    orbis::Vec2 Native;
    // The size of the view that has to be covered.
    orbis::Vec2 Parent;
    orbis::Vec2 Expected;
};

// GoogleTest finds this through the namespace of its argument, so it has to stay in the same
// namespace as Cover. Without it a failing case would be printed as raw bytes.
void PrintTo(const Cover& c, std::ostream* os) { *os << c.Name; }

class SceneCover : public ::testing::TestWithParam<Cover>
{
};

// Covering means scaling by the larger of the two ratios, width to width and height to height. The
// other side then overlaps the view, where the smaller ratio would leave a gap.
TEST_P(SceneCover, ThePictureCoversTheWholeViewKeepingItsAspect)
{
    const Cover& c = GetParam();
    const orbis::Vec2 size = RoleChatPanel::CoverSize(c.Native, c.Parent);
    EXPECT_FLOAT_EQ(size.x, c.Expected.x);
    EXPECT_FLOAT_EQ(size.y, c.Expected.y);
    // An empty picture has no aspect and cannot cover anything, so the two checks below are
    // skipped for it.
    if (c.Native.x > 0.0f && c.Native.y > 0.0f)
    {
        // The small allowance absorbs float rounding, which can leave a scaled side a hair short
        // of the view.
        EXPECT_GE(size.x + 0.01f, c.Parent.x);
        EXPECT_GE(size.y + 0.01f, c.Parent.y);
    }
}

// Tablet: the ratios are 960/720 = 1.333 and 1280/1280 = 1, so 1.333 wins and the height becomes
// 1706.67. Landscape: 720/1280 = 0.5625 against 1280/720 = 1.778 gives a width of 2275.56. The
// narrow phone has 0.8 against 1, so the picture keeps 720 and overlaps the 576 wide view.
INSTANTIATE_TEST_SUITE_P(TalkPanels, SceneCover,
                         ::testing::Values(Cover{"PhoneFitsExactly", {720, 1280}, {720, 1280}, {720, 1280}},
                                           Cover{"TabletWiderThanThePicture", {720, 1280}, {960, 1280}, {960, 1706.6666f}},
                                           Cover{"TallPhoneNarrower", {720, 1280}, {576, 1280}, {720, 1280}},
                                           Cover{"SmallPictureGrows", {360, 640}, {720, 1280}, {720, 1280}},
                                           Cover{"LandscapePictureOnAPortraitView", {1280, 720}, {720, 1280}, {2275.5555f, 1280}},
                                           Cover{"EmptyPictureKeepsItsSize", {0, 0}, {720, 1280}, {0, 0}}),
                         [](const ::testing::TestParamInfo<Cover>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace vorta::storytest
