#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace orbis;
using namespace orbis::testing_support;

namespace
{

struct ScalerCase
{
    std::string Name;
    int ScreenWidth;
    int ScreenHeight;
    float Match;
    float Scale;
    // The canvas rectangle in canvas units.
    float CanvasWidth;
    float CanvasHeight;
};

void PrintTo(const ScalerCase& c, std::ostream* os) { *os << c.Name; }

class ScalerCases : public ::testing::TestWithParam<ScalerCase>
{
};

TEST_P(ScalerCases, ScaleAndCanvasSizeAgainstTheReference)
{
    const ScalerCase& c = GetParam();
    UiWorld world(c.ScreenWidth, c.ScreenHeight);
    Canvas& canvas = world.MakeCanvas("Canvas", c.Match);
    EXPECT_NEAR(canvas.GetScaleFactor(), c.Scale, 1e-4f);
    RectTransform* rect = canvas.GetRectTransform();
    ASSERT_NE(rect, nullptr);
    EXPECT_NEAR(rect->GetSize().x, c.CanvasWidth, 0.05f);
    EXPECT_NEAR(rect->GetSize().y, c.CanvasHeight, 0.05f);
    // An overlay canvas covers the screen exactly: its corners are the screen's corners in pixels.
    Vec3 corners[4];
    rect->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 0.0f, 0.01f);
    EXPECT_NEAR(corners[0].y, 0.0f, 0.01f);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.ScreenWidth), 0.01f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.ScreenHeight), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScalerCases,
    ::testing::Values(
        // 720 x 1280 has the reference's shape: both matches give half size and the reference canvas.
        ScalerCase{"phone_720x1280_width", 720, 1280, 0.0f, 0.5f, 1440.0f, 2560.0f},
        ScalerCase{"phone_720x1280_height", 720, 1280, 1.0f, 0.5f, 1440.0f, 2560.0f},
        // 1080 x 2400 is taller than 9:16: matching the width keeps 1440 wide and gives a taller canvas,
        // matching the height keeps 2560 high and gives a narrower one.
        ScalerCase{"tall_1080x2400_width", 1080, 2400, 0.0f, 0.75f, 1440.0f, 3200.0f},
        ScalerCase{"tall_1080x2400_height", 1080, 2400, 1.0f, 0.9375f, 1152.0f, 2560.0f},
        // Halfway blends the logarithms: sqrt(0.75 * 0.9375).
        ScalerCase{"tall_1080x2400_half", 1080, 2400, 0.5f, 0.838525f, 1287.975f, 2862.167f},
        // A tablet is wider than the reference: matching the height shows more width.
        ScalerCase{"tablet_1536x2048_height", 1536, 2048, 1.0f, 0.8f, 1920.0f, 2560.0f}),
    [](const ::testing::TestParamInfo<ScalerCase>& info) { return info.param.Name; });

TEST(CanvasScaler, ExpandAndShrinkPickTheSmallerAndLargerRatio)
{
    CanvasScaler scaler;
    scaler.ScreenMatchMode = CanvasScaler::MatchMode::Expand;
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({1080.0f, 2400.0f}), 0.75f);
    scaler.ScreenMatchMode = CanvasScaler::MatchMode::Shrink;
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({1080.0f, 2400.0f}), 0.9375f);
    scaler.UiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.ScaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({1080.0f, 2400.0f}), 2.0f);
}

TEST(CanvasScaler, MatchOutsideTheRangeIsClamped)
{
    CanvasScaler scaler;
    scaler.MatchWidthOrHeight = 3.0f;
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({1080.0f, 2400.0f}), 0.9375f);
    scaler.MatchWidthOrHeight = -1.0f;
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({1080.0f, 2400.0f}), 0.75f);
}

TEST(CanvasScaler, CanvasFollowsAScreenResize)
{
    UiWorld world(720, 1280);
    Canvas& canvas = world.MakeCanvas();
    RectTransform& bar = MakeRect("TopBar", canvas.GetRectTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 200});
    Screen::SetSize(1080, 2400);
    UiModule::UpdateCanvases();
    // The bar stays on top of the screen at the new scale: 200 units are 150 pixels.
    Vec3 corners[4];
    bar.GetWorldCorners(corners);
    EXPECT_NEAR(corners[1].y, 2400.0f, 0.01f);
    EXPECT_NEAR(corners[0].y, 2250.0f, 0.01f);
    EXPECT_NEAR(corners[2].x, 1080.0f, 0.01f);
}

} // namespace
