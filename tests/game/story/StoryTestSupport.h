// The game booted on small story tables given inline, and what a story test reads and taps.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "game/app/SceneFSMManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/story/DramaDataManager.h"
#include "game/story/TalkPanelBase.h"
#include "game/ui/SplashMaskUI.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/GameHarness.h"

namespace vorta::storytest
{

constexpr const char* ROLE_CHAT = "UIRoot/Canvas/RoleChatPanel";
constexpr const char* ROLE_SAY = "UIRoot/Canvas/RoleSayPanel";
constexpr const char* PHONE = "UIRoot/Canvas/PhoneChatPanel";

// The four story tables of a test, as JSON arrays.
struct StoryTables
{
    std::string Chapters = "[]";
    std::string Quests = "[]";
    std::string Actions = "[]";
    std::string Talks = "[]";
};

// One chapter row with the given start and end actions and reward.
inline std::string Chapter(int id, const std::string& onStart, const std::string& onEnd, const std::string& reward = "{}")
{
    return "{\"ChapterID\": " + std::to_string(id) +
           ", \"InitSceneBackground\": \"Room_Chapter1\", \"InitBody\": \"Doll_Chapter1\", \"ClothingWatchView\": "
           "\"Clothing_1\", \"MakeupWatchView\": \"Makeup_1\", \"ActionOnStart\": \"" +
           onStart + "\", \"ActionOnEnd\": \"" + onEnd + "\", \"CompleteReward\": " + reward + "}";
}

class StoryTest : public ::testing::Test
{
public:
    // The story scene is loaded and its start-up has run.
    static bool Loaded()
    {
        auto* fsm = SceneFSMManager::Instance();
        return fsm != nullptr && fsm->GetTransitionStage() && !fsm->IsChangingFSM() &&
               fsm->GetCurrentFSMName() == "FSM_Dress";
    }
    // The transition mask covers the screen (and takes the taps).
    static bool MaskShown()
    {
        auto* mask = UIManager::Instance()->SplashMask.Get();
        return mask != nullptr && mask->GetSceneObject().IsActiveInHierarchy();
    }

protected:
    void TearDown() override
    {
        m_Game.reset();
        orbis::Resources::ClearOverrides();
        UIManager::IsUIClickable = false;
    }

    // Boots the game on the tables (the data folder kept when keepData, to start again on the same save);
    // with render, frames are drawn (tests that read pixels).
    void Boot(const StoryTables& tables, const std::string& dataDir = {}, bool render = false)
    {
        orbis::Resources::SetOverride("Config/ChapterConfig", tables.Chapters);
        orbis::Resources::SetOverride("Config/QuestConfig", tables.Quests);
        orbis::Resources::SetOverride("Config/DramaActionConfig", tables.Actions);
        orbis::Resources::SetOverride("Config/TalkConfig", tables.Talks);
        orbis::testing::HarnessOptions options = e2e::GameOptions();
        options.Render = render;
        if (!dataDir.empty())
        {
            options.DataDir = dataDir;
            options.KeepDataDir = true;
        }
        m_Game.reset();
        m_Game = std::make_unique<orbis::testing::Harness>(options);
        ASSERT_TRUE(m_Game->Booted());
        ASSERT_TRUE(m_Game->RunUntil([] { return Loaded(); }, 10.0)) << "the story scene did not load";
        // Today's daily reward has already offered itself, so it does not open over the story after a quest.
        Player().SetDailyWindowJumped(false);
    }

    orbis::testing::Harness& Game() { return *m_Game; }
    DramaDataManager& Story() { return *DramaDataManager::Instance(); }
    PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }
    ChapterData& Current() { return *Story().CurrentChapter; }

    // The talk panel at the path when it is on screen, waiting for a tap.
    TalkPanelBase* ShownPanel(const char* path)
    {
        auto* panel = Game().Find<TalkPanelBase>(path);
        return panel != nullptr && panel->GetSceneObject().IsActiveInHierarchy() ? panel : nullptr;
    }
    // Waits until the panel shows a line and takes taps.
    bool WaitForLine(const char* path, double seconds = 8.0)
    {
        return Game().RunUntil([&] { return ShownPanel(path) != nullptr && UIManager::IsUIClickable && !MaskShown(); },
                               seconds);
    }
    // The ID of the line on the panel, or "" when it is not on screen.
    std::string LineOn(const char* path)
    {
        TalkPanelBase* panel = ShownPanel(path);
        return panel != nullptr && panel->GetCurrentTalk() != nullptr ? panel->GetCurrentTalk()->TalkID : std::string();
    }
    // Taps the panel's full-screen tap area.
    void TapToGoOn(const char* path) { EXPECT_TRUE(Game().Tap(std::string(path) + "/ClickReactive")); }
    // Waits until no drama runs: the main screen is up and takes taps.
    bool WaitForMainScreen(double seconds = 8.0)
    {
        return Game().RunUntil(
            [&] {
                return UIManager::IsUIClickable && ShownPanel(ROLE_CHAT) == nullptr && ShownPanel(ROLE_SAY) == nullptr &&
                       ShownPanel(PHONE) == nullptr && !Story().CurrentChapter->ExecutingQuest.Config;
            },
            seconds);
    }
    // Starts a quest of the current chapter as the quest list does.
    bool Start(const std::string& questID)
    {
        auto quest = Story().GetQuestConfig(questID);
        EXPECT_NE(quest, nullptr) << questID;
        return quest != nullptr && Story().StartQuest(*quest);
    }
    std::string SaveText() { return Game().ReadDataFile("ps").value_or(""); }

    std::unique_ptr<orbis::testing::Harness> m_Game;
};

} // namespace vorta::storytest
