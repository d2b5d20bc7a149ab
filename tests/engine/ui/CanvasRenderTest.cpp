// Canvases drawn in a headless frame: placement, slicing, masks, group alpha, text, and sorting with sprites.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/Screenshot.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace orbis;
using namespace orbis::testing_support;

namespace
{

constexpr int WIDTH = 360;
constexpr int HEIGHT = 640;

// Screen pixels are a quarter of the 1440 x 2560 reference: one canvas unit is 0.25 pixels.
class CanvasFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RenderSettings settings;
        settings.Window.Width = WIDTH;
        settings.Window.Height = HEIGHT;
        settings.Window.Headless = true;
        auto module = RenderModule::Create(settings);
        ASSERT_NE(module, nullptr);
        World.Engine.Get().AddModule(std::move(module));
        World.Engine.Get().AddModule(std::make_unique<UiModule>());
    }
    void TearDown() override { SortingLayers::Reset(); }

    // The frame after one tick, saved beside the build for a look.
    Image Frame(const std::string& name)
    {
        World.Engine.Tick();
        auto frame = orbis::testing::Screenshot::Capture();
        EXPECT_TRUE(frame.has_value());
        if (!frame)
        {
            return {};
        }
        frame->SavePng(std::string(VORTA_BINARY_DIR) + "/" + name + ".png");
        return *frame;
    }

    // Pixel at screen coordinates with the origin in the lower-left corner.
    static Rgba8 At(const Image& frame, int x, int y) { return frame.At(x, HEIGHT - 1 - y); }

    static std::shared_ptr<Sprite> FramedSprite()
    {
        // 12 x 12: a 4-pixel white frame around a blue centre, sliced at the frame.
        orbis::Image pixels(12, 12, Rgba8{255, 255, 255, 255});
        for (int y = 4; y < 8; ++y)
            for (int x = 4; x < 8; ++x)
                pixels.Set(x, y, Rgba8{0, 0, 255, 255});
        auto texture = Texture::FromImage(std::move(pixels), "frame");
        texture->SetFilter(Texture::FilterMode::Nearest);
        return std::make_shared<Sprite>(texture, Rect{0, 0, 12, 12}, Vec2{0.5f, 0.5f}, 100.0f, SpriteBorder{4, 4, 4, 4});
    }

    UiWorld World{WIDTH, HEIGHT};
};

bool Near(Rgba8 p, Rgba8 q, int tolerance = 8)
{
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}

TEST_F(CanvasFrame, OverlayCanvasPlacesSlicesClipsAndFades)
{
    Canvas& canvas = World.MakeCanvas();
    RectTransform* root = canvas.GetRectTransform();
    // Red bar along the top: 1440 x 200 units -> 360 x 50 pixels, y 590..640.
    UIImage& bar = MakeImage("Bar", root, {}, {}, Color{1, 0, 0, 1});
    dynamic_cast<RectTransform&>(bar.GetTransform()).SetPlacement({0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 200});
    // A sliced frame 800 x 400 units centred: pixels x 80..280, y 270..370. With the multiplier one
    // sprite pixel is 4 units (one screen pixel): the border stays 4 pixels wide while the blue middle
    // stretches.
    UIImage& frame = MakeImage("Frame", root, {0, 0}, {800, 400});
    frame.SetSprite(FramedSprite());
    frame.ImageType = UIImage::Type::Sliced;
    frame.PixelsPerUnitMultiplier = 0.25f;
    // A masked viewport at the bottom: 400 x 200 units at (-400, -900) -> pixels x 30..130, y 70..120,
    // holding a green bar (y 82.5..107.5) four times as wide.
    RectTransform& viewport = MakeRect("Viewport", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-400, -900}, {400, 200});
    viewport.GetSceneObject().AddComponent<RectMask>();
    MakeImage("Long", &viewport, {0, 0}, {1600, 100}, Color{0, 1, 0, 1});
    // A half-transparent white square through a canvas group: pixels x 230..330, y 20..120.
    RectTransform& panel = MakeRect("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, -960}, {400, 400});
    panel.GetSceneObject().AddComponent<CanvasGroup>().Alpha = 0.5f;
    MakeImage("Square", &panel, {0, 0}, {400, 400}, Color::White());
    // White text in the middle of the upper half.
    RectTransform& label = MakeRect("Label", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 600}, {1200, 200});
    auto& text = label.GetSceneObject().AddComponent<Text>();
    text.SetText("Level 12");
    text.SetFontSize(120.0f);
    text.SetColor(Color::White());
    text.SetAlignment(TextAnchor::MiddleCenter);

    const Image shot = Frame("ui_canvas_overlay");
    ASSERT_FALSE(shot.Empty());
    EXPECT_TRUE(Near(At(shot, 180, 615), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(shot, 180, 585), {0, 0, 0, 255}));
    // Frame: white edge pixels, blue middle, black outside.
    EXPECT_TRUE(Near(At(shot, 80, 320), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(shot, 83, 320), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(shot, 84, 320), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(shot, 180, 366), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(shot, 180, 365), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(shot, 180, 320), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(shot, 78, 320), {0, 0, 0, 255}));
    // The green bar shows only inside its viewport.
    EXPECT_TRUE(Near(At(shot, 31, 95), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(shot, 128, 95), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(shot, 29, 95), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(At(shot, 131, 95), {0, 0, 0, 255}));
    // Half alpha over black.
    EXPECT_TRUE(Near(At(shot, 280, 70), {128, 128, 128, 255}, 3));
    // Text ink lies in its box (pixels x 30..330, y 445..495) and nowhere else in the upper half.
    int inside = 0, outside = 0, sharp = 0;
    for (int y = 400; y < 580; ++y)
    {
        for (int x = 0; x < WIDTH; ++x)
        {
            const Rgba8 p = At(shot, x, y);
            if (p.r == 0 && p.g == 0 && p.b == 0)
                continue;
            (x >= 30 && x < 330 && y >= 445 && y < 495 ? inside : outside)++;
            if (p.r > 240)
                ++sharp;
        }
    }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    // Crisp glyphs have solid cores, not only grey edges.
    EXPECT_GT(sharp, inside / 4);
}

TEST_F(CanvasFrame, CameraCanvasSortsWithSpritesAndOverlayDrawsLast)
{
    SortingLayers::SetOrder({"Background", "Default", "UI"});
    SceneObject& cameraObject = SceneObject::Create("Main Camera");
    cameraObject.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<Camera>();
    // 100 pixels per world unit.
    camera.SetOrthographicSize(3.2f);

    // A camera canvas on "Default" with a blue full-screen image.
    SceneObject& canvasObject = SceneObject::Create("Canvas");
    canvasObject.AddComponent<RectTransform>();
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    canvas.SetSortingLayerName("Default");
    canvasObject.AddComponent<CanvasScaler>();
    UIImage& back = MakeImage("Back", canvas.GetRectTransform(), {}, {}, Color{0, 0, 1, 1});
    dynamic_cast<RectTransform&>(back.GetTransform()).SetPlacement({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    // A red 1 x 1 unit sprite on "UI" at the centre draws over it; a green one on "Background" under it.
    auto white = Sprite::FromTexture(Texture::FromImage(orbis::Image(100, 100, Rgba8{255, 255, 255, 255}), "white"));
    SceneObject& over = SceneObject::Create("Over");
    auto& overRenderer = over.AddComponent<SpriteRenderer>();
    overRenderer.SetSprite(white);
    overRenderer.SetColor(Color{1, 0, 0, 1});
    overRenderer.SetSortingLayerName("UI");
    SceneObject& under = SceneObject::Create("Under");
    under.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    auto& underRenderer = under.AddComponent<SpriteRenderer>();
    underRenderer.SetSprite(white);
    underRenderer.SetColor(Color{0, 1, 0, 1});
    underRenderer.SetSortingLayerName("Background");
    // An overlay canvas with a small white square at the lower-left: always on top.
    Canvas& overlay = World.MakeCanvas("Overlay");
    overlay.SetSortingOrder(-100);
    UIImage& corner = MakeImage("Corner", overlay.GetRectTransform(), {}, {200, 200}, Color::White());
    dynamic_cast<RectTransform&>(corner.GetTransform()).SetPlacement({0, 0}, {0, 0}, {0, 0}, {}, {200, 200});

    const Image shot = Frame("ui_canvas_camera");
    ASSERT_FALSE(shot.Empty());
    EXPECT_TRUE(Near(At(shot, 180, 320), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(shot, 180, 520), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(shot, 300, 100), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(shot, 20, 20), {255, 255, 255, 255}));
    // The camera canvas fills the camera's view: its corners are the view's corners in world units.
    Vec3 corners[4];
    canvas.GetRectTransform()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, -1.8f, 1e-3f);
    EXPECT_NEAR(corners[0].y, -3.2f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 1.8f, 1e-3f);
    EXPECT_NEAR(corners[0].z, 90.0f, 1e-3f);
    // A UI point maps back to the screen through the camera.
    const Vec2 screen = canvas.WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(screen.x, WIDTH, 1e-2f);
    EXPECT_NEAR(screen.y, HEIGHT, 1e-2f);
}

TEST_F(CanvasFrame, RawImageShowsWhatACameraDrewIntoItsTexture)
{
    // A camera that draws a 2 x 2 unit view into a 64 x 64 texture: yellow background, a red sprite
    // of 1 x 1 unit in the upper half (so a picture turned upside down would show).
    SceneObject& cameraObject = SceneObject::Create("AvatarCamera");
    cameraObject.GetTransform().SetLocalPosition({50.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(1.0f);
    camera.SetBackgroundColor(Color{1, 1, 0, 1});
    auto target = Texture::CreateRenderTarget(64, 64, "avatar");
    camera.SetTargetTexture(target);
    SceneObject& model = SceneObject::Create("Model");
    model.GetTransform().SetLocalPosition({50.0f, 0.5f, 0.0f});
    auto& renderer = model.AddComponent<SpriteRenderer>();
    renderer.SetSprite(Sprite::FromTexture(Texture::FromImage(orbis::Image(100, 100, Rgba8{255, 255, 255, 255}), "white")));
    renderer.SetColor(Color{1, 0, 0, 1});

    // The texture on an overlay canvas: 800 x 800 units centred -> pixels x 80..280, y 220..420.
    Canvas& canvas = World.MakeCanvas();
    RectTransform& rect = MakeRect("Avatar", canvas.GetRectTransform(), {800, 800});
    rect.GetSceneObject().AddComponent<RawImage>().SetTexture(target);

    const Image shot = Frame("ui_canvas_raw_image");
    ASSERT_FALSE(shot.Empty());
    EXPECT_TRUE(Near(At(shot, 180, 370), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(shot, 180, 270), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(At(shot, 90, 230), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(At(shot, 270, 410), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(At(shot, 70, 320), {0, 0, 0, 255}));
}

// ---------------------------------------------------------------------------------------------
// Batching across pictures and labels: a button is a picture with its label on it, so a row of buttons
// alternates between the picture's texture and the glyph page.

class CanvasBatching : public CanvasFrame
{
protected:
    // A picture (the framed sprite, one texture for all) centred at x units, 500 x 300 units.
    void AddPicture(const std::string& name, float x)
    {
        UIImage& image = MakeImage(name, Root(), {x, 0}, {500, 300});
        image.SetSprite(m_Sprite);
    }
    // A red label centred at x units.
    void AddLabel(const std::string& name, float x, const std::string& words)
    {
        RectTransform& rect = MakeRect(name, Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {800, 200});
        auto& text = rect.GetSceneObject().AddComponent<Text>();
        text.SetText(words);
        text.SetFontSize(120.0f);
        text.SetColor(Color{1, 0, 0, 1});
        text.SetAlignment(TextAnchor::MiddleCenter);
    }
    // Red ink (label pixels) in a column range of the row the labels sit on (pixels y 300..340).
    static int InkBetween(const Image& shot, int x0, int x1)
    {
        int ink = 0;
        for (int y = 300; y < 340; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const Rgba8 p = At(shot, x, y);
                ink += p.r > 128 && p.g < 100 && p.b < 100 ? 1 : 0;
            }
        return ink;
    }
    int Calls() const { return RenderModule::Instance()->DrawCallsLastFrame(); }
    RectTransform* Root()
    {
        if (m_Canvas == nullptr)
        {
            m_Canvas = &World.MakeCanvas();
        }
        return m_Canvas->GetRectTransform();
    }

    std::shared_ptr<Sprite> m_Sprite = FramedSprite();
    Canvas* m_Canvas = nullptr;
};

TEST_F(CanvasBatching, TwoButtonsSideBySideDrawInTwoCallsWithEachLabelOnItsPicture)
{
    // Pictures at pixels x 42..167 and 192..317; the labels in their middles.
    AddPicture("Picture1", -300);
    AddLabel("Label1", -300, "Go");
    AddPicture("Picture2", 300);
    AddLabel("Label2", 300, "Go");
    const Image shot = Frame("ui_canvas_batched_buttons");
    ASSERT_FALSE(shot.Empty());
    EXPECT_EQ(Calls(), 2) << "the two pictures in one call, the two labels in another";
    // Each label shows over its picture: drawn under it, no red would be left.
    EXPECT_GT(InkBetween(shot, 45, 165), 40);
    EXPECT_GT(InkBetween(shot, 195, 315), 40);
}

TEST_F(CanvasBatching, APictureOverALabelDrawnBeforeItStaysOnTop)
{
    // The second picture (pixels x 92..217) covers the right part of the first label.
    AddPicture("Picture1", -300);
    AddLabel("Label1", -300, "GoGoGo");
    AddPicture("Picture2", -100);
    const Image shot = Frame("ui_canvas_batched_overlap");
    ASSERT_FALSE(shot.Empty());
    EXPECT_EQ(Calls(), 3);
    EXPECT_GT(InkBetween(shot, 45, 90), 20) << "the label's left part shows on the first picture";
    EXPECT_EQ(InkBetween(shot, 95, 215), 0) << "the second picture hides the rest of the label";
}

// ---------------------------------------------------------------------------------------------
// A camera that draws into its texture only while a picture shows it

struct TargetUpdateCase
{
    std::string Label;
    CameraTargetUpdate Update;
    // Whether the camera draws into its texture in a frame where no picture shows it.
    bool DrawsUnseen;
};

// ctest lists the case by its name.
inline void PrintTo(const TargetUpdateCase& c, std::ostream* os)
{
    *os << c.Label;
}

class CanvasTargetUpdate : public CanvasFrame, public ::testing::WithParamInterface<TargetUpdateCase>
{
};

TEST_P(CanvasTargetUpdate, TheTextureIsDrawnWhenItIsShownAndFreshOnTheFirstFrameThatShowsIt)
{
    // The camera's view: a red square filling the middle of a 64 x 64 texture over yellow.
    SceneObject& cameraObject = SceneObject::Create("AvatarCamera");
    cameraObject.GetTransform().SetLocalPosition({50.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(1.0f);
    camera.SetBackgroundColor(Color{1, 1, 0, 1});
    camera.SetTargetUpdate(GetParam().Update);
    auto target = Texture::CreateRenderTarget(64, 64, "avatar");
    camera.SetTargetTexture(target);
    SceneObject& model = SceneObject::Create("Model");
    model.GetTransform().SetLocalPosition({50.0f, 0.0f, 0.0f});
    auto& renderer = model.AddComponent<SpriteRenderer>();
    renderer.SetSprite(Sprite::FromTexture(Texture::FromImage(orbis::Image(100, 100, Rgba8{255, 255, 255, 255}), "white")));
    renderer.SetColor(Color{1, 0, 0, 1});
    // The picture of the texture, hidden for now: pixels x 80..280, y 220..420.
    Canvas& canvas = World.MakeCanvas();
    RectTransform& rect = MakeRect("Avatar", canvas.GetRectTransform(), {800, 800});
    auto& picture = rect.GetSceneObject().AddComponent<RawImage>();
    picture.SetTexture(target);
    picture.SetEnabled(false);
    World.Engine.Tick();

    // Paint the texture over, then run a frame without the picture.
    RenderDevice& device = RenderModule::Instance()->GetDevice();
    const auto middleOfTexture = [&device, &target]() {
        Image pixels;
        EXPECT_TRUE(device.SetTarget(target.get()));
        EXPECT_TRUE(device.ReadPixels(pixels));
        device.SetTarget(nullptr);
        return pixels.Empty() ? Rgba8{} : pixels.At(32, 32);
    };
    ASSERT_TRUE(device.SetTarget(target.get()));
    device.Clear(Color{1, 0, 1, 1});
    device.SetTarget(nullptr);
    World.Engine.Tick();
    EXPECT_EQ(Near(middleOfTexture(), {255, 0, 0, 255}), GetParam().DrawsUnseen);

    // What the camera sees changes in the same frame as the picture appears: that frame shows it.
    renderer.SetColor(Color{0, 0, 1, 1});
    picture.SetEnabled(true);
    const Image shot = Frame("ui_canvas_target_update");
    ASSERT_FALSE(shot.Empty());
    EXPECT_TRUE(Near(At(shot, 180, 320), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(shot, 90, 230), {255, 255, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(Updates, CanvasTargetUpdate,
                         ::testing::Values(TargetUpdateCase{"AlwaysDrawsEveryFrame", CameraTargetUpdate::Always, true},
                                           TargetUpdateCase{"WhenShownWaitsForThePicture", CameraTargetUpdate::WhenShown,
                                                            false}),
                         [](const ::testing::TestParamInfo<TargetUpdateCase>& info) { return info.param.Label; });

} // namespace
