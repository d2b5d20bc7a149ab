// The developer panel: it exists only with developer tools, shows on three fingers or the back-quote key,
// and its actions set amounts, jump to a level or chapter and win the running level.
#include <gtest/gtest.h>

#include <memory>

#include <SDL_keycode.h>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "game/app/SceneFSMManager.h"
#include "game/match/TileManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/Analysis.h"
#include "game/ui/CheatUI.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"
#include "game/match/WinPanel.h"
#include "tests/e2e/GameHarness.h"

using namespace vorta;

namespace
{

// Runs a whole game for each test. There is no SetUp: a test calls Boot itself, because it has to
// choose whether developer tools are on before the game starts.
class CheatPanel : public ::testing::Test
{
protected:
    void Boot(bool developer)
    {
        // Set before the harness is created, so the game starts with the choice already made.
        CheatUI::SetEnabled(developer);
        game = std::make_unique<orbis::testing::Harness>(e2e::ReturningPlayerOptions());
        ASSERT_TRUE(game->Booted());
        ASSERT_TRUE(game->RunUntil([this] { return Ready("FSM_Dress"); }, 10.0)) << "no story screen";
    }
    void TearDown() override
    {
        // The game goes first and the switch afterwards, so the running game does not see it
        // change. The switch is static and would otherwise carry over into the next test.
        game.reset();
        CheatUI::SetEnabled(false);
    }
    // True when the named state is current, no change is under way, its transition stage is set
    // and the UI takes clicks. A missing manager counts as not ready, so this can be polled during
    // start-up.
    bool Ready(const std::string& state) const
    {
        const SceneFSMManager* fsm = SceneFSMManager::Instance();
        return fsm != nullptr && !fsm->IsChangingFSM() && fsm->GetTransitionStage() &&
               fsm->GetCurrentFSMName() == state && UIManager::IsUIClickable;
    }
    // Needs a game started with Boot(true), as the result is dereferenced.
    CheatUI& Panel()
    {
        CheatUI* panel = CheatUI::Instance();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // Looks at the canvas, not at the component: a hidden panel still exists and keeps its
    // Instance.
    bool Shown() { return Panel().Canvas.Get() != nullptr && Panel().Canvas->IsEnabled(); }
    void PressBackQuote()
    {
        // Press and release get a frame each, so the game can see both and a later press counts as
        // a new one.
        orbis::Input::InjectKeyDown(SDLK_BACKQUOTE);
        game->Tick();
        orbis::Input::InjectKeyUp(SDLK_BACKQUOTE);
        game->Tick();
    }
    void Show()
    {
        // The key toggles the panel, so pressing it while the panel is open would close it.
        if (!Shown())
        {
            PressBackQuote();
        }
        ASSERT_TRUE(Shown());
    }
    // Types into an input and taps its button, as a developer does.
    void TypeAndTap(const orbis::Ref<orbis::InputField>& input, const std::string& typed,
                    const orbis::Ref<ReactiveButton>& button)
    {
        // Shows the panel again if an earlier action closed it, so calls can follow one another.
        Show();
        ASSERT_NE(input.Get(), nullptr);
        input->SetText(typed);
        Tap(button);
    }
    void Tap(const orbis::Ref<ReactiveButton>& button)
    {
        ASSERT_NE(button.Get(), nullptr);
        // The tap goes through the input system at the button's place on the screen, so the button
        // has to be reachable there; its handler is not called directly.
        auto point = game->ScreenPointOf(button->GetSceneObject());
        ASSERT_TRUE(point.has_value());
        orbis::Input::InjectTap(*point);
        game->Tick(2);
    }
    PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }

    std::unique_ptr<orbis::testing::Harness> game;
};

TEST_F(CheatPanel, DoesNotExistWithoutDeveloperTools)
{
    Boot(false);
    EXPECT_EQ(CheatUI::Instance(), nullptr);
    // Searches the scenes as well, since Instance alone would not reveal a component that had not
    // registered itself.
    EXPECT_EQ(orbis::SceneManager::Instance().FindFirstComponent<CheatUI>(true), nullptr);
    PressBackQuote();
    EXPECT_EQ(CheatUI::Instance(), nullptr);
}

TEST_F(CheatPanel, HiddenAtStartShownByThreeFingersToggledByTheBackQuoteKey)
{
    Boot(true);
    ASSERT_NE(CheatUI::Instance(), nullptr);
    EXPECT_FALSE(Shown());
    // The inputs are filled before the panel is first shown.
    EXPECT_EQ(Panel().LifeInput->GetText(), "5");
    EXPECT_EQ(Panel().GemInput->GetText(), "9999");
    EXPECT_EQ(Panel().CoinInput->GetText(), "9999");

    PressBackQuote();
    EXPECT_TRUE(Shown());
    PressBackQuote();
    EXPECT_FALSE(Shown());

    // Two fingers do nothing; a third shows the panel.
    orbis::Input::InjectPointerDown({100, 100}, 0);
    orbis::Input::InjectPointerDown({200, 100}, 1);
    game->Tick();
    EXPECT_FALSE(Shown());
    orbis::Input::InjectPointerDown({300, 100}, 2);
    game->Tick();
    EXPECT_TRUE(Shown());
    for (int finger = 0; finger < 3; ++finger)
    {
        // Each finger is lifted where it went down: 0 at x 100, 1 at x 200 and 2 at x 300.
        orbis::Input::InjectPointerUp({100.0f + 100.0f * static_cast<float>(finger), 100}, finger);
    }
    game->Tick();
    // Lifting the fingers leaves the panel open; it takes the close button to hide it.
    EXPECT_TRUE(Shown());
    Tap(Panel().CloseButton);
    EXPECT_FALSE(Shown());
}

TEST_F(CheatPanel, SetsLivesGemsAndCoinsToTheTypedAmounts)
{
    Boot(true);
    // Drops the events of start-up, so the search below covers what the change of lives reports.
    Analysis::Instance()->ClearRecordedEvents();
    // Zero is a valid amount and is applied, unlike the empty text at the end of this test.
    TypeAndTap(Panel().LifeInput, "0", Panel().LifeButton);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 0);
    bool reported = false;
    for (const AnalysisEvent& event : Analysis::Instance()->GetRecordedEvents())
    {
        for (const std::string& param : event.Params)
        {
            reported = reported || param == "ChangeByCheat_Life";
        }
    }
    EXPECT_TRUE(reported) << "the life change was not reported with its reason";

    // The two amounts differ, so a button wired to the wrong currency or input would show up.
    TypeAndTap(Panel().GemInput, "1234", Panel().GemButton);
    TypeAndTap(Panel().CoinInput, "77", Panel().CoinButton);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), 1234);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 77);

    TypeAndTap(Panel().HintInput, "7", Panel().HintButton);
    EXPECT_EQ(Player().GetInventoryItem(InventoryItemType::Hint)->Count, 7);

    // Text that is not a number changes nothing.
    TypeAndTap(Panel().CoinInput, "", Panel().CoinButton);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Coin), 77);
}

TEST_F(CheatPanel, JumpingToLevel500PlaysTheLastLevel)
{
    Boot(true);
    TypeAndTap(Panel().JumpLevelInput, "500", Panel().JumpLevelButton);
    EXPECT_FALSE(Shown());
    // A number beyond the last level is clamped: 500 becomes 120.
    EXPECT_EQ(Player().GetLevelSave().CurrentIndex, 120);
    EXPECT_TRUE(game->RunUntil([this] { return Ready("FSM_TileMatch"); }, 20.0)) << "the match did not open";
}

TEST_F(CheatPanel, WinAtOnceWinsTheRunningLevel)
{
    Boot(true);
    TypeAndTap(Panel().JumpLevelInput, "7", Panel().JumpLevelButton);
    ASSERT_TRUE(game->RunUntil([this] { return Ready("FSM_TileMatch"); }, 20.0));
    // The scene being ready is not enough. The match must also have its holder check active before
    // the win is requested, and its manager is looked up on each poll because it may not exist
    // yet.
    ASSERT_TRUE(game->RunUntil(
        [] {
            TileManager* match = orbis::SceneManager::Instance().FindFirstComponent<TileManager>();
            return match != nullptr && match->IsHolderCheckActive();
        },
        20.0));
    Show();
    Tap(Panel().WinAtOnceButton);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(game->RunUntil([] { return orbis::SceneManager::Instance().FindFirstComponent<WinPanel>() != nullptr; },
                               20.0))
        << "no win panel";
    EXPECT_EQ(Player().GetLevelSave().CurrentIndex, 7);
}

TEST_F(CheatPanel, WinAtOnceOutsideAMatchDoesNothing)
{
    Boot(true);
    int index = Player().GetLevelSave().CurrentIndex;
    Show();
    Tap(Panel().WinAtOnceButton);
    // Gives a delayed effect a second to appear before the index and the screen are compared.
    game->RunFor(1.0);
    EXPECT_EQ(Player().GetLevelSave().CurrentIndex, index);
    EXPECT_TRUE(Ready("FSM_Dress"));
}

TEST_F(CheatPanel, JumpingToChapter3MarksTheEarlierChaptersFinishedAndReloadsTheStory)
{
    Boot(true);
    TypeAndTap(Panel().JumpChapterInput, "3", Panel().JumpChapterButton);
    EXPECT_FALSE(Shown());
    const DramaSaveData& record = Player().GetQuestSaveData();
    EXPECT_EQ(record.CurrentChapterID, 3);
    // Chapter 3 becomes current and the chapters below it, 1 and 2, count as finished. Quest
    // progress and the start action are cleared, so the chapter begins from its start.
    EXPECT_EQ(record.FinishedChapters, (std::vector<int>{1, 2}));
    EXPECT_TRUE(record.CurrentFinishedQuest.empty());
    EXPECT_FALSE(record.IsActionOnStartTriggered);
    EXPECT_EQ(Player().GetOrnamentSavaData().CurrentChapter, 3);
    // The game is already in FSM_Dress, so Ready alone could pass before the reload begins. The
    // change has to be seen first, then its end.
    EXPECT_TRUE(game->RunUntil([this] { return SceneFSMManager::Instance()->IsChangingFSM(); }, 2.0))
        << "the story scene was not reloaded";
    EXPECT_TRUE(game->RunUntil([this] { return Ready("FSM_Dress"); }, 20.0));
}

} // namespace
