// The chapter reward sequence when one of its panels cannot be made: the error is logged and the story's close
// action is not run (the reward itself has been paid before the sequence starts).
#include <map>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "game/story/DramaTaskPanel.h"
#include "tests/game/ui/UITestSupport.h"

namespace vorta::uitest
{
namespace
{

constexpr int SEQUENCE_FRAMES = 240;

TEST_F(UITest, AChapterRewardWithoutTheQuestListLogsItAndStops)
{
    // The test's quest list template carries no quest list component.
    bool closed = false;
    m_UI->PerformChapterCompleteReward({{CurrencyType::Coin, 100}}, [&closed] { closed = true; });
    Tick(SEQUENCE_FRAMES);
    EXPECT_TRUE(Log().Contains("Can not find DramaTaskPanel"));
    EXPECT_FALSE(Log().Contains("Can not find chapterRewardPanel"));
    EXPECT_FALSE(closed);
}

TEST_F(UITest, AChapterRewardWithoutTheRewardPanelShowsTheListThenLogsItAndStops)
{
    // A real quest list this time; the reward panel has no template in the bundle.
    orbis::ComponentRegistry::Instance().Register<DramaTaskPanel>("DramaTaskPanel");
    bool closed = false;
    m_UI->PerformChapterCompleteReward({{CurrencyType::Coin, 100}}, [&closed] { closed = true; });
    Tick(SEQUENCE_FRAMES);
    EXPECT_FALSE(Log().Contains("Can not find DramaTaskPanel"));
    EXPECT_TRUE(Log().Contains("Can not find chapterRewardPanel"));
    EXPECT_FALSE(closed);
    EXPECT_TRUE(m_UI->GetActivedUIStack().empty()) << "the list showed its part and hid again";
}

} // namespace
} // namespace vorta::uitest
