// The board camera keeps the asked width visible on tall, reference, tablet and wide screens.
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "tests/game/match/MatchTestSupport.h"

using namespace vorta;
using namespace vorta::matchtest;

TEST(CameraFit, ResetCameraKeepsTheMapWidthVisible)
{
    struct Case
    {
        int Width;
        int Height;
        float HalfHeight; // for a map width of 10
    };
    const Case cases[] = {
        {1080, 1920, 10.0f / 0.5625f / 2.0f}, // the reference aspect: exactly the width
        {1080, 2400, 10.0f / 0.45f / 2.0f},   // taller: exactly the width, more height
        {1536, 2048, 10.0f / 0.5625f / 2.0f}, // wider than 9:16: the reference height, more width
        {1920, 1080, 5.0f},                   // landscape
    };
    MatchHarness h;
    AdaptationCamera2D& fit = *h.Map().MatchCamera;
    for (const Case& c : cases)
    {
        orbis::Screen::SetSize(c.Width, c.Height);
        fit.ResetCamera(10.0f);
        EXPECT_NEAR(fit.GetCamera()->GetOrthographicSize(), c.HalfHeight, 1e-4f)
            << c.Width << "x" << c.Height;
        EXPECT_GE(fit.GetCamera()->GetWorldViewRect().width + 1e-3f, 10.0f) << c.Width << "x" << c.Height;
        EXPECT_EQ(fit.IsWideMode, c.Width > c.Height);
    }
    orbis::Screen::Reset();
}
