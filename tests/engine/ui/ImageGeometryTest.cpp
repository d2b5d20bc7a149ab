/*
 * Checks the geometry that images produce without rendering a frame. Record() lets a graphic draw
 * into a context that stores vertices, indices and texture page, and the tests then inspect single
 * vertices or reduce the triangles to an area and a centroid. Those two numbers describe a filled
 * shape without fixing how it is split into triangles. Tests that index vertices do depend on
 * their order: the lower-left corner comes first, and a sliced image continues along its bottom
 * row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiDrawContext.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace orbis;
using namespace orbis::testing_support;

namespace
{

// Tolerance for positions, texture coordinates and areas, which go through float arithmetic.
constexpr float EPS = 1e-3f;

// Makes a white sprite that covers its whole texture, with the pivot in the middle. At the default
// 100 pixels per unit one sprite pixel measures one canvas unit, so a 10-pixel border is 10 units
// wide.
std::shared_ptr<Sprite> MakeSprite(int width, int height, SpriteBorder border = {}, float pixelsPerUnit = 100.0f)
{
    auto texture = Texture::FromImage(Image(width, height, Rgba8{255, 255, 255, 255}), "test");
    return std::make_shared<Sprite>(texture, Rect{0, 0, static_cast<float>(width), static_cast<float>(height)},
                                    Vec2{0.5f, 0.5f}, pixelsPerUnit, border, "test");
}

// What a graphic draws, in its own local space (the recording context's model is the identity).
std::vector<UiDrawContext::Recorded> Record(const Graphic& graphic)
{
    std::vector<UiDrawContext::Recorded> out;
    // The white tint leaves the graphic's own colour unchanged in the recorded vertices. The grey
    // state is handed over here because the context receives it from its creator.
    UiDrawContext context(out, Transform::Affine{}, Color::White(), graphic.IsGrey());
    graphic.Draw(context);
    return out;
}

// Sums the triangles by half the absolute cross product of two edges, so the winding does not
// matter. Overlapping triangles count twice, which means a matching area also speaks against
// doubled geometry.
float Area(const std::vector<UiDrawContext::Recorded>& recorded)
{
    float area = 0.0f;
    for (const auto& r : recorded)
    {
        // Adding 2 to the index, instead of subtracting from the unsigned size, keeps the test
        // correct for an empty index list.
        for (std::size_t i = 0; i + 2 < r.Indices.size(); i += 3)
        {
            const Vec2 a = r.Vertices[r.Indices[i]].Position;
            const Vec2 b = r.Vertices[r.Indices[i + 1]].Position;
            const Vec2 c = r.Vertices[r.Indices[i + 2]].Position;
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
    }
    return area;
}

// Area-weighted centre of the drawn triangles.
Vec2 Centroid(const std::vector<UiDrawContext::Recorded>& recorded)
{
    Vec2 sum{};
    float total = 0.0f;
    for (const auto& r : recorded)
    {
        for (std::size_t i = 0; i + 2 < r.Indices.size(); i += 3)
        {
            const Vec2 a = r.Vertices[r.Indices[i]].Position;
            const Vec2 b = r.Vertices[r.Indices[i + 1]].Position;
            const Vec2 c = r.Vertices[r.Indices[i + 2]].Position;
            const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
            // A triangle's own centre is (a + b + c) / 3. Weighting it by area makes the result
            // independent of how the shape is cut up.
            sum += (a + b + c) * (area / 3.0f);
            total += area;
        }
    }
    // With nothing drawn the total is zero, and the origin is returned instead of dividing by it.
    return total > 0.0f ? sum / total : Vec2{};
}

struct ImageGeometry : ::testing::Test
{
    UiWorld World;
    // Inside the fixture this member hides the type of the same name, which is why the tests write
    // orbis::Image for pixel data.
    UIImage* Image = nullptr;
    void SetUp() override
    {
        // A 100 x 100 rectangle whose local space runs from (0, 0) to (100, 100).
        RectTransform& rect = MakeRect("Image", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {100, 100});
        Image = &rect.GetSceneObject().AddComponent<UIImage>();
    }
};

TEST_F(ImageGeometry, SimpleImageCoversItsRectangleWithTheSpritesRegion)
{
    // The sprite takes the right half of a 200-pixel-wide atlas, so its left edge lies at u = 100
    // / 200 = 0.5.
    auto texture = Texture::FromImage(orbis::Image(200, 100, Rgba8{255, 255, 255, 255}), "atlas");
    Image->SetSprite(std::make_shared<Sprite>(texture, Rect{100, 0, 100, 100}));
    Image->SetColor(Color{1.0f, 0.5f, 0.25f, 0.8f});
    const auto drawn = Record(*Image);
    // A fatal check, because the lines below index the first record.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].Page, texture.get());
    EXPECT_NEAR(Area(drawn), 10000.0f, EPS);
    // The lower-left corner shows the region's lower-left texel: u 0.5, v 1 (v grows downwards).
    const Vertex2D& first = drawn[0].Vertices[0];
    EXPECT_NEAR(first.Position.x, 0.0f, EPS);
    EXPECT_NEAR(first.Position.y, 0.0f, EPS);
    EXPECT_NEAR(first.Uv.x, 0.5f, EPS);
    EXPECT_NEAR(first.Uv.y, 1.0f, EPS);
    EXPECT_EQ(first.Tint, (Color{1.0f, 0.5f, 0.25f, 0.8f}));
}

TEST_F(ImageGeometry, PreserveAspectFitsTheSpriteInsideTheRectangle)
{
    // The sprite is twice as wide as it is high. Fitted into 100 x 100 it is limited by the width,
    // giving 100 x 50.
    Image->SetSprite(MakeSprite(200, 100));
    Image->PreserveAspect = true;
    const auto drawn = Record(*Image);
    EXPECT_NEAR(Area(drawn), 100.0f * 50.0f, EPS);
    // Centred vertically by the pivot (lower-left here): the picture sits at the bottom.
    EXPECT_NEAR(Centroid(drawn).y, 25.0f, EPS);
}

TEST_F(ImageGeometry, SlicedImageKeepsItsBordersAndCanLeaveTheCentreOut)
{
    // A 30 x 30 sprite with 10-pixel borders.
    Image->SetSprite(MakeSprite(30, 30, {10, 10, 10, 10}));
    Image->ImageType = UIImage::Type::Sliced;
    auto drawn = Record(*Image);
    ASSERT_EQ(drawn.size(), 1u);
    // Nine cells of two triangles with three indices each: 9 * 2 * 3 = 54.
    EXPECT_EQ(drawn[0].Indices.size(), 54u);
    // The inner column starts 10 units in, whatever the size: vertex 1 of the bottom row.
    EXPECT_NEAR(drawn[0].Vertices[1].Position.x, 10.0f, EPS);
    // The texture coordinate follows the sprite's 30 pixels, not the 100-unit rectangle, so the
    // border shows exactly its own 10 pixels.
    EXPECT_NEAR(drawn[0].Vertices[1].Uv.x, 10.0f / 30.0f, EPS);
    EXPECT_NEAR(drawn[0].Vertices[2].Position.x, 90.0f, EPS);

    // Without the centre a hole of 80 x 80 remains, as each side loses 10 units: 10000 - 6400 =
    // 3600.
    Image->FillCenter = false;
    drawn = Record(*Image);
    EXPECT_NEAR(Area(drawn), 10000.0f - 80.0f * 80.0f, EPS);
    // Axis 0 is the width. A sliced image asks for just its left and right borders, 10 + 10, and
    // not for the sprite's 30 pixels.
    EXPECT_FLOAT_EQ(Image->GetPreferredSize(0), 20.0f);
}

TEST_F(ImageGeometry, SlicedBordersShrinkTogetherInASmallRectangle)
{
    Image->SetSprite(MakeSprite(30, 30, {10, 10, 30, 10}));
    Image->ImageType = UIImage::Type::Sliced;
    // The borders need 40 units but only 20 are there, so both are scaled by 0.5.
    Image->GetRectTransform()->SetSizeDelta({20, 100});
    const auto drawn = Record(*Image);
    // Left and right borders (10 + 30) squeezed into 20 keep their ratio: 5 and 15.
    EXPECT_NEAR(drawn[0].Vertices[1].Position.x, 5.0f, EPS);
    // The right border starts at 20 - 15 = 5, the same place where the left one ends, so the
    // middle column has no width left.
    EXPECT_NEAR(drawn[0].Vertices[2].Position.x, 5.0f, EPS);
}

// One fill setting and the shape expected from it. The area alone cannot tell a fill from the left
// from one from the right, both 3000 at amount 0.3. The centroid can: x is 15 for one and 85 for
// the other.
struct FillCase
{
    std::string Name;
    UIImage::FillMethod Method;
    // The meaning depends on the method. In the cases below 0 is left for horizontal and bottom
    // for vertical and the full radial fill, 1 is the opposite edge for the straight fills, and 2
    // is the top for the full radial fill.
    int Origin;
    // Matters for the radial cases, where it picks the side that the sweep covers first. The
    // straight fills pass true throughout.
    bool Clockwise;
    float Amount;
    float Area;
    // Where the filled part's centre lies (its area-weighted centroid), in the 100 x 100 rectangle.
    Vec2 Centre;
};

// GoogleTest finds this overload by its name and prints the case's name in messages instead of the
// raw bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.Name; }

class FilledImage : public ::testing::TestWithParam<FillCase>
{
};

TEST_P(FilledImage, FillsTheRightPartOfTheRectangle)
{
    UiWorld world;
    const FillCase& c = GetParam();
    RectTransform& rect = MakeRect("Image", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {100, 100});
    auto& image = rect.GetSceneObject().AddComponent<UIImage>();
    image.SetSprite(MakeSprite(10, 10));
    image.ImageType = UIImage::Type::Filled;
    image.Fill = c.Method;
    image.FillOrigin = c.Origin;
    image.FillClockwise = c.Clockwise;
    image.SetFillAmount(c.Amount);
    const auto drawn = Record(image);
    // Wider than EPS, since some expected values are rounded thirds such as 66.667.
    EXPECT_NEAR(Area(drawn), c.Area, 0.05f);
    // An empty fill has no centre to compare. For three quarters the centre follows from the
    // missing lower-right quarter at (75, 25): x = (50 * 10000 - 75 * 2500) / 7500 = 41.667, and y
    // is 58.333 in the same way.
    if (c.Area > 0.0f)
    {
        const Vec2 centre = Centroid(drawn);
        EXPECT_NEAR(centre.x, c.Centre.x, 0.05f);
        EXPECT_NEAR(centre.y, c.Centre.y, 0.05f);
    }
}

// Centroid of the triangle (0,0), (100,0)... helpers: a right triangle's centroid is a third along
// each leg from the right angle.
INSTANTIATE_TEST_SUITE_P(
    Fills, FilledImage,
    ::testing::Values(
        FillCase{"horizontal_from_left", UIImage::FillMethod::Horizontal, 0, true, 0.3f, 3000.0f, {15.0f, 50.0f}},
        FillCase{"horizontal_from_right", UIImage::FillMethod::Horizontal, 1, true, 0.3f, 3000.0f, {85.0f, 50.0f}},
        FillCase{"vertical_from_bottom", UIImage::FillMethod::Vertical, 0, true, 0.25f, 2500.0f, {50.0f, 12.5f}},
        FillCase{"vertical_from_top", UIImage::FillMethod::Vertical, 1, true, 0.25f, 2500.0f, {50.0f, 87.5f}},
        FillCase{"empty", UIImage::FillMethod::Horizontal, 0, true, 0.0f, 0.0f, {}},
        // A quarter turn clockwise from the bottom sweeps the lower-left quarter.
        FillCase{"radial360_quarter_clockwise", UIImage::FillMethod::Radial360, 0, true, 0.25f, 2500.0f, {25.0f, 25.0f}},
        FillCase{"radial360_quarter_counter", UIImage::FillMethod::Radial360, 0, false, 0.25f, 2500.0f, {75.0f, 25.0f}},
        // An eighth from the top, clockwise, reaches the upper-right corner: triangle (50,50) (50,100) (100,100).
        FillCase{"radial360_eighth_from_top", UIImage::FillMethod::Radial360, 2, true, 0.125f, 1250.0f, {66.667f, 83.333f}},
        FillCase{"radial360_three_quarters", UIImage::FillMethod::Radial360, 0, true, 0.75f, 7500.0f, {50.0f - 25.0f / 3.0f, 50.0f + 25.0f / 3.0f}},
        FillCase{"radial360_full", UIImage::FillMethod::Radial360, 0, true, 1.0f, 10000.0f, {50.0f, 50.0f}},
        // Half of a corner fill is the triangle above the diagonal (clockwise from the left edge).
        FillCase{"radial90_half_clockwise", UIImage::FillMethod::Radial90, 0, true, 0.5f, 5000.0f, {33.333f, 66.667f}},
        FillCase{"radial90_half_counter", UIImage::FillMethod::Radial90, 0, false, 0.5f, 5000.0f, {66.667f, 33.333f}},
        // Half of an edge fill from the bottom, clockwise, is the left half.
        FillCase{"radial180_half_clockwise", UIImage::FillMethod::Radial180, 0, true, 0.5f, 5000.0f, {25.0f, 50.0f}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.Name; });

TEST_F(ImageGeometry, NativeSizeFollowsPixelsPerUnitAndCollapsesAnchors)
{
    // At 200 pixels per unit a sprite pixel is half a canvas unit, so 64 x 32 pixels become 32 x
    // 16 units.
    Image->SetSprite(MakeSprite(64, 32, {}, 200.0f));
    RectTransform* rect = Image->GetRectTransform();
    // Spreads the anchors apart, so that the rectangle's size would also depend on its parent. The
    // native size has to bring them together again to be exact.
    rect->SetAnchorMax({1, 1});
    Image->SetNativeSize();
    EXPECT_EQ(rect->GetAnchorMax(), rect->GetAnchorMin());
    EXPECT_FLOAT_EQ(rect->GetSize().x, 32.0f);
    EXPECT_FLOAT_EQ(rect->GetSize().y, 16.0f);
    EXPECT_FLOAT_EQ(Image->GetPreferredSize(0), 32.0f);
}

TEST_F(ImageGeometry, WithoutASpriteTheRectangleIsFilledWithTheColour)
{
    Image->SetColor(Color{0, 1, 0, 1});
    const auto drawn = Record(*Image);
    ASSERT_EQ(drawn.size(), 1u);
    // A null page marks geometry drawn without a texture, in the vertex colour alone.
    EXPECT_EQ(drawn[0].Page, nullptr);
    EXPECT_NEAR(Area(drawn), 10000.0f, EPS);
}

TEST_F(ImageGeometry, GreyImagesDrawAGreyCopyWithAGreyTint)
{
    auto texture = Texture::FromImage(orbis::Image(2, 2, Rgba8{255, 0, 0, 255}), "red");
    Image->SetSprite(Sprite::FromTexture(texture));
    Image->SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
    Image->SetGrey(true);
    const auto drawn = Record(*Image);
    ASSERT_EQ(drawn.size(), 1u);
    // Checked separately, because a null page would also pass the comparison with the original
    // texture below.
    ASSERT_NE(drawn[0].Page, nullptr);
    EXPECT_NE(drawn[0].Page, texture.get());
    const Color tint = drawn[0].Vertices[0].Tint;
    // Pure red turns into its luma weight of 0.299, and the same value goes to the other channels.
    EXPECT_NEAR(tint.r, 0.299f, 1e-3f);
    EXPECT_FLOAT_EQ(tint.r, tint.g);
    // The same grey copy serves every draw.
    EXPECT_EQ(Record(*Image)[0].Page, drawn[0].Page);
    // Switching grey off returns to the original texture, so the copy has not replaced it in the
    // sprite.
    Image->SetGrey(false);
    EXPECT_EQ(Record(*Image)[0].Page, texture.get());
}

TEST_F(ImageGeometry, RawImageShowsItsUvRect)
{
    RectTransform& rect = MakeRect("Raw", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {50, 50});
    auto& raw = rect.GetSceneObject().AddComponent<RawImage>();
    auto target = Texture::CreateRenderTarget(64, 32, "camera");
    raw.SetTexture(target);
    // The rectangle is given as x, y, width and height, with y counted from the bottom. It selects
    // the right half and the lower half, so the recorded v, which grows downwards, runs from 1 at
    // the bottom to 1 - 0.5 = 0.5 at the top.
    raw.UvRect = {0.5f, 0.0f, 0.5f, 0.5f};
    const auto drawn = Record(raw);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].Page, target.get());
    // Lower-left corner: u 0.5, v 1 (bottom of the texture).
    EXPECT_NEAR(drawn[0].Vertices[0].Uv.x, 0.5f, EPS);
    EXPECT_NEAR(drawn[0].Vertices[0].Uv.y, 1.0f, EPS);
    // Upper-right corner: u 1, v 0.5.
    EXPECT_NEAR(drawn[0].Vertices[2].Uv.x, 1.0f, EPS);
    EXPECT_NEAR(drawn[0].Vertices[2].Uv.y, 0.5f, EPS);
    // The native size counts just the visible part: 64 * 0.5 = 32 by 32 * 0.5 = 16, replacing the
    // 50 x 50 set above.
    raw.SetNativeSize();
    EXPECT_FLOAT_EQ(rect.GetSize().x, 32.0f);
    EXPECT_FLOAT_EQ(rect.GetSize().y, 16.0f);
}

} // namespace
