// The driver in suggestion mode (--autoplay-suggest), followed by a "player" that taps where it says: every
// event is logged once, however long the screen stays as it is.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/RenderModule.h"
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

// The window the game runs in; 0 x 0: none (the default portrait screen).
struct SuggestWindow
{
    const char* Name;
    int Width;
    int Height;
};

void PrintTo(const SuggestWindow& w, std::ostream* os) { *os << w.Width << " x " << w.Height; }

class AutoplaySuggest : public ::testing::TestWithParam<SuggestWindow>
{
};

TEST_P(AutoplaySuggest, AWinAndEachSuggestionAreLoggedOnce)
{
    const SuggestWindow window = GetParam();
    auto options = e2e::GameOptions();
    if (window.Width > 0)
    {
        options.Boot = [window](orbis::Engine& engine)
        {
            orbis::RenderSettings render;
            render.Window.Width = window.Width;
            render.Window.Height = window.Height;
            render.Window.Headless = true;
            if (auto module = orbis::RenderModule::Create(render))
            {
                engine.AddModule(std::move(module));
            }
            return e2e::GameOptions().Boot(engine);
        };
    }
    orbis::testing::Harness game(options);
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
                // Window pixels from the top left, as a click on the window would give them.
                const float k = orbis::Screen::PixelsPerPoint();
                orbis::Input::InjectTap(orbis::Input::WindowToScreen(std::stof(m[1].str()) / k, std::stof(m[2].str()) / k));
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

// A landscape window: the suggestions are window pixels, beside which the view sits centred.
INSTANTIATE_TEST_SUITE_P(Windows, AutoplaySuggest,
                         ::testing::Values(SuggestWindow{"NoWindow", 0, 0}, SuggestWindow{"Landscape", 1280, 720}),
                         [](const ::testing::TestParamInfo<SuggestWindow>& info) { return std::string(info.param.Name); });
