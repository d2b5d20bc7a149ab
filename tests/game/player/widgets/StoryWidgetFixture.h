// The whole game booted to the story screen, with the screen's economy bar and the lives panel at hand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/SceneFSMManager.h"
#include "game/config/LocalizationManager.h"
#include "game/player/CurrencyCount.h"
#include "game/player/LifePanel.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/Analysis.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/GameHarness.h"

namespace vorta::widgettest
{

// Boots the game for a returning player, waits until the story screen has settled, and gives the
// widget tests short ways to set balances, open the lives panel and read what was shown or
// recorded. The helpers go through the game's own singletons and look widgets up by scene path, so
// they work just while that screen is loaded. The usual order in a test is SetCurrency,
// OpenLifePanel, EventCount, the action, and then EconomyEventsSince with the count taken.
inline constexpr const char* MAIN = "UIRoot/Canvas/CheerMainUI";
inline constexpr const char* BAR = "UIRoot/Canvas/CheerMainUI/TopSide/CurrencyCount";
inline constexpr const char* PANEL = "UIRoot/Canvas/LifePanel";

class StoryWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Game = std::make_unique<orbis::testing::Harness>(e2e::ReturningPlayerOptions());
        ASSERT_TRUE(m_Game->Booted());
        // The scene's name alone is not enough, because a change may still be running under it.
        // The bar is looked up after this wait, when the screen has been built.
        ASSERT_TRUE(m_Game->RunUntil(
            [] {
                auto* fsm = SceneFSMManager::Instance();
                return fsm != nullptr && fsm->GetTransitionStage() && !fsm->IsChangingFSM() &&
                       fsm->GetCurrentFSMName() == "FSM_Dress";
            },
            10.0));
        m_Bar = Game().Find<CurrencyCount>(BAR);
        ASSERT_NE(m_Bar, nullptr);
    }

    void TearDown() override
    {
        // The game is destroyed first. The click gate is static and outlives it, so it is put back
        // by hand for the next test.
        m_Game.reset();
        UIManager::IsUIClickable = false;
    }

    orbis::testing::Harness& Game() { return *m_Game; }
    PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }
    CurrencyCount& Bar() { return *m_Bar; }
    // Looked up on each call and used without a check, so call it just while the story screen is
    // loaded.
    CheerMainUI& Main() { return *Game().Find<CheerMainUI>(MAIN); }

    void SetCurrency(CurrencyType type, int amount)
    {
        // UpdateCurrency takes a change, not a total. Going from 5 lives to 2 passes -3.
        Player().UpdateCurrency(type, amount - Player().GetCurrency(type), "test");
    }
    std::string Localized(const char* key) { return LocalizationManager::Instance()->GetText(key); }

    // Opens the lives panel as the life counter does and waits until it has grown in.
    LifePanel* OpenLifePanel()
    {
        UIManager::Instance()->SetAndShowLifePanel(true);
        LifePanel* panel = nullptr;
        // The panel is looked up again on each step, since it may not exist at first. Being active
        // is not enough: its scale must have reached exactly 1 and the click gate must be open
        // again.
        const bool shown = Game().RunUntil(
            [&] {
                panel = Game().Find<LifePanel>(PANEL);
                return panel != nullptr && panel->GetSceneObject().IsActiveInHierarchy() && UIManager::IsUIClickable &&
                       panel->ScaleRoot && panel->ScaleRoot->GetLocalScale().x == 1.0f;
            },
            5.0);
        EXPECT_TRUE(shown) << "the lives panel did not open";
        // After a timeout the pointer may hold a panel that is still growing, so null is returned
        // instead. Callers assert on it before going on.
        return shown ? panel : nullptr;
    }
    bool PanelShown()
    {
        auto* panel = Game().Find<LifePanel>(PANEL);
        return panel != nullptr && panel->GetSceneObject().IsActiveInHierarchy();
    }
    // The text of the note bubble while it shows, else empty.
    std::string NoteShown()
    {
        UIManager* ui = UIManager::Instance();
        if (ui->PopMessageBubble && ui->PopMessageBubble->GetSceneObject().IsActiveInHierarchy() && ui->PopMessageText)
        {
            return ui->PopMessageText->GetText();
        }
        return {};
    }
    // Economy events sent since the given count of recorded events: "lifeGet <reason> <change>" and
    // "consumableCost <currency or item ID> <reason> <change>".
    std::vector<std::string> EconomyEventsSince(std::size_t from)
    {
        std::vector<std::string> out;
        const auto& events = Analysis::Instance()->GetRecordedEvents();
        // A count equal to the current size gives an empty list, which is how tests show that
        // nothing was sent.
        for (std::size_t i = from; i < events.size(); ++i)
        {
            const AnalysisEvent& event = events[i];
            const auto& p = event.Params;
            // rfind at position 0 is a prefix test. The size check keeps the indices in range and
            // skips events of another shape.
            if (event.EventType.rfind("life", 0) == 0 && p.size() == 5)
            {
                out.push_back(event.EventType + " " + p[2] + " " + p[4]);
            }
            else if (event.EventType.rfind("consumable", 0) == 0 && p.size() == 7)
            {
                // These events carry the currency or item ID at 3, which moves the reason to 4 and
                // the change to 6.
                out.push_back(event.EventType + " " + p[3] + " " + p[4] + " " + p[6]);
            }
        }
        return out;
    }
    std::size_t EventCount() { return Analysis::Instance()->GetRecordedEvents().size(); }

    std::unique_ptr<orbis::testing::Harness> m_Game;
    // Found once in SetUp and owned by the scene, so it must not be used after a test leaves the
    // story screen.
    CurrencyCount* m_Bar = nullptr;
};

} // namespace vorta::widgettest
