// The test ad drawn by a real (headless) renderer over a scene that fills the screen.
#include <memory>

#include <gtest/gtest.h>

#include "engine/ads/InterstitialAd.h"
#include "engine/ads/TestAdView.h"
#include "engine/ads/TestAdsModule.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/testing/Screenshot.h"
#include "tests/engine/EngineFixture.h"

namespace orbis
{
namespace
{

constexpr int WIDTH = 180;
constexpr int HEIGHT = 320;

// Converts each 0..1 channel to 0..255 with rounding, so 0.5 becomes 128, and by default allows a
// difference of 3 steps per channel. Alpha is not compared.
bool Near(Rgba8 pixel, Color colour, int tolerance = 3)
{
    auto channel = [](float c) { return static_cast<int>(c * 255.0f + 0.5f); };
    return std::abs(pixel.r - channel(colour.r)) <= tolerance &&
           std::abs(pixel.g - channel(colour.g)) <= tolerance &&
           std::abs(pixel.b - channel(colour.b)) <= tolerance;
}

TEST(TestAdViewRenderTest, TheAdCoversTheSceneAndShowsItsCardAndCloseButton)
{
    testing_support::TestEngine engine;
    RenderSettings settings;
    settings.Window.Width = WIDTH;
    settings.Window.Height = HEIGHT;
    settings.Window.Headless = true;
    auto render = RenderModule::Create(settings);
    // Create gives null where no renderer can run; the test is then skipped, not failed.
    if (render == nullptr)
    {
        GTEST_SKIP() << "no renderer available";
    }
    engine.Get().AddModule(std::move(render));
    TestAdSettings adSettings;
    // With zero load and skip times the ad is loaded after the two frames below and can be closed
    // as soon as it shows.
    adSettings.LoadSeconds = 0.0;
    adSettings.InterstitialSkipSeconds = 0.0;
    auto ads = std::make_unique<TestAdsModule>(adSettings);
    TestAdsModule& module = *ads;
    engine.Get().AddModule(std::move(ads));

    // A bright red screen from the scene's camera.
    SceneObject& cameraObject = SceneObject::Create("camera");
    cameraObject.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    cameraObject.AddComponent<Camera>().SetBackgroundColor(Color(1.0f, 0.0f, 0.0f));

    InterstitialAd ad("ca-app-pub-0000000000000000/1000000002");
    ad.LoadAd(AdRequest{});
    engine.Tick(2);
    ASSERT_TRUE(ad.IsLoaded());
    engine.Tick();
    // A picture without the ad comes first, so the dark pixel found later is known to come from
    // the ad and not from the scene.
    auto before = testing::Screenshot::Capture();
    ASSERT_TRUE(before.has_value());
    EXPECT_TRUE(Near(before->At(5, HEIGHT / 2), Color(1.0f, 0.0f, 0.0f))) << "the scene alone";

    ad.Show();
    engine.Tick(2);
    ASSERT_TRUE(module.Provider().Showing().has_value());
    auto frame = testing::Screenshot::Capture();
    ASSERT_TRUE(frame.has_value());
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    // Outside the card: the dark backdrop over the red scene.
    const Rgba8 backdrop = frame->At(2, HEIGHT / 2);
    // The red scene alone would give about 255 here, so a value under 60 means the backdrop hides
    // more than three quarters of it.
    EXPECT_LT(backdrop.r, 60);
    EXPECT_LT(backdrop.g, 60);
    // Inside the card, left of its centred texts: the card colour.
    const Rect card = TestAdView::CardRect(w, h);
    const Rgba8 cardPixel = frame->At(static_cast<int>(card.x + 3.0f), HEIGHT / 2);
    EXPECT_TRUE(Near(cardPixel, Color::FromHex(0xF4F1E8))) << int(cardPixel.r) << "," << int(cardPixel.g);
    // The close button's corner, near the top right (image rows count from the top).
    const Rect close = TestAdView::CloseButtonRect(w, h);
    // The rectangle's y counts from the bottom, so the row is flipped. With YMax at 310, for
    // example, the sample 2 pixels below the top edge is row 320 - 308 = 12.
    const Rgba8 closePixel =
        frame->At(static_cast<int>(close.x + 2.0f), HEIGHT - static_cast<int>(close.YMax() - 2.0f));
    EXPECT_TRUE(Near(closePixel, Color::FromHex(0xF4F1E8))) << int(closePixel.r) << "," << int(closePixel.g);

    ASSERT_TRUE(module.Provider().PressClose());
    // The column that was dark under the ad must be red again one frame after the press.
    engine.Tick();
    auto after = testing::Screenshot::Capture();
    ASSERT_TRUE(after.has_value());
    EXPECT_TRUE(Near(after->At(2, HEIGHT / 2), Color(1.0f, 0.0f, 0.0f))) << "the ad is gone";
}

} // namespace
} // namespace orbis
