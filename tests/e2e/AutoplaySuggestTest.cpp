// The driver in suggestion mode (--autoplay-suggest), followed by a "player" that taps where it says: every
// event is logged once, however long the screen stays as it is.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "game/app/SceneFSMManager.h"
#include "game/match/MatchAutoplay.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/GameHarness.h"

using namespace vorta;

namespace
{
struct Suggestion
{
    std::string Text;
    double Time = 0.0;
};
} // namespace

TEST(AutoplaySuggest, AWinAndEachSuggestionAreLoggedOnce)
{
    orbis::testing::Harness game(e2e::GameOptions());
    ASSERT_TRUE(game.RunUntil(
        []
        {
            const SceneFSMManager* fsm = SceneFSMManager::Instance();
            return fsm != nullptr && !fsm->IsChangingFSM() && fsm->GetTransitionStage() &&
                   fsm->GetCurrentFSMName() == "FSM_Dress" && UIManager::IsUIClickable;
        },
        10.0));
    MatchAutoplay::Start(0, true);
    const std::regex tapLine(R"(Autoplay: tap #\d+ at \((\d+), (\d+)\))");
    std::vector<Suggestion> suggestions;
    std::size_t seen = 0;
    bool follow = true;
    // Reads new suggestions and, while following, taps each one as a player clicking the window would.
    auto readLog = [&]
    {
        const auto& messages = game.Log().Messages();
        for (; seen < messages.size(); ++seen)
        {
            // From the win on, the player leaves the win panel open.
            if (messages[seen].Text.find("Autoplay: level won") != std::string::npos)
            {
                follow = false;
            }
            std::smatch m;
            if (!std::regex_search(messages[seen].Text, m, tapLine))
            {
                continue;
            }
            const std::string at = m[1].str() + "," + m[2].str();
            suggestions.push_back({at, orbis::Time::GameTime()});
            if (follow)
            {
                const float x = std::stof(m[1].str());
                const float y = static_cast<float>(orbis::Screen::Height()) - std::stof(m[2].str());
                orbis::Input::InjectTap({x, y});
            }
        }
    };
    ASSERT_TRUE(game.RunUntil(
        [&]
        {
            readLog();
            return game.Log().Contains("Autoplay: level won (1)");
        },
        300.0));
    // The win panel stays open: the driver waits for its tap without saying it again and again.
    readLog();
    const std::size_t atWin = suggestions.size();
    game.RunFor(3.0);
    readLog();
    EXPECT_EQ(game.Log().Count("Autoplay: level won"), 1);
    EXPECT_LE(suggestions.size() - atWin, 1u) << "the win panel's tap is suggested once";
    // No suggestion repeats the one before it within the repeat interval.
    for (std::size_t i = 1; i < suggestions.size(); ++i)
    {
        if (suggestions[i].Text == suggestions[i - 1].Text)
        {
            EXPECT_GE(suggestions[i].Time - suggestions[i - 1].Time, MatchAutoplay::SUGGEST_REPEAT_INTERVAL - 0.01)
                << "tap " << i << " at " << suggestions[i].Text;
        }
    }
}
