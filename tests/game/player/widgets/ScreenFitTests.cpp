// Fitting the canvas and the safe area to the device's screen.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/app/SingletonRegistry.h"
#include "game/ui/AdaptationCanvas.h"
#include "game/ui/SafeArea.h"
#include "tests/engine/EngineFixture.h"

using namespace vorta;

namespace
{

// Builds small canvases in a bare test engine, gives the static Screen a size or a safe area,
// ticks, and reads back what AdaptationCanvas and SafeArea wrote. Screen and the singletons
// outlive a single test, so the fixture resets the singletons before the engine exists and resets
// both after it is gone. A test has to set the screen before the tick whose fitting it checks.
// CanvasMatch runs the same fixture over a table of screen shapes.
class ScreenFitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SingletonRegistry::ResetAllForTests();
        m_Engine = std::make_unique<orbis::testing_support::TestEngine>();
    }
    void TearDown() override
    {
        // The engine goes first, while the screen and the singletons its objects may use are still
        // there. The resets then keep this test's screen from reaching the next one.
        m_Engine.reset();
        orbis::Screen::Reset();
        SingletonRegistry::ResetAllForTests();
    }

    // A root canvas whose scaler was authored with other settings, fitted by an AdaptationCanvas.
    orbis::CanvasScaler& MakeCanvas(ResizeType resize)
    {
        auto& object = orbis::SceneObject::Create("Canvas");
        object.AddComponent<orbis::RectTransform>();
        object.AddComponent<orbis::Canvas>();
        auto& scaler = object.AddComponent<orbis::CanvasScaler>();
        scaler.UiScaleMode = orbis::CanvasScaler::ScaleMode::ConstantPixelSize;
        scaler.ReferenceResolution = {800.0f, 600.0f};
        // Neither 0 nor 1, so whichever value a test expects must have been written by the fit.
        // The scale mode and the reference size differ from the expected ones for the same reason.
        scaler.MatchWidthOrHeight = 0.5f;
        auto& fit = object.AddComponent<AdaptationCanvas>();
        fit.resizeType = resize;
        return scaler;
    }

    // Held by pointer so that SetUp can build it after the singleton reset and TearDown can
    // destroy it before the screen reset.
    std::unique_ptr<orbis::testing_support::TestEngine> m_Engine;
};

struct MatchCase
{
    int Width;
    int Height;
    // 0 scales by the width alone, 1 by the height alone.
    float Match;
};

// GoogleTest finds this through the argument's namespace and uses it in failure messages. Without
// it the case would be printed as raw bytes.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.Width << " x " << c.Height; }

class CanvasMatch : public ScreenFitTest, public ::testing::WithParamInterface<MatchCase>
{
};

} // namespace

TEST_P(CanvasMatch, MatchesTheWidthOnTallScreensAndTheHeightOnWiderOnes)
{
    const MatchCase& c = GetParam();
    // The size must be in place before the tick, since that is when the canvas is fitted.
    orbis::Screen::SetSize(c.Width, c.Height);
    orbis::CanvasScaler& scaler = MakeCanvas(ResizeType::OnStart);
    m_Engine->Tick();
    EXPECT_EQ(scaler.UiScaleMode, orbis::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler.ReferenceResolution, (orbis::Vec2{1440.0f, 2560.0f}));
    EXPECT_EQ(scaler.ScreenMatchMode, orbis::CanvasScaler::MatchMode::MatchWidthOrHeight);
    EXPECT_EQ(scaler.MatchWidthOrHeight, c.Match) << c.Width << " x " << c.Height;
}

// The reference shape is 1440 / 2560 = 0.5625 wide for its height. 1080 x 2400 gives 0.45 and
// matches the width, while 1536 x 2048 gives 0.75 and matches the height. 2048 x 1536 is wider
// still at 1.33, yet it is expected to stay at 0.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasMatch,
                         ::testing::Values(MatchCase{1080, 1920, 0.0f},  // 9:16, the reference shape
                                           MatchCase{1536, 2048, 1.0f},  // a 3:4 tablet
                                           MatchCase{1080, 2400, 0.0f},  // a tall phone
                                           MatchCase{720, 1280, 0.0f},
                                           MatchCase{2048, 1536, 0.0f}), // landscape keeps the setting
                         [](const ::testing::TestParamInfo<MatchCase>& info) {
                             // Test names may hold just letters, digits and underscores, so the
                             // sizes are joined with an "x", as in 1080x1920.
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });

// The factor is 2048 / 2560 = 0.8. The reference height then fills the 2048 pixels exactly, and
// its 1440 units of width take 1152 of the 1536.
TEST_F(ScreenFitTest, OnATabletTheWholeReferenceHeightFitsTheScreen)
{
    orbis::Screen::SetSize(1536, 2048);
    orbis::CanvasScaler& scaler = MakeCanvas(ResizeType::OnStart);
    m_Engine->Tick();
    // Matching the width would scale by 1536 / 1440 and push 2560 units to 2731 pixels.
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({1536.0f, 2048.0f}), 2048.0f / 2560.0f);
}

TEST_F(ScreenFitTest, RefitsWhenTheScreenChangesSize)
{
    orbis::Screen::SetSize(1080, 1920);
    orbis::CanvasScaler& scaler = MakeCanvas(ResizeType::OnScreenChange);
    m_Engine->Tick();
    EXPECT_EQ(scaler.MatchWidthOrHeight, 0.0f);
    orbis::Screen::SetSize(1536, 2048);
    m_Engine->Tick();
    EXPECT_EQ(scaler.MatchWidthOrHeight, 1.0f);
    // Going back shows that the fit follows every change and is not done just for the first one.
    orbis::Screen::SetSize(1080, 1920);
    m_Engine->Tick();
    EXPECT_EQ(scaler.MatchWidthOrHeight, 0.0f);
}

TEST_F(ScreenFitTest, TheSafeAreaSetsTheAnchorsAndIsLoggedOncePerChange)
{
    // Must exist before the first tick, because that is when the line counted below is logged.
    orbis::LogCapture log;
    orbis::Screen::SetSize(1080, 2340);
    // The area starts 102 above the bottom and ends at 102 + 2148 = 2250, which leaves 90 free at
    // the top. Divided by 2340 these two edges become the anchors.
    orbis::Screen::SetSafeArea({0.0f, 102.0f, 1080.0f, 2148.0f});
    auto& canvas = orbis::SceneObject::Create("Canvas");
    canvas.AddComponent<orbis::RectTransform>();
    canvas.AddComponent<orbis::Canvas>();
    auto& panelObject = orbis::SceneObject::Create("Panel", &canvas.GetTransform());
    auto& rect = panelObject.AddComponent<orbis::RectTransform>();
    // Starts stretched over the whole canvas, so the later anchors can come from the safe area
    // alone.
    rect.SetPlacement({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& safe = panelObject.AddComponent<SafeArea>();
    m_Engine->Tick();
    // The test never sets Panel; the component has taken the rect of its own object.
    EXPECT_EQ(safe.Panel.Get(), &rect);
    EXPECT_FLOAT_EQ(rect.GetAnchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(rect.GetAnchorMin().y, 102.0f / 2340.0f);
    EXPECT_FLOAT_EQ(rect.GetAnchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(rect.GetAnchorMax().y, 2250.0f / 2340.0f);
    const char* line = "New safe area applied to Panel: x=0, y=102, w=1080, h=2148 on full extents w=1080, h=2340";
    EXPECT_EQ(log.Count(line), 1);
    m_Engine->Tick(3);
    EXPECT_EQ(log.Count(line), 1) << "an unchanged safe area is not applied again";

    // A notch on the left once the phone is turned.
    orbis::Screen::SetSafeArea({90.0f, 0.0f, 990.0f, 2340.0f});
    m_Engine->Tick();
    // 90 of 1080 are cut off on the left, and 90 + 990 = 1080 reaches the right edge. The screen
    // size has not changed, so the new safe area alone must trigger this.
    EXPECT_FLOAT_EQ(rect.GetAnchorMin().x, 90.0f / 1080.0f);
    EXPECT_FLOAT_EQ(rect.GetAnchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(rect.GetAnchorMax().y, 1.0f);
    EXPECT_TRUE(log.Contains("New safe area applied to Panel: x=90, y=0, w=990, h=2340 on full extents w=1080, h=2340"));
}
