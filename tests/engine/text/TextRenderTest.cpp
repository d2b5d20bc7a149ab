// Text drawn in a headless frame: glyphs land in their box, in colour, crisp at 1:1.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/testing/Screenshot.h"
#include "engine/text/TextRenderer.h"
#include "tests/engine/EngineFixture.h"

namespace orbis
{
namespace
{

// With an orthographic size of 3.2, half the view height, 640 pixels span 6.4 units. That gives
// the 100 pixels per unit which the pixel bounds in the test rely on, so a change here moves those
// bounds.
constexpr int WIDTH = 360;
constexpr int HEIGHT = 640;
const Rgba8 BACKGROUND{0, 0, 0, 255};

class TextFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RenderSettings settings;
        settings.Window.Width = WIDTH;
        settings.Window.Height = HEIGHT;
        settings.Window.Headless = true;
        auto module = RenderModule::Create(settings);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // render module.
        ASSERT_NE(module, nullptr);
        m_Engine.Get().AddModule(std::move(module));
        SceneObject& cameraObject = SceneObject::Create("Camera");
        cameraObject.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        // 100 pixels per unit.
        cameraObject.AddComponent<Camera>().SetOrthographicSize(3.2f);
    }

    // Fills in shared defaults and returns the component, so a caller can still change it before
    // the first Tick, as the second text does with its font size.
    TextRenderer& AddText(const std::string& text, Vec3 at, Vec2 box, Color color, TextAnchor anchor)
    {
        SceneObject& object = SceneObject::Create("text");
        object.GetTransform().SetLocalPosition(at);
        auto& renderer = object.AddComponent<TextRenderer>();
        renderer.SetText(text);
        renderer.SetFontSize(0.3f);
        renderer.SetBoxSize(box);
        renderer.SetColor(color);
        renderer.SetAlignment(anchor);
        return renderer;
    }

    testing_support::TestEngine m_Engine;
};

TEST_F(TextFrame, MixedScriptTextDrawsInsideItsBoxWithColourEmoji)
{
    // Box 3.2 x 1.0 units centred 1.5 units above the middle: pixels x 20..340, y 120..220 from the top.
    AddText("Level 12 \xE5\x85\xB3\xE5\x8D\xA1 \xF0\x9F\x8E\x89", {0.0f, 1.5f, 0.0f}, {3.2f, 1.0f},
            Color::FromHex(0xffd84a), TextAnchor::MiddleCenter);
    AddText("Wrapped text keeps to its box and breaks at spaces", {0.0f, -1.0f, 0.0f}, {2.4f, 1.6f}, Color::White(),
            TextAnchor::UpperLeft)
        .SetFontSize(0.24f);
    m_Engine.Tick();
    auto frame = testing::Screenshot::Capture();
    ASSERT_TRUE(frame.has_value());
    // Saved before the checks, so the picture is there to look at when one of them fails.
    frame->SavePng(std::string(VORTA_BINARY_DIR) + "/text_frame.png");

    int inside = 0, outside = 0, yellow = 0, colourful = 0;
    // Only the upper half is scanned. The wrapped text has a box centred 1 unit below the middle,
    // y 340..500, so it shows in the saved picture but in none of the counts.
    for (int y = 0; y < HEIGHT / 2; ++y)
    {
        for (int x = 0; x < WIDTH; ++x)
        {
            const Rgba8 p = frame->At(x, y);
            if (p == BACKGROUND)
            {
                continue;
            }
            const bool inBox = x >= 20 && x < 340 && y >= 120 && y < 220;
            (inBox ? inside : outside)++;
            // The text colour is (255, 216, 74), which passes. An edge pixel blended halfway to
            // black, about (128, 108, 37), counts as inside but not as yellow.
            if (p.r > 200 && p.g > 170 && p.b < 120 && std::abs(p.g - 0xd8) < 30)
            {
                ++yellow;
            }
            // The party popper has red, blue and green parts that the yellow text never has.
            if (p.b > p.r + 40 || (p.r > 180 && p.g < 80))
            {
                ++colourful;
            }
        }
    }
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(yellow, 200);
    EXPECT_GT(colourful, 20);
}

} // namespace
} // namespace orbis
