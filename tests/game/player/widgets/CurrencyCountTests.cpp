// The story screen's economy bar: counting animations, the life countdown, and the bar's slide.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ImageNumber.h"
#include "tests/game/player/widgets/StoryWidgetFixture.h"

using namespace vorta;
using vorta::widgettest::StoryWidgetTest;

namespace
{

// A counting animation and the values the gem text shows while it plays.
struct JumpCase
{
    int Start;
    int End;
    // The text's changes in order. The start value is left out because only changes are recorded:
    // 5 to 8 shows 6, 7, 8.
    std::vector<int> Shown;
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.Start << " to " << c.End; }

// Both ends count: Range(150, 1100, 50) gives 20 values. When the steps miss the end, the list
// stops short of it; a step of zero would loop forever.
std::vector<int> Range(int from, int to, int step)
{
    std::vector<int> out;
    for (int v = from; v <= to; v += step)
    {
        out.push_back(v);
    }
    return out;
}

class NumberJump : public StoryWidgetTest, public ::testing::WithParamInterface<JumpCase>
{
};

} // namespace

TEST_P(NumberJump, ShowsEachStepOnceAndLandsOnTheEnd)
{
    const JumpCase& c = GetParam();
    // Sets the start before the text is read, so the start value does not count as a change.
    Bar().SetCurrecyChange(CurrencyType::Gem, c.Start);
    orbis::Text* gems = Bar().GemText.Get();
    ASSERT_NE(gems, nullptr);
    // Frames shorter than a step, so every value the animation shows is seen.
    Game().Clock().SetFrameStep(0.004);
    bool done = false;
    Bar().JumpNumber_Seq(CurrencyType::Gem, c.Start, c.End).OnComplete([&] { done = true; });
    std::vector<int> shown;
    std::string last = gems->GetText();
    // At 0.004 s a frame, 500 frames allow two seconds; an animation that never completes then
    // fails the check on done instead of hanging the test.
    for (int frame = 0; frame < 500 && !done; ++frame)
    {
        Game().Tick();
        // Frames between two steps leave the text alone and add nothing. The amounts have to be
        // ones written out in full, since std::stoi would read a short form such as 2M as 2.
        if (gems->GetText() != last)
        {
            last = gems->GetText();
            shown.push_back(std::stoi(last));
        }
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(shown, c.Shown);
    EXPECT_EQ(Bar().GetCurrencyAmount(CurrencyType::Gem), c.End);
}

INSTANTIATE_TEST_SUITE_P(Jumps, NumberJump,
                         ::testing::Values(
                             // 20 steps of 50.
                             JumpCase{100, 1100, Range(150, 1100, 50)},
                             // A small jump counts by one.
                             JumpCase{5, 8, {6, 7, 8}},
                             // A step that does not divide the distance: 20 steps of 3, then the end.
                             JumpCase{0, 65, [] {
                                          auto v = Range(3, 60, 3);
                                          // Range run up to 65 would end on 63, so the end is
                                          // added by hand: the last change is 5, from 60, not 3.
                                          v.push_back(65);
                                          return v;
                                      }()},
                             // Counting down jumps straight to the end.
                             JumpCase{500, 400, {400}}),
                         [](const ::testing::TestParamInfo<JumpCase>& info) {
                             // Test names may hold only letters, digits and underscores, so a
                             // negative number would not do here.
                             return "From" + std::to_string(info.param.Start) + "To" + std::to_string(info.param.End);
                         });

TEST_F(StoryWidgetTest, TheLifeCountdownCountsTheSecondsUpByOne)
{
    SetCurrency(CurrencyType::Life, 3);
    orbis::Text* lifeText = Bar().LifeText.Get();
    ASSERT_NE(lifeText, nullptr);
    struct Case
    {
        float Remain;
        const char* Shown;
    };
    // Shows the whole seconds left plus one, not a ceiling: 899.4 gives 900, or 15:00, and an
    // exact 3599 gives 3600, which brings in the hour field, where a ceiling would give 59:59.
    // Time that has already run out stays at one second.
    for (const Case& c : {Case{899.4f, "15:00"}, Case{59.9f, "01:00"}, Case{0.2f, "00:01"}, Case{-3.7f, "00:01"},
                          Case{3599.0f, "01:00:00"}})
    {
        UIManager::Instance()->NotifyOnAddLifeCDChange(c.Remain);
        EXPECT_EQ(lifeText->GetText(), c.Shown) << c.Remain << " s left";
    }
    // Full lives show the word instead of a time.
    SetCurrency(CurrencyType::Life, 5);
    UIManager::Instance()->NotifyOnAddLifeCDChange(0.0f);
    EXPECT_EQ(lifeText->GetText(), Localized("Full"));
}

TEST_F(StoryWidgetTest, TheCountdownRunsDownWhileLivesRefill)
{
    SetCurrency(CurrencyType::Life, 4);
    orbis::Text* lifeText = Bar().LifeText.Get();
    // Of the 900 seconds a life takes, about 898.5 are left: 898 whole seconds plus one is 899, or
    // 14:59.
    Game().RunFor(1.5);
    EXPECT_EQ(lifeText->GetText(), "14:59");
    // The clock runs on real time; the harness moves both.
    Game().Clock().SetFrameStep(1.0);
    Game().RunFor(900.0);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Life), 5);
    EXPECT_EQ(lifeText->GetText(), Localized("Full"));
    auto* lifeCount = Bar().LifeCount.Get();
    ASSERT_NE(lifeCount, nullptr);
    EXPECT_EQ(lifeCount->GetNumber(), 5);
}

TEST_F(StoryWidgetTest, TheBarReadsThePlayerDataAndFindsItsIcons)
{
    SetCurrency(CurrencyType::Coin, 1250);
    SetCurrency(CurrencyType::Gem, 3000000);
    Bar().SetFromPlayerData();
    EXPECT_EQ(Bar().GetCurrencyAmount(CurrencyType::Coin), 1250);
    EXPECT_EQ(Bar().GetCurrencyAmount(CurrencyType::Gem), 3000000);
    EXPECT_EQ(Bar().GetCurrencyAmount(CurrencyType::NotDefine), 0);
    EXPECT_EQ(Bar().CoinText->GetText(), "1250");
    // A change told by the economy shows the short form of big amounts.
    SetCurrency(CurrencyType::Gem, 2500000);
    // 2.5 million is cut to 2M, not rounded up to 3M.
    EXPECT_EQ(Bar().GemText->GetText(), "2M");

    // Flyers start and land on the icons.
    EXPECT_EQ(Bar().GetCurrencyMetorPos(CurrencyType::Gem), Bar().GemIconRect->GetPosition());
    EXPECT_EQ(Bar().GetCurrencyMetorPos(CurrencyType::Coin), Bar().CoinIconRect->GetPosition());
    EXPECT_EQ(Bar().GetCurrencyMetorPos(CurrencyType::Life), Bar().LifeIconRect->GetPosition());
    // Without this, the checks above would also pass with the gem and coin icons on one spot.
    EXPECT_NE(Bar().GetCurrencyMetorPos(CurrencyType::Gem), Bar().GetCurrencyMetorPos(CurrencyType::Coin));
    ASSERT_TRUE(Bar().LevelButton);
    EXPECT_EQ(Bar().GetInventoryItemMetorPos(), Bar().LevelButton->GetTransform().GetPosition());
}

TEST_F(StoryWidgetTest, TheBarSlidesUpByItsRestDistanceAndBack)
{
    auto* rect = Bar().GetComponent<orbis::RectTransform>();
    const orbis::Vec2 rest = rect->GetAnchoredPosition();
    // The hidden place is the rest height with its sign turned, -40 becoming 40 for example. With
    // a rest of zero both places would be the same and the checks below would prove nothing.
    ASSERT_LT(rest.y, 0.0f);
    Bar().SetToShowOrHidePos(false);
    EXPECT_EQ(rect->GetAnchoredPosition(), (orbis::Vec2{rest.x, -rest.y}));
    Bar().SetToShowOrHidePos(true);
    EXPECT_EQ(rect->GetAnchoredPosition(), rest);

    bool done = false;
    Bar().SetToShowOrHide_Seq(false).OnComplete([&] { done = true; });
    // Partway: the bar has left its rest but the sequence has not completed, so this slide takes
    // time where SetToShowOrHidePos moves at once.
    Game().RunFor(0.1);
    EXPECT_FALSE(done);
    EXPECT_GT(rect->GetAnchoredPosition().y, rest.y);
    ASSERT_TRUE(Game().RunUntil([&] { return done; }, 1.0));
    EXPECT_EQ(rect->GetAnchoredPosition(), (orbis::Vec2{rest.x, -rest.y}));
}
