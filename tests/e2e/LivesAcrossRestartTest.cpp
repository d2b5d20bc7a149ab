// The life countdown across a restart: the save keeps the start of the running period, so the next run
// goes on with the countdown less the time the game was closed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ads/AdsSdk.h"
#include "engine/ads/TestAdProvider.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/app/SceneFSMManager.h"
#include "game/match/LosePanel.h"
#include "game/match/TileMainUI.h"
#include "game/match/TileManager.h"
#include "game/player/CurrencyCount.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/BaseUI.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/GameHarness.h"

using namespace vorta;

namespace
{
bool Ready(const std::string& state)
{
    const SceneFSMManager* fsm = SceneFSMManager::Instance();
    return fsm != nullptr && !fsm->IsChangingFSM() && fsm->GetTransitionStage() && fsm->GetCurrentFSMName() == state &&
           UIManager::IsUIClickable;
}

template <class T> T* Active()
{
    T* found = orbis::SceneManager::Instance().FindFirstComponent<T>(false);
    return found != nullptr && found->GetSceneObject().IsActiveInHierarchy() ? found : nullptr;
}

void TapObject(orbis::testing::Harness& game, const orbis::SceneObject& object)
{
    const auto point = game.ScreenPointOf(object);
    ASSERT_TRUE(point.has_value()) << object.GetPath();
    orbis::Input::InjectTap(*point);
    game.Tick();
}

// "mm:ss" as seconds; -1 for any other text.
int CountdownSeconds(const std::string& text)
{
    if (text.size() != 5 || text[2] != ':')
    {
        return -1;
    }
    return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
}

// Closes a full-screen ad (the interstitial on leaving a level) once it lets itself be closed.
void CloseAd(orbis::testing::Harness& game)
{
    auto* provider = dynamic_cast<orbis::TestAdProvider*>(orbis::AdsSdk::GetProvider());
    if (provider == nullptr || !provider->Showing())
    {
        return;
    }
    ASSERT_TRUE(game.RunUntil([&] { return provider->Showing() && provider->Showing()->CanClose; }, 30.0));
    ASSERT_TRUE(provider->PressClose());
    game.Tick(2);
}

// Closes what opened by itself on the story screen (the daily reward after a level), as a player would.
void CloseOpenPanels(orbis::testing::Harness& game)
{
    for (int guard = 0; guard < 5 && !UIManager::Instance()->GetActivedUIStack().empty(); ++guard)
    {
        BaseUI* panel = UIManager::Instance()->GetActivedUIStack().back();
        for (auto* button : panel->GetSceneObject().GetComponentsInChildren<ReactiveButton>(false))
        {
            if (button->GetName().find("Close") != std::string::npos)
            {
                TapObject(game, button->GetSceneObject());
                break;
            }
        }
        ASSERT_TRUE(game.RunUntil([] { return UIManager::IsUIClickable; }, 5.0));
        game.RunFor(0.5);
    }
    ASSERT_TRUE(UIManager::Instance()->GetActivedUIStack().empty());
}

// The level button of the story screen, which takes a life; tappedAt gets the wall clock of the tap.
void EnterLevel(orbis::testing::Harness& game, double& tappedAt)
{
    // The screen's edges slide in once it is ready.
    game.RunFor(1.0);
    CloseAd(game);
    CloseOpenPanels(game);
    CheerMainUI* story = Active<CheerMainUI>();
    ASSERT_NE(story, nullptr);
    tappedAt = orbis::Time::UnixNow();
    TapObject(game, story->LevelButton->GetSceneObject());
    ASSERT_TRUE(game.RunUntil(
        []
        {
            const TileManager* m = orbis::SceneManager::Instance().FindFirstComponent<TileManager>();
            return Ready("FSM_TileMatch") && m != nullptr && m->IsHolderCheckActive();
        },
        20.0));
}
} // namespace

TEST(LivesAcrossRestart, ARestartContinuesTheCountdownLessTheTimeAway)
{
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "vorta-lives-across-restart";
    std::filesystem::remove_all(data);
    orbis::testing::HarnessOptions options = e2e::GameOptions();
    options.DataDir = data.string();

    double firstSpend = 0.0;
    double quitAt = 0.0;
    {
        orbis::testing::Harness game(options);
        ASSERT_TRUE(game.RunUntil([] { return Ready("FSM_Dress"); }, 10.0));
        ASSERT_EQ(PlayerDataManager::Instance()->GetCurrency(CurrencyType::Life), 5);
        EnterLevel(game, firstSpend);
        ASSERT_EQ(PlayerDataManager::Instance()->GetCurrency(CurrencyType::Life), 4);
        game.RunFor(300.0);
        // Home, then leave through the exit confirmation: the life stays spent.
        auto* screen = dynamic_cast<TileMainUI*>(UIManager::Instance()->GetSceneMainUI());
        ASSERT_NE(screen, nullptr);
        TapObject(game, screen->SettingFoldButton->GetSceneObject());
        TapObject(game, screen->HomeButton->GetSceneObject());
        ASSERT_TRUE(game.RunUntil([] { return Active<LosePanel>() != nullptr && UIManager::IsUIClickable; }, 10.0));
        TapObject(game, Active<LosePanel>()->ExitButton->GetSceneObject());
        ASSERT_TRUE(game.RunUntil([] { return Ready("FSM_Dress"); }, 20.0));
        double secondSpend = 0.0;
        EnterLevel(game, secondSpend);
        ASSERT_EQ(PlayerDataManager::Instance()->GetCurrency(CurrencyType::Life), 3);
        EXPECT_GE(secondSpend - firstSpend, 300.0);
        quitAt = orbis::Time::UnixNow();
    }

    options.StartUnixSeconds = quitAt + 60.0;
    orbis::testing::Harness game(options);
    ASSERT_TRUE(game.RunUntil([] { return Ready("FSM_Dress"); }, 10.0));
    const double expected = 900.0 - (orbis::Time::UnixNow() - firstSpend);
    ASSERT_GT(expected, 0.0);
    EXPECT_EQ(PlayerDataManager::Instance()->GetCurrency(CurrencyType::Life), 3);
    CheerMainUI* story = Active<CheerMainUI>();
    ASSERT_NE(story, nullptr);
    ASSERT_NE(story->CurrencyCount.Get(), nullptr);
    const std::string shown = story->CurrencyCount->LifeText->GetText();
    // The countdown shows the remaining seconds rounded up.
    EXPECT_NEAR(CountdownSeconds(shown), std::ceil(expected), 1.0) << "the countdown reads " << shown;
    std::filesystem::remove_all(data);
}
