/*
 * Boots the whole game in a harness and checks what surrounds a change of state: the mask, blocked
 * input, scene reloads, loading progress, killed tweens and the written save. Other cases cover
 * returns from the background, the files a run leaves and the language of the loading screen. Each
 * test owns its harness, and game state is read through singletons, so they are queried only while
 * that harness lives. Most tests first run until InStoryScreen holds, then act, and either look at
 * once for immediate effects or run the game on until the change has ended. Event checks count
 * entries in the analysis cache, which add up over the run, so later checks expect running totals
 * or compare with a count taken before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/ads/AdsSdk.h"
#include "engine/ads/TestAdProvider.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/json/Json.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/config/LocalizationManager.h"
#include "game/config/LocalizationText.h"
#include "engine/tween/Tween.h"
#include "game/app/SceneFSMManager.h"
#include "game/match/TileManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/AdsManager.h"
#include "game/services/Analysis.h"
#include "game/services/SplashAdsManager.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/SplashMaskUI.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/GameHarness.h"

using namespace vorta;

namespace
{
// Counts exact name matches among the cached events. Nothing is cleared between calls, so a second
// event of the same name raises the result from 1 to 2.
int EventCount(const std::string& name)
{
    int count = 0;
    for (const CachedLogData& log : Analysis::Instance()->GetCachedLogs())
    {
        count += log.eventType == name ? 1 : 0;
    }
    return count;
}

// The app-open ad was asked for: it showed, or there was none to show.
int AppOpenRequests() { return EventCount("adBeginOpen") + EventCount("adEmptyOpen"); }

// Each notice is followed by a frame in which the game can react, so callers can check the events
// right after this returns.
void GoToBackgroundAndBack(orbis::testing::Harness& game)
{
    orbis::Application::NotifyPause(true);
    game.Tick();
    orbis::Application::NotifyPause(false);
    game.Tick();
}

// Polled from the first frames on, so a missing manager means "not yet". It does not look at
// UIManager::IsUIClickable; tests that care about input check that flag on their own.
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
    // This pointer is used again after the story scene has loaded, so the check at the end also
    // relies on the mask surviving the scene change.
    auto* mask = UIManager::Instance()->SplashMask.Get();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->LaodingRoot->IsActiveSelf()) << "the first change shows the loading screen";
    // Nothing was left behind by the very first change, so there is no previous state.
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
    // Entering the story screen has already logged this line, so the test compares against a
    // starting count instead of expecting a fixed number.
    const int loadsBefore = game.Log().Count("[FSM] Load scene (DressScene) complete.");

    // Without re-entry only the mask's hide runs.
    fsm->ChangeFSM("FSM_Dress", false);
    // Checked without a tick in between: ChangeFSM itself must block input, otherwise a tap in the
    // same frame could still get through.
    EXPECT_FALSE(UIManager::IsUIClickable);
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 5.0));
    EXPECT_EQ(game.Log().Count("[FSM] Load scene (DressScene) complete."), loadsBefore);
    EXPECT_TRUE(UIManager::IsUIClickable);

    // With re-entry the scene loads again and the plain transition picture shows, not the loading screen.
    fsm->ChangeFSM("FSM_Dress", true);
    auto* mask = UIManager::Instance()->SplashMask.Get();
    // Again no tick has passed, so the right picture has to be chosen inside the ChangeFSM call.
    EXPECT_TRUE(mask->TransitionRoot->IsActiveSelf());
    EXPECT_FALSE(mask->LaodingRoot->IsActiveSelf());
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 5.0));
    EXPECT_EQ(game.Log().Count("[FSM] Load scene (DressScene) complete."), loadsBefore + 1);
    // The state was left and entered again, so the previous state is the same one as the current.
    EXPECT_EQ(fsm->GetPreviousFSM(), fsm->GetFSMByName("FSM_Dress"));
}

TEST(StartUp, AnUnknownStateLeavesTheOldOneAndKeepsInputBlocked)
{
    orbis::testing::Harness game(e2e::ReturningPlayerOptions());
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 5.0));
    auto* fsm = SceneFSMManager::Instance();
    fsm->ChangeFSM("FSM_Nowhere", false);
    // Waits for the change to end and not for InStoryScreen, which can't become true here: with no
    // current state the wait would only run into its timeout.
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
    // Stops after 600 samples, so a change that stays in its state without finishing fails the
    // checks below instead of looping on.
    while (fsm->IsChangingFSM() && progress.size() < 600)
    {
        // A frame without a current state adds no sample. The name check shows that the new state
        // is already in place while it is still loading.
        if (auto* current = fsm->GetCurrentFSM())
        {
            EXPECT_EQ(current->GetName(), "FSM_Dress");
            progress.push_back(current->m_LoadingProgress);
        }
        // The tick comes after the sample, so the first value is the one the old load left behind.
        game.Tick();
    }
    // The old load's 1 until the state is left, then the new load from 0 up to 1.
    auto start = std::find(progress.begin(), progress.end(), 0.0f);
    ASSERT_NE(start, progress.end());
    EXPECT_TRUE(std::is_sorted(start, progress.end()));
    // At least one value strictly between the ends is needed, so a load that jumps straight from 0
    // to 1 fails.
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
    // Lets the five second move get under way, so the state change interrupts a running tween and
    // not one that has yet to start.
    game.RunFor(0.5);
    SceneFSMManager::Instance()->ChangeFSM("FSM_Dress", true);
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 5.0));
    // At most 4.5 seconds of the move are left, so a tween that survived the change would have
    // finished by now and set the flag.
    game.RunFor(6.0);
    EXPECT_FALSE(completed);
    EXPECT_LT(kept.GetTransform().GetPosition().x, 10.0f);
}

TEST(StartUp, EveryReturnFromTheBackgroundOnTheStoryAndMatchScreensSendsReturnGameAndAsksForTheAppOpenAd)
{
    orbis::testing::Harness game(e2e::ReturningPlayerOptions());
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 5.0));
    // The first return comes before the app-open ad has loaded: the event, and the empty request.
    GoToBackgroundAndBack(game);
    EXPECT_EQ(EventCount("returngame"), 1);
    EXPECT_EQ(AppOpenRequests(), 1);
    // Waits until an ad is ready, so the next return must take the other path: adBeginOpen goes to
    // 1, where the first return could only log adEmptyOpen.
    ASSERT_TRUE(game.RunUntil([] { return SplashAdsManager::Instance()->IsAdAvailable(); }, 30.0));
    GoToBackgroundAndBack(game);
    EXPECT_EQ(EventCount("returngame"), 2);
    EXPECT_EQ(EventCount("adBeginOpen"), 1) << "a loaded app-open ad shows";
    // Only the test provider lets the test see the ad on show and press its close button, hence
    // the cast from the general provider.
    auto* provider = dynamic_cast<orbis::TestAdProvider*>(orbis::AdsSdk::GetProvider());
    ASSERT_NE(provider, nullptr);
    // The ad must be both on show and closable before the press. It has to be gone before the test
    // moves on to tapping the level button.
    ASSERT_TRUE(game.RunUntil([&] { return provider->Showing() && provider->Showing()->CanClose; }, 30.0));
    ASSERT_TRUE(provider->PressClose());
    game.Tick(2);

    // The match screen, entered by the level button.
    auto* story = game.Find<CheerMainUI>();
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(game.Tap(story->LevelButton->GetSceneObject().GetPath()));
    ASSERT_TRUE(game.RunUntil(
        []
        {
            const auto* fsm = SceneFSMManager::Instance();
            const auto* manager = orbis::SceneManager::Instance().FindFirstComponent<TileManager>();
            return fsm->GetCurrentFSMName() == "FSM_TileMatch" && !fsm->IsChangingFSM() && manager != nullptr &&
                   manager->IsHolderCheckActive();
        },
        20.0));
    // Taken just before the return, so the check holds whether an ad shows this time or there is
    // none: either outcome adds exactly one.
    const int requests = AppOpenRequests();
    GoToBackgroundAndBack(game);
    EXPECT_EQ(EventCount("returngame"), 3);
    EXPECT_EQ(AppOpenRequests(), requests + 1);
    // Going to the background alone sends nothing.
    orbis::Application::NotifyPause(true);
    game.Tick();
    EXPECT_EQ(EventCount("returngame"), 3);
    // Ends the pause so that the test does not finish with the application still in the
    // background.
    orbis::Application::NotifyPause(false);
}

TEST(StartUp, TheRunLeavesItsLogFileAndItsUnsentEvents)
{
    // A folder of this test case's own, kept past the run to read what the run left.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "vorta-startup-run-files";
    // Clears what an earlier run may have left when it stopped at a failed assertion, because the
    // removal at the end is skipped then and stale files could satisfy the checks.
    std::filesystem::remove_all(data);
    {
        // The inner block ends the harness before the cache file is read, since that file is
        // written at quit.
        orbis::testing::HarnessOptions options = e2e::GameOptions();
        options.DataDir = data.string();
        orbis::testing::Harness game(options);
        ASSERT_TRUE(game.RunUntil(InStoryScreen, 5.0));
        orbis::Log::Info("a line of this run");
        // Produces the returngame event that is looked for in the cache file below.
        GoToBackgroundAndBack(game);
        const std::optional<std::string> log = game.ReadDataFile("OrbisLogs/vortaMatch.log");
        ASSERT_TRUE(log.has_value());
        // The leading colon and space are part of the search, so the message must follow a prefix
        // on its line.
        EXPECT_NE(log->find(": a line of this run"), std::string::npos);
        EXPECT_NE(log->find(": [FSM] Load scene (DressScene) complete."), std::string::npos);
    }
    // Without a log server every event of the run waits in the cache file, written at quit.
    std::ifstream cacheFile(data / "cacheLog");
    // The extra parentheses keep this from being parsed as a function declaration. A missing file
    // yields an empty string, so the expectation fails cleanly.
    const std::string cache((std::istreambuf_iterator<char>(cacheFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(cache.find("\"eventType\":\"returngame\""), std::string::npos);
    std::filesystem::remove_all(data);
}

TEST(StartUp, TheLoadingScreenSpeaksThePlayersLanguage)
{
    auto options = e2e::GameOptions();
    options.Boot = [](orbis::Engine& engine) {
        // A player who chose Chinese on an earlier start.
        orbis::StoredSettings::SetString("language", "Chinese");
        return e2e::GameOptions().Boot(engine);
    };
    orbis::testing::Harness game(options);
    ASSERT_TRUE(game.Booted());
    // A single frame only: the loading screen must still be up when its texts are read.
    game.Tick();
    auto* mask = UIManager::Instance()->SplashMask.Get();
    ASSERT_NE(mask, nullptr);
    ASSERT_TRUE(mask->LaodingRoot->IsActiveInHierarchy());
    const std::string root = "UIManager/SplashMaskUI/LaodingRoot/";
    // Literal texts, because the loop below only compares screen and table with each other and
    // would also pass if both held the wrong language.
    EXPECT_EQ(game.Find<orbis::Text>(root + "LoadingText")->GetText(), "加载中…");
    EXPECT_EQ(game.Find<orbis::Text>(root + "Tagline")->GetText(), "消除图块 · 海港故事 · 换装打扮");
    // Every text of the loading and transition screens comes from the text table.
    const LocalizationManager* texts = LocalizationManager::Instance();
    // The true argument includes inactive objects; the transition picture's texts are hidden
    // during a first change and would otherwise be skipped.
    for (orbis::Text* text : mask->GetSceneObject().GetComponentsInChildren<orbis::Text>(true))
    {
        // The key component has to sit on the same object as the text, since neither parents nor
        // children are searched.
        const auto* key = text->GetSceneObject().GetComponent<LocalizationText>();
        ASSERT_NE(key, nullptr) << text->GetSceneObject().GetPath() << " has no text key";
        EXPECT_EQ(text->GetText(), texts->GetText(key->LocalizationKey)) << key->LocalizationKey;
    }
}

TEST(StartUp, LeavingTheStoryStateWritesTheSave)
{
    orbis::testing::Harness game(e2e::GameOptions());
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 5.0));
    // A change only the state change writes: no economy operation is behind it.
    PlayerDataManager::Instance()->GetLevelSave().FailedCount = 7;
    const std::optional<std::string> before = game.ReadDataFile("ps");
    ASSERT_TRUE(before.has_value());
    // Shows that the new value lives only in memory so far. Without this, a save written earlier
    // could pass for the one under test.
    ASSERT_EQ(orbis::JsonTree::parse(*before)["LevelSave"]["FailedCount"], 0);
    // Re-entry is asked for, so the story state is really left; with false only the mask would
    // run.
    SceneFSMManager::Instance()->ChangeFSM("FSM_Dress", true);
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 5.0));
    const std::optional<std::string> after = game.ReadDataFile("ps");
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(orbis::JsonTree::parse(*after)["LevelSave"]["FailedCount"], 7);
}
