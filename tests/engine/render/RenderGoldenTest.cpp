// A headless frame of sprites compared with its golden image, and the frame's basic geometry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RectClip2D.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/GoldenImage.h"
#include "engine/testing/Screenshot.h"
#include "tests/engine/EngineFixture.h"

namespace orbis
{
namespace
{

constexpr int WIDTH = 360;
constexpr int HEIGHT = 640;
const std::string FIXTURES = std::string(VORTA_TEST_FIXTURES) + "/engine/render/";
const std::string GOLDEN = std::string(VORTA_TEST_FIXTURES) + "/../golden/";
const std::string DIFFS = std::string(VORTA_BINARY_DIR) + "/golden-diff";

class HeadlessFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SortingLayers::Reset();
        SortingLayers::Add("Board");
        SortingLayers::Add("Front");
        RenderSettings settings;
        settings.Window.Width = WIDTH;
        settings.Window.Height = HEIGHT;
        settings.Window.Headless = true;
        auto module = RenderModule::Create(settings);
        ASSERT_NE(module, nullptr);
        m_Render = module.get();
        m_Engine.Get().AddModule(std::move(module));

        SceneObject& cameraObject = SceneObject::Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        m_Camera = &cameraObject.AddComponent<Camera>();
        // 100 pixels per unit on a 640-pixel-high screen.
        m_Camera->SetOrthographicSize(3.2f);
        m_Camera->SetBackgroundColor(Color::FromHex(0x1f3b4d));
    }
    void TearDown() override { SortingLayers::Reset(); }

    std::shared_ptr<Sprite> Load(const std::string& file)
    {
        auto sprite = Sprite::LoadFile(FIXTURES + file);
        EXPECT_NE(sprite, nullptr) << file;
        return sprite;
    }
    SpriteRenderer& Add(const std::string& name, const std::shared_ptr<Sprite>& sprite, Vec3 position,
                        Transform* parent = nullptr, int order = 0, const char* layer = "Board")
    {
        SceneObject& object = SceneObject::Create(name, parent);
        object.GetTransform().SetLocalPosition(position);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(sprite);
        renderer.SetSortingLayerName(layer);
        renderer.SetSortingOrder(order);
        return renderer;
    }
    Image Frame()
    {
        m_Engine.Tick();
        auto frame = testing::Screenshot::Capture();
        EXPECT_TRUE(frame.has_value());
        return frame ? *frame : Image();
    }

    testing_support::TestEngine m_Engine;
    RenderModule* m_Render = nullptr;
    Camera* m_Camera = nullptr;
};

TEST_F(HeadlessFrame, DrawsWithTheOpenGlRendererOffscreen)
{
    EXPECT_EQ(m_Render->GetWindow().VideoDriver(), "offscreen");
    EXPECT_EQ(m_Render->DriverName(), "opengl");
    Image frame = Frame();
    ASSERT_EQ(frame.Width(), WIDTH);
    ASSERT_EQ(frame.Height(), HEIGHT);
    EXPECT_EQ(frame.At(5, 5), (Rgba8{0x1f, 0x3b, 0x4d, 255}));
}

TEST_F(HeadlessFrame, WorldYPointsUpAndUnitsMapToPixels)
{
    auto white = Sprite::FromTexture(Texture::FromImage(Image(50, 50, {255, 255, 255, 255}), "white"));
    // A red square centred 2 units above the middle, a green one 1 unit right of it.
    Add("up", white, {0.0f, 2.0f, 0.0f}).SetColor(Color(1, 0, 0));
    Add("right", white, {1.0f, 0.0f, 0.0f}).SetColor(Color(0, 1, 0));
    Image frame = Frame();
    // Screen centre (180, 320) in pixels from the top; 2 units up = 200 pixels up.
    EXPECT_EQ(frame.At(180, 120), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(frame.At(180, 520), (Rgba8{0x1f, 0x3b, 0x4d, 255}));
    EXPECT_EQ(frame.At(280, 320), (Rgba8{0, 255, 0, 255}));
    // The square is 50 pixels wide: 24 pixels from its centre is inside, 26 outside.
    EXPECT_EQ(frame.At(280 + 24, 320), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(frame.At(280 + 26, 320), (Rgba8{0x1f, 0x3b, 0x4d, 255}));
    Vec3 screen = m_Camera->WorldToScreenPoint({1.0f, 2.0f, 0.0f});
    EXPECT_FLOAT_EQ(screen.x, 280.0f);
    EXPECT_FLOAT_EQ(screen.y, 520.0f);
}

// Named for "ctest -R golden" (./dev golden).
TEST_F(HeadlessFrame, golden_Sprites)
{
    auto face = Load("tile_face.svg");
    auto gem = Load("gem.svg");
    auto arrow = Load("arrow.svg");
    ASSERT_TRUE(face && gem && arrow);

    // Three tiles: face, a picture in a sorting group, and a darkening cover; rotated and faded ones.
    auto tile = [&](const std::string& name, Vec3 at, float rotation, int base, Color tint, bool covered) {
        SceneObject& root = SceneObject::Create(name);
        root.GetTransform().SetLocalPosition(at);
        root.GetTransform().SetLocalRotation(rotation);
        Add(name + "/face", face, {}, &root.GetTransform(), base).SetColor(tint);
        SceneObject& group = SceneObject::Create("group", &root.GetTransform());
        group.AddComponent<SortingGroup>().SetSortingLayerName("Board");
        group.GetComponent<SortingGroup>()->SetSortingOrder(base + 1);
        Add(name + "/icon", gem, {0.0f, 0.05f, 0.0f}, &group.GetTransform());
        if (covered)
        {
            Add(name + "/cover", face, {}, &root.GetTransform(), base + 2).SetColor(Color(0, 0, 0, 0.45f));
        }
    };
    tile("tile-a", {-1.1f, 2.3f, 0.0f}, 0.0f, 10, Color::White(), false);
    tile("tile-b", {-0.4f, 2.0f, 0.0f}, 0.0f, 20, Color::White(), true);
    tile("tile-c", {0.9f, 2.2f, 0.0f}, 15.0f, 10, Color(1.0f, 0.85f, 0.85f, 0.8f), false);

    // Orientation: plain, flipped in x, flipped in y.
    Add("arrow", arrow, {-1.1f, 0.8f, 0.0f});
    Add("arrow-flip-x", arrow, {0.0f, 0.8f, 0.0f}).SetFlipX(true);
    Add("arrow-flip-y", arrow, {1.1f, 0.8f, 0.0f}).SetFlipY(true);

    // A 9-sliced holder bar.
    auto& bar = Add("holder", face, {0.0f, -0.5f, 0.0f});
    bar.SetDrawMode(SpriteDrawMode::Sliced);
    bar.SetSize({3.2f, 0.8f});
    bar.SetColor(Color::FromHex(0xd8c8a8));

    // A picture twice the size of its frame, clipped to the frame; z orders the frame behind it.
    SceneObject& frameObject = SceneObject::Create("clip-frame");
    frameObject.GetTransform().SetLocalPosition({-0.8f, -2.0f, 0.0f});
    Add("clip-back", face, {0.0f, 0.0f, 1.0f}, &frameObject.GetTransform());
    SceneObject& clipped = SceneObject::Create("clip", &frameObject.GetTransform());
    clipped.AddComponent<RectClip2D>().SetSize({0.9f, 1.1f});
    SpriteRenderer& big = Add("clipped-gem", gem, {0.3f, 0.4f, 0.0f}, &clipped.GetTransform());
    big.GetTransform().SetLocalScale(2.5f);

    // Layer beats order: a "Front" sprite with a low order over a "Board" one with a high order.
    Add("board-high", face, {1.0f, -2.0f, 0.0f}, nullptr, 1000).SetColor(Color::FromHex(0x9fd3ff));
    Add("front-low", gem, {1.2f, -2.2f, 0.0f}, nullptr, -1000, "Front");

    Image frame = Frame();
    ASSERT_FALSE(frame.Empty());
    testing::GoldenTolerance tolerance;
    testing::GoldenResult result =
        testing::GoldenImage::Compare(frame, GOLDEN + "render_sprites.png", tolerance, DIFFS);
    EXPECT_TRUE(result.Passed) << result.Message;
}

} // namespace
} // namespace orbis
