// Batching in the render device: which draws share one geometry call, clips cut like a scissor, order kept,
// and frames that run without drawing.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <SDL.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/Screenshot.h"
#include "tests/engine/EngineFixture.h"

namespace orbis
{
namespace
{

constexpr int SIZE = 64;

std::unique_ptr<RenderModule> MakeModule(bool draw = true)
{
    RenderSettings settings;
    settings.Window.Width = SIZE;
    settings.Window.Height = SIZE;
    settings.Window.Headless = true;
    settings.Draw = draw;
    return RenderModule::Create(settings);
}

// A quad in target pixels, turned by degrees about its middle.
std::vector<SDL_Vertex> Quad(float x, float y, float w, float h, float degrees = 0.0f, SDL_Color color = {255, 255, 255, 255})
{
    const float cx = x + w / 2.0f;
    const float cy = y + h / 2.0f;
    const float c = std::cos(degrees * 3.14159265f / 180.0f);
    const float s = std::sin(degrees * 3.14159265f / 180.0f);
    const float corners[4][4] = {{x, y, 0, 0}, {x + w, y, 1, 0}, {x + w, y + h, 1, 1}, {x, y + h, 0, 1}};
    std::vector<SDL_Vertex> out;
    for (const auto& k : corners)
    {
        const float dx = k[0] - cx;
        const float dy = k[1] - cy;
        out.push_back(SDL_Vertex{{cx + dx * c - dy * s, cy + dx * s + dy * c}, color, {k[2], k[3]}});
    }
    return out;
}
constexpr int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};

// ---------------------------------------------------------------------------------------------
// What shares a call

// One draw of a sequence: which texture (0, 1, or -1 for plain colour) and which clip (-1: none).
struct Step
{
    int Texture;
    int Clip;
};

struct BatchCase
{
    std::string Label;
    std::vector<Step> Steps;
    int Calls;
};

// ctest lists the case by its name.
inline void PrintTo(const BatchCase& c, std::ostream* os)
{
    *os << c.Label;
}

class DeviceBatching : public ::testing::TestWithParam<BatchCase>
{
protected:
    testing_support::TestEngine m_Engine;
};

TEST_P(DeviceBatching, DrawsShareACallWhileTheTextureStaysTheSame)
{
    auto module = MakeModule();
    ASSERT_NE(module, nullptr);
    RenderDevice& device = module->GetDevice();
    std::shared_ptr<Texture> textures[2] = {Texture::FromImage(Image(8, 8, {255, 0, 0, 255}), "a"),
                                            Texture::FromImage(Image(8, 8, {0, 255, 0, 255}), "b")};
    const SDL_Rect clips[2] = {{0, 0, 32, 32}, {16, 16, 40, 40}};
    ASSERT_TRUE(device.SetTarget(nullptr));
    device.SetRecording(true);
    int at = 0;
    for (const Step& step : GetParam().Steps)
    {
        device.SetClip(step.Clip < 0 ? std::nullopt : std::optional<SDL_Rect>(clips[step.Clip]));
        const auto quad = Quad(static_cast<float>(at % 48), static_cast<float>(at % 40), 20.0f, 20.0f);
        device.DrawTriangles(step.Texture < 0 ? nullptr : textures[step.Texture].get(), quad.data(), 4, QUAD_INDICES, 6);
        at += 7;
    }
    device.Flush();
    EXPECT_EQ(static_cast<int>(device.Recorded().size()), GetParam().Calls);
    device.SetRecording(false);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, DeviceBatching,
    ::testing::Values(BatchCase{"OneTextureManyQuads", {{0, -1}, {0, -1}, {0, -1}, {0, -1}}, 1},
                      BatchCase{"EveryTextureChangeStartsACall", {{0, -1}, {1, -1}, {0, -1}}, 3},
                      BatchCase{"PlainColourIsATextureOfItsOwn", {{0, -1}, {-1, -1}, {0, -1}}, 3},
                      BatchCase{"ClipChangesDoNotSplit", {{0, -1}, {0, 0}, {0, 1}, {0, -1}, {0, 0}}, 1},
                      BatchCase{"ClippedTexturesStillSplitByTexture", {{0, 0}, {1, 0}, {1, 1}}, 2}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return info.param.Label; });

// ---------------------------------------------------------------------------------------------
// Clipping cuts the triangles exactly where a scissor rectangle would

struct ClipCase
{
    std::string Label;
    SDL_Rect Clip;
    float Degrees;
    // Pixels the scissored reference lights, at least (0: exactly none).
    int Lit;
};

// ctest lists the case by its name.
inline void PrintTo(const ClipCase& c, std::ostream* os)
{
    *os << c.Label;
}

class DeviceClipping : public ::testing::TestWithParam<ClipCase>
{
protected:
    testing_support::TestEngine m_Engine;
};

TEST_P(DeviceClipping, CoversTheSamePixelsAsAScissorRectangle)
{
    auto module = MakeModule();
    ASSERT_NE(module, nullptr);
    RenderDevice& device = module->GetDevice();
    // A gradient picture, so texture coordinates at the cut show.
    Image picture(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture.Set(x, y, {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 200, 255});
    auto texture = Texture::FromImage(std::move(picture), "gradient");
    auto target = Texture::CreateRenderTarget(SIZE, SIZE, "reference");
    const auto quad = Quad(8.0f, 6.0f, 44.0f, 50.0f, GetParam().Degrees, {255, 220, 180, 230});
    const SDL_Rect clip = GetParam().Clip;

    // Ours: the device cuts the triangles.
    ASSERT_TRUE(device.SetTarget(target.get()));
    device.Clear(Color::Black());
    device.SetClip(clip);
    device.DrawTriangles(texture.get(), quad.data(), 4, QUAD_INDICES, 6);
    Image cut;
    ASSERT_TRUE(device.ReadPixels(cut));

    // The reference: the whole quad under SDL's scissor rectangle.
    device.Clear(Color::Black());
    device.SetClip(std::nullopt);
    SDL_Renderer* sdl = device.GetSdlRenderer();
    SDL_RenderSetClipRect(sdl, &clip);
    SDL_RenderGeometry(sdl, texture->Acquire(sdl), quad.data(), 4, QUAD_INDICES, 6);
    SDL_RenderSetClipRect(sdl, nullptr);
    Image scissored;
    ASSERT_TRUE(device.ReadPixels(scissored));

    int lit = 0;
    int differing = 0;
    for (int y = 0; y < SIZE; ++y)
    {
        for (int x = 0; x < SIZE; ++x)
        {
            const Rgba8 a = cut.At(x, y);
            const Rgba8 b = scissored.At(x, y);
            lit += b.r + b.g + b.b > 0 ? 1 : 0;
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            differing += d > 2 ? 1 : 0;
        }
    }
    if (GetParam().Lit > 0)
        EXPECT_GE(lit, GetParam().Lit) << "the reference draws something";
    else
        EXPECT_EQ(lit, 0);
    // Edges along the cut may round one pixel differently on a few rows.
    EXPECT_LE(differing, SIZE / 8) << GetParam().Label;
}

INSTANTIATE_TEST_SUITE_P(Cuts, DeviceClipping,
                         ::testing::Values(ClipCase{"StraightQuadCutOnTwoSides", {20, 0, 30, 40}, 0.0f, 900},
                                           ClipCase{"TurnedQuadCutOnFourSides", {14, 12, 30, 28}, 30.0f, 600},
                                           ClipCase{"QuadInsideTheClip", {0, 0, SIZE, SIZE}, 10.0f, 1500},
                                           ClipCase{"QuadOutsideTheClip", {56, 57, 8, 7}, 0.0f, 0}),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return info.param.Label; });

TEST(DeviceClippingEdges, AnEmptyClipDrawsNothing)
{
    testing_support::TestEngine engine;
    auto module = MakeModule();
    ASSERT_NE(module, nullptr);
    RenderDevice& device = module->GetDevice();
    ASSERT_TRUE(device.SetTarget(nullptr));
    device.SetRecording(true);
    device.SetClip(SDL_Rect{10, 10, 0, 20});
    const auto quad = Quad(0.0f, 0.0f, 40.0f, 40.0f);
    device.DrawTriangles(nullptr, quad.data(), 4, QUAD_INDICES, 6);
    device.Flush();
    EXPECT_TRUE(device.Recorded().empty());
}

// ---------------------------------------------------------------------------------------------
// Through the scene: sprites of one atlas page in one call, in sorting order

class SceneBatching : public ::testing::Test
{
protected:
    SpriteRenderer& AddSprite(const std::shared_ptr<Sprite>& sprite, Vec3 at, int order)
    {
        SceneObject& object = SceneObject::Create("sprite");
        object.GetTransform().SetLocalPosition(at);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(sprite);
        renderer.SetSortingOrder(order);
        return renderer;
    }
    void MakeCamera()
    {
        SceneObject& object = SceneObject::Create("camera");
        object.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        object.AddComponent<Camera>().SetOrthographicSize(SIZE / 200.0f);
    }
    // A page of three colours, 10 pixels each, and a sprite for each.
    std::vector<std::shared_ptr<Sprite>> PageSprites()
    {
        Image page(30, 10);
        const Rgba8 colours[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
        for (int i = 0; i < 3; ++i)
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x)
                    page.Set(i * 10 + x, y, colours[i]);
        auto texture = Texture::FromImage(std::move(page), "page");
        std::vector<std::shared_ptr<Sprite>> sprites;
        for (int i = 0; i < 3; ++i)
        {
            // Regions a pixel inside each colour, so filtering never reads the neighbour.
            sprites.push_back(std::make_shared<Sprite>(texture, Rect{i * 10.0f + 1.0f, 1.0f, 8.0f, 8.0f}, Vec2{0.5f, 0.5f},
                                                       8.0f / 0.3f));
        }
        return sprites;
    }
    testing_support::TestEngine m_Engine;
};

TEST_F(SceneBatching, InterleavedSpritesOfOnePageDrawInOneCallInTheirOrder)
{
    auto module = MakeModule();
    ASSERT_NE(module, nullptr);
    RenderModule* render = module.get();
    m_Engine.Get().AddModule(std::move(module));
    MakeCamera();
    const auto sprites = PageSprites();
    // Three overlapping squares, red under green under blue, added in the opposite order.
    AddSprite(sprites[2], {0.1f, 0.0f, 0.0f}, 3);
    AddSprite(sprites[1], {0.0f, 0.0f, 0.0f}, 2);
    AddSprite(sprites[0], {-0.1f, 0.0f, 0.0f}, 1);
    m_Engine.Tick();
    EXPECT_EQ(render->DrawCallsLastFrame(), 1);
    auto frame = testing::Screenshot::Capture();
    ASSERT_TRUE(frame.has_value());
    // 30 pixels wide each, centred 10 pixels apart: red alone, green over red, blue over both.
    EXPECT_EQ(frame->At(10, 32), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(frame->At(22, 32), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(frame->At(32, 32), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(frame->At(52, 32), (Rgba8{0, 0, 255, 255}));
}

// Two pictures of their own textures, red and green, in three squares drawn red, green, red. When the
// second red square keeps clear of the green one it joins the first red square's call; when it lies over
// the green one it keeps its own call and stays on top.
struct OverlapCase
{
    std::string Label;
    // Where the second red square sits (world units; the green square is at the origin).
    Vec3 SecondRed;
    int Calls;
};

// ctest lists the case by its name.
inline void PrintTo(const OverlapCase& c, std::ostream* os)
{
    *os << c.Label;
}

class SceneOverlap : public SceneBatching, public ::testing::WithParamInterface<OverlapCase>
{
};

TEST_P(SceneOverlap, ADrawMovesIntoAnEarlierCallOnlyWhenThatChangesNoPixel)
{
    auto module = MakeModule();
    ASSERT_NE(module, nullptr);
    RenderModule* render = module.get();
    m_Engine.Get().AddModule(std::move(module));
    MakeCamera();
    // 10 x 10 pixel squares: 100 pixels a unit on a 64 pixel screen, 0.64 units high.
    const auto square = [](Rgba8 colour, const char* name) {
        return std::make_shared<Sprite>(Texture::FromImage(Image(10, 10, colour), name), Rect{0.0f, 0.0f, 10.0f, 10.0f},
                                        Vec2{0.5f, 0.5f}, 100.0f);
    };
    const auto red = square({255, 0, 0, 255}, "red");
    const auto green = square({0, 255, 0, 255}, "green");
    AddSprite(red, {-0.2f, 0.2f, 0.0f}, 1);
    AddSprite(green, {0.0f, 0.0f, 0.0f}, 2);
    AddSprite(red, GetParam().SecondRed, 3);
    m_Engine.Tick();
    EXPECT_EQ(render->DrawCallsLastFrame(), GetParam().Calls);
    auto frame = testing::Screenshot::Capture();
    ASSERT_TRUE(frame.has_value());
    // Pixels from the top left: the screen's middle is (32, 32); a unit is 100 pixels, y up.
    const auto at = [&frame](Vec3 world, float dx = 0.0f) {
        return frame->At(static_cast<int>(32.0f + (world.x + dx) * 100.0f), static_cast<int>(32.0f - world.y * 100.0f));
    };
    EXPECT_EQ(at({-0.2f, 0.2f, 0.0f}), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(at({0.0f, 0.0f, 0.0f}, -0.02f), (Rgba8{0, 255, 0, 255}));
    // The second red square shows whole, over the green one where they meet.
    EXPECT_EQ(at(GetParam().SecondRed), (Rgba8{255, 0, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(Squares, SceneOverlap,
                         ::testing::Values(OverlapCase{"ClearOfTheGreenSquareItSharesTheFirstCall", {0.2f, -0.2f, 0.0f}, 2},
                                           OverlapCase{"OverTheGreenSquareItStaysOnTop", {0.04f, 0.0f, 0.0f}, 3}),
                         [](const ::testing::TestParamInfo<OverlapCase>& info) { return info.param.Label; });

// ---------------------------------------------------------------------------------------------
// Frames without drawing

TEST_F(SceneBatching, WithoutDrawingFramesRunDrawNothingAndAScreenshotStillDrawsItsFrame)
{
    auto module = MakeModule(false);
    ASSERT_NE(module, nullptr);
    RenderModule* render = module.get();
    m_Engine.Get().AddModule(std::move(module));
    MakeCamera();
    AddSprite(PageSprites()[1], {0.0f, 0.0f, 0.0f}, 0);
    m_Engine.Tick(3);
    EXPECT_EQ(render->DrawCallsLastFrame(), 0);
    EXPECT_EQ(render->ItemsDrawnLastFrame(), 0);
    {
        LogCapture log;
        Image frame;
        EXPECT_FALSE(render->CaptureFrame(frame));
        EXPECT_TRUE(log.Contains("frames are not drawn"));
    }

    const std::string path = (std::filesystem::temp_directory_path() /
                              ("orbis_no_draw_" + std::to_string(::getpid()) + ".png")).string();
    render->RequestScreenshot(path);
    m_Engine.Tick();
    EXPECT_EQ(render->DrawCallsLastFrame(), 1);
    auto saved = Image::LoadFile(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->At(32, 32), (Rgba8{0, 255, 0, 255}));
    // Back to frames without drawing.
    m_Engine.Tick();
    EXPECT_EQ(render->DrawCallsLastFrame(), 0);
}

} // namespace
} // namespace orbis
