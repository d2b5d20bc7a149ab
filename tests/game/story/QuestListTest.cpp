// The quest list as the player meets it: the chapter's bar, the finish mark and the fade-ins, free and paid
// quests started from it, the empty list, and a chapter completed end to end with its reward panel.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/config/LocalizationManager.h"
#include "game/match/HowToPlayPanel.h"
#include "game/match/MatchText.h"
#include "game/player/CurrencyCount.h"
#include "game/player/CurrencyMetor.h"
#include "game/player/PanelRewardItem.h"
#include "game/story/ChapterRewardPanel.h"
#include "game/story/DramaTaskItem.h"
#include "game/story/DramaTaskPanel.h"
#include "game/story/PhoneChatPanel.h"
#include "game/story/RoleChatPanel.h"
#include "game/story/RoleSayPanel.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/ReactiveButton.h"
#include "tests/e2e/PanelScreen.h"
#include "tests/game/story/StoryTestSupport.h"

namespace vorta::storytest
{
namespace
{

// Drives the quest list through the booted game, after a first group that checks the bar's
// arithmetic without it. A test builds its tables from JSON rows, boots, starts quests directly or
// by tapping their button, then watches the panel, its items and the bar change. The click gate
// tells when things have settled: OpenList waits for it, while tests about the animations tap the
// task button themselves and look in between. The last group builds its own harness, because the
// screen's shape has to be set before the game starts.
constexpr const char* TASK_BUTTON = "UIRoot/Canvas/CheerMainUI/BottomSide/TaskButton";
constexpr const char* TASK_PANEL = "UIRoot/Canvas/DramaTaskPanel";
constexpr const char* REWARD_PANEL = "UIRoot/Canvas/ChapterRewardPanel";

// ---------------------------------------------------------------------------------------------------------
// The bar's values

struct ProgressCase
{
    const char* Name;
    int Finished;
    int Total;
    // What the bar shows before it counts in the quest finished last; End is what it shows after.
    int Start;
    int End;
};

void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.Name; }

class ProgressValues : public ::testing::TestWithParam<ProgressCase>
{
};

TEST_P(ProgressValues, StartAndEndOfTheBar)
{
    const ProgressCase& c = GetParam();
    EXPECT_EQ(DramaTaskPanel::ProgressStartPercent(c.Finished, c.Total), c.Start);
    EXPECT_EQ(DramaTaskPanel::ProgressPercent(c.Finished, c.Total), c.End);
}

// Three of ten starts at (3 - 1) / 10 = 20 and ends at 30. With none finished the start stays at 0
// instead of going to -10, and a total of 0 gives 0 rather than a division by zero. 1 / 3 and 2 /
// 3 are cut to 33 and 66. A float holds 7 / 10 as slightly less than 0.7, yet seven of ten must
// come out as 70, not 69.
INSTANTIATE_TEST_SUITE_P(QuestList, ProgressValues,
                         ::testing::Values(ProgressCase{"ThreeOfTen", 3, 10, 20, 30},
                                           ProgressCase{"TheTenthOfTen", 10, 10, 90, 100},
                                           ProgressCase{"NoneOfTen", 0, 10, 0, 0},
                                           ProgressCase{"OneOfThreeRoundsDown", 1, 3, 0, 33},
                                           ProgressCase{"TwoOfThreeRoundsDown", 2, 3, 33, 66},
                                           ProgressCase{"SevenOfTenInSinglePrecision", 7, 10, 60, 70},
                                           ProgressCase{"AChapterWithoutQuests", 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------------------------------------
// Through the game

std::string Quest(const std::string& id, int cost, const std::string& after = "", const std::string& start = "")
{
    // Quest("Later", 100, "Free") gives a row of chapter 1 with cost 100 that opens once Free is
    // finished and plays nothing. The chapter is fixed, so a quest of another chapter has to be
    // written out by hand. The strings go in unescaped.
    return R"({"QuestID": ")" + id + R"(", "ChapterID": 1, "PreviewQuests": ")" + after +
           R"(", "QuestName": "Story_Quest_C1Q1", "QuestIcon": "Quest_Key", "Cost": )" + std::to_string(cost) +
           R"(, "StartAction": ")" + start + R"("})";
}

std::string List(const std::vector<std::string>& rows)
{
    std::string out = "[";
    for (const std::string& row : rows)
    {
        // A size above 1 means a row already follows the bracket, so the first row gets no comma:
        // two rows give [a,b] and none gives [].
        out += (out.size() > 1 ? "," : "") + row;
    }
    return out + "]";
}

// Say is the action quests start with, End the one a chapter ends with. A chapter that names no
// end action leaves End unplayed.
constexpr const char* SAY_ACTION = R"([{"ActionID": "Say", "ActionType": "Talk_RoleSay", "Params": "Line", "NextAction": ""},
                                       {"ActionID": "End", "ActionType": "Talk_RoleSay", "Params": "Bye", "NextAction": ""}])";
constexpr const char* SAY_TALKS = R"([{"TalkID": "Line", "Content": "Story_C1Q1_Arrive_10", "NextTalkID": ""},
                                      {"TalkID": "Bye", "Content": "Story_C1Q1_Arrive_11", "NextTalkID": ""}])";

// Finds the list's parts for the tests. PanelShown and OpenList cope with a panel that is not
// there yet; the item and bar helpers dereference it, so open the list before using them.
class QuestList : public StoryTest
{
protected:
    DramaTaskPanel* Panel() { return Game().Find<DramaTaskPanel>(TASK_PANEL); }
    bool PanelShown()
    {
        DramaTaskPanel* panel = Panel();
        return panel != nullptr && panel->GetSceneObject().IsActiveInHierarchy();
    }
    // Taps the story screen's task button and waits until the list has played its animations.
    bool OpenList()
    {
        if (!WaitForMainScreen() || !Game().Tap(TASK_BUTTON))
        {
            return false;
        }
        // The gate is shut while the list plays its marks and fades, so an open gate means the
        // list is at rest.
        return Game().RunUntil([&] { return PanelShown() && UIManager::IsUIClickable; }, 5.0);
    }
    std::vector<DramaTaskItem*> ShownItems()
    {
        std::vector<DramaTaskItem*> items;
        for (const auto& ref : Panel()->GetDisplayItems())
        {
            // An item that has faded out can still be in the display list, switched off, so
            // activity decides what counts as shown. ItemOf does not filter this way: its callers
            // check for themselves when it matters.
            if (ref && ref->GetSceneObject().IsActiveSelf())
            {
                items.push_back(ref.Get());
            }
        }
        return items;
    }
    DramaTaskItem* ItemOf(const std::string& questID)
    {
        for (const auto& ref : Panel()->GetDisplayItems())
        {
            if (ref && ref->GetQuest() && ref->GetQuest()->QuestID == questID)
            {
                return ref.Get();
            }
        }
        return nullptr;
    }
    // The first graphic stands for the whole item, so this relies on the item's graphics fading
    // together and on there being at least one.
    static float Alpha(const DramaTaskItem& item) { return item.Graphics.front()->GetColor().a; }
    float BarWidth() { return Panel()->ChapterProgressSliderValue->GetSizeDelta().x; }
    int BarNumber() { return Panel()->ChapterProgressPercentage->GetNumber(); }
    bool TapExecute(const std::string& questID)
    {
        DramaTaskItem* item = ItemOf(questID);
        // The path goes through the item's own object name, not the quest's ID. A quest that is
        // not in the list gives false before any tap.
        return item != nullptr && Game().Tap(std::string(TASK_PANEL) + "/ScaleRoot/ScrollRect/Viewport/ItemRoot/" +
                                             item->GetSceneObject().GetName() + "/Board/ExecuteButton");
    }
    // Where the flying coin stands. Tests take this place before a tap and look for a change to
    // tell whether a coin flew; as long as there is no marker it is the zero vector, which shows
    // no change.
    static orbis::Vec3 CoinFlyerAt()
    {
        orbis::SceneObject* marker = UIManager::Instance()->GetCurrencyMetor(CurrencyType::Coin);
        return marker != nullptr ? marker->GetTransform().GetPosition() : orbis::Vec3{};
    }
};

// Ten free quests that play nothing, so each finishes as it starts.
StoryTables TenQuests()
{
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "") + "]";
    std::vector<std::string> rows;
    for (int i = 1; i <= 10; ++i)
    {
        rows.push_back(Quest("Q" + std::to_string(i), 0));
    }
    t.Quests = List(rows);
    return t;
}

TEST_F(QuestList, ThreeOfTenFinishedShowThirtyAtAWidthOf187AndAHalfWithTheLastOneMarkedFinished)
{
    Boot(TenQuests());
    // The order matters: Q3 is finished last, and the checks below look for the finish mark on
    // that one.
    for (const char* id : {"Q1", "Q2", "Q3"})
    {
        ASSERT_TRUE(Start(id));
    }
    ASSERT_TRUE(WaitForMainScreen());
    // OpenList would return only after the animations, too late to see the mark fill.
    ASSERT_TRUE(Game().Tap(TASK_BUTTON));
    ASSERT_TRUE(Game().RunUntil([&] { return PanelShown(); }, 5.0));
    // The quest finished last comes first, at its former place, with its mark filling.
    DramaTaskItem* finished = ItemOf("Q3");
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->Index, 0);
    EXPECT_TRUE(Game().RunUntil([&] { return finished->FinishMark->GetFillAmount() > 0.3f; }, 3.0));
    EXPECT_FALSE(finished->ExecuteButton->GetSceneObject().IsActiveSelf()) << "a finished quest cannot start again";
    ASSERT_TRUE(Game().RunUntil([&] { return UIManager::IsUIClickable; }, 5.0));
    EXPECT_FALSE(finished->GetSceneObject().IsActiveSelf()) << "the finished quest fades away";
    EXPECT_EQ(BarNumber(), 30);
    // Thirty percent of the full width of 625 is 187.5.
    EXPECT_FLOAT_EQ(BarWidth(), 187.5f);
    EXPECT_EQ(ShownItems().size(), 7u);

    // The marks are used up: the next opening shows the bar at once and no finished quest.
    ASSERT_TRUE(Game().Tap(std::string(TASK_PANEL) + "/ScaleRoot/CloseButton"));
    ASSERT_TRUE(OpenList());
    EXPECT_EQ(ItemOf("Q3") == nullptr || !ItemOf("Q3")->GetSceneObject().IsActiveSelf(), true);
    EXPECT_EQ(BarNumber(), 30);
}

TEST_F(QuestList, FinishingTheTenthQuestCountsTheBarFrom90To100)
{
    Boot(TenQuests());
    for (int i = 1; i <= 10; ++i)
    {
        ASSERT_TRUE(Start("Q" + std::to_string(i)));
    }
    ASSERT_TRUE(WaitForMainScreen());
    ASSERT_TRUE(Game().Tap(TASK_BUTTON));
    std::vector<int> seen;
    ASSERT_TRUE(Game().RunUntil(
        [&] {
            // Notes the number only when it changes, and before the end condition is looked at, so
            // the last value is in the list as well. A jump from 90 to 100 would leave two
            // entries; counting leaves three or more.
            if (PanelShown() && (seen.empty() || seen.back() != BarNumber()))
            {
                seen.push_back(BarNumber());
            }
            return PanelShown() && UIManager::IsUIClickable;
        },
        5.0));
    ASSERT_GE(seen.size(), 3u) << "the bar counts, it does not jump";
    // Nine of ten were finished before the last one, so the bar sets off at 90.
    EXPECT_EQ(seen.front(), 90);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_FLOAT_EQ(BarWidth(), 625.0f);
    // Nothing is left to play: the note says so.
    EXPECT_TRUE(Panel()->NotTaskNote->IsActiveSelf());
}

TEST_F(QuestList, AFreeQuestShowsGoStartsWithoutACoinFlightAndCostsNothing)
{
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "") + "]";
    // Later is left unplayed, so the chapter is not complete when Free ends and no chapter reward
    // disturbs the coin check.
    t.Quests = List({Quest("Free", 0, "", "Say"), Quest("Later", 100, "Free")});
    t.Actions = SAY_ACTION;
    t.Talks = SAY_TALKS;
    Boot(t);
    Player().UpdateCurrency(CurrencyType::Coin, 500, "test");
    ASSERT_TRUE(OpenList());
    DramaTaskItem* item = ItemOf("Free");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->Text_Go->IsActiveSelf());
    EXPECT_FALSE(item->Cost->GetSceneObject().IsActiveSelf());

    const orbis::Vec3 parked = CoinFlyerAt();
    ASSERT_TRUE(TapExecute("Free"));
    bool flew = false;
    ASSERT_TRUE(Game().RunUntil(
        [&] {
            // Once true it stays true, so a coin that has flown and returned by the last check is
            // still noticed.
            flew = flew || CoinFlyerAt() != parked;
            return ShownPanel(ROLE_SAY) != nullptr && UIManager::IsUIClickable;
        },
        5.0));
    EXPECT_FALSE(flew) << "a free quest flies no coin";
    EXPECT_FALSE(PanelShown()) << "the list hides while the quest plays";
    TapToGoOn(ROLE_SAY);
    ASSERT_TRUE(WaitForMainScreen());
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 500);
    EXPECT_EQ(Current().FinishedQuestIDs, (std::vector<std::string>{"Free"}));
}

TEST_F(QuestList, AFinishedQuestIsMarkedAndFadesThenTheTwoItUnlockedFadeInOneAfterTheOther)
{
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "") + "]";
    t.Quests = List({Quest("A", 0), Quest("B", 0, "A"), Quest("C", 0, "A")});
    Boot(t);
    ASSERT_TRUE(Start("A"));
    ASSERT_TRUE(WaitForMainScreen());
    ASSERT_TRUE(Game().Tap(TASK_BUTTON));
    ASSERT_TRUE(Game().RunUntil([&] { return PanelShown(); }, 5.0));
    DramaTaskItem* a = ItemOf("A");
    DramaTaskItem* b = ItemOf("B");
    DramaTaskItem* c = ItemOf("C");
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    // The new quests are in the list from the start, only transparent, so they can be looked up
    // before they appear.
    EXPECT_FLOAT_EQ(Alpha(*b), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(*c), 0.0f);

    // First the mark fills while the new quests wait; then B fades in while C still waits; then C.
    ASSERT_TRUE(Game().RunUntil([&] { return a->FinishMark->GetFillAmount() >= 1.0f; }, 3.0));
    EXPECT_FLOAT_EQ(Alpha(*b), 0.0f);
    // The waits follow the order of the animation: mark full, A switched off, B past half, C full.
    // Moved around, a later wait could let an earlier stage go by unseen.
    ASSERT_TRUE(Game().RunUntil([&] { return !a->GetSceneObject().IsActiveSelf(); }, 3.0));
    ASSERT_TRUE(Game().RunUntil([&] { return Alpha(*b) > 0.5f; }, 3.0));
    EXPECT_LT(Alpha(*c), 0.5f) << "one after the other";
    ASSERT_TRUE(Game().RunUntil([&] { return Alpha(*c) >= 1.0f && UIManager::IsUIClickable; }, 3.0));
    EXPECT_FLOAT_EQ(Alpha(*b), 1.0f);
    EXPECT_FALSE(Panel()->NotTaskNote->IsActiveSelf());
}

// The shipped story tables.
StoryTables ShippedStory()
{
    StoryTables t;
    // A table that cannot be loaded becomes an empty JSON list, so the test fails on its own
    // checks rather than on a missing value.
    t.Chapters = orbis::Resources::LoadText("Config/ChapterConfig").value_or("[]");
    t.Quests = orbis::Resources::LoadText("Config/QuestConfig").value_or("[]");
    t.Actions = orbis::Resources::LoadText("Config/DramaActionConfig").value_or("[]");
    t.Talks = orbis::Resources::LoadText("Config/TalkConfig").value_or("[]");
    return t;
}

TEST_F(QuestList, AfterTheFirstQuestOfTheStoryBothQuestsItOpensAreListedAndInView)
{
    Boot(ShippedStory());
    // The chapter's opening, then the first quest, tapped through as a player does.
    auto tapThrough = [&] {
        // Ends when the main screen takes input, no talk panel is up and no quest is running. 400
        // steps of 0.5 seconds bound it to 200 seconds of game time, so a stuck story fails the
        // checks that follow instead of looping for good.
        for (int step = 0; step < 400 && !(UIManager::IsUIClickable && Game().Find<CheerMainUI>() != nullptr &&
                                           Game().Find<CheerMainUI>()->GetSceneObject().IsActiveInHierarchy() &&
                                           ShownPanel(ROLE_CHAT) == nullptr && ShownPanel(ROLE_SAY) == nullptr &&
                                           ShownPanel(PHONE) == nullptr && !Current().ExecutingQuest.Config);
             ++step)
        {
            Game().RunFor(0.5);
            if (!UIManager::IsUIClickable)
            {
                continue;
            }
            if (auto* chat = static_cast<RoleChatPanel*>(ShownPanel(ROLE_CHAT)))
            {
                // With choices on screen the first one is taken, otherwise the tap goes to the
                // panel to bring the next line.
                const auto& options = chat->GetChooseButtons();
                Game().Tap(!options.empty() && options.front() ? options.front()->GetSceneObject().GetPath()
                                                               : chat->ClickReactive->GetSceneObject().GetPath());
            }
            else if (auto* phone = static_cast<PhoneChatPanel*>(ShownPanel(PHONE)))
            {
                // Which of the phone's buttons is active can differ from step to step. The first
                // active one in this order is tapped, and break keeps it to one tap per step,
                // since that tap may change which is active.
                for (const auto* button : {&phone->CoverBottomButton, &phone->ChatBottomButton, &phone->ClickReactive})
                {
                    if (*button && (*button)->GetSceneObject().IsActiveInHierarchy())
                    {
                        Game().Tap((*button)->GetSceneObject().GetPath());
                        break;
                    }
                }
            }
            else if (auto* say = static_cast<RoleSayPanel*>(ShownPanel(ROLE_SAY)))
            {
                Game().Tap(say->ClickReactive->GetSceneObject().GetPath());
            }
        }
    };
    // The first call plays the chapter's opening, which is to be over before the quest starts; the
    // second plays the quest.
    tapThrough();
    ASSERT_TRUE(Start("C1Q1"));
    tapThrough();
    ASSERT_TRUE(Current().FinishedQuestIDs == std::vector<std::string>{"C1Q1"});
    ASSERT_TRUE(OpenList());
    ASSERT_TRUE(Game().RunUntil([&] { return ItemOf("C1Q1") == nullptr || !ItemOf("C1Q1")->GetSceneObject().IsActiveSelf(); }, 5.0));
    Game().RunFor(1.0);
    std::vector<std::string> listed;
    for (DramaTaskItem* item : ShownItems())
    {
        listed.push_back(item->GetQuest()->QuestID);
        EXPECT_FLOAT_EQ(Alpha(*item), 1.0f) << item->GetQuest()->QuestID;
        // Inside the list's view, where the player sees it.
        orbis::Vec3 corners[4];
        item->GetTransform().GetSceneObject().GetComponent<orbis::RectTransform>()->GetWorldCorners(corners);
        orbis::Vec3 view[4];
        Panel()->ScrollRect->Viewport->GetWorldCorners(view);
        // Corner 0 is the bottom left and corner 2 the top right, so the item's lower edge is held
        // against the view's lower edge and its upper against the upper, with 0.5 to spare for
        // rounding.
        EXPECT_GE(corners[0].y, view[0].y - 0.5f) << item->GetQuest()->QuestID << " is below the list's view";
        EXPECT_LE(corners[2].y, view[2].y + 0.5f) << item->GetQuest()->QuestID << " is above the list's view";
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"C1Q2", "C1Q3"}));
}

TEST_F(QuestList, TheChapterGiftSaysWhatTheChapterPays)
{
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "", R"({"Currency_002": 300, "Currency_003": 50})") + "]";
    t.Quests = List({Quest("A", 0)});
    Boot(t);
    ASSERT_TRUE(OpenList());
    ASSERT_TRUE(Game().Tap(Panel()->ChapterGift->GetSceneObject().GetPath()));
    Game().RunFor(0.3);
    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(ui->PopMessageBubble->GetSceneObject().IsActiveInHierarchy()) << "the gift says nothing";
    const std::string note = ui->PopMessageText->GetText();
    // Number and name are checked together, so 300 cannot pass with the gem's name; the name comes
    // from the localization manager and follows the running language.
    EXPECT_NE(note.find("300 " + LocalizationManager::Instance()->GetText("Currency_Coin_Name")), std::string::npos) << note;
    EXPECT_NE(note.find("50 " + LocalizationManager::Instance()->GetText("Currency_Gem_Name")), std::string::npos) << note;
    EXPECT_TRUE(PanelShown()) << "the list stays open";
}

TEST_F(QuestList, WithNothingToPlayAndNothingJustFinishedTheNoteShows)
{
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "") + "," + Chapter(2, "", "") + "]";
    // X waits for Y, and no table has a Y, so the chapter holds a quest that can never be started.
    t.Quests = List({Quest("X", 0, "Y")});
    Boot(t);
    EXPECT_FALSE(Story().HasQuestToExecute());
    EXPECT_FALSE(Game().Find<orbis::UIImage>(std::string(TASK_BUTTON) + "/TaskHint")->GetSceneObject().IsActiveSelf())
        << "no marker on the task button";
    ASSERT_TRUE(OpenList());
    EXPECT_TRUE(ShownItems().empty());
    EXPECT_TRUE(Panel()->NotTaskNote->IsActiveSelf());
}

TEST_F(QuestList, ExactlyEnoughCoinsStartTheQuestAndOneCoinFewerOpensHowToPlay)
{
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "") + "]";
    t.Quests = List({Quest("Q", 150, "", "Say"), Quest("Later", 100, "Q")});
    t.Actions = SAY_ACTION;
    t.Talks = SAY_TALKS;
    Boot(t);
    EXPECT_TRUE(Game().Find<orbis::UIImage>(std::string(TASK_BUTTON) + "/TaskHint")->GetSceneObject().IsActiveSelf());
    Player().UpdateCurrency(CurrencyType::Coin, 149, "test");
    ASSERT_TRUE(OpenList());
    EXPECT_TRUE(ItemOf("Q")->Cost->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(ItemOf("Q")->Cost->GetNumber(), 150);
    ASSERT_TRUE(TapExecute("Q"));
    ASSERT_TRUE(Game().RunUntil(
        [&] {
            auto* help = Game().Find<HowToPlayPanel>("UIRoot/Canvas/HowToPlayPanel");
            return help != nullptr && help->GetSceneObject().IsActiveInHierarchy() && UIManager::IsUIClickable;
        },
        5.0));
    EXPECT_TRUE(PanelShown()) << "the list stays open under the help";
    EXPECT_FALSE(Current().ExecutingQuest.Config);
    // The help says why it opened: one coin is missing, and a won level pays 200.
    const auto textAt = [&](const char* path) {
        // A missing text gives a string that matches no real one, so the comparison fails with a
        // readable message instead of a crash.
        auto* text = Game().Find<orbis::Text>(std::string("UIRoot/Canvas/HowToPlayPanel/ScaleRoot/") + path);
        return text != nullptr ? text->GetText() : std::string("<no text>");
    };
    const LocalizationManager& texts = *LocalizationManager::Instance();
    EXPECT_EQ(textAt("Ribbon/Title"), texts.GetText("HowToPlay_NeedCoins_Title"));
    EXPECT_EQ(textAt("Rules"), MatchText::Format(texts.GetText("HowToPlay_NeedCoins"), {"1", "200"}));
    // The check above builds the expected text from the same localized string, so a string without
    // placeholders could match there too. This one makes sure the number really reaches the
    // player.
    EXPECT_NE(textAt("Rules").find("200"), std::string::npos);
    ASSERT_TRUE(Game().Tap("UIRoot/Canvas/HowToPlayPanel/ScaleRoot/CloseButton"));
    ASSERT_TRUE(Game().RunUntil([&] { return UIManager::IsUIClickable; }, 3.0));
    // Opened from the story screen's help button it shows the plain rules again.
    UIManager::Instance()->SetAndShowHowToPlayPanel(true);
    ASSERT_TRUE(Game().RunUntil(
        [&] {
            auto* help = Game().Find<HowToPlayPanel>("UIRoot/Canvas/HowToPlayPanel");
            return help != nullptr && help->GetSceneObject().IsActiveInHierarchy() && UIManager::IsUIClickable;
        },
        5.0));
    EXPECT_EQ(textAt("Ribbon/Title"), texts.GetText("HowToPlay_Title"));
    EXPECT_EQ(textAt("Rules"), texts.GetText("HowToPlay_Text"));
    ASSERT_TRUE(Game().Tap("UIRoot/Canvas/HowToPlayPanel/ScaleRoot/CloseButton"));
    ASSERT_TRUE(Game().RunUntil([&] { return UIManager::IsUIClickable; }, 3.0));

    // 149 + 1 = 150, the exact price: the limit itself is enough.
    Player().UpdateCurrency(CurrencyType::Coin, 1, "test");
    const orbis::Vec3 parked = CoinFlyerAt();
    ASSERT_TRUE(TapExecute("Q"));
    bool flew = false;
    ASSERT_TRUE(Game().RunUntil(
        [&] {
            flew = flew || CoinFlyerAt() != parked;
            return ShownPanel(ROLE_SAY) != nullptr && UIManager::IsUIClickable;
        },
        5.0));
    EXPECT_TRUE(flew) << "the price flies from the counter to the quest";
    // At this point the counter already reads 150 - 150 = 0 while the balance is untouched; the
    // two agree again once the quest has been played.
    EXPECT_EQ(Panel()->CurrencyCount->CoinAmount, 0) << "the counter counted the price down";
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 150) << "paid only when the quest has been played";
    TapToGoOn(ROLE_SAY);
    ASSERT_TRUE(WaitForMainScreen());
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 0);
}

TEST_F(QuestList, AChapterCompletedEndToEndPaysOnceShowsTheRewardAndPlaysTheEndActionUnderTheTransition)
{
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "End", R"({"Currency_002": 300, "Currency_003": 20})") + "," +
                 Chapter(2, "", "") + "]";
    // Next belongs to chapter 2, which the Quest helper cannot express, so its row is written out.
    // It names no quest before it.
    t.Quests = List({Quest("Q", 100, "", "Say"),
                     R"({"QuestID": "Next", "ChapterID": 2, "QuestIcon": "Quest_Key", "Cost": 0, "StartAction": ""})"});
    t.Actions = SAY_ACTION;
    t.Talks = SAY_TALKS;
    Boot(t);
    // Exactly the price, so the coins go from 100 to 0 and then to 300 with the reward, and the
    // counters can be checked against plain values.
    Player().UpdateCurrency(CurrencyType::Coin, 100, "test");
    const int gems = Player().GetCurrency(CurrencyType::Gem);
    ASSERT_TRUE(OpenList());
    ASSERT_TRUE(TapExecute("Q"));
    ASSERT_TRUE(WaitForLine(ROLE_SAY));
    TapToGoOn(ROLE_SAY);

    // The reward is paid and saved before the list shows the chapter's end.
    ASSERT_TRUE(Game().RunUntil([&] { return PanelShown(); }, 5.0));
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 300);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), gems + 20);
    EXPECT_NE(SaveText().find(R"("CurrentChapterID":2)"), std::string::npos);
    EXPECT_EQ(Panel()->CurrencyCount->CoinAmount, 0) << "the counter starts at the amounts before the reward";
    ASSERT_TRUE(Game().RunUntil([&] { return BarNumber() == 100; }, 5.0)) << "the bar fills";
    bool noteShown = false;
    ASSERT_TRUE(Game().RunUntil(
        [&] {
            // Watched throughout the wait until the list hides, because a note that flashed up
            // briefly would be gone by the end.
            noteShown = noteShown || (PanelShown() && Panel()->NotTaskNote->IsActiveInHierarchy());
            return !PanelShown();
        },
        5.0));
    EXPECT_FALSE(noteShown) << "the chapter's last quest leaves the list, but the story is not over";

    // Then the gift bursts and the reward panel shows both rewards.
    ChapterRewardPanel* reward = nullptr;
    ASSERT_TRUE(Game().RunUntil(
        [&] {
            reward = Game().Find<ChapterRewardPanel>(REWARD_PANEL);
            return reward != nullptr && reward->GetSceneObject().IsActiveInHierarchy() && UIManager::IsUIClickable;
        },
        10.0));
    EXPECT_FALSE(PanelShown());
    int cells = 0;
    for (const auto& cell : reward->GetDisplayItems())
    {
        // Cells can be in the list switched off, so only active ones count. The total of 2
        // afterwards guards against a loop that found no cell and checked nothing.
        if (cell && cell->GetSceneObject().IsActiveSelf())
        {
            ++cells;
            EXPECT_EQ(cell->RewardText->GetNumber(), cell->CurrencyType == CurrencyType::Coin ? 300 : 20);
        }
    }
    EXPECT_EQ(cells, 2);
    EXPECT_EQ(reward->CurrencyCount->CoinAmount, 0);
    EXPECT_EQ(ShownPanel(ROLE_SAY), nullptr) << "the end action waits for the reward panel";

    // A tap (once the gift's backdrop has cleared): the rewards fly, the counter counts up, the panel goes and
    // the end action plays.
    Game().RunFor(0.5);
    ASSERT_TRUE(Game().Tap(std::string(REWARD_PANEL) + "/Dim"));
    ASSERT_TRUE(Game().RunUntil([&] { return reward->CurrencyCount->CoinAmount == 300; }, 5.0));
    bool underTransition = false;
    ASSERT_TRUE(Game().RunUntil(
        [&] {
            // Both have to be true at the same look, the mask up and the say panel already there;
            // seeing them one after the other would not show that the action starts under the
            // mask.
            underTransition = underTransition || (MaskShown() && ShownPanel(ROLE_SAY) != nullptr);
            return ShownPanel(ROLE_SAY) != nullptr && UIManager::IsUIClickable && !MaskShown();
        },
        10.0));
    EXPECT_TRUE(underTransition) << "the end action starts under the transition";
    EXPECT_EQ(LineOn(ROLE_SAY), "Bye");
    EXPECT_FALSE(reward->GetSceneObject().IsActiveInHierarchy());
    TapToGoOn(ROLE_SAY);
    ASSERT_TRUE(WaitForMainScreen());
    EXPECT_EQ(Story().CurrentChapter->ChapterID(), 2);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 300) << "the reward is paid once";
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), gems + 20);
    EXPECT_TRUE(UIManager::Instance()->GetActivedUIStack().empty());
}

// ---------------------------------------------------------------------------------------------------------
// On the shapes players have, from a 9:23 phone to a 3:4 tablet and a landscape window's column

using e2e::PanelScreen;

// Takes the list helpers from QuestList and the screen from the case. The two wrappers only supply
// the running game and the case to the shared e2e functions.
class QuestListOnScreen : public QuestList, public ::testing::WithParamInterface<PanelScreen>
{
protected:
    void ExpectOnScreen(const std::string& path) { e2e::ExpectOnScreen(Game(), path); }
    void Picture(const std::string& what) { e2e::TakePanelPicture(Game(), GetParam(), what); }
};

TEST_P(QuestListOnScreen, TheListItsTitleItsItemsAndTheChapterRewardFitTheScreen)
{
    StoryTables t;
    t.Chapters = "[" + Chapter(1, "", "End", R"({"Currency_002": 300, "Currency_003": 50})") + "," + Chapter(2, "", "") + "]";
    t.Quests = List({Quest("A", 0), Quest("B", 0, "A"), Quest("C", 0, "A"), Quest("D", 0, "B")});
    t.Actions = SAY_ACTION;
    t.Talks = SAY_TALKS;
    // Done by hand instead of through Boot, because the harness needs the case's window options.
    // The overrides have to be set before the harness exists, as the game loads its tables while
    // starting.
    orbis::Resources::SetOverride("Config/ChapterConfig", t.Chapters);
    orbis::Resources::SetOverride("Config/QuestConfig", t.Quests);
    orbis::Resources::SetOverride("Config/DramaActionConfig", t.Actions);
    orbis::Resources::SetOverride("Config/TalkConfig", t.Talks);
    const orbis::testing::HarnessOptions options = e2e::OnPanelScreen(GetParam(), e2e::GameOptions());
    m_Game = std::make_unique<orbis::testing::Harness>(options);
    ASSERT_TRUE(Game().RunUntil([] { return Loaded(); }, 10.0));
    Player().SetDailyWindowJumped(false);
    ASSERT_TRUE(Start("A"));
    ASSERT_TRUE(OpenList());
    // C is the last to fade in, so with it fully shown the list is complete and can be measured.
    ASSERT_TRUE(Game().RunUntil([&] { return Alpha(*ItemOf("C")) >= 1.0f && UIManager::IsUIClickable; }, 5.0));
    const std::string root = std::string(TASK_PANEL) + "/ScaleRoot";
    for (const char* part : {"/Body", "/TitlePlate", "/CloseButton", "/Progress"})
    {
        ExpectOnScreen(root + part);
    }
    for (DramaTaskItem* item : ShownItems())
    {
        ExpectOnScreen(item->GetSceneObject().GetPath());
    }
    Picture("quest_list");
    ASSERT_TRUE(Game().Tap(root + "/CloseButton"));
    for (const char* id : {"B", "C"})
    {
        ASSERT_TRUE(WaitForMainScreen());
        ASSERT_TRUE(Start(id));
    }
    ASSERT_TRUE(WaitForMainScreen());
    ASSERT_TRUE(Start("D"));
    ASSERT_TRUE(Game().RunUntil(
        [&] {
            // One wait covers the finishing list, the gift and the panel's entrance, hence the
            // longer limit of 15.
            auto* reward = Game().Find<ChapterRewardPanel>(REWARD_PANEL);
            return reward != nullptr && reward->GetSceneObject().IsActiveInHierarchy() && UIManager::IsUIClickable;
        },
        15.0));
    for (const char* part : {"/Board", "/Ribbon", "/Congratulation", "/RewardItemRoot"})
    {
        ExpectOnScreen(std::string(REWARD_PANEL) + "/ScaleRoot" + part);
    }
    Picture("chapter_reward");
}

// Landscape is the one case wider than it is tall; Chinese repeats the first size to check texts
// of another language in the same space.
INSTANTIATE_TEST_SUITE_P(Screens, QuestListOnScreen,
                         ::testing::Values(PanelScreen{720, 1280, "English"}, PanelScreen{500, 1280, "English"},
                                           PanelScreen{576, 1280, "English"}, PanelScreen{960, 1280, "English"},
                                           PanelScreen{1280, 720, "English"}, PanelScreen{720, 1280, "Chinese"}),
                         e2e::PanelScreenName);

} // namespace
} // namespace vorta::storytest
