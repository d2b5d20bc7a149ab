// The whole game booted to the story screen: what the player reads on it, and what its buttons and the lives
// panel do when tapped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ads/TestAdsModule.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/StoredSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/GoldenImage.h"
#include "engine/testing/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/Constants.h"
#include "game/app/SceneFSMManager.h"
#include "game/config/LocalizationManager.h"
#include "game/player/LifePanel.h"
#include "game/player/PlayerDataManager.h"
#include "game/res/AudioManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/GameHarness.h"

using namespace vorta;

namespace
{

// Full paths from the root object down, as the harness looks objects up. Tests keep these strings
// rather than pointers, because a reload of the scene builds the objects anew. An object moved or
// renamed in the scene has to be changed here too.
constexpr const char* MAIN = "UIRoot/Canvas/CheerMainUI";
constexpr const char* BAR = "UIRoot/Canvas/CheerMainUI/TopSide/CurrencyCount";
constexpr const char* LIFE_BUTTON = "UIRoot/Canvas/CheerMainUI/TopSide/CurrencyCount/LifeButton";
constexpr const char* GEM_BUTTON = "UIRoot/Canvas/CheerMainUI/TopSide/CurrencyCount/GemButton";
constexpr const char* LIFE_TEXT = "UIRoot/Canvas/CheerMainUI/TopSide/CurrencyCount/LifeButton/LifeText";
constexpr const char* COIN_TEXT = "UIRoot/Canvas/CheerMainUI/TopSide/CurrencyCount/CoinButton/CoinText";
constexpr const char* GEM_TEXT = "UIRoot/Canvas/CheerMainUI/TopSide/CurrencyCount/GemButton/GemText";
constexpr const char* LIFE_COUNT = "UIRoot/Canvas/CheerMainUI/TopSide/CurrencyCount/LifeButton/LifeCount";
constexpr const char* LEVEL_BUTTON = "UIRoot/Canvas/CheerMainUI/BottomSide/LevelButton";
constexpr const char* LEVEL_NUMBER = "UIRoot/Canvas/CheerMainUI/BottomSide/LevelButton/LevelContent/LevelNumber";
constexpr const char* SETTING_BUTTON = "UIRoot/Canvas/CheerMainUI/LeftSide/SettingButton";
constexpr const char* SETTING_BOARD = "UIRoot/Canvas/CheerMainUI/LeftSide/SettingFoldBoard";
constexpr const char* VOLUME_BUTTON = "UIRoot/Canvas/CheerMainUI/LeftSide/VolumeButton";
constexpr const char* MUSIC_BUTTON = "UIRoot/Canvas/CheerMainUI/LeftSide/MusicButton";
// Nothing need exist at this path until the panel is first opened, so lookups have to allow for
// null. Of the two roots below it, FullRoot is active with full lives and NotFullRoot otherwise: a
// test sets the lives before it taps a button under either.
constexpr const char* PANEL = "UIRoot/Canvas/LifePanel";
constexpr const char* PANEL_BUY = "UIRoot/Canvas/LifePanel/ScaleRoot/NotFullRoot/BuyButton";
constexpr const char* PANEL_CLOSE = "UIRoot/Canvas/LifePanel/ScaleRoot/CloseButton";
constexpr const char* PANEL_PLAY = "UIRoot/Canvas/LifePanel/ScaleRoot/FullRoot/GoPlayButton";
constexpr const char* PANEL_GET = "UIRoot/Canvas/LifePanel/ScaleRoot/NotFullRoot/GetButton";

// Made to be polled: a missing manager counts as "not yet". The name alone is not enough, since
// the stage flag and the check for a running change keep a wait from ending halfway through a
// transition.
bool InState(const char* state)
{
    auto* fsm = SceneFSMManager::Instance();
    return fsm != nullptr && fsm->GetTransitionStage() && !fsm->IsChangingFSM() && fsm->GetCurrentFSMName() == state;
}

bool InStoryScreen() { return InState("FSM_Dress"); }

// The level's scene has been loaded for the match state.
bool InLevel()
{
    // Looser than InState: it does not ask for the transition to be over, only for the state's
    // name and the active scene to agree. A test that goes on to play the level would need a
    // stricter wait.
    auto* fsm = SceneFSMManager::Instance();
    const orbis::Scene* scene = orbis::SceneManager::Instance().GetActiveScene();
    return fsm != nullptr && fsm->GetCurrentFSMName() == "FSM_TileMatch" && scene != nullptr &&
           scene->GetName() == "TileMatchScene";
}

// The digits a number image shows, read from the pictures of its digit objects ("Num1", "Num2" -> "12").
std::string ShownDigits(const ImageNumber& number)
{
    // Digits are joined in the order of the digit objects. Null and inactive ones are skipped, so
    // a spare third digit that is switched off adds nothing to "12".
    std::string digits;
    for (const auto& ref : number.GetDigitObjects())
    {
        const orbis::SceneObject* digit = ref.Get();
        if (digit == nullptr || !digit->IsActiveSelf())
        {
            continue;
        }
        const auto* image = digit->GetComponent<orbis::UIImage>();
        // A digit without an image or sprite becomes "?" instead of being dropped, so "1?" fails a
        // comparison where a silent gap could pass as "1".
        const std::string name = image != nullptr && image->GetSprite() ? image->GetSprite()->GetName() : "?";
        // Only the last character of the sprite's name counts. The empty name is handled apart
        // because back() on an empty string is undefined.
        digits += name.empty() ? '?' : name.back();
    }
    return digits;
}

// Boots a fresh game for each test and hands over once the story screen is settled, so no currency
// or switch carries over through the running game. The helpers drive the game by taps or through
// its managers and read back what is on the screen.
class StoryScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp makes the test framework skip the test body but still run
        // TearDown, so the body can rely on a booted game in the story state.
        m_Game = std::make_unique<orbis::testing::Harness>(e2e::GameOptions());
        ASSERT_TRUE(m_Game->Booted());
        ASSERT_TRUE(m_Game->RunUntil(InStoryScreen, 10.0));
    }

    void TearDown() override
    {
        // The game goes first, so that nothing still running can touch the flag after it is
        // cleared. The flag is static and outlives the game: left true, it would let the next
        // test's waits on it end too early.
        m_Game.reset();
        UIManager::IsUIClickable = false;
    }

    // Valid only between SetUp and TearDown, which create and destroy the harness.
    orbis::testing::Harness& Game() { return *m_Game; }
    PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }

    // Sets a currency to an amount through the economy, as the developer panel does.
    void SetCurrency(CurrencyType type, int amount)
    {
        // UpdateCurrency takes a change and not a total, so the present amount is subtracted:
        // going from 5 lives to 2 passes -3.
        Player().UpdateCurrency(type, amount - Player().GetCurrency(type), "test");
    }
    // Loads the story scene again, so the screen is built from the player data as it is now.
    void ReenterStoryScreen()
    {
        // The target is the state the game is already in. Component pointers found before this
        // call belong to the old scene and must be looked up again.
        SceneFSMManager::Instance()->ChangeFSM("FSM_Dress", true);
        // A failure here returns from this helper only; the calling test carries on and reports
        // its own mismatches.
        ASSERT_TRUE(Game().RunUntil(InStoryScreen, 10.0));
    }
    // Taps the life counter and waits for the lives panel to have grown in.
    LifePanel* OpenLifePanel()
    {
        // The fatal assertions of the test framework need a function returning void, so this one
        // uses EXPECT and reports failure by returning null. Callers check for null before they
        // use the panel.
        EXPECT_TRUE(Game().Tap(LIFE_BUTTON));
        const bool shown = Game().RunUntil(
            [&] {
                auto* panel = Game().Find<LifePanel>(PANEL);
                // The exact comparison with 1.0 relies on the growing animation ending on
                // precisely that value. If it stopped at 0.9999 the wait would run its five
                // seconds and fail. Clicks must be enabled again as well, so the caller can tap
                // inside the panel at once.
                return panel != nullptr && panel->GetSceneObject().IsActiveInHierarchy() && UIManager::IsUIClickable &&
                       panel->ScaleRoot && panel->ScaleRoot->GetLocalScale().x == 1.0f;
            },
            5.0);
        EXPECT_TRUE(shown) << "the lives panel did not open";
        return shown ? Game().Find<LifePanel>(PANEL) : nullptr;
    }
    std::string TextAt(const char* path)
    {
        // A missing text yields a marker holding the path, so a failed comparison names the broken
        // path instead of crashing on null.
        auto* text = Game().Find<orbis::Text>(path);
        return text != nullptr ? text->GetText() : "<no text at " + std::string(path) + ">";
    }
    // Comparing by key keeps the tests independent of the wording and of the language the game
    // started in.
    std::string Localized(const char* key) { return LocalizationManager::Instance()->GetText(key); }
    bool PanelShown()
    {
        // A panel that was never created and one that is hidden both count as not shown.
        auto* panel = Game().Find<LifePanel>(PANEL);
        return panel != nullptr && panel->GetSceneObject().IsActiveInHierarchy();
    }
    // The text of the note bubble while it shows, else empty.
    std::string NoteShown()
    {
        UIManager* ui = UIManager::Instance();
        // The bubble's own activity is checked because the text object can still hold an earlier
        // note while the bubble is hidden.
        if (ui->PopMessageBubble && ui->PopMessageBubble->GetSceneObject().IsActiveInHierarchy() && ui->PopMessageText)
        {
            return ui->PopMessageText->GetText();
        }
        return {};
    }

    std::unique_ptr<orbis::testing::Harness> m_Game;
};

} // namespace

TEST_F(StoryScreen, ShowsTheLevelNumberAndTheCountersOfThePlayer)
{
    // A new player: level 1, full lives.
    auto* number = Game().Find<ImageNumber>(LEVEL_NUMBER);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(ShownDigits(*number), "1");
    EXPECT_EQ(TextAt(LIFE_TEXT), Localized("Full"));
    ASSERT_NE(Game().Find<ImageNumber>(LIFE_COUNT), nullptr);
    EXPECT_EQ(ShownDigits(*Game().Find<ImageNumber>(LIFE_COUNT)), "5");

    // A player further on: the screen is built from the save.
    Player().GetLevelSave().CurrentIndex = 11;
    SetCurrency(CurrencyType::Coin, 1234);
    SetCurrency(CurrencyType::Gem, 56);
    SetCurrency(CurrencyType::Life, 3);
    ReenterStoryScreen();
    // The save counts levels from 0 and the button from 1, so index 11 reads "12". Both number
    // images are looked up afresh because the reload replaced the ones found above.
    EXPECT_EQ(ShownDigits(*Game().Find<ImageNumber>(LEVEL_NUMBER)), "12");
    EXPECT_EQ(TextAt(COIN_TEXT), "1234");
    EXPECT_EQ(TextAt(GEM_TEXT), "56");
    EXPECT_EQ(ShownDigits(*Game().Find<ImageNumber>(LIFE_COUNT)), "3");
    // Not full: the time to the next life, counting down.
    const std::string first = TextAt(LIFE_TEXT);
    // The form is two digits, a colon and two digits. The fixed width matters for the comparison
    // that follows.
    EXPECT_EQ(first.size(), 5u) << first;
    EXPECT_EQ(first[2], ':') << first;
    Game().RunFor(2.0);
    // Strings of this form sort in the same order as the times they show, for example "09:58"
    // before "10:00", so a plain string comparison proves the countdown.
    EXPECT_LT(TextAt(LIFE_TEXT), first);

    // The counters follow the economy while the screen shows.
    SetCurrency(CurrencyType::Coin, 2000);
    // No frame runs between the change and this read, so the label has to be updated within the
    // currency change itself.
    EXPECT_EQ(TextAt(COIN_TEXT), "2000");
}

TEST_F(StoryScreen, TheLifeButtonOpensTheLivesPanelAndItsCloseButtonClosesIt)
{
    LifePanel* panel = OpenLifePanel();
    ASSERT_NE(panel, nullptr);
    // A new player has all 5 lives, so the panel opens in its full form.
    EXPECT_EQ(ShownDigits(*panel->LifeAmount), "5");
    EXPECT_TRUE(panel->FullRoot->IsActiveSelf());
    EXPECT_FALSE(panel->NotFullRoot->IsActiveSelf());
    // The expected price comes from the panel's own field, so a new price in the scene needs no
    // change here.
    EXPECT_EQ(ShownDigits(*panel->BuyPrice), std::to_string(panel->BuyLifeCost));
    const auto stack = UIManager::Instance()->GetActivedUIStack();
    // Exactly one entry means the main screen itself is not counted on this stack, only the panel
    // opened over it.
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.back(), panel);

    ASSERT_TRUE(Game().Tap(PANEL_CLOSE));
    // Being hidden is not enough: clicks must be back too, so that closing has fully ended before
    // the panel is opened a second time.
    ASSERT_TRUE(Game().RunUntil([&] { return !PanelShown() && UIManager::IsUIClickable; }, 5.0));
    EXPECT_TRUE(UIManager::Instance()->GetActivedUIStack().empty());

    // Opened again, the same panel shows the lives as they are now.
    SetCurrency(CurrencyType::Life, 2);
    LifePanel* again = OpenLifePanel();
    // Closing hides the panel and keeps the object, so the pointer stays good and every opening
    // has to refresh what the panel shows.
    EXPECT_EQ(again, panel);
    EXPECT_EQ(ShownDigits(*panel->LifeAmount), "2");
    EXPECT_FALSE(panel->FullRoot->IsActiveSelf());
    EXPECT_TRUE(panel->NotFullRoot->IsActiveSelf());
    EXPECT_NE(panel->AddLifeCDText->GetText(), Localized("Full"));
}

TEST_F(StoryScreen, RefillingFromThePanelFillsTheLivesAndChargesThePriceOnce)
{
    SetCurrency(CurrencyType::Life, 2);
    SetCurrency(CurrencyType::Gem, 500);
    LifePanel* panel = OpenLifePanel();
    ASSERT_NE(panel, nullptr);
    const int price = panel->BuyLifeCost;
    // The two bounds give the gem check its meaning. With a price of 0 a missing charge would go
    // unnoticed, and above 500 the purchase would be refused.
    ASSERT_GT(price, 0);
    ASSERT_LE(price, 500);

    ASSERT_TRUE(Game().Tap(PANEL_BUY));
    // Nothing taps the close button here: a successful refill closes the panel by itself.
    ASSERT_TRUE(Game().RunUntil([&] { return !PanelShown() && UIManager::IsUIClickable; }, 5.0));
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 5);
    // With a price p above zero, a charge made twice would leave 500 - 2p and fail.
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), 500 - price);
    EXPECT_EQ(TextAt(GEM_TEXT), std::to_string(500 - price));
    EXPECT_EQ(TextAt(LIFE_TEXT), Localized("Full"));
    // Written at once.
    const auto save = Game().ReadDataFile("ps");
    ASSERT_TRUE(save.has_value());
    // Lives are the first entry of the list. The comma belongs to the search text so that a value
    // such as 50 does not match. The file is read while the game still runs, so a save written
    // only on exit would fail.
    EXPECT_NE(save->find("\"CurrencyData\":[5,"), std::string::npos) << *save;
}

TEST_F(StoryScreen, RefillWithoutEnoughGemsOnlySaysSo)
{
    SetCurrency(CurrencyType::Life, 1);
    SetCurrency(CurrencyType::Gem, 10);
    LifePanel* panel = OpenLifePanel();
    ASSERT_NE(panel, nullptr);
    // The refusal depends on the price being above the 10 gems set here. If the price drops to
    // that or below, the test stops at this line rather than blaming the panel.
    ASSERT_GT(panel->BuyLifeCost, 10);

    ASSERT_TRUE(Game().Tap(PANEL_BUY));
    // Half a second gives a refill or a close that was wrongly started time to show itself, and
    // the note must still be up after it.
    Game().RunFor(0.5);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 1);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), 10);
    EXPECT_EQ(NoteShown(), Localized("Not_Enough_Gem"));
    EXPECT_TRUE(UIManager::IsUIClickable) << "the refusal gives the player the panel back";
}

TEST_F(StoryScreen, WatchingTheVideoOfThePanelGivesOneLife)
{
    SetCurrency(CurrencyType::Life, 2);
    // Waiting for the video before opening the panel keeps the colour check and the tap
    // independent of how long loading takes.
    ASSERT_TRUE(Game().RunUntil([] { return AdsManager::Instance()->IsReawardAdsReady(); }, 5.0));
    LifePanel* panel = OpenLifePanel();
    ASSERT_NE(panel, nullptr);
    const auto* videoImage = panel->GetButton->GetComponent<orbis::UIImage>();
    ASSERT_NE(videoImage, nullptr);
    EXPECT_FALSE(videoImage->IsGrey()) << "a loaded video leaves the button in colour";

    ASSERT_TRUE(Game().Tap(PANEL_GET));
    auto& provider = orbis::TestAdsModule::Instance()->Provider();
    // Checked straight after the tap, so the video must be on by the time Tap returns.
    ASSERT_TRUE(provider.Showing().has_value());
    // Watched to the end, then closed.
    Game().RunFor(provider.Settings().RewardedSeconds + 0.5);
    // The run above lasts half a second longer than the video, so this close comes after its end
    // and is not a skip.
    ASSERT_TRUE(provider.PressClose());
    ASSERT_TRUE(Game().RunUntil([&] { return !PanelShown() && UIManager::IsUIClickable; }, 5.0));
    // 2 lives plus the single life of the reward. The panel has closed by itself by now.
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 3);
    EXPECT_EQ(ShownDigits(*Game().Find<ImageNumber>(LIFE_COUNT)), "3");

    // Hidden, the panel no longer listens: another video's reward is not the panel's.
    AdsManager::Instance()->OnRewardAdsRewarded.Invoke(LifePanel::ADS_STAGE);
    // The event was raised with the panel's own stage name, so only the panel having stopped
    // listening keeps the count at 3. A handler left attached would make it 4.
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 3);
}

TEST_F(StoryScreen, TheVideoButtonGreysUntilAVideoHasLoaded)
{
    // The settings are copied, changed in one field and written back whole, which keeps the
    // provider's other values.
    orbis::TestAdSettings slow = orbis::TestAdsModule::Instance()->Provider().Settings();
    // This has to come before the loaded video is used up, or a replacement could load in the
    // meantime and the button would never be grey.
    slow.FillRate = 0.0;
    orbis::TestAdsModule::Instance()->Provider().SetSettings(slow);
    // Use up the video that may have loaded already.
    SetCurrency(CurrencyType::Life, 1);
    if (AdsManager::Instance()->IsReawardAdsReady())
    {
        // Shown under a stage name other than the panel's, and before the panel is open, so it
        // cannot earn the life checked at the end.
        AdsManager::Instance()->ShowRewardAds("test");
        // The run goes just past the point from which a rewarded video may be skipped, which is
        // enough to close it without watching to the end.
        Game().RunFor(orbis::TestAdsModule::Instance()->Provider().Settings().RewardedSkipSeconds + 0.5);
        orbis::TestAdsModule::Instance()->Provider().PressClose();
        Game().RunFor(0.5);
    }
    // Guards the rest of the test: with a video still ready, the grey button and the note would
    // not be expected.
    ASSERT_FALSE(AdsManager::Instance()->IsReawardAdsReady());
    LifePanel* panel = OpenLifePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetButton->GetComponent<orbis::UIImage>()->IsGrey());
    // Grey is only a look. The button still takes taps and answers with a note instead of starting
    // a video.
    ASSERT_TRUE(Game().Tap(PANEL_GET));
    EXPECT_EQ(NoteShown(), Localized("No_ADS_TEMP"));
    EXPECT_FALSE(orbis::TestAdsModule::Instance()->Provider().Showing().has_value());

    // Once a video loads, the button takes its colour back while the panel shows.
    slow.FillRate = 1.0;
    orbis::TestAdsModule::Instance()->Provider().SetSettings(slow);
    // The limit is 30 seconds against the 5 used elsewhere, because readiness now has to wait for
    // a new load after ones that could not succeed.
    ASSERT_TRUE(Game().RunUntil([] { return AdsManager::Instance()->IsReawardAdsReady(); }, 30.0));
    // One more frame lets the panel react to the readiness that the wait has just seen.
    Game().Tick();
    EXPECT_FALSE(panel->GetButton->GetComponent<orbis::UIImage>()->IsGrey());
    // Neither the skipped video nor the refused tap may have given a life.
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 1);
}

TEST_F(StoryScreen, TheLevelButtonWithoutLivesShowsTheNoteAndStays)
{
    SetCurrency(CurrencyType::Life, 0);
    ASSERT_TRUE(Game().Tap(LEVEL_BUTTON));
    // Read with no frame run in between: the note has to be up when Tap returns.
    EXPECT_EQ(NoteShown(), Localized("Not_Enough_Life"));
    // A scene change started by mistake would have a full second to show in the checks below.
    Game().RunFor(1.0);
    EXPECT_TRUE(InStoryScreen());
    EXPECT_FALSE(SceneFSMManager::Instance()->IsChangingFSM());
    EXPECT_EQ(orbis::SceneManager::Instance().GetActiveScene()->GetName(), "DressScene");
    EXPECT_FALSE(PanelShown());
    // The life is not spent first and checked later, which would leave -1 here.
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 0);
}

TEST_F(StoryScreen, TheLevelButtonSpendsALifeAndEntersTheLevel)
{
    ASSERT_TRUE(Game().Tap(LEVEL_BUTTON));
    // The life is taken with the tap, 5 - 1 = 4, before the level has loaded.
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 4);
    ASSERT_TRUE(Game().RunUntil(InLevel, 10.0));
}

TEST_F(StoryScreen, ThePlayButtonOfTheLivesPanelEntersTheLevel)
{
    // Lives are left full on purpose: the play button sits under FullRoot, which is active only
    // then.
    ASSERT_NE(OpenLifePanel(), nullptr);
    ASSERT_TRUE(Game().Tap(PANEL_PLAY));
    ASSERT_TRUE(Game().RunUntil(InLevel, 10.0));
    // This way in costs one life as well, the same as the level button.
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 4);
}

TEST_F(StoryScreen, TheGemButtonSaysTheStoreIsNotOpen)
{
    ASSERT_TRUE(Game().Tap(GEM_BUTTON));
    EXPECT_EQ(NoteShown(), Localized("Store_Is_Not_Open"));
    EXPECT_FALSE(PanelShown());
}

TEST_F(StoryScreen, TheSettingsListFoldsOutAndBackWithItsTwoSwitches)
{
    auto* board = Game().Find<orbis::RectTransform>(SETTING_BOARD);
    ASSERT_NE(board, nullptr);
    // Both switches are read anew on each call, sound first and music second, so that one
    // comparison covers the pair.
    const auto buttonsShown = [&] {
        return std::vector<bool>{Game().FindObject(VOLUME_BUTTON)->IsActiveSelf(),
                                 Game().FindObject(MUSIC_BUTTON)->IsActiveSelf()};
    };
    EXPECT_EQ(board->GetSizeDelta().y, CheerMainUI::SettingFoldBoardHeight_Min);
    EXPECT_EQ(buttonsShown(), (std::vector<bool>{false, false}));

    ASSERT_TRUE(Game().Tap(SETTING_BUTTON));
    // No time is run after the tap, so the board must have its full height, and the buttons must
    // be active, as soon as Tap returns.
    EXPECT_EQ(board->GetSizeDelta().y, CheerMainUI::SettingFoldBoardHeight_Max);
    EXPECT_EQ(buttonsShown(), (std::vector<bool>{true, true}));

    // The sound switch: stored, and its picture follows.
    auto* main = Game().Find<CheerMainUI>(MAIN);
    // Each tap flips the switch. It starts on, so the first tap turns the sound off and the later
    // one turns it on again.
    ASSERT_TRUE(Game().Tap(VOLUME_BUTTON));
    EXPECT_FALSE(AudioManager::Instance()->IsSoundOn());
    EXPECT_EQ(main->VolumeButtonIcon->GetSprite(), main->VolumeCloseImage);
    // The default of 1 makes the check strict: if nothing had been stored, this would read 1 and
    // fail.
    EXPECT_EQ(orbis::StoredSettings::GetInt("sound", 1), 0);
    ASSERT_TRUE(Game().Tap(MUSIC_BUTTON));
    EXPECT_FALSE(AudioManager::Instance()->IsMusicOn());
    EXPECT_EQ(main->MusicButtonIcon->GetSprite(), main->MusicCloseImage);
    // Only the sound is turned back on. The music stays off for the last check of the test.
    ASSERT_TRUE(Game().Tap(VOLUME_BUTTON));
    EXPECT_TRUE(AudioManager::Instance()->IsSoundOn());
    EXPECT_EQ(main->VolumeButtonIcon->GetSprite(), main->VolumeOpenImage);

    ASSERT_TRUE(Game().Tap(SETTING_BUTTON));
    EXPECT_EQ(board->GetSizeDelta().y, CheerMainUI::SettingFoldBoardHeight_Min);
    EXPECT_EQ(buttonsShown(), (std::vector<bool>{false, false}));

    // Unfolded again, the music button shows the switch as it was left.
    ASSERT_TRUE(Game().Tap(SETTING_BUTTON));
    EXPECT_EQ(main->MusicButtonIcon->GetSprite(), main->MusicCloseImage);
}

TEST_F(StoryScreen, TheEdgeGroupsSlideOutAndBackToRest)
{
    auto* main = Game().Find<CheerMainUI>(MAIN);
    ASSERT_NE(main, nullptr);
    // The resting positions are taken from the scene before anything moves, and both slides are
    // measured against them.
    const orbis::Vec2 top = main->TopSide->GetAnchoredPosition();
    const orbis::Vec2 left = main->LeftSide->GetAnchoredPosition();
    const orbis::Vec2 right = main->RightSide->GetAnchoredPosition();
    const orbis::Vec2 bottom = main->BottomSide->GetAnchoredPosition();
    ASSERT_GT(main->GetDistanceTopSide(), 0.0f);
    // The point must be taken while the button is at rest; once the group has slid out, the lookup
    // would give a point elsewhere.
    const auto levelPoint = Game().ScreenPointOf(*Game().FindObject(LEVEL_BUTTON));
    ASSERT_TRUE(levelPoint.has_value());

    bool done = false;
    // True slides the groups out and false brings them back. The completion callback sets a local
    // by reference, and the test waits on that local.
    main->SetToShowOrHide_Seq(true).OnComplete([&] { done = true; });
    ASSERT_TRUE(Game().RunUntil([&] { return done; }, 2.0));
    // Each group ends mirrored across its edge: top and bottom flip y, left and right flip x, and
    // the other coordinate stays. A top group resting at y = -90 would end at 90.
    EXPECT_EQ(main->TopSide->GetAnchoredPosition(), (orbis::Vec2{top.x, -top.y}));
    EXPECT_EQ(main->LeftSide->GetAnchoredPosition(), (orbis::Vec2{-left.x, left.y}));
    EXPECT_EQ(main->RightSide->GetAnchoredPosition(), (orbis::Vec2{-right.x, right.y}));
    EXPECT_EQ(main->BottomSide->GetAnchoredPosition(), (orbis::Vec2{bottom.x, -bottom.y}));
    // Out of the screen: a tap where the level button rested reaches nothing.
    Game().Press(*levelPoint, 0.0, *levelPoint);
    Game().RunFor(0.5);
    // The level button would have spent a life at once, so an unchanged 5 shows that it did not
    // get the press.
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 5);
    EXPECT_TRUE(InStoryScreen());

    // Without the reset the next wait would end immediately, with the groups still outside.
    done = false;
    main->SetToShowOrHide_Seq(false).OnComplete([&] { done = true; });
    ASSERT_TRUE(Game().RunUntil([&] { return done; }, 2.0));
    // Compared exactly with the first readings, so even a small drift over one round trip fails.
    EXPECT_EQ(main->TopSide->GetAnchoredPosition(), top);
    EXPECT_EQ(main->LeftSide->GetAnchoredPosition(), left);
    EXPECT_EQ(main->RightSide->GetAnchoredPosition(), right);
    EXPECT_EQ(main->BottomSide->GetAnchoredPosition(), bottom);
}

TEST(StoryScreenRendered, golden_StoryScreen)
{
    auto options = e2e::GameOptions();
    options.Render = true;
    orbis::testing::Harness game(options);
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 10.0));
    // Half a second lets the screen come to rest before the frame is taken.
    game.RunFor(0.5);
    auto frame = orbis::testing::Screenshot::Capture();
    ASSERT_TRUE(frame.has_value());
    // Antialiased edges and glyphs may differ a little between GL drivers; layout changes do not.
    orbis::testing::GoldenTolerance tolerance;
    tolerance.ChannelThreshold = 24;
    // 0.004 is 0.4 percent of the frame, or 400 of every 100,000 pixels.
    tolerance.MaxDifferingFraction = 0.004;
    // The reference picture lies in a folder beside the fixtures, while the last argument points
    // into the build directory and so keeps output away from the sources.
    const auto result = orbis::testing::GoldenImage::Compare(
        *frame, std::string(VORTA_TEST_FIXTURES) + "/../golden/story_screen.png", tolerance,
        std::string(VORTA_BINARY_DIR) + "/golden-diff");
    EXPECT_TRUE(result.Passed) << result.Message;
    // Nothing above info while the screen was built: a missing sprite or reference of the scene shows here
    // (a machine without a sound card adds the audio device's note about its silent fallback).
    for (const orbis::LogMessage& message : game.Log().Messages())
    {
        // The exception is narrow: the message must be a warning and start with the audio prefix.
        // An audio error still fails the test.
        const bool audioFallback = message.Level == orbis::LogLevel::Warning && message.Text.starts_with("Audio: ");
        EXPECT_TRUE(message.Level == orbis::LogLevel::Info || audioFallback) << message.Text;
    }
    // Plain tests have no TearDown, so they clear the static flag themselves before the next test
    // starts.
    UIManager::IsUIClickable = false;
}

TEST(StoryScreenLanguage, AChinesePlayerReadsTheLabelsAndNotesInChinese)
{
    // Boot is replaced by a step that stores the language first and then runs the usual start, so
    // the choice is in place before the game reads it.
    auto options = e2e::GameOptions();
    options.Boot = [](orbis::Engine& engine) {
        // A player who chose Chinese on an earlier start.
        orbis::StoredSettings::SetString("language", "Chinese");
        // The usual start is taken from a fresh GameOptions(), because options.Boot now holds this
        // very lambda and calling it would recurse without end.
        return e2e::GameOptions().Boot(engine);
    };
    orbis::testing::Harness game(options);
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 10.0));
    auto text = [&](const std::string& path) {
        auto* t = game.Find<orbis::Text>(path);
        return t != nullptr ? t->GetText() : "<no text at " + path + ">";
    };
    EXPECT_EQ(text("UIRoot/Canvas/CheerMainUI/BottomSide/LevelButton/LevelContent/LevelLabel"), "关卡");
    // Written out instead of looked up by key: a lookup would agree with the screen in whatever
    // language was loaded and prove nothing.
    EXPECT_EQ(text(LIFE_TEXT), "已满");
    ASSERT_TRUE(game.Tap(LIFE_BUTTON));
    ASSERT_TRUE(game.RunUntil([&] { return game.Find<LifePanel>(PANEL) != nullptr && UIManager::IsUIClickable; }, 5.0));
    EXPECT_EQ(text(std::string(PANEL) + "/ScaleRoot/TitlePlate/Title"), "体力");
    EXPECT_EQ(text(std::string(PANEL) + "/ScaleRoot/FullRoot/FullNote"), "体力已满！");
    // With full lives this button's root is inactive and its label is read all the same, since a
    // lookup by path also reaches inactive objects.
    EXPECT_EQ(text(std::string(PANEL_BUY) + "/Label"), "补满");
    EXPECT_EQ(text(std::string(PANEL_PLAY) + "/Label"), "开始游戏");
    ASSERT_TRUE(game.Tap(PANEL_CLOSE));
    // The panel has to be off the stack before the gem button beneath it is tapped.
    ASSERT_TRUE(game.RunUntil([&] { return UIManager::Instance()->GetActivedUIStack().empty(); }, 5.0));
    ASSERT_TRUE(game.Tap(GEM_BUTTON));
    EXPECT_EQ(UIManager::Instance()->PopMessageText->GetText(), "商店暂未开放，敬请期待！");
    UIManager::IsUIClickable = false;
}

// Screens of other shapes than the reference: a tall phone and a 3:4 tablet.
struct ScreenShape
{
    int Width;
    int Height;
};

// The test framework finds this through the argument's type, so it must stay in the same namespace
// as ScreenShape. Without it a failing case would print the raw bytes of the struct.
void PrintTo(const ScreenShape& shape, std::ostream* os) { *os << shape.Width << " x " << shape.Height; }

// Adds nothing to the base on purpose: the window size must be known before the start, so the test
// boots its own game from the parameter.
class StoryScreenShapes : public ::testing::TestWithParam<ScreenShape>
{
};

TEST_P(StoryScreenShapes, KeepsTheButtonsOnScreenAndTheRoomBehindThem)
{
    const orbis::Vec2 window{static_cast<float>(GetParam().Width), static_cast<float>(GetParam().Height)};
    auto options = e2e::GameOptions();
    // The window is captured by value, and its render module is added ahead of the usual start so
    // that the screen is laid out for this size from the beginning.
    options.Boot = [window](orbis::Engine& engine) {
        orbis::RenderSettings render;
        render.Window.Width = static_cast<int>(window.x);
        render.Window.Height = static_cast<int>(window.y);
        render.Window.Headless = true;
        // A null module is passed over here; the window size asserted after the start catches a
        // window that did not come up as asked.
        if (auto module = orbis::RenderModule::Create(render))
        {
            engine.AddModule(std::move(module));
        }
        return e2e::GameOptions().Boot(engine);
    };
    orbis::testing::Harness game(options);
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 10.0));
    game.RunFor(0.2);
    ASSERT_EQ(orbis::Screen::WindowWidth(), static_cast<int>(window.x));
    ASSERT_EQ(orbis::Screen::WindowHeight(), static_cast<int>(window.y));
    // A square or landscape window shows the portrait view (at most 3:4) the checks below are made in.
    const orbis::Vec2 size = orbis::Screen::Size();
    // The 0.01 allows for whole pixels: a 720 x 405 window gives a width of 303.75 at 3:4, and
    // rounded to 304 the ratio is about 0.7506.
    EXPECT_LE(size.x / size.y, Constants::MAX_VIEW_ASPECT + 0.01f);
    // Every button of the screen is wholly on screen.
    for (const char* path : {LIFE_BUTTON, GEM_BUTTON, "UIRoot/Canvas/CheerMainUI/TopSide/CurrencyCount/CoinButton",
                             SETTING_BUTTON, LEVEL_BUTTON})
    {
        auto* rect = game.Find<orbis::RectTransform>(path);
        ASSERT_NE(rect, nullptr) << path;
        orbis::Vec3 corners[4];
        rect->GetWorldCorners(corners);
        auto* camera = orbis::Camera::GetMain();
        ASSERT_NE(camera, nullptr);
        // Two opposite corners are enough, because the extremes of an unrotated rectangle lie in
        // them.
        for (const orbis::Vec3& corner : {corners[0], corners[2]})
        {
            const orbis::Vec3 screen = camera->WorldToScreenPoint(corner);
            EXPECT_GE(screen.x, 0.0f) << path;
            EXPECT_GE(screen.y, 0.0f) << path;
            EXPECT_LE(screen.x, size.x) << path;
            EXPECT_LE(screen.y, size.y) << path;
        }
    }
    // The room covers the whole view.
    auto* background = game.Find<orbis::SpriteRenderer>("Background");
    ASSERT_NE(background, nullptr);
    orbis::Rect bounds;
    ASSERT_TRUE(background->GetWorldBounds(bounds));
    auto* camera = orbis::Camera::GetMain();
    // The view's two extreme corners are turned into world positions so that they can be compared
    // with the bounds of the background sprite.
    const orbis::Vec3 low = camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
    const orbis::Vec3 high = camera->ScreenToWorldPoint({size.x, size.y, 0.0f});
    // The sprite may reach past the view on each side but must not end inside it, which would
    // leave an empty strip.
    EXPECT_LE(bounds.x, low.x);
    EXPECT_LE(bounds.y, low.y);
    EXPECT_GE(bounds.XMax(), high.x);
    EXPECT_GE(bounds.YMax(), high.y);
    // A picture is written only when the variable is set, so a normal run leaves no files from
    // this test.
    if (const char* folder = std::getenv("VORTA_SCREENSHOTS"))
    {
        game.Screenshot(std::string(folder) + "/story_" + std::to_string(static_cast<int>(size.x)) + "x" +
                        std::to_string(static_cast<int>(size.y)) + ".png");
    }
    UIManager::IsUIClickable = false;
}

// The ratios run from about 0.39 (500 x 1280) through 0.75 (768 x 1024 and 960 x 1280), which is
// just at the limit. The square and the two landscape windows go beyond it and test the narrowed
// view.
INSTANTIATE_TEST_SUITE_P(Screens, StoryScreenShapes,
                         ::testing::Values(ScreenShape{540, 1200}, ScreenShape{768, 1024}, ScreenShape{500, 1280},
                                           ScreenShape{590, 1280}, ScreenShape{960, 1280}, ScreenShape{720, 720},
                                           ScreenShape{1280, 720}, ScreenShape{720, 405}),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ from one another, hence the "x" between the numbers.
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });

TEST(StoryScreenRendered, ShowsTheScreenAndTheLivesPanel)
{
    auto options = e2e::GameOptions();
    options.Render = true;
    // Only the saved frames are drawn.
    options.Draw = false;
    orbis::testing::Harness game(options);
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 10.0));
    game.RunFor(0.5);
    // VORTA_SCREENSHOTS names a folder to keep the frames in (to look at the screen while changing it).
    const char* folder = std::getenv("VORTA_SCREENSHOTS");
    // Without the variable the frames go to the build directory, so this test always writes them.
    // It checks that saving works and compares no picture.
    const std::string out = folder != nullptr ? std::string(folder) : std::string(VORTA_BINARY_DIR);
    EXPECT_TRUE(game.Screenshot(out + "/story_screen.png"));
    ASSERT_TRUE(game.Tap(SETTING_BUTTON));
    EXPECT_TRUE(game.Screenshot(out + "/story_settings.png"));
    // Folds the list back so that it is not in the following pictures.
    ASSERT_TRUE(game.Tap(SETTING_BUTTON));
    ASSERT_TRUE(game.Tap(GEM_BUTTON));
    EXPECT_TRUE(game.Screenshot(out + "/story_note.png"));
    // Gives the note time to leave before the lives panel is pictured.
    game.RunFor(2.0);
    // 5 - 3 = 2 lives, so the panel opens in its not-full form, which holds the buy button.
    PlayerDataManager::Instance()->UpdateCurrency(CurrencyType::Life, -3, "test");
    PlayerDataManager::Instance()->UpdateCurrency(CurrencyType::Gem, 320, "test");
    ASSERT_TRUE(game.Tap(LIFE_BUTTON));
    game.RunFor(1.0);
    EXPECT_TRUE(game.Screenshot(out + "/story_lives_panel.png"));
    // Taking 300 of the 320 added gems away again makes the tap on the buy button end in the note
    // about missing gems.
    PlayerDataManager::Instance()->UpdateCurrency(CurrencyType::Gem, -300, "test");
    ASSERT_TRUE(game.Tap(PANEL_BUY));
    EXPECT_TRUE(game.Screenshot(out + "/story_panel_note.png"));
    // The refill: a gem flies from the bar to the buy button with its trail, and lands with the light.
    game.RunFor(2.0);
    // The gems are handed back so that the same button now starts the refill.
    PlayerDataManager::Instance()->UpdateCurrency(CurrencyType::Gem, 300, "test");
    ASSERT_TRUE(game.Tap(PANEL_BUY));
    // The two times belong to the length of the flight: 0.3 seconds catches the gem on its way,
    // and 0.3 + 0.25 = 0.55 seconds catches the light after landing. If the animation's timing
    // changes, these must change with it.
    game.RunFor(0.3);
    EXPECT_TRUE(game.Screenshot(out + "/story_refill_flight.png"));
    game.RunFor(0.25);
    EXPECT_TRUE(game.Screenshot(out + "/story_refill_light.png"));
    UIManager::IsUIClickable = false;
}
