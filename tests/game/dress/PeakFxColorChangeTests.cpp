// The colour shift: known pixels through known settings, the cache, and the renderer it recolours.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/app/SingletonRegistry.h"
#include "game/dress/PeakFxColorChange.h"
#include "tests/engine/EngineFixture.h"

namespace vorta
{

namespace
{
// Less than one 8-bit step (1/255 is about 0.0039), so a result that is off by a whole step in a
// channel fails.
constexpr float EPSILON = 2e-3f;

// A pixel, the settings and what comes out.
struct ShiftCase
{
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* Name;
    orbis::Color In;
    ColorShiftSettings Settings;
    orbis::Color Out;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// ShiftCase; without it a failing case would print as raw bytes.
void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.Name; }

class ColorShift : public ::testing::TestWithParam<ShiftCase>
{
};

TEST_P(ColorShift, GivesTheHandWorkedColour)
{
    const orbis::Color out = PeakFxColorChange::ShiftColor(GetParam().In, GetParam().Settings);
    EXPECT_NEAR(out.r, GetParam().Out.r, EPSILON);
    EXPECT_NEAR(out.g, GetParam().Out.g, EPSILON);
    EXPECT_NEAR(out.b, GetParam().Out.b, EPSILON);
    EXPECT_NEAR(out.a, GetParam().Out.a, EPSILON);
}

// The arguments come in the order the cases vary them, not in the order of the struct:
// Settings(120, 1, 1, 0.5f) becomes {0, 0.5, 120, 1, 1}. With the defaults, a hue of 360 changes
// nothing.
constexpr ColorShiftSettings Settings(float hue, float saturation = 1.0f, float value = 1.0f, float tolerance = 1.0f,
                                      float alphaCut = 0.0f)
{
    return ColorShiftSettings{alphaCut, tolerance, hue, saturation, value};
}

// The pale colour has a saturation of (1 - 0.9) / 1 = 0.1 and is left alone at a tolerance of 0.5,
// while pure red with saturation 1 turns. With saturation 0 the channels all take the value, the
// largest channel, so orange becomes white. The alpha cut scales the alpha and leaves the colour:
// 0.8 * (1 - 0.75) = 0.2.
INSTANTIATE_TEST_SUITE_P(
    Pixels, ColorShift,
    ::testing::Values(
        ShiftCase{"AFullTurnLeavesThePixel", {0.8f, 0.4f, 0.2f, 1.0f}, Settings(360), {0.8f, 0.4f, 0.2f, 1.0f}},
        ShiftCase{"RedTurnedAThirdIsGreen", {1, 0, 0, 1}, Settings(120), {0, 1, 0, 1}},
        ShiftCase{"RedTurnedTwoThirdsIsBlue", {1, 0, 0, 1}, Settings(240), {0, 0, 1, 1}},
        // Orange (hue 20) turned by 180 is hue 200: a sky blue with the same saturation and value.
        ShiftCase{"OrangeTurnedHalfwayIsSkyBlue", {0.8f, 0.4f, 0.2f, 1.0f}, Settings(180), {0.2f, 0.6f, 0.8f, 1.0f}},
        ShiftCase{"NoSaturationKeepsOnlyTheValue", {1.0f, 0.5f, 0.0f, 1.0f}, Settings(360, 0.0f), {1, 1, 1, 1}},
        ShiftCase{"HalfTheValueIsDarker", {1.0f, 0.5f, 0.0f, 1.0f}, Settings(360, 1.0f, 0.5f), {0.5f, 0.25f, 0.0f, 1.0f}},
        ShiftCase{"APaleColourBelowTheToleranceStays", {1.0f, 0.9f, 0.9f, 1.0f}, Settings(120, 1, 1, 0.5f),
                  {1.0f, 0.9f, 0.9f, 1.0f}},
        ShiftCase{"AStrongColourWithinTheToleranceTurns", {1, 0, 0, 1}, Settings(120, 1, 1, 0.5f), {0, 1, 0, 1}},
        ShiftCase{"TheAlphaCutFades", {1, 0, 0, 0.8f}, Settings(360, 1, 1, 1, 0.75f), {1, 0, 0, 0.2f}}),
    [](const ::testing::TestParamInfo<ShiftCase>& info) { return std::string(info.param.Name); });

class PeakFxColorChangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears what an earlier test may have left in the registry before the engine of this one
        // starts.
        SingletonRegistry::ResetAllForTests();
        m_Engine = std::make_unique<orbis::testing_support::TestEngine>();
        // One pixel with a hue and one without: red at x = 0 and grey at x = 1.
        orbis::Image image(2, 1, orbis::Rgba8{255, 0, 0, 255});
        image.Set(1, 0, orbis::Rgba8{128, 128, 128, 255});
        m_Source = orbis::Sprite::FromTexture(orbis::Texture::FromImage(std::move(image), "swatch"), "swatch");
    }
    void TearDown() override
    {
        m_Engine.reset();
        SingletonRegistry::ResetAllForTests();
    }

    std::unique_ptr<orbis::testing_support::TestEngine> m_Engine;
    std::shared_ptr<orbis::Sprite> m_Source;
};

TEST_F(PeakFxColorChangeTest, TheRendererShowsTheShiftedPictureOfItsOriginal)
{
    auto& object = orbis::SceneObject::Create("Hair");
    auto& renderer = object.AddComponent<orbis::SpriteRenderer>();
    renderer.SetSprite(m_Source);
    auto& shift = object.AddComponent<PeakFxColorChange>();
    // The component is wired by hand and driven through CallUpdate, so the test decides when a
    // shift happens.
    shift.CurrentSpriteRenderer = &renderer;
    shift.HueShift = 120.0f;
    shift.CallUpdate();
    // Despite its name, DefaultMaterial holds a sprite: the one the renderer showed before the
    // first shift.
    EXPECT_EQ(shift.DefaultMaterial, m_Source) << "the original is kept";
    ASSERT_NE(renderer.GetSprite(), m_Source);
    std::optional<orbis::Image> pixels = renderer.GetSprite()->GetTexture()->ReadPixels();
    ASSERT_TRUE(pixels.has_value());
    EXPECT_EQ(pixels->At(0, 0), (orbis::Rgba8{0, 255, 0, 255})) << "red turned a third is green";
    EXPECT_EQ(pixels->At(1, 0), (orbis::Rgba8{128, 128, 128, 255})) << "grey has no hue to turn";
    EXPECT_EQ(renderer.GetSprite()->GetRegion(), m_Source->GetRegion());

    // The new hue tells the two possible starting points apart: red turned by 240 is blue, but the
    // green now on show turned by 240 would come to 120 + 240 = 360, which is red again.
    shift.HueShift = 240.0f;
    shift.CallUpdate();
    pixels = renderer.GetSprite()->GetTexture()->ReadPixels();
    EXPECT_EQ(pixels->At(0, 0), (orbis::Rgba8{0, 0, 255, 255})) << "shifted from the original, not from green";
}

TEST_F(PeakFxColorChangeTest, EachDistinctSettingIsComputedOnce)
{
    // The counter is static and may already have counted textures made by earlier tests, so only
    // the difference is checked.
    const int before = PeakFxColorChange::ShiftedTexturesMade();
    auto first = PeakFxColorChange::ShiftedTexture(m_Source->GetTexture(), Settings(90));
    auto again = PeakFxColorChange::ShiftedTexture(m_Source->GetTexture(), Settings(90));
    EXPECT_EQ(first, again);
    EXPECT_EQ(PeakFxColorChange::ShiftedTexturesMade(), before + 1);
    // The same hue with another saturation has to miss the cache, so the key must cover more than
    // the hue.
    auto other = PeakFxColorChange::ShiftedTexture(m_Source->GetTexture(), Settings(90, 0.5f));
    EXPECT_NE(other, first);
    EXPECT_EQ(PeakFxColorChange::ShiftedTexturesMade(), before + 2);
    EXPECT_EQ(PeakFxColorChange::ShiftedTexture(nullptr, Settings(90)), nullptr);
}

TEST_F(PeakFxColorChangeTest, TheDefaultValuesGiveTheLooksNeutralSettings)
{
    // The settings come from the fields alone, so the component needs no scene object here. A hue
    // of 360 is a full turn, which leaves a pixel as it was.
    PeakFxColorChange shift;
    EXPECT_EQ(shift.GetSettings(), (ColorShiftSettings{0.0f, 1.0f, 360.0f, 1.0f, 1.0f})) << "\"_Alpha\" = 1 - Alpha";
}

} // namespace
} // namespace vorta
