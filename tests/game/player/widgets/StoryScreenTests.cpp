// The story screen's own behaviour beyond its buttons: the settings list when forced, and the daily reward
// once the screen has its daily button.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/ReactiveButton.h"
#include "tests/game/player/widgets/StoryWidgetFixture.h"

using namespace vorta;
using vorta::widgettest::StoryWidgetTest;

TEST_F(StoryWidgetTest, TheSettingsListFoldsAndUnfoldsWhenForcedAndIgnoresAnyOtherHeight)
{
    CheerMainUI& main = Main();
    orbis::RectTransform* board = main.SettingFoldBoard.Get();
    ASSERT_NE(board, nullptr);
    main.SetSettingBoardFold(false);
    EXPECT_EQ(board->GetSizeDelta().y, CheerMainUI::SettingFoldBoardHeight_Max);
    EXPECT_TRUE(main.VolumeButton->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(main.MusicButton->GetSceneObject().IsActiveSelf());
    main.SetSettingBoardFold(false);
    EXPECT_EQ(board->GetSizeDelta().y, CheerMainUI::SettingFoldBoardHeight_Max);
    main.SetSettingBoardFold(true);
    EXPECT_EQ(board->GetSizeDelta().y, CheerMainUI::SettingFoldBoardHeight_Min);
    EXPECT_FALSE(main.VolumeButton->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(main.MusicButton->GetSceneObject().IsActiveSelf());

    // Half way (an animation someone stopped): the settings button leaves it alone.
    board->SetSizeDelta({board->GetSizeDelta().x, 120.0f});
    main.SetSettingBoardFold();
    EXPECT_EQ(board->GetSizeDelta().y, 120.0f);
    EXPECT_FALSE(main.VolumeButton->GetSceneObject().IsActiveSelf());
}

TEST_F(StoryWidgetTest, TheScreenHidesAndShowsItsEdgeGroupsForTheStoryFlow)
{
    CheerMainUI& main = Main();
    UIManager::Instance()->SetSceneMainUI(false);
    EXPECT_FALSE(UIManager::IsUIClickable);
    for (orbis::RectTransform* side : {main.TopSide.Get(), main.LeftSide.Get(), main.RightSide.Get(), main.BottomSide.Get()})
    {
        EXPECT_FALSE(side->GetSceneObject().IsActiveSelf()) << side->GetName();
    }
    // Shown again, the screen reads the player data afresh.
    Player().GetLevelSave().CurrentIndex = 6;
    SetCurrency(CurrencyType::Coin, 77);
    UIManager::Instance()->SetSceneMainUI(true);
    EXPECT_TRUE(UIManager::IsUIClickable);
    for (orbis::RectTransform* side : {main.TopSide.Get(), main.LeftSide.Get(), main.RightSide.Get(), main.BottomSide.Get()})
    {
        EXPECT_TRUE(side->GetSceneObject().IsActiveSelf()) << side->GetName();
    }
    EXPECT_EQ(main.LevelNumber->GetNumber(), 7);
    EXPECT_EQ(Bar().GetCurrencyAmount(CurrencyType::Coin), 77);
}

TEST_F(StoryWidgetTest, WithADailyButtonTheScreenOffersTheRewardAndOpensItsPanelOnceAfterAStoryStep)
{
    CheerMainUI& main = Main();
    // The daily button as the daily reward's screen will place it.
    auto& object = orbis::SceneObject::Create("DailyRewardButton", &main.RightSide->GetTransform());
    object.AddComponent<orbis::RectTransform>();
    object.AddComponent<orbis::UIImage>();
    main.DailyRewardButton = &object.AddComponent<ReactiveButton>();

    // The first check ever makes the reward collectable; coming from nowhere does not open the panel.
    main.ActiveUI();
    EXPECT_TRUE(Player().GetDailyGettingStatus());
    EXPECT_TRUE(object.IsActiveSelf());
    EXPECT_TRUE(Player().GetIsJumpDailyWindow());

    // A story step was saved: the next showing opens the daily panel by itself, once.
    StoryPosition position;
    position.ChapterID = Player().GetQuestSaveData().CurrentChapterID;
    Player().SetDramaSaveData(position);
    ASSERT_TRUE(Player().IsQuestChange());
    main.ActiveUI();
    EXPECT_FALSE(Player().GetIsJumpDailyWindow());
    EXPECT_FALSE(Player().IsQuestChange());
    main.ActiveUI();
    EXPECT_FALSE(Player().GetIsJumpDailyWindow());

    // Collected: the button goes.
    Player().SetCurrentDailyGetStatus(0);
    main.ActiveUI();
    EXPECT_FALSE(object.IsActiveSelf());
}
