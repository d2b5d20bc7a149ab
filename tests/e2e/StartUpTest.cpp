#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/app/SceneFSMManager.h"
#include "game/ui/SplashMaskUI.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/GameHarness.h"

using namespace vorta;

namespace
{
bool InStoryScreen()
{
    auto* fsm = SceneFSMManager::Instance();
    return fsm != nullptr && fsm->GetTransitionStage() && !fsm->IsChangingFSM() &&
           fsm->GetCurrentFSMName() == "FSM_Dress";
}
} // namespace

TEST(StartUp, TheFirstChangeShowsTheLoadingScreenAndReachesTheStoryScene)
{
    orbis::testing::Harness game(e2e::GameOptions());
    ASSERT_TRUE(game.Booted());
    // The start-up runs in the start scene's first frame; the gate stays closed during the change.
    game.Tick();
    auto* fsm = SceneFSMManager::Instance();
    ASSERT_NE(fsm, nullptr);
    EXPECT_TRUE(fsm->IsChangingFSM());
    EXPECT_FALSE(UIManager::IsUIClickable);
    auto* mask = UIManager::Instance()->SplashMask.Get();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->LaodingRoot->IsActiveSelf()) << "the first change shows the loading screen";
    EXPECT_EQ(fsm->GetPreviousFSM(), nullptr);

    ASSERT_TRUE(game.RunUntil(InStoryScreen, 5.0));
    EXPECT_TRUE(UIManager::IsUIClickable);
    EXPECT_TRUE(game.Log().Contains("[FSM] Load scene (DressScene) complete."));
    EXPECT_EQ(orbis::SceneManager::Instance().GetActiveScene()->GetName(), "DressScene");
    EXPECT_FALSE(mask->GetSceneObject().IsActiveSelf()) << "the mask is hidden once the screen is ready";
    // Kept services outlived the scene change.
    EXPECT_NE(orbis::SceneManager::Instance().FindObject("SceneFSMManager"), nullptr);
}

TEST(StartUp, ReenteringTheStoryStateReloadsOnlyWhenAsked)
{
    orbis::testing::Harness game(e2e::GameOptions());
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 5.0));
    auto* fsm = SceneFSMManager::Instance();
    const int loadsBefore = game.Log().Count("[FSM] Load scene (DressScene) complete.");

    // Without re-entry only the mask's hide runs.
    fsm->ChangeFSM("FSM_Dress", false);
    EXPECT_FALSE(UIManager::IsUIClickable);
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 5.0));
    EXPECT_EQ(game.Log().Count("[FSM] Load scene (DressScene) complete."), loadsBefore);
    EXPECT_TRUE(UIManager::IsUIClickable);

    // With re-entry the scene loads again and the plain transition picture shows, not the loading screen.
    fsm->ChangeFSM("FSM_Dress", true);
    auto* mask = UIManager::Instance()->SplashMask.Get();
    EXPECT_TRUE(mask->TransitionRoot->IsActiveSelf());
    EXPECT_FALSE(mask->LaodingRoot->IsActiveSelf());
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 5.0));
    EXPECT_EQ(game.Log().Count("[FSM] Load scene (DressScene) complete."), loadsBefore + 1);
    EXPECT_EQ(fsm->GetPreviousFSM(), fsm->GetFSMByName("FSM_Dress"));
}

TEST(StartUp, AnUnknownStateLeavesTheOldOneAndKeepsInputBlocked)
{
    orbis::testing::Harness game(e2e::ReturningPlayerOptions());
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 5.0));
    auto* fsm = SceneFSMManager::Instance();
    fsm->ChangeFSM("FSM_Nowhere", false);
    ASSERT_TRUE(game.RunUntil([&] { return !fsm->IsChangingFSM(); }, 5.0));
    EXPECT_EQ(fsm->GetCurrentFSM(), nullptr);
    EXPECT_FALSE(UIManager::IsUIClickable);
    EXPECT_FALSE(fsm->GetTransitionStage());
}

TEST(StartUp, LoadingProgressRisesWhileTheNewStateIsAlreadyCurrent)
{
    orbis::testing::Harness game(e2e::GameOptions());
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 5.0));
    auto* fsm = SceneFSMManager::Instance();
    fsm->ChangeFSM("FSM_Dress", true);
    std::vector<float> progress;
    while (fsm->IsChangingFSM() && progress.size() < 600)
    {
        if (auto* current = fsm->GetCurrentFSM())
        {
            EXPECT_EQ(current->GetName(), "FSM_Dress");
            progress.push_back(current->m_LoadingProgress);
        }
        game.Tick();
    }
    // The old load's 1 until the state is left, then the new load from 0 up to 1.
    auto start = std::find(progress.begin(), progress.end(), 0.0f);
    ASSERT_NE(start, progress.end());
    EXPECT_TRUE(std::is_sorted(start, progress.end()));
    EXPECT_GT(std::count_if(start, progress.end(), [](float p) { return p > 0.0f && p < 1.0f; }), 0);
    EXPECT_EQ(progress.back(), 1.0f);
}

TEST(StartUp, LeavingAStateKillsTheOldScreensTweensBeforeTheyFinish)
{
    orbis::testing::Harness game(e2e::GameOptions());
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 5.0));
    // A kept object, so only the kill (not the scene unload) can stop its tween.
    auto& kept = orbis::SceneObject::Create("Kept");
    orbis::SceneManager::Instance().DontDestroyOnLoad(kept);
    bool completed = false;
    orbis::Tween::Move(kept.GetTransform(), {10, 0, 0}, 5.0f).OnComplete([&] { completed = true; });
    game.RunFor(0.5);
    SceneFSMManager::Instance()->ChangeFSM("FSM_Dress", true);
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 5.0));
    game.RunFor(6.0);
    EXPECT_FALSE(completed);
    EXPECT_LT(kept.GetTransform().GetPosition().x, 10.0f);
}
