// The story screen and its panels in Chinese on a tall phone and a tablet: every visible label is Chinese (a
// number is fine; a Latin-only label is a text that never came from the tables). VORTA_SCREENSHOTS names a
// folder for the pictures.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/app/SceneFSMManager.h"
#include "game/match/ActivityManager.h"
#include "game/match/DailyChallengePanel.h"
#include "game/match/HowToPlayPanel.h"
#include "game/player/LifePanel.h"
#include "game/player/PlayerDataManager.h"
#include "game/story/DramaTaskPanel.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/PanelScreen.h"

using namespace vorta;

namespace
{

// Letters and no digit, and nothing but ASCII: an English word on a Chinese screen.
bool IsLatinOnlyLabel(const std::string& text)
{
    bool letter = false;
    for (const unsigned char c : text)
    {
        if (c >= 0x80 || std::isdigit(c) != 0)
        {
            return false;
        }
        letter = letter || std::isalpha(c) != 0;
    }
    return letter;
}

// Every label shown now (active and drawn) that is Latin only.
std::vector<std::string> LatinLabels()
{
    std::vector<std::string> found;
    for (orbis::Scene* scene : orbis::SceneManager::Instance().GetLoadedScenes())
    {
        for (const auto& root : scene->GetRootObjects())
        {
            for (orbis::Text* text : root->GetComponentsInChildren<orbis::Text>(false))
            {
                if (text->IsEnabled() && text->GetSceneObject().IsActiveInHierarchy() &&
                    IsLatinOnlyLabel(text->GetText()))
                {
                    found.push_back(text->GetSceneObject().GetPath() + " says '" + text->GetText() + "'");
                }
            }
        }
    }
    return found;
}

template <class T> T* Active()
{
    T* found = orbis::SceneManager::Instance().FindFirstComponent<T>(false);
    return found != nullptr && found->GetSceneObject().IsActiveInHierarchy() ? found : nullptr;
}

bool Ready(const std::string& state)
{
    const SceneFSMManager* fsm = SceneFSMManager::Instance();
    return fsm != nullptr && !fsm->IsChangingFSM() && fsm->GetTransitionStage() &&
           fsm->GetCurrentFSMName() == state && UIManager::IsUIClickable;
}

class ChineseScreens : public ::testing::TestWithParam<e2e::PanelScreen>
{
protected:
    void SetUp() override
    {
        game = std::make_unique<orbis::testing::Harness>(e2e::OnPanelScreen(GetParam(), e2e::ReturningPlayerOptions()));
        ASSERT_TRUE(game->Booted());
        ASSERT_TRUE(game->RunUntil([] { return Ready("FSM_Dress"); }, 10.0)) << "no story screen";
    }
    void TearDown() override
    {
        game.reset();
        UIManager::IsUIClickable = false;
    }
    // The screen as it is now: no English label, and its picture.
    void Look(const std::string& what)
    {
        for (const std::string& label : LatinLabels())
        {
            ADD_FAILURE() << what << ": " << label;
        }
        e2e::TakePanelPicture(*game, GetParam(), what);
    }
    void WaitClickable(const std::string& what)
    {
        ASSERT_TRUE(game->RunUntil([] { return UIManager::IsUIClickable; }, 5.0)) << what;
        game->Tick();
    }
    // Opens a panel, looks at it and closes it with its close button.
    template <class T> void OpenLookClose(const std::string& what, const std::function<void()>& open)
    {
        open();
        WaitClickable(what);
        T* panel = Active<T>();
        ASSERT_NE(panel, nullptr) << what;
        Look(what);
        ReactiveButton* close = panel->CloseButton.Get();
        ASSERT_NE(close, nullptr) << what;
        ASSERT_TRUE(game->Tap(close->GetSceneObject().GetPath())) << what;
        WaitClickable(what);
    }

    std::unique_ptr<orbis::testing::Harness> game;
};

TEST_P(ChineseScreens, EveryPanelOfTheStoryScreenShowsNoEnglishLabel)
{
    Look("story_screen");
    UIManager& ui = *UIManager::Instance();
    OpenLookClose<DramaTaskPanel>("quests", [&ui] { ui.SetAndShowDramaQuestPanel(true); });
    OpenLookClose<HowToPlayPanel>("how_to_play", [&ui] { ui.SetAndShowHowToPlayPanel(true); });
    OpenLookClose<HowToPlayPanel>("how_to_play_coins", [&ui] { ui.SetAndShowHowToPlayPanel(true, 120); });
    OpenLookClose<LifePanel>("lives", [&ui] { ui.SetAndShowLifePanel(true); });
    OpenLookClose<DailyChallengePanel>("challenge", [&ui] { ui.ShowDailyChallengePanel(true); });

    // The league, from the challenge panel, with the player's region on a row of its own (marked "You").
    PlayerDataManager::Instance()->GetPlayerData().Region = ActivityManager::Instance()->GetLeaderBoardDatas()[5].Region;
    ui.ShowDailyChallengePanel(true);
    WaitClickable("league");
    DailyChallengePanel* challenge = Active<DailyChallengePanel>();
    ASSERT_NE(challenge, nullptr);
    ASSERT_TRUE(game->Tap(challenge->GetSceneObject().GetPath() + "/ScaleRoot/LeaderBoardButton"));
    WaitClickable("league");
    Look("league");
}

INSTANTIATE_TEST_SUITE_P(Screens, ChineseScreens,
                         ::testing::Values(e2e::PanelScreen{500, 1280, "Chinese"},
                                           e2e::PanelScreen{960, 1280, "Chinese"}),
                         e2e::PanelScreenName);

} // namespace
